// The real program, watched: it records its session and, when it ends,
// writes the summary the replayer would print, so a test can check that the
// headless replay of the recording tells the same story.
//   bourselo_watched --record SESSION --summary FILE [--hash-every N]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/winmain.h"
#include "platform/session.h"
#include "replay/summary.h"
#include "watched_run.h"

int main(int argc, char** argv)
{
    const char* record = nullptr;
    const char* summary = nullptr;
    uint32_t every = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--record") == 0) {
            record = argv[i + 1];
        } else if (strcmp(argv[i], "--summary") == 0) {
            summary = argv[i + 1];
        } else if (strcmp(argv[i], "--hash-every") == 0) {
            every = static_cast<uint32_t>(strtoul(argv[i + 1], nullptr, 10));
        }
    }
    if (!record || !summary || !plat_session_record(record, 0)) {
        fprintf(stderr, "usage: bourselo_watched --record SESSION --summary FILE [--hash-every N]\n");
        return 2;
    }
    summary_start(nullptr);
    summary_hash_every(every);
    return watched_run(summary);
}

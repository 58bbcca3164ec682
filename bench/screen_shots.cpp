// bourselo_shots: pictures of the real screens for the README, taken from a
// stored session on the headless twin (the back buffer as the frame left it).
//   bourselo_shots [--game DIR] SESSION FRAME:FILE.bmp...
// tools/readme_shots.sh picks the frames and turns the pictures into PNG.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/session_play.h"
#include "platform/headless.h"

namespace {

struct shot {
    uint32_t frame;
    std::string file;
};

std::vector<shot> s_shots;
int s_failed;

void observe(uint32_t frame, int at_end)
{
    if (!at_end) {
        return;
    }
    for (const shot& s : s_shots) {
        if (s.frame == frame && headless_write_backbuffer(s.file.c_str()) != PLAT_OK) {
            fprintf(stderr, "bourselo_shots: %s can't be written\n", s.file.c_str());
            s_failed = 1;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* game = BOURSELO_GAME_DIR;
    const char* session = nullptr;
    char here[4096];
    if (!getcwd(here, sizeof here)) {
        return 1;
    }
    for (int i = 1; i < argc; i++) {
        const char* colon = strchr(argv[i], ':');
        if (strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
        } else if (!session) {
            session = argv[i];
        } else if (colon) {
            std::string file(colon + 1);
            // The session plays in a scratch folder.
            if (file[0] != '/') {
                file = std::string(here) + "/" + file;
            }
            s_shots.push_back(shot{static_cast<uint32_t>(strtoul(argv[i], nullptr, 10)), file});
        } else {
            session = nullptr;
            break;
        }
    }
    if (!session || s_shots.empty()) {
        fprintf(stderr, "usage: bourselo_shots [--game DIR] SESSION FRAME:FILE.bmp...\n");
        return 2;
    }
    std::string path = session[0] == '/' ? session : std::string(here) + "/" + session;
    if (!session_play(path.c_str(), game, observe)) {
        return 1;
    }
    return s_failed;
}

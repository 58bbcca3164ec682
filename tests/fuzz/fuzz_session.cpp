// The session-file reader over arbitrary text: a session or a refusal with
// its reason, never a crash. A session read is written out again, and
// what was written reads back to a session that writes the very same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/session.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The session as the writer puts it; malloc'd, *size bytes.
char* write_out(const session* s, size_t* size)
{
    char* text = nullptr;
    FILE* f = open_memstream(&text, size);
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(session_write_header(f, s) == 1);
    for (uint32_t i = 0; i < s->nframes; i++) {
        FUZZ_CHECK(session_write_frame(f, s, &s->frames[i]) == 1);
    }
    FUZZ_CHECK(session_write_end(f, s->end) == 1);
    FUZZ_CHECK(fclose(f) == 0);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    session first = {};
    char err[256];
    err[0] = 0;
    if (!session_parse(reinterpret_cast<const char*>(data), size, &first, err, sizeof err)) {
        // Refused with a reason, and nothing kept.
        FUZZ_CHECK(err[0] != 0 && memchr(err, 0, sizeof err) != nullptr);
        FUZZ_CHECK(first.nframes == 0 && first.frames == nullptr);
        session_free(&first);
        return 0;
    }
    size_t once_size = 0;
    char* once = write_out(&first, &once_size);
    session second = {};
    if (!session_parse(once, once_size, &second, err, sizeof err)) {
        fprintf(stderr, "the writer's own text was refused: %s\n", err);
        abort();
    }
    size_t twice_size = 0;
    char* twice = write_out(&second, &twice_size);
    FUZZ_CHECK(once_size == twice_size && memcmp(once, twice, once_size) == 0);
    free(once);
    free(twice);
    session_free(&first);
    session_free(&second);
    return 0;
}

// The session-file reader over arbitrary text: a session or a refusal with
// its reason, never a crash. A session read asks for no more frames and
// readings than its size allows; it is written out again, and what was
// written reads back to a session that writes the very same text. Read a
// window of a few bytes at a time instead, it writes and replays exactly
// as read whole, and no window holds more than its own lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/session.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The most frames of a session the replay comparison plays.
const uint32_t REPLAYED_FRAMES = 200;

size_t window_items(const session* s)
{
    return s->nframes + s->nmsgs + s->ntimes + s->ncals + s->nkeys + s->npointers;
}

// The session as the writer puts it, every window of it; malloc'd, *size
// bytes. most: the items a window may hold (0: no check).
char* write_out(session* s, size_t* size, size_t most)
{
    char* text = nullptr;
    FILE* f = open_memstream(&text, size);
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(session_write_header(f, s) == 1);
    do {
        FUZZ_CHECK(most == 0 || window_items(s) <= most);
        for (uint32_t i = 0; i < s->nframes; i++) {
            FUZZ_CHECK(session_write_frame(f, s, &s->frames[i]) == 1);
        }
    } while (session_next_window(s));
    FUZZ_CHECK(session_write_end(f, s->end) == 1);
    FUZZ_CHECK(fclose(f) == 0);
    return text;
}

// What the taps hand out over the first frames of a replay.
std::string replayed(session* s)
{
    std::string out;
    headless_reset();
    plat_session_replay(s);
    uint32_t last = std::min(s->end, REPLAYED_FRAMES);
    for (uint32_t frame = 1; frame <= last; frame++) {
        plat_tap_idle();
        while (headless_queue_length() > 0) {
            plat_msg m;
            plat_get_message(&m);
            out += " m" + std::to_string(m.type) + "," + std::to_string(m.x) + "," + std::to_string(m.y);
        }
        plat_session_frame_begin();
        for (int i = 0; i < 3; i++) {
            out += " " + std::to_string(timeGetTime());
            plat_sleep_ms(7);
        }
        uint8_t keys[256];
        int32_t x = 0;
        int32_t y = 0;
        out += " c" + std::to_string(plat_calendar_seconds());
        out += plat_keyboard_state(keys) == PLAT_OK ? " k" + std::to_string(keys[30]) : " -";
        plat_pointer_pos(&x, &y);
        out += " p" + std::to_string(x) + "," + std::to_string(y) + "\n";
    }
    char what[160];
    uint32_t at = 0;
    if (plat_session_diverged(&at, what, sizeof what)) {
        out += std::to_string(at) + what;
    }
    plat_session_reset();
    return out;
}

size_t longest_line(const char* text, size_t size)
{
    size_t longest = 0;
    size_t from = 0;
    for (size_t i = 0; i < size; i++) {
        if (text[i] == '\n') {
            longest = std::max(longest, i + 1 - from);
            from = i + 1;
        }
    }
    return std::max(longest, size - from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    // A window of 1 to 64 bytes, so a session of a few lines is read in
    // several.
    const size_t window = 1 + size % 64;
    session first = {};
    char err[256];
    err[0] = 0;
    if (!session_parse(text, size, &first, err, sizeof err)) {
        // Refused with a reason, and nothing kept; a window changes nothing.
        FUZZ_CHECK(err[0] != 0 && memchr(err, 0, sizeof err) != nullptr);
        FUZZ_CHECK(first.nframes == 0 && first.frames == nullptr && first.text == nullptr);
        session_free(&first);
        char small_err[256];
        FUZZ_CHECK(!session_parse_window(text, size, window, &first, small_err, sizeof small_err));
        FUZZ_CHECK(strcmp(err, small_err) == 0);
        session_free(&first);
        return 0;
    }
    FUZZ_CHECK(first.end <= session_frame_budget(size));
    FUZZ_CHECK(first.readings <= session_reading_budget(size));
    size_t once_size = 0;
    char* once = write_out(&first, &once_size, 0);
    session second = {};
    if (!session_parse(once, once_size, &second, err, sizeof err)) {
        fprintf(stderr, "the writer's own text was refused: %s\n", err);
        abort();
    }
    size_t twice_size = 0;
    char* twice = write_out(&second, &twice_size, 0);
    FUZZ_CHECK(once_size == twice_size && memcmp(once, twice, once_size) == 0);

    // A window at a time: a window's items each take a byte of its text at
    // least, and its text is the window and up to two lines more.
    session small = {};
    FUZZ_CHECK(session_parse_window(text, size, window, &small, err, sizeof err) == 1);
    size_t small_size = 0;
    char* small_text = write_out(&small, &small_size, window + 2 * longest_line(text, size));
    FUZZ_CHECK(small_size == once_size && memcmp(small_text, once, once_size) == 0);
    session_free(&small);
    session_free(&first);
    FUZZ_CHECK(session_parse(text, size, &first, err, sizeof err) == 1);
    FUZZ_CHECK(session_parse_window(text, size, window, &small, err, sizeof err) == 1);
    FUZZ_CHECK(replayed(&first) == replayed(&small));

    free(once);
    free(twice);
    free(small_text);
    session_free(&first);
    session_free(&second);
    session_free(&small);
    return 0;
}

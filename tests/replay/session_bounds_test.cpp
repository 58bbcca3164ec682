// What a session may ask of a replay: frames and readings bounded by the
// bytes it holds, files that are not regular refused without waiting, and
// a long session held a window at a time that replays as if held whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/session.h"
#include "tests/support/scratch.h"

namespace {

const int s_scratch = support_scratch_folder_per_test();
const std::string HEAD = "bourselo-session 1\n";

// The text padded with comments to the size of bytes.
std::string padded(const std::string& text, size_t bytes)
{
    std::string out = text;
    while (out.size() + 1 < bytes) {
        size_t line = std::min<size_t>(bytes - out.size(), 1000);
        out += "#" + std::string(line - 2, 'x') + "\n";
    }
    if (out.size() < bytes) {
        out += "\n";
    }
    return out;
}

struct claim {
    const char* what;
    std::string text;
    bool accepted;
    std::string says;  // part of the refusal
};

void expect_claims(const std::vector<claim>& cases)
{
    for (const claim& c : cases) {
        session s;
        char err[160] = "";
        int ok = session_parse(c.text.data(), c.text.size(), &s, err, sizeof err);
        EXPECT_EQ(ok != 0, c.accepted) << c.what << ": " << err;
        if (!c.accepted) {
            EXPECT_NE(std::string(err).find(c.says), std::string::npos) << c.what << ": " << err;
            EXPECT_EQ(s.frames, nullptr) << c.what;
        }
        session_free(&s);
    }
}

std::string repeat(const std::string& line, int n, int first = 1)
{
    std::string out;
    for (int i = 0; i < n; i++) {
        out += std::to_string(first + i) + line;
    }
    return out;
}

// Frame lines as a recording writes them, up to bytes of them; *held: their
// bytes, *frames: their count.
std::string recorded_lines(size_t bytes, size_t* held, uint32_t* frames)
{
    std::string out;
    *frames = 0;
    while (out.size() < bytes) {
        out += std::to_string(++*frames) + " t0*4,17 c0\n";
    }
    *held = out.size();
    return out;
}

// A session of 33 bytes that claims 10^8 frames ran for minutes: the frames
// a session runs must be backed by the frame lines it holds, counted as the
// writer writes them, so comments or a longer way of writing back nothing.
TEST(SessionBounds, FramesAreBackedByTheFrameLinesHeld)
{
    ASSERT_EQ(session_frame_budget(0), static_cast<uint32_t>(SESSION_FREE_FRAMES));
    ASSERT_EQ(session_frame_budget(1 << 20), static_cast<uint32_t>((1 << 20) / SESSION_BYTES_PER_FRAME));
    size_t held = 0;
    uint32_t lines = 0;
    const std::string many = recorded_lines(2 << 20, &held, &lines);
    const uint32_t budget = session_frame_budget(held);
    ASSERT_GT(budget, static_cast<uint32_t>(SESSION_FREE_FRAMES));
    ASSERT_GT(budget, lines) << "a recording's lines back more frames than there are lines";
    const std::string free_end = std::to_string(SESSION_FREE_FRAMES);
    const std::string past_free = std::to_string(SESSION_FREE_FRAMES + 1);
    const std::string zeros = [] {
        std::string z;
        for (int i = 1; i <= 60000; i++) {
            z += std::to_string(i) + " t00000000000017\n";
        }
        return z;
    }();
    expect_claims({
        {"10^8 frames in 33 bytes", HEAD + "end 100000000\n", false, "line 2: more frames"},
        {"the free frames", HEAD + "end " + free_end + "\n", true, ""},
        {"one more", HEAD + "end " + past_free + "\n", false, "line 2: more frames"},
        {"a frame line past them", HEAD + "1 X\n" + past_free + " X\n", false, "line 3: more frames"},
        {"a recording's lines back more", HEAD + many + "end " + std::to_string(budget) + "\n", true, ""},
        {"but not one more", HEAD + many + "end " + std::to_string(budget + 1) + "\n", false,
         "line " + std::to_string(lines + 2) + ": more frames"},
        {"comments back nothing", padded(HEAD + "end " + past_free + "\n", 2 << 20), false, "line 2: more frames"},
        {"nor leading zeros", HEAD + zeros + "end 60000\n", false, "line 50002: more frames"},
        // Past the largest frame a line can name it is damaged, as before.
        {"past any frame", HEAD + "end 100000001\n", false, "line 2: damaged line"},
    });
}

// Sessions whose clock never moves (t0*1000000 a line) ran for seconds from
// a few kilobytes: the readings a session holds are bounded by its bytes too.
TEST(SessionBounds, ReadingsAreBackedByTheFrameLinesHeld)
{
    ASSERT_EQ(session_reading_budget(0), static_cast<uint64_t>(SESSION_FREE_READINGS));
    const int lines = SESSION_FREE_READINGS / 1000000;  // 16 full runs
    const std::string rest = std::to_string(SESSION_FREE_READINGS - lines * 1000000);
    const std::string at_budget = HEAD + repeat(" t0*1000000\n", lines) + std::to_string(lines + 1) + " t0*" + rest + "\n";
    expect_claims({
        {"a clock that never moves", HEAD + repeat(" t0*1000000\n", 2000), false, "line 18: more clock readings"},
        {"a calendar that never moves", HEAD + repeat(" c0*1000000\n", 20), false, "line 18: more clock readings"},
        {"both at once", HEAD + repeat(" t0*600000 c0*600000\n", 20), false, "line 15: more clock readings"},
        {"readings up to the budget", at_budget, true, ""},
        {"one more", at_budget + std::to_string(lines + 2) + " t0\n", false, "line 19: more clock readings"},
    });
}

// A frame whose clock never moves ends its waits once its readings are used
// up: the replay reads what the frame holds, then the simulated clock runs.
TEST(SessionBounds, AFrameWhoseClockNeverMovesStillEnds)
{
    const std::string text = HEAD + "clock 500\n1 t0*1000\nend 1\n";
    session s;
    char err[160];
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    headless_reset();
    plat_session_replay(&s);
    plat_session_frame_begin();
    uint32_t t0 = timeGetTime();
    uint32_t reads = 1;
    // The frame loop's wait, as the game runs it.
    for (uint32_t now = t0; now - t0 < 17; now = timeGetTime()) {
        plat_sleep_ms(17 - (now - t0));
        ASSERT_LT(++reads, 2000u) << "the wait did not end";
    }
    EXPECT_EQ(reads, 1001u) << "the recorded readings and one past them";
    EXPECT_TRUE(plat_session_diverged(nullptr, nullptr, 0));
    plat_session_reset();
    session_free(&s);
}

// A FIFO as the session path blocked the reader forever.
TEST(SessionBounds, APathThatIsNotARegularFileIsRefusedAtOnce)
{
    ASSERT_EQ(mkfifo("fifo.session", 0600), 0);
    ASSERT_EQ(mkdir("folder.session", 0700), 0);
    FILE* f = fopen("real.session", "wb");
    ASSERT_NE(f, nullptr);
    fputs("bourselo-session 1\n1 X\n", f);
    fclose(f);
    ASSERT_EQ(symlink("real.session", "link.session"), 0);
    ASSERT_EQ(symlink("fifo.session", "link_to_fifo.session"), 0);
    struct path {
        const char* name;
        bool accepted;
        const char* says;
    };
    const path cases[] = {
        {"fifo.session", false, "line 0: not a regular file"},
        {"link_to_fifo.session", false, "line 0: not a regular file"},
        {"folder.session", false, "line 0: not a regular file"},
        {"/dev/zero", false, "line 0: not a regular file"},
        {"missing.session", false, "line 0: can't be opened"},
        {"link.session", true, ""},
    };
    for (const path& c : cases) {
        session s;
        char err[160] = "";
        EXPECT_EQ(session_load(c.name, &s, err, sizeof err) != 0, c.accepted) << c.name << ": " << err;
        EXPECT_NE(std::string(err).find(c.says), std::string::npos) << c.name << ": " << err;
        session_free(&s);
    }
}

// A long session of every kind of token: frames numbered with gaps, empty
// lines, comments.
std::string long_session(int frames)
{
    std::string text = HEAD + "seed 900\nclock 40\nhash 3 7\n";
    for (int i = 1; i <= frames; i++) {
        std::string n = std::to_string(i);
        switch (i % 5) {
        case 0:
            text += n + " t0,17*2,1 c0,1 k+30,-f p3,4\n";
            break;
        case 1:
            text += n + " L" + std::to_string(i % 640) + ",2 t" + std::to_string(i % 40) + ",0*3 k1:-30,+f p1:" +
                    std::to_string(i % 480) + ",9\n";
            break;
        case 2:
            text += "# a comment\n\n" + n + "\n";
            break;
        case 3:
            break;  // no line: the simulated clock
        default:
            text += n + " R5,6 X c" + std::to_string(i % 3) + "\n";
        }
    }
    return text + "end " + std::to_string(frames + 1) + "\n";
}

// Everything the taps hand out over a whole replay, frame by frame.
std::string replayed(session* s)
{
    std::string out;
    headless_reset();
    plat_session_replay(s);
    for (uint32_t frame = 1; frame <= s->end; frame++) {
        plat_tap_idle();
        out += std::to_string(frame) + ":";
        while (headless_queue_length() > 0) {
            plat_msg m;
            plat_get_message(&m);
            out += " m" + std::to_string(m.type) + "," + std::to_string(m.x) + "," + std::to_string(m.y);
        }
        plat_session_frame_begin();
        uint8_t keys[256];
        int32_t x = 0;
        int32_t y = 0;
        for (int i = 0; i < 4; i++) {
            out += " " + std::to_string(timeGetTime());
            plat_sleep_ms(5);
        }
        for (int i = 0; i < 2; i++) {
            out += " c" + std::to_string(plat_calendar_seconds());
            out += plat_keyboard_state(keys) == PLAT_OK ? " k" + std::to_string(keys[30]) : " nofocus";
            plat_pointer_pos(&x, &y);
            out += " p" + std::to_string(x) + "," + std::to_string(y);
        }
        out += "\n";
    }
    plat_session_reset();
    return out;
}

std::string written(session* s)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    session_write_header(out, s);
    do {
        for (uint32_t i = 0; i < s->nframes; i++) {
            session_write_frame(out, s, &s->frames[i]);
        }
    } while (session_next_window(s));
    session_write_end(out, s->end);
    fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

// Held a window at a time, a session replays and writes out exactly as held
// whole, whatever the window's size.
TEST(SessionBounds, ALongSessionReplaysTheSameThroughItsWindows)
{
    const std::string text = long_session(600);
    session whole;
    char err[160];
    ASSERT_TRUE(session_parse_window(text.data(), text.size(), text.size(), &whole, err, sizeof err)) << err;
    ASSERT_EQ(whole.text, nullptr) << "one window holds it all";
    const std::string want_replay = replayed(&whole);
    const std::string want_text = written(&whole);
    session_free(&whole);
    for (size_t window : {size_t{1}, size_t{40}, size_t{1000}, size_t{SESSION_WINDOW_BYTES}}) {
        session s;
        ASSERT_TRUE(session_parse_window(text.data(), text.size(), window, &s, err, sizeof err)) << err;
        EXPECT_EQ(replayed(&s), want_replay) << "window " << window;
        session_free(&s);
        ASSERT_TRUE(session_parse_window(text.data(), text.size(), window, &s, err, sizeof err)) << err;
        EXPECT_EQ(written(&s), want_text) << "window " << window;
        session_free(&s);
    }
}

// Bytes a session holds in memory besides its text.
size_t held(const session& s)
{
    return s.frames_cap * sizeof(session_frame) + s.msgs_cap * sizeof(session_msg) +
           s.times_cap * sizeof(session_run) + s.cals_cap * sizeof(session_run) +
           s.keys_cap * sizeof(session_key) + s.pointers_cap * sizeof(session_pointer);
}

// Legal files near 64 MiB took 460 to 590 MB. The text is held once, and
// its frames a window at a time: what a window holds does not grow with the
// file (bourselo_session_bench measures the whole program's peak).
TEST(SessionBounds, MemoryIsTheTextAndAWindowOfFixedSize)
{
    const std::string text = long_session(200000);  // about 4 MiB
    FILE* f = fopen("long.session", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(text.data(), 1, text.size(), f), text.size());
    fclose(f);
    session s;
    char err[160];
    ASSERT_TRUE(session_load_frames("long.session", SESSION_MAX_FRAME, &s, err, sizeof err)) << err;
    EXPECT_EQ(s.text_size, text.size());
    // Each item of a frame takes at least two bytes of its text and at most
    // 16 in memory, a frame 48 for at least four; the arrays grow by
    // doubling; a window's text is its bytes and up to two lines more.
    const size_t most = 2 * 24 * (SESSION_WINDOW_BYTES + 2 * SESSION_MAX_LINE);
    size_t largest = held(s);
    uint32_t windows = s.windows;
    for (uint32_t frame = 0; frame <= s.end; frame++) {
        ASSERT_TRUE(session_window(&s, frame));
        largest = std::max(largest, held(s));
    }
    EXPECT_GT(s.windows - windows, 20u) << "the session was read a window at a time";
    EXPECT_LE(largest, most);
    EXPECT_LT(largest, text.size() / 4);
    session_free(&s);
}

// A line is at most 64 KiB, its newline aside: far more than any recording
// writes in a frame, and what a window's memory is bounded by. Longer, the
// session is refused with the line named; at the limit it is read.
TEST(SessionBounds, ALineIsAtMost64KiB)
{
    const size_t longest = 64 * 1024;
    // A frame line of n bytes: its number, then close requests, " X" each.
    auto line_of = [](size_t n, uint32_t frame) {
        std::string line = std::to_string(frame);
        const size_t pad = (n - line.size()) % 2;
        if (pad) {
            line = "0" + line;
        }
        while (line.size() < n) {
            line += " X";
        }
        return line + "\n";
    };
    ASSERT_EQ(line_of(longest, 1).size(), longest + 1);
    ASSERT_EQ(line_of(longest + 1, 1).size(), longest + 2);
    const std::string too_long = "a line longer than any recording writes";
    expect_claims({
        {"a frame line at the limit", HEAD + line_of(longest, 1) + "end 1\n", true, ""},
        {"one byte more", HEAD + line_of(longest + 1, 1) + "end 1\n", false, "line 2: " + too_long},
        {"after a short frame", HEAD + "1 X\n" + line_of(longest + 1, 2), false, "line 3: " + too_long},
        {"a header line", HEAD + "seed " + std::string(longest, '0') + "\n", false, "line 2: " + too_long},
    });
    // The line at the limit holds every one of its close requests.
    const std::string text = HEAD + line_of(longest, 10) + "end 10\n";
    session s;
    char err[160] = "";
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    ASSERT_EQ(s.nframes, 1u);
    EXPECT_EQ(s.frames[0].number, 10u);
    EXPECT_EQ(s.frames[0].nmsgs, (longest - 2) / 2);
    session_free(&s);
}

}  // namespace

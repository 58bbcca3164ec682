// The session file's reader and writer, and the taps that record and replay
// a run on the headless twin.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/session.h"
#include "tests/support/scratch.h"

namespace {

// Checks the session text format from both ends and then the taps that use it. Text is parsed into
// a session, examined field by field and written back to the same bytes, while damaged text must
// be refused with a reason and no frames. The tap tests make the calls a program makes, such as
// timeGetTime and plat_keyboard_state, with plat_session_frame_begin marking where the next
// frame's readings start. Recording and replay are state of the process, not of an object, so a
// replaying test calls plat_session_reset before session_free, and a recording test closes its
// recording before loading the file.
const int s_scratch = support_scratch_folder_per_test();

// Kept exactly as the writer lays it out, header order included, because two tests compare the
// output with it byte for byte. The clock starts 6 short of 2^32, so the first step of frame 1,
// t6, takes a 32-bit clock round to 0; the next readings are 0, 0 and 17.
const char* const FULL =
    "bourselo-session 1\n"
    "seed 1766282400\n"
    "clock 4294967290\n"
    "sounds\n"
    "start day toad BOB\n"
    "hash 3 40\n"
    "0 c0\n"
    "1 t6,0*2,17 c0*2,-10 k+30,+16 p320,240\n"
    "2 L100,-5 R639,479 X t34 k2:-30,-f p1:0,0 p3:7,8\n"
    "5 k+f\n"
    "end 6\n";

// Writes header, frames and end line into a string, so a test can compare whole files. It walks
// only the frames now in memory, which is enough for the short texts here; a session held in
// several windows would also need session_next_window between passes.
std::string write_all(const session& s)
{
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    session_write_header(out, &s);
    for (uint32_t i = 0; i < s.nframes; i++) {
        session_write_frame(out, &s, &s.frames[i]);
    }
    session_write_end(out, s.end);
    // The stream's buffer and size are settled only by a flush or a close, so the string is built
    // after this. The buffer then belongs to the caller, hence the free.
    fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

TEST(SessionFile, ReadsEveryTokenAndWritesTheSameText)
{
    session s;
    char err[128];
    ASSERT_TRUE(session_parse(FULL, strlen(FULL), &s, err, sizeof err)) << err;
    EXPECT_EQ(s.seed, 1766282400);
    EXPECT_EQ(s.clock, 4294967290u);
    EXPECT_EQ(s.end, 6u);
    EXPECT_STREQ(s.start, "day toad BOB");
    // Only frames with a line are stored: 0, 1, 2 and 5. An index is therefore a position and not
    // a frame number; frame 5 sits at index 3.
    ASSERT_EQ(s.nframes, 4u);
    // A frame holds no items itself: first_msg and nmsgs, like first_key and nkeys, pick out its
    // part of arrays the session's frames share.
    const session_frame& f2 = s.frames[2];
    EXPECT_EQ(f2.number, 2u);
    ASSERT_EQ(f2.nmsgs, 3u);
    EXPECT_EQ(s.msgs[f2.first_msg].type, SESSION_LEFT);
    EXPECT_EQ(s.msgs[f2.first_msg].y, -5);
    EXPECT_EQ(s.msgs[f2.first_msg + 2].type, SESSION_CLOSE);
    ASSERT_EQ(f2.nkeys, 2u);
    EXPECT_EQ(s.keys[f2.first_key + 1].code, SESSION_FOCUS);
    // A read number covers the changes after it in the same list, so in k2:-30,-f the loss of
    // focus belongs to read 2 as well.
    EXPECT_EQ(s.keys[f2.first_key + 1].read, 2u);
    // Runs stay folded in memory: c0*2,-10 is three readings but two entries, so the step of -10
    // is at offset 1, not 2.
    EXPECT_EQ(s.cals[s.frames[1].first_cal + 1].delta, -10);
    EXPECT_EQ(write_all(s), FULL);
    session_free(&s);
}

TEST(SessionFile, RefusesDamagedInput)
{
    const std::string head = "bourselo-session 1\n";
    struct bad {
        const char* what;
        std::string text;
    };
    // From the cut last line on, the header is good and the fault lies after it. The clock step
    // 4294967296 is 2^32, one more than 32 bits hold. The zero byte case passes its length, 6,
    // since a string built from the bare literal would stop at the zero and test a cut line
    // instead.
    const bad cases[] = {
        {"empty", ""},
        {"another file", "P6 640 480\n"},
        {"a later version", "bourselo-session 2\n"},
        {"a cut last line", head + "1 t17"},
        {"frames out of order", head + "2 t1\n1 t1\n"},
        {"the same frame twice", head + "1 t1\n1 t1\n"},
        {"an unknown token", head + "1 q5\n"},
        {"two clock lists in a frame", head + "1 t1 t2\n"},
        {"a clock step out of range", head + "1 t4294967296\n"},
        {"a negative clock step", head + "1 t-1\n"},
        {"a run of none", head + "1 t1*0\n"},
        {"a number too long", head + "1 t99999999999999999999999\n"},
        {"a pointer far off", head + "1 p100001,0\n"},
        {"a key code past 255", head + "1 k+256\n"},
        {"a key without a sign", head + "1 k30\n"},
        {"reads out of order", head + "1 k3:+30 k1:-30\n"},
        {"a press without a position", head + "1 L100\n"},
        {"two spaces", head + "1  t1\n"},
        {"a trailing space", head + "1 t1 \n"},
        {"a header after a frame", head + "1 t1\nseed 5\n"},
        {"a line after the end", head + "1 t1\nend 1\n2 t1\n"},
        {"an end before the frames", head + "5 t1\nend 2\n"},
        {"an empty start", head + "start \n"},
        {"a start twice", head + "start day\nstart day\n"},
        {"a start too long", head + "start " + std::string(SESSION_START_TEXT, 'a') + "\n"},
        {"a start with a tab", head + "start day\tx\n"},
        {"a zero byte", head + std::string("1 t1\0\n", 6)},
        {"too many hashes", head + "hash" + [] {
             std::string h;
             // The bound is inclusive, so this yields SESSION_MAX_HASHES + 1 hashes, one too many.
             for (int i = 0; i <= SESSION_MAX_HASHES; i++) {
                 h += " 1";
             }
             return h;
         }() + "\n"},
    };
    for (const bad& c : cases) {
        session s;
        char err[128] = "";
        EXPECT_FALSE(session_parse(c.text.data(), c.text.size(), &s, err, sizeof err)) << c.what;
        EXPECT_NE(err[0], 0) << c.what;
        // Several texts, such as the one with the same frame twice, hold a good frame line before
        // the bad one. A refusal must not leave that earlier frame behind.
        EXPECT_EQ(s.nframes, 0u) << c.what;
        EXPECT_EQ(s.frames, nullptr) << c.what;
    }
}

TEST(SessionFile, ARecordingCutShortEndsAtItsLastFrame)
{
    const std::string text = "bourselo-session 1\n# cut by a crash\n\n7 t1\n9 t2\n";
    session s;
    char err[128];
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    // Without an end line the end is the number of the last frame line, 9, not the count of lines,
    // 2. The comment and the empty line are skipped.
    EXPECT_EQ(s.end, 9u);
    session_free(&s);
}

// Replay hands out what was recorded, frame by frame, and says where the
// program read more or less than the session holds.
TEST(SessionTap, ReplayGivesEachFrameItsReadings)
{
    const std::string text =
        "bourselo-session 1\nseed 500\nclock 1000\n"
        "1 t0,5*2 c0 k+30 p10,20\n"
        "2 t34 c1 k1:-30,-f p1:30,40\n"
        "end 3\n";
    session s;
    char err[128];
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    plat_session_replay(&s);
    uint8_t keys[256];
    int32_t x = 0;
    int32_t y = 0;

    plat_session_frame_begin();
    // Each step is added to the reading before it, beginning at the header's clock: 1000 + 0, then
    // 5*2 as two steps of 5, giving 1005 and 1010.
    EXPECT_EQ(timeGetTime(), 1000u);
    EXPECT_EQ(timeGetTime(), 1005u);
    EXPECT_EQ(timeGetTime(), 1010u);
    EXPECT_EQ(plat_calendar_seconds(), 500);
    ASSERT_EQ(plat_keyboard_state(keys), PLAT_OK);
    EXPECT_EQ(keys[30], 0x80);
    plat_pointer_pos(&x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);

    // Clock and calendar carry over between frames: 1010 + 34 is 1044, and 500 + 0 + 1 is 501.
    // Reads are counted from 0 within a frame, so k1: and p1: take effect at the second read,
    // while a list without a number applies from the first.
    plat_session_frame_begin();
    EXPECT_EQ(timeGetTime(), 1044u);
    EXPECT_EQ(plat_calendar_seconds(), 501);
    // The first read still sees the key and the old pointer; the second
    // sees the focus gone.
    ASSERT_EQ(plat_keyboard_state(keys), PLAT_OK);
    EXPECT_EQ(keys[30], 0x80);
    EXPECT_EQ(plat_keyboard_state(keys), PLAT_FAIL);
    plat_pointer_pos(&x, &y);
    EXPECT_EQ(x, 10);
    plat_pointer_pos(&x, &y);
    EXPECT_EQ(x, 30);
    uint32_t at = 0;
    char what[160];
    EXPECT_FALSE(plat_session_diverged(&at, what, sizeof what));
    // One reading more than recorded: the clock goes on from the last one.
    EXPECT_EQ(timeGetTime(), 1044u);
    EXPECT_TRUE(plat_session_diverged(&at, what, sizeof what));
    EXPECT_EQ(at, 2u);

    // Frame 3 recorded nothing: the simulated clock runs, and the calendar
    // follows it from the last recorded second.
    plat_session_frame_begin();
    // Sleeping is what moves the simulated clock here: 1044 + 3000 is 4044, and those three
    // seconds take the calendar from 501 to 504.
    plat_sleep_ms(3000);
    EXPECT_EQ(timeGetTime(), 4044u);
    EXPECT_EQ(plat_calendar_seconds(), 504);
    // The taps take no session argument and have been serving readings from s, so replay is
    // stopped before s is freed.
    plat_session_reset();
    session_free(&s);
}

// A program that reads its clocks more or less often than the recording did
// is no longer the one recorded: the replay names the first such frame.
TEST(SessionTap, ReplayNamesTheFrameWhereTheProgramReadOtherwise)
{
    const std::string text =
        "bourselo-session 1\nseed 500\nclock 1000\n"
        "1 t0,5 c0\n"
        "2 t34 c0\n"
        "end 2\n";
    // How often the program reads each clock in frames 1 and 2, and what the replay should report.
    // A frame of 0 means no difference.
    struct reads {
        const char* what;
        int times1, cals1, times2, cals2;
        uint32_t frame;
        const char* says;
    };
    // The session holds two clock readings and one calendar reading in frame 1, and one of each in
    // frame 2. So 3, 1, 1, 1 reads the clock once too often in frame 1, and 2, 1, 1, 2 reads the
    // calendar once too often in frame 2.
    const reads cases[] = {
        {"as recorded", 2, 1, 1, 1, 0, ""},
        {"a clock reading more", 3, 1, 1, 1, 1, "clock more"},
        {"a clock reading less", 1, 1, 1, 1, 1, "clock fewer"},
        {"a calendar reading more", 2, 1, 1, 2, 2, "calendar more"},
        {"a calendar reading less", 2, 0, 1, 1, 1, "calendar fewer"},
    };
    for (const reads& c : cases) {
        session s;
        char err[128];
        ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
        // The cases share one process, so each starts from a reset twin rather than from where the
        // last one left its clocks.
        headless_reset();
        plat_session_replay(&s);
        const int counts[2][2] = {{c.times1, c.cals1}, {c.times2, c.cals2}};
        for (const auto& frame : counts) {
            plat_session_frame_begin();
            for (int i = 0; i < frame[0]; i++) {
                timeGetTime();
            }
            for (int i = 0; i < frame[1]; i++) {
                plat_calendar_seconds();
            }
        }
        // A frame has no closing call of its own; the next begin ends it. This one completes frame
        // 2, so the case read as recorded is judged on both frames in full.
        plat_session_frame_begin();
        uint32_t at = 0;
        char what[160] = "";
        EXPECT_EQ(plat_session_diverged(&at, what, sizeof what), c.frame != 0) << c.what;
        EXPECT_EQ(at, c.frame) << c.what;
        std::string said(what);
        std::string want(c.says);
        // The two words are looked for separately, leaving the message free to put others between
        // them. For the empty text find gives npos, and npos + 1 wraps to 0, so both pieces are
        // empty and match whatever was said.
        EXPECT_NE(said.find(want.substr(0, want.find(' '))), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find(want.substr(want.find(' ') + 1)), std::string::npos) << c.what << ": " << said;
        plat_session_reset();
        session_free(&s);
    }
}

TEST(SessionTap, ARecordingReplaysToWhatWasRead)
{
    const char* path = "rec.session";
    // Set before recording starts, because the calendar at that point becomes the session's seed,
    // checked below as 9000.
    headless_set_time(77);
    headless_set_calendar(9000);
    ASSERT_TRUE(plat_session_record(path, 0));
    uint8_t keys[256];
    int32_t x = 0;
    int32_t y = 0;
    uint32_t times[6];
    int64_t cals[2];
    headless_set_time_step(3);
    // Read before any frame has begun, so it is recorded under frame 0. With the two begins below,
    // that makes the three frames expected after loading.
    cals[0] = plat_calendar_seconds();
    plat_session_frame_begin();
    times[0] = timeGetTime();
    times[1] = timeGetTime();
    headless_set_key(16, 1);
    plat_keyboard_state(keys);
    headless_set_pointer(5, 6);
    plat_pointer_pos(&x, &y);
    // Tapped after frame 1's readings but before the next begin, so it is stored with frame 2, the
    // first frame that could act on it.
    plat_tap_message(PLAT_WM_LBUTTONDOWN, 5, 6);
    plat_session_frame_begin();
    plat_sleep_ms(40);
    times[2] = timeGetTime();
    headless_set_calendar(9001);
    cals[1] = plat_calendar_seconds();
    headless_set_focus(0);
    plat_keyboard_state(keys);
    // No further begin follows frame 2, so its readings are sure to be in the file only once the
    // recording is closed.
    plat_session_record_close();

    session s;
    char err[128];
    ASSERT_TRUE(session_load(path, &s, err, sizeof err)) << err;
    EXPECT_EQ(s.seed, 9000);
    ASSERT_EQ(s.nframes, 3u);
    EXPECT_EQ(s.frames[2].nmsgs, 1u) << "the press goes with the frame after it";
    // Reset first, so that the key, pointer and focus set while recording can't stand in for what
    // the session must supply.
    headless_reset();
    plat_session_replay(&s);
    // Replay has to serve frame 0 before the first begin, just as the recording took it; calling
    // begin first would move on to frame 1.
    EXPECT_EQ(plat_calendar_seconds(), cals[0]);
    plat_session_frame_begin();
    EXPECT_EQ(timeGetTime(), times[0]);
    EXPECT_EQ(timeGetTime(), times[1]);
    ASSERT_EQ(plat_keyboard_state(keys), PLAT_OK);
    EXPECT_EQ(keys[16], 0x80);
    plat_pointer_pos(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    plat_session_frame_begin();
    EXPECT_EQ(timeGetTime(), times[2]);
    EXPECT_EQ(plat_calendar_seconds(), cals[1]);
    EXPECT_EQ(plat_keyboard_state(keys), PLAT_FAIL);
    // Only the answer is wanted here, so both outputs are null and the size is 0.
    EXPECT_FALSE(plat_session_diverged(nullptr, nullptr, 0));
    plat_session_reset();
    session_free(&s);
}

// A kiosk's run keeps its options in a header line and the lifting of a
// touch as a token of its own; a session without either reads as before.
TEST(SessionFile, OptionsAndLiftsReadAndWriteBack)
{
    const std::string text =
        "bourselo-session 1\nseed 5\nclock 0\noptions --kiosk --idle-return 60\n"
        "3 L10,20\n9 U\n12 L1,2 U R3,4\nend 12\n";
    session s;
    char err[128];
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    EXPECT_STREQ(s.options, "--kiosk --idle-return 60");
    ASSERT_EQ(s.nframes, 3u);
    EXPECT_EQ(s.msgs[s.frames[1].first_msg].type, SESSION_LIFT);
    // Messages keep their order within a frame: the lift stands between the left and the right
    // press, at offset 1.
    ASSERT_EQ(s.frames[2].nmsgs, 3u);
    EXPECT_EQ(s.msgs[s.frames[2].first_msg + 1].type, SESSION_LIFT);
    EXPECT_EQ(write_all(s), text);
    session_free(&s);

    // The same struct is used again after session_free, so the empty options also show that
    // nothing of the kiosk's line survives into the next parse.
    ASSERT_TRUE(session_parse(FULL, strlen(FULL), &s, err, sizeof err)) << err;
    EXPECT_STREQ(s.options, "");
    EXPECT_EQ(write_all(s), FULL);
    session_free(&s);

    const std::string head = "bourselo-session 1\n";
    // Options may be given once, not empty, and only ahead of the frames. A lift has no position,
    // so anything attached to U is refused.
    for (const std::string& bad : {head + "options a\noptions b\n", head + "options \n",
                                   head + "1 U5\n", head + "1 U,\n", head + "1 t1\noptions a\n"}) {
        EXPECT_FALSE(session_parse(bad.data(), bad.size(), &s, err, sizeof err)) << bad;
    }
}

// The input rules a session was recorded under, and the touches and the
// mouse's return that only the present rules know.
TEST(SessionFile, InputRulesTouchesAndTheMouseReadAndWriteBack)
{
    const std::string text =
        "bourselo-session 1\nseed 5\nclock 0\ninput 2\n"
        "3 T10,20\n4 U M p30,40\n6 T1,2 U L3,4\nend 6\n";
    session s;
    char err[128];
    ASSERT_TRUE(session_parse(text.data(), text.size(), &s, err, sizeof err)) << err;
    EXPECT_EQ(s.input, 2u);
    ASSERT_EQ(s.nframes, 3u);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg].type, SESSION_TOUCH);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg].x, 10);
    // The pointer move p30,40 is not a message, so frame 4 has just two: the lift at offset 0 and
    // the mouse's return at 1.
    EXPECT_EQ(s.msgs[s.frames[1].first_msg + 1].type, SESSION_MOUSE);
    EXPECT_EQ(s.msgs[s.frames[2].first_msg + 2].type, SESSION_LEFT);
    EXPECT_EQ(write_all(s), text);
    session_free(&s);

    // The first rules are written as no line at all, as before there was one.
    const std::string first = "bourselo-session 1\nseed 5\nclock 0\ninput 1\nend 0\n";
    ASSERT_TRUE(session_parse(first.data(), first.size(), &s, err, sizeof err)) << err;
    EXPECT_EQ(s.input, 1u);
    // One of the texts here that doesn't come back byte for byte: the input 1 line is read but
    // dropped on writing.
    EXPECT_EQ(write_all(s), "bourselo-session 1\nseed 5\nclock 0\nend 0\n");
    session_free(&s);

    const std::string head = "bourselo-session 1\n";
    // Rules 0 and 101 fall outside the accepted range, and the line may appear once only. T needs
    // both coordinates, as L does, while M takes none.
    for (const std::string& bad : {head + "input 0\n", head + "input 101\n", head + "input 2\ninput 2\n",
                                   head + "input\n", head + "input 2x\n", head + "1 T5\n", head + "1 M5\n"}) {
        EXPECT_FALSE(session_parse(bad.data(), bad.size(), &s, err, sizeof err)) << bad;
    }
}

// The recording takes its options line and every lift the program saw.
TEST(SessionTap, ARecordingKeepsItsOptionsAndLifts)
{
    const char* path = "kiosk.session";
    ASSERT_TRUE(plat_session_record(path, 1));
    // Options and input rules go into the header, so they have to be given before the frames get
    // under way.
    plat_session_record_options("--kiosk --idle-return 9");
    plat_session_record_input(2);
    plat_session_frame_begin();
    // Four messages between two begins, stored together with the second frame in the order tapped.
    // The first frame has no readings or messages and so gets no line, which is why a single frame
    // is expected after loading.
    plat_tap_message(PLAT_WM_LBUTTONDOWN, 5, 6);
    plat_tap_message(PLAT_WM_LBUTTONUP, 0, 0);
    plat_tap_message(PLAT_WM_TOUCHDOWN, 7, 8);
    plat_tap_message(PLAT_WM_MOUSEMOVE, 0, 0);
    plat_session_frame_begin();
    // Too late: the header is out.
    plat_session_record_options("--idle-return 1");
    plat_session_record_input(1);
    plat_session_record_close();
    session s;
    char err[128];
    ASSERT_TRUE(session_load(path, &s, err, sizeof err)) << err;
    EXPECT_STREQ(s.options, "--kiosk --idle-return 9");
    EXPECT_EQ(s.input, 2u);
    ASSERT_EQ(s.nframes, 1u);
    ASSERT_EQ(s.frames[0].nmsgs, 4u);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg + 1].type, SESSION_LIFT);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg + 2].type, SESSION_TOUCH);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg + 2].y, 8);
    EXPECT_EQ(s.msgs[s.frames[0].first_msg + 3].type, SESSION_MOUSE);
    session_free(&s);
}

}  // namespace

// The headless twin's own controls, which every other test leans on: the
// clock, the queue and the window's messages, the keyboard and focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Checks the headless twin's controls through the platform calls that react to them: a test sets
// the clock, queue, keyboard or focus, then reads the result back. The window test shares this
// list with the record callback, which appends the type of each message it is handed. It has to be
// cleared before a stretch whose messages are compared.
std::vector<int> s_seen;

// The 7 shows that a dispatch reached this callback and passed its result back; a dispatch for the
// destroyed window gives 0.
int32_t record(plat_window*, const plat_msg* msg)
{
    s_seen.push_back(msg->type);
    return 7;
}

TEST(HeadlessClock, MovesOnlyWhenTheTestOrASleepMovesIt)
{
    EXPECT_EQ(timeGetTime(), 0u);
    EXPECT_EQ(timeGetTime(), 0u);
    headless_advance(5);
    EXPECT_EQ(timeGetTime(), 5u);
    plat_sleep_ms(10);
    EXPECT_EQ(timeGetTime(), 15u);
    EXPECT_EQ(headless_sleep_calls(), 1u);
    EXPECT_EQ(headless_slept_ms(), 10u);
    headless_set_time_step(2);
    EXPECT_EQ(timeGetTime(), 15u);
    // A read returns the time first and adds the step afterwards: 15, then 17.
    EXPECT_EQ(timeGetTime(), 17u);
    headless_set_time(0xFFFFFFFFu);
    headless_set_time_step(0);
    // The step is 0 again, so only this moves the clock, and 0xFFFFFFFF plus 1 wraps to 0 in 32
    // bits.
    headless_advance(1);
    EXPECT_EQ(timeGetTime(), 0u);
}

TEST(HeadlessWindow, CreateShowAndDestroySendTheirMessages)
{
    s_seen.clear();
    plat_window* w = plat_window_create("Bourselo", 640, 480, record);
    ASSERT_NE(w, nullptr);
    // Creation calls record directly, before any message is pumped.
    EXPECT_EQ(s_seen, std::vector<int>{PLAT_WM_CREATE});
    plat_window_show(w);
    std::vector<int> queued;
    plat_msg msg;
    while (plat_peek_message(&msg)) {
        // Peeking leaves the message in the queue, so without this removal the loop would never
        // end.
        plat_get_message(&msg);
        queued.push_back(msg.type);
        EXPECT_EQ(plat_dispatch_message(&msg), 7);
    }
    EXPECT_EQ(queued, (std::vector<int>{PLAT_WM_SIZE, PLAT_WM_ACTIVATE, PLAT_WM_PAINT}));
    plat_rect r;
    plat_window_client_rect(w, &r);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    s_seen.clear();
    headless_request_close();
    ASSERT_TRUE(plat_peek_message(&msg));
    plat_get_message(&msg);
    plat_dispatch_message(&msg);
    // Read from what record was handed, not from the type of the queued message.
    EXPECT_EQ(s_seen, std::vector<int>{PLAT_WM_DESTROY});
    // Gone: later messages for it reach nobody.
    EXPECT_EQ(plat_dispatch_message(&msg), 0);
    EXPECT_EQ(s_seen.size(), 1u);
}

TEST(HeadlessWindow, PeekLeavesTheMessageQueuedAndQuitCarriesItsStatus)
{
    plat_post_quit(3);
    plat_msg msg;
    ASSERT_TRUE(plat_peek_message(&msg));
    EXPECT_EQ(headless_queue_length(), 1);
    plat_get_message(&msg);
    EXPECT_EQ(msg.type, PLAT_WM_QUIT);
    EXPECT_EQ(msg.wparam, 3u);
    EXPECT_EQ(headless_queue_length(), 0);
}

TEST(HeadlessWindow, AWaitNothingCanEndPostsTheStuckQuit)
{
    plat_wait_message();
    plat_msg msg;
    // Takes the quit that the wait above left in the queue, so this call does not wait.
    plat_get_message(&msg);
    EXPECT_EQ(msg.type, PLAT_WM_QUIT);
    EXPECT_EQ(msg.wparam, static_cast<uint32_t>(HEADLESS_STUCK));
    headless_set_idle([] { headless_post(PLAT_WM_PAINT, 0, 0, 0); });
    // The queue is empty, so this call waits itself; the idle callback then posts the paint it
    // returns. With the explicit wait above, that makes two.
    plat_get_message(&msg);
    EXPECT_EQ(msg.type, PLAT_WM_PAINT);
    EXPECT_EQ(headless_wait_calls(), 2u);
}

TEST(HeadlessInput, KeysReadOnlyWithFocus)
{
    uint8_t state[256];
    headless_set_key(42, 1);  // left Shift
    ASSERT_EQ(plat_keyboard_state(state), PLAT_OK);
    // A held key reads as 0x80, the high bit of its byte.
    EXPECT_EQ(state[42], 0x80);
    EXPECT_EQ(state[30], 0);
    headless_set_focus(0);
    EXPECT_EQ(plat_keyboard_state(state), PLAT_FAIL);
    headless_set_focus(1);
    headless_set_key(42, 0);
    ASSERT_EQ(plat_keyboard_state(state), PLAT_OK);
    EXPECT_EQ(state[42], 0);
    headless_set_pointer(100, 200);
    int32_t x = 0;
    int32_t y = 0;
    plat_pointer_pos(&x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    plat_show_pointer(0);
    EXPECT_EQ(headless_pointer_shown(), 0);
}

// A box shown just before the program ends is all an operator sees, so its
// caption and text are kept, and also written where a dying process leaves
// them.
TEST(HeadlessMessageBox, KeepsCaptionAndTextAndWritesThemToStderr)
{
    testing::internal::CaptureStderr();
    plat_message_box(nullptr, "Disk full.", "Error");
    // Null caption and text are written as empty strings, and the box still counts.
    plat_message_box(nullptr, nullptr, nullptr);
    plat_message_box(nullptr, "Color Quality in Display Properties Must be 32 bit.", "Setup");
    std::string err = testing::internal::GetCapturedStderr();
    // Caption comes before text here, the reverse of the argument order.
    EXPECT_EQ(err, "bourselo: Error: Disk full.\n"
                   "bourselo: : \n"
                   "bourselo: Setup: Color Quality in Display Properties Must be 32 bit.\n");
    EXPECT_EQ(headless_message_boxes(), 3u);
    EXPECT_STREQ(headless_last_message_box(), "Color Quality in Display Properties Must be 32 bit.");
    EXPECT_STREQ(headless_last_message_box_caption(), "Setup");
    headless_reset();
    EXPECT_EQ(headless_message_boxes(), 0u);
    EXPECT_STREQ(headless_last_message_box_caption(), "");
}

}  // namespace

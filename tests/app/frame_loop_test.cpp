// The entry and the frame loop on the headless twin: pacing on a whole-
// millisecond clock (also across its wrap), presses seen by one frame,
// minimising, painting before the client area is known, the frame's picture
// asked of the screen its state leaves behind and shown when it drew one,
// and shut-down running once whichever way the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/game_frame.h"
#include "app/game_init.h"
#include "app/winmain.h"
#include "fake_screens.h"
#include "game/globals.h"
#include "platform/headless.h"
#include "screens/attract.h"
#include "screens/trading_day.h"
#include "si/input.h"
#include "si/si_util.h"
#include "si/si_video.h"

namespace {

// What each frame saw, and what the test wants it to do.
struct frame_seen {
    uint32_t start;
    uint32_t sleeps_before;
    uint32_t yields_before;
    uint32_t primary;
    uint32_t secondary;
    uint32_t presents_before;
};

std::vector<frame_seen> s_frames;
std::vector<uint32_t> s_work;   // ms of work of frame i; the last one quits
void (*s_events)(size_t frame);  // messages the system sends during frame i

void scripted_frame(void)
{
    size_t i = s_frames.size();
    s_frames.push_back({g_frame_time, headless_sleep_calls(), headless_yield_calls(),
                        g_input.primary_press,
                        g_input.secondary_press, headless_present_count()});
    if (s_events) {
        s_events(i);
    }
    if (i < s_work.size()) {
        headless_advance(s_work[i]);
    }
    if (i + 1 >= s_work.size()) {
        g_quit_requested = 1;
    }
}

struct FrameLoop : testing::Test {
    void SetUp() override
    {
        fake_screens_begin();
        s_frames.clear();
        s_work.clear();
        s_events = nullptr;
        g_fake_frame = scripted_frame;
        // The stand-ins never leave the attract loop's running state.
        use_attract_enter([] {
            g_state = 1;
            return 1;
        });
    }

    void TearDown() override
    {
        fake_screens_end();
        if (g_video) {
            si_video_destroy(nullptr);
        }
    }

    static void use_attract_enter(int (*enter)(void))
    {
        static screen_ops attract;
        attract = g_fake_attract;
        attract.enter = enter;
        game_frame_use_screen(&attract_screen, &attract);
    }

    std::vector<uint32_t> lengths()
    {
        std::vector<uint32_t> out;
        for (size_t i = 1; i < s_frames.size(); i++) {
            out.push_back(s_frames[i].start - s_frames[i - 1].start);
        }
        return out;
    }
};

class Pacing : public FrameLoop, public testing::WithParamInterface<uint32_t> {};

TEST_P(Pacing, FramesEndAtTheFirstReadingPastTheirClass)
{
    headless_set_time(GetParam());
    // 10 ms of work waits to 17; 17 is not above 17.5035 and gets no wait;
    // 18 lands in the 33.33 class (34), 35 in the 50, 53 in the 66.67 (67);
    // 70 is longer than every class and ends at once.
    s_work = {10, 17, 18, 35, 53, 70, 0};
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(lengths(), (std::vector<uint32_t>{17, 17, 34, 50, 67, 70}));
    // The waits sleep: the 17 and 70 ms frames never call it, the others do.
    // Each waiting frame watches the clock only for its last millisecond.
    std::vector<uint32_t> sleeps;
    std::vector<uint32_t> yields;
    for (size_t i = 1; i < s_frames.size(); i++) {
        sleeps.push_back(s_frames[i].sleeps_before - s_frames[i - 1].sleeps_before);
        yields.push_back(s_frames[i].yields_before - s_frames[i - 1].yields_before);
    }
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{1, 0, 1, 1, 1, 0}));
    EXPECT_EQ(yields, (std::vector<uint32_t>{1, 0, 1, 1, 1, 0}));
}

// The wrap falls inside the first frame's wait, and inside the 53 ms frame.
INSTANTIATE_TEST_SUITE_P(Clock, Pacing, testing::Values(0u, 4294967285u, 4294967295u - 120u));

TEST_F(FrameLoop, APressIsSeenByExactlyOneFrame)
{
    s_work = {1, 1, 1, 1, 1};
    s_events = [](size_t frame) {
        if (frame == 0) {
            headless_post(PLAT_WM_LBUTTONDOWN, 0, 10, 10);
        }
        if (frame == 2) {
            // Two presses and a right press between two frames.
            headless_post(PLAT_WM_LBUTTONDOWN, 0, 10, 10);
            headless_post(PLAT_WM_LBUTTONDOWN, 0, 12, 10);
            headless_post(PLAT_WM_RBUTTONDOWN, 0, 12, 10);
        }
    };
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    ASSERT_EQ(s_frames.size(), 5u);
    std::vector<uint32_t> primary;
    std::vector<uint32_t> secondary;
    for (const frame_seen& f : s_frames) {
        primary.push_back(f.primary);
        secondary.push_back(f.secondary);
    }
    EXPECT_EQ(primary, (std::vector<uint32_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(secondary, (std::vector<uint32_t>{0, 0, 0, 1, 0}));
}

TEST_F(FrameLoop, AMinimisedWindowRunsNoFrameAndResumes)
{
    s_work = {1, 1, 1, 1};
    static size_t frames_when_idle;
    frames_when_idle = 0;
    s_events = [](size_t frame) {
        if (frame == 1) {
            headless_post(PLAT_WM_SIZE, PLAT_SIZE_MINIMIZED, 0, 0);
        }
    };
    headless_set_idle([] {
        frames_when_idle = s_frames.size();
        headless_advance(5000);
        headless_post(PLAT_WM_SIZE, PLAT_SIZE_RESTORED, 0, 0);
    });
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(headless_wait_calls(), 1u);
    EXPECT_EQ(frames_when_idle, 2u);
    // Restoring the window resumed the frames.
    EXPECT_EQ(s_frames.size(), 4u);
}

TEST_F(FrameLoop, MaxHideStopsFramesToo)
{
    s_work = {1, 1};
    s_events = [](size_t frame) {
        if (frame == 0) {
            headless_post(PLAT_WM_SIZE, PLAT_SIZE_MAXHIDE, 0, 0);
        }
    };
    // Nothing restores the window: the wait ends only by the stuck quit.
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), HEADLESS_STUCK);
    EXPECT_EQ(s_frames.size(), 1u);
    // The loop left without shutting down; the next test starts afresh.
    game_shutdown();
}

TEST_F(FrameLoop, PaintBeforeTheClientAreaIsKnownClearsWithoutPresenting)
{
    plat_window* window = nullptr;
    ASSERT_EQ(init_window(nullptr, &window), 1);
    // WM_CREATE came while g_hwnd was still null: the rectangle stays zero.
    EXPECT_EQ(g_client_rect.right, 0);
    g_hwnd = window;
    ASSERT_EQ(si_video_create(window, 640, 480, 1, 32), 1);
    plat_surface_fill(plat_backbuffer(), 0x00FFFFFF);
    plat_msg paint = {window, PLAT_WM_PAINT, 0, 0, 0};
    WindowProc(window, &paint);
    EXPECT_EQ(headless_present_count(), 0u);
    EXPECT_EQ(headless_pixel(320, 240), 0u);
    update_client_rect(window);
    plat_msg activate = {window, PLAT_WM_ACTIVATE, 1, 0, 0};
    WindowProc(window, &activate);
    EXPECT_EQ(headless_present_count(), 1u);
    plat_window_destroy(window);
    EXPECT_EQ(headless_video_closes(), 1u);
}

// A frame's own wish to quit, and the window closed by the system.
struct ending_case {
    const char* label;
    bool close_window;
};

void PrintTo(const ending_case& c, std::ostream* os)
{
    *os << c.label;
}

class Ending : public FrameLoop, public testing::WithParamInterface<ending_case> {};

TEST_P(Ending, ShutDownRunsOnceAndNoFrameFollows)
{
    s_work = {1, 1, 1, 1, 1};
    if (GetParam().close_window) {
        s_events = [](size_t frame) {
            if (frame == 1) {
                headless_request_close();
            }
        };
    } else {
        s_work = {1, 1};
    }
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(s_frames.size(), 2u);
    EXPECT_EQ(headless_video_closes(), 1u);
    EXPECT_EQ(headless_pointer_shown(), 1);
    EXPECT_EQ(g_video, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, Ending,
                         testing::Values(ending_case{"quit_request", false},
                                         ending_case{"window_closed", true}),
                         [](const testing::TestParamInfo<ending_case>& i) {
                             return std::string(i.param.label);
                         });

TEST_F(FrameLoop, StartUpHidesThePointerAndShowsTheWindow)
{
    s_work = {1, 1};
    static int pointer_during_frames;
    pointer_during_frames = -1;
    s_events = [](size_t) { pointer_during_frames = headless_pointer_shown(); };
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(pointer_during_frames, 0);
    // The show's activate and paint each presented a cleared screen.
    EXPECT_EQ(headless_present_count(), 2u);
    EXPECT_EQ(g_client_rect.right, 640);
}

TEST_F(FrameLoop, AFailedStartUpEndsWithStatusOneAndNoShutDown)
{
    s_work = {1};
    headless_fail_video_open(1);
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
    EXPECT_EQ(si_report_seen("winmain:WinMain:start-up failed: display"), 1);
    EXPECT_TRUE(s_frames.empty());
    EXPECT_EQ(headless_video_closes(), 0u);
}

TEST_F(FrameLoop, AScreenThatCannotGoOnEndsWithStatusOneAfterShutDown)
{
    use_attract_enter([] {
        g_exit_status = 1;
        g_quit_requested = 1;
        return 0;
    });
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 1);
    EXPECT_EQ(headless_video_closes(), 1u);
}

// The attract loop's enter and running frames, then one trading-day frame
// that asks to quit: each frame's picture is asked of the screen whose state
// the frame leaves behind, after its step, with no screen set apart.
TEST_F(FrameLoop, TheDrawFollowsTheStateAFrameLeavesBehind)
{
    g_fake_frame = [] { g_state = 10; };
    static screen_ops day;
    day = g_fake_day;
    day.update = [] {
        g_fake_calls.push_back("day_update");
        g_quit_requested = 1;
    };
    game_frame_use_screen(&trading_day_screen, &day);
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(g_fake_calls, (std::vector<std::string>{"attract_draw", "attract_update", "day_draw",
                                                      "day_update", "day_draw"}));
}

// Escape, Q or F11 in the trading day leave for its exit state, but the
// program ends after that frame: the day's exit never runs.
TEST_F(FrameLoop, QuittingFromTheDayNeverRunsItsExit)
{
    g_fake_frame = [] { g_state = 10; };
    static screen_ops day;
    day = g_fake_day;
    day.update = [] {
        g_fake_calls.push_back("day_update");
        g_state = 12;
        g_quit_requested = 1;
    };
    game_frame_use_screen(&trading_day_screen, &day);
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(g_state, 12);
    EXPECT_EQ(std::count(g_fake_calls.begin(), g_fake_calls.end(), "day_exit"), 0);
    EXPECT_EQ(headless_video_closes(), 1u);
}

// A frame reaches the screen exactly when the screen's draw says it drew
// one, whatever the screen and its state.
TEST_F(FrameLoop, AFrameIsShownExactlyWhenItsDrawSaysSo)
{
    static const std::vector<int> k_shows = {1, 0, 0, 1, 1, 0, 1, 0};
    static size_t s_draws;
    s_draws = 0;
    g_fake_shows = [] {
        size_t i = s_draws++;
        return i < k_shows.size() ? k_shows[i] : 0;
    };
    // The enter frame draws first, then one frame of each running state:
    // the attract loop's, name entry's, and so on.
    s_work = {1, 1, 1, 1, 1, 1, 1, 1};
    static const int32_t k_states[] = {4, 7, 23, 10, 20, 11, 1};
    s_events = [](size_t frame) {
        if (frame < std::size(k_states)) {
            g_state = k_states[frame];
        }
    };
    static screen_ops screens[FAKE_SCREENS];
    for (int k = 0; k < FAKE_SCREENS; k++) {
        // Every running state's frame comes back to the attract loop, whose
        // update the test scripts.
        screens[k] = *g_fake_screens[k].fake;
        screens[k].update = [] {
            g_state = 1;
            scripted_frame();
        };
        if (g_fake_screens[k].real == &attract_screen) {
            screens[k].enter = [] {
                g_state = 1;
                return 1;
            };
        }
        game_frame_use_screen(g_fake_screens[k].real, &screens[k]);
    }
    ASSERT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    ASSERT_EQ(s_draws, s_frames.size() + 1);
    std::vector<int> shown;
    for (size_t i = 0; i + 1 < s_frames.size(); i++) {
        shown.push_back(static_cast<int>(s_frames[i + 1].presents_before - s_frames[i].presents_before));
    }
    // Between two scripted updates lies one draw, from the second on: the
    // enter frame's came before the first.
    EXPECT_EQ(shown, std::vector<int>(k_shows.begin() + 1, k_shows.begin() + static_cast<long>(s_frames.size())));
}

}  // namespace

// The presenter's threads as the game's thread relies on them: a wait
// returns only once the send or refresh under way has ended (until then the
// window's surface is the presenter's, and a resize would pull it from
// under the scale); the presenter and its lanes sit in the batch class,
// which never takes the core of the thread that woke them; and a 4K band is
// shared out over the lanes, while bands that one thread scales in good
// time are not.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_present.h"
#include "tests/support/sdl_window.h"

namespace {

// A send that holds the presenter inside it until the test opens the gate.
struct gate {
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    bool finished = false;
};
gate s_gate;

void held_send(void)
{
    std::unique_lock<std::mutex> hold(s_gate.lock);
    s_gate.entered = true;
    s_gate.changed.notify_all();
    s_gate.changed.wait(hold, [] { return s_gate.open; });
    s_gate.finished = true;
}

void quick_send(void)
{
}

struct held_case {
    const char* name;
    void (*frame)(void);
    void (*refresh)(void);
};

const held_case HELD[] = {
    {"AFramesSend", held_send, nullptr},
    {"ARefreshBetweenFrames", quick_send, held_send},
};

void PrintTo(const held_case& c, std::ostream* os)
{
    *os << c.name;
}

class SdlPresenterWait : public testing::TestWithParam<held_case> {};

TEST_P(SdlPresenterWait, HoldsTheGameUntilTheSendUnderWayHasEnded)
{
    const held_case& c = GetParam();
    s_gate.entered = s_gate.open = s_gate.finished = false;
    ASSERT_EQ(sdl_present_start(c.frame, c.refresh, 5), 1);
    sdl_present_post();
    {
        std::unique_lock<std::mutex> hold(s_gate.lock);
        s_gate.changed.wait(hold, [] { return s_gate.entered; });
    }
    // The gate opens a while after the wait began: a wait that did not
    // hold would be back long before.
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::lock_guard<std::mutex> hold(s_gate.lock);
        s_gate.open = true;
        s_gate.changed.notify_all();
    });
    sdl_present_wait();
    bool finished;
    {
        std::lock_guard<std::mutex> hold(s_gate.lock);
        finished = s_gate.finished;
    }
    EXPECT_TRUE(finished) << "the wait returned while the presenter was still sending";
    opener.join();
    sdl_present_stop();
}

INSTANTIATE_TEST_SUITE_P(Held, SdlPresenterWait, testing::ValuesIn(HELD),
                         [](const testing::TestParamInfo<held_case>& info) {
                             return std::string(info.param.name);
                         });

#ifdef SCHED_BATCH
std::atomic<int> s_sender_class{-1};
std::atomic<int> s_lane_class[SDL_PRESENT_LANES];

void note_sender_class(void)
{
    s_sender_class = sched_getscheduler(0);
}

void note_lane_class(int index)
{
    s_lane_class[index] = sched_getscheduler(0);
}

TEST(SdlPresenterThreads, ThePresenterAndItsLanesAreBatchThreadsTheCallerIsNot)
{
    int caller = sched_getscheduler(0);
    if (caller == SCHED_BATCH) {
        GTEST_SKIP() << "the test itself runs in the batch class";
    }
    // A system may refuse the class, which the presenter then does without.
    int refused = 0;
    std::thread([&refused] {
        sched_param none = {};
        refused = pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    }).join();
    if (refused) {
        GTEST_SKIP() << "this system refuses the batch class";
    }
    ASSERT_EQ(sdl_present_start(note_sender_class, nullptr, 0), 1);
    sdl_present_post();
    sdl_present_wait();
    sdl_present_stop();
    EXPECT_EQ(s_sender_class, SCHED_BATCH) << "the presenter's class";

    int lanes = sdl_present_lanes();
    for (std::atomic<int>& c : s_lane_class) {
        c = -1;
    }
    sdl_present_split(lanes, note_lane_class);
    ASSERT_EQ(sdl_present_split_lanes(), lanes);
    // Part 0 is the caller's own.
    EXPECT_EQ(s_lane_class[0], caller);
    for (int i = 1; i < lanes; i++) {
        EXPECT_EQ(s_lane_class[i], SCHED_BATCH) << "lane " << i;
    }
    EXPECT_EQ(sched_getscheduler(0), caller) << "the caller was moved";
}
#endif

// The game's window on SDL's dummy driver at the size given, and the back
// buffer's pixels.
class SdlPresenterWindow : public testing::Test {
protected:
    void open_at(int w, int h)
    {
        test_dummy_window_open(w, h, &window_, &px_, &pitch_);
        pitch_ /= 4;
    }
    // Rows first..last of the back buffer drawn anew, different each time.
    void draw_rows(int first, int last)
    {
        drawn_++;
        for (int y = first; y <= last; y++) {
            for (int x = 0; x < 640; x++) {
                px_[y * pitch_ + x] = static_cast<uint32_t>(x * 0x010203 + y + drawn_) & 0xFFFFFFu;
            }
        }
    }
    void TearDown() override
    {
        sdl_present_set_delay(0);
        plat_video_close();
        if (window_) {
            plat_window_destroy(window_);
        }
    }
    plat_window* window_ = nullptr;
    uint32_t* px_ = nullptr;
    int pitch_ = 0;
    int drawn_ = 0;
};

struct band_case {
    const char* name;
    int win_w, win_h;
    int first, last;  // the back buffer's rows changed after a first frame
    int shared;       // over every lane, or on the presenter alone
};

const band_case BANDS[] = {
    {"AWhole4KFrameIsShared", 3840, 2160, 0, 479, 1},
    {"TwoThirdsOfA4KFrameAreShared", 3840, 2160, 160, 479, 1},
    {"AFewRowsOf4KAreNot", 3840, 2160, 200, 203, 0},
    {"AWholeFullHdFrameIsNot", 1920, 1080, 0, 479, 0},
};

void PrintTo(const band_case& c, std::ostream* os)
{
    *os << c.name;
}

class SdlPresenterBand : public SdlPresenterWindow,
                         public testing::WithParamInterface<band_case> {};

TEST_P(SdlPresenterBand, LargeBandsAreSharedOverTheLanes)
{
    const band_case& c = GetParam();
    if (c.shared && sdl_present_lanes() < 2) {
        GTEST_SKIP() << "one core: no lanes to share over";
    }
    ASSERT_NO_FATAL_FAILURE(open_at(c.win_w, c.win_h));
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    draw_rows(c.first, c.last);
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    EXPECT_EQ(sdl_present_split_lanes(), c.shared ? sdl_present_lanes() : 1);
}

// A slow screen: each frame is handed over while the one before is still
// being sent, and the window is resized between two of them. Each present,
// and the resize, must first wait for that send to end, or the scale of the
// frame before would run over a picture and a window surface the game's
// thread is changing (which ThreadSanitizer's build of this test sees).
TEST_F(SdlPresenterWindow, OnASlowScreenEachFrameWaitsForTheSendBefore)
{
    const int FRAMES = 6;
    ASSERT_NO_FATAL_FAILURE(open_at(3840, 2160));
    sdl_present_set_delay(40);
    for (int k = 1; k <= FRAMES; k++) {
        if (k == FRAMES / 2) {
            test_window_resize(1920, 1080);
        }
        draw_rows(0, 479);
        ASSERT_EQ(plat_present(), PLAT_OK);
        EXPECT_GE(sdl_present_done(), static_cast<unsigned>(k - 1))
            << "frame " << k << " was handed over before the one before it was sent";
        // Into the send of frame k.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    plat_desktop_present_finish();
    EXPECT_EQ(sdl_present_done(), static_cast<unsigned>(FRAMES));
}

INSTANTIATE_TEST_SUITE_P(Bands, SdlPresenterBand, testing::ValuesIn(BANDS),
                         [](const testing::TestParamInfo<band_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

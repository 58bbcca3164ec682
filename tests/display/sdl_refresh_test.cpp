// The presenter's refresh, which sends the window again while no frame
// comes: it runs between frames often enough to keep a compositor fed, and
// never while the game's thread holds the window's pixels (from a wait to
// the next hand-over), before the first frame or after the stop.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>

#include "platform/sdl/sdl_present.h"

namespace {

std::atomic<int> s_holding{0};     // the game's thread holds the window
std::atomic<int> s_refreshes{0};
std::atomic<int> s_while_held{0};  // refreshes that ran while it did
std::atomic<long> s_longest_gap_ms{0};
std::atomic<long> s_last_ms{0};

long now_ms(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void note_send(void)
{
    long now = now_ms();
    long last = s_last_ms.exchange(now);
    if (last && now - last > s_longest_gap_ms) {
        s_longest_gap_ms = now - last;
    }
}

void frame_job(void)
{
    note_send();
}

void refresh_job(void)
{
    if (s_holding) {
        s_while_held++;
    }
    s_refreshes++;
    note_send();
}

void sleep_ms(long ms)
{
    timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void reset(void)
{
    s_holding = 0;
    s_refreshes = 0;
    s_while_held = 0;
    s_longest_gap_ms = 0;
    s_last_ms = 0;
}

// A frame as plat_present hands it over: wait, touch the window, post.
void one_frame(long held_ms)
{
    sdl_present_wait();
    s_holding = 1;
    sleep_ms(held_ms);
    s_holding = 0;
    sdl_present_post();
}

enum { EVERY_MS = 5 };

TEST(SdlPresentRefresh, NoneBeforeTheFirstFrame)
{
    reset();
    ASSERT_TRUE(sdl_present_start(frame_job, refresh_job, EVERY_MS));
    sleep_ms(60);
    EXPECT_EQ(s_refreshes, 0) << "the window was sent again before anything was drawn in it";
    sdl_present_stop();
}

// Frames 70 ms apart, each holding the window for 10 ms: the sends,
// refreshes included, are never far apart while the window is free, and no
// refresh runs while it is held.
TEST(SdlPresentRefresh, BetweenSlowFramesOnlyWhileTheWindowIsFree)
{
    reset();
    ASSERT_TRUE(sdl_present_start(frame_job, refresh_job, EVERY_MS));
    for (int i = 0; i < 6; i++) {
        one_frame(10);
        sleep_ms(60);
    }
    sdl_present_wait();
    EXPECT_EQ(s_while_held, 0) << "a refresh ran while the game's thread held the window";
    EXPECT_GT(s_refreshes, 0) << "no refresh between frames 70 ms apart";
    // Without refreshes the sends would be 70 ms apart; with one every 5 ms
    // the longest gap is the 10 ms hold and a little, and a loaded machine
    // is allowed its slack.
    EXPECT_LT(s_longest_gap_ms, 45) << "sends stayed apart for " << s_longest_gap_ms << " ms";
    sdl_present_stop();
}

TEST(SdlPresentRefresh, NoneAfterAWaitNorAfterTheStop)
{
    reset();
    ASSERT_TRUE(sdl_present_start(frame_job, refresh_job, EVERY_MS));
    one_frame(0);
    sleep_ms(30);
    sdl_present_wait();
    int after_wait = s_refreshes;
    sleep_ms(60);
    EXPECT_EQ(s_refreshes, after_wait) << "refreshes ran after the game's thread took the window";
    sdl_present_post();
    sdl_present_stop();
    int after_stop = s_refreshes;
    sleep_ms(60);
    EXPECT_EQ(s_refreshes, after_stop) << "refreshes ran after the stop";
}

TEST(SdlPresentRefresh, NoneWithoutARefreshJob)
{
    reset();
    ASSERT_TRUE(sdl_present_start(frame_job, nullptr, EVERY_MS));
    one_frame(0);
    sleep_ms(60);
    sdl_present_wait();
    EXPECT_EQ(s_refreshes, 0);
    sdl_present_stop();
}

}  // namespace

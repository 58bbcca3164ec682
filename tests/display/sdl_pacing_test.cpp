// The real frame loop on the SDL twin (SDL's dummy video driver, real clock):
// a trading-day frame that waits for its 30 ms floor and then presents stays
// in the 33.33 ms class however long the screen takes to receive the
// picture, because the present only hands the frame over. The presenter is
// slowed on purpose by 20 ms a frame: were the present on the frame's path,
// every frame's work would reach 50 ms and fall into the 50 ms class or
// later, whatever the machine's load.
#include <gtest/gtest.h>

#include <vector>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_present.h"
#include "screens/attract.h"
#include "screens/trading_day.h"
#include "si/si_video.h"
#include "si/si_wait.h"
#include "tests/support/scratch.h"

namespace {

enum { FRAMES = 40, SETTLED = 4, DAY_FLOOR_MS = 30 };

std::vector<uint32_t> s_starts;

int day_straight_away(void)
{
    g_state = SS_DAY_RUN;
    return 1;
}

unsigned s_sent_at_end;

// One frame past the counted ones, every counted frame has been shown.
void count_frame(void)
{
    if (s_starts.size() >= FRAMES) {
        plat_desktop_present_finish();
        s_sent_at_end = sdl_present_done();
        g_quit_requested = 1;
        return;
    }
    s_starts.push_back(g_frame_time);
}

// Every frame differs from the one before, so every one is really sent.
int day_draw_stand_in(void)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    if (plat_surface_lock(g_video->backbuffer, &px, &pitch) == PLAT_OK) {
        uint32_t shade = static_cast<uint32_t>(s_starts.size()) * 0x030507u;
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                px[y * (pitch / 4) + x] = (shade + static_cast<uint32_t>(x ^ y)) & 0xFFFFFF;
            }
        }
        plat_surface_unlock(g_video->backbuffer);
    }
    si_wait_until(g_frame_time, DAY_FLOOR_MS);
    return 1;
}

struct pacing_case {
    const char* name;
    int threaded;       // the presenter has its own thread
    unsigned delay_ms;  // each send made this much slower
    int on_path;        // the present is on the frame's path
};

const pacing_case CASES[] = {
    {"a present off the path, as fast as it goes", 1, 0, 0},
    {"a present off the path, 20 ms slower", 1, 20, 0},
    // Without a thread of its own the presenter sends on the game's
    // thread: the same slow screen then moves every frame, which shows
    // this check would see a present on the path.
    {"a present on the game's thread, 20 ms slower", 0, 20, 1},
};

TEST(SdlPacing, ASlowScreenMovesNoTradingFrameOutOfItsClassUnlessPresentedOnThePath)
{
    test_scratch scratch;
    ASSERT_TRUE(test_scratch_enter(&scratch, TEST_SCRATCH_GAME_ART | TEST_SCRATCH_GAME_SOUND,
                                   BOURSELO_GAME_DIR));
    screen_ops attract = attract_screen;
    attract.enter = day_straight_away;
    screen_ops day = trading_day_screen;
    day.update = count_frame;
    day.draw = day_draw_stand_in;
    for (const pacing_case& c : CASES) {
        SCOPED_TRACE(c.name);
        s_starts.clear();
        s_sent_at_end = 0;
        g_state = SS_ATTRACT_ENTER;
        g_quit_requested = 0;
        sdl_present_set_threaded(c.threaded);
        sdl_present_set_delay(c.delay_ms);
        game_frame_use_screen(&attract_screen, &attract);
        game_frame_use_screen(&trading_day_screen, &day);
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
        game_frame_own_screens();
        sdl_present_set_delay(0);
        sdl_present_set_threaded(1);
        ASSERT_EQ(s_starts.size(), static_cast<size_t>(FRAMES));
        // Every frame was sent, the slow ones too: the painting frames and
        // the black one the window's first paint message asks for.
        EXPECT_GE(s_sent_at_end, static_cast<unsigned>(FRAMES));
        int in_class = 0;
        int judged = 0;
        for (size_t i = SETTLED; i + 1 < s_starts.size(); i++) {
            uint32_t ms = s_starts[i + 1] - s_starts[i];
            in_class += ms >= 34 && ms < 50;
            judged++;
        }
        // A loaded machine may push the odd frame out either way; a present
        // on the path pushes out every one.
        if (c.on_path) {
            EXPECT_EQ(in_class, 0);
        } else {
            EXPECT_GT(in_class, judged / 2);
        }
    }
}

}  // namespace

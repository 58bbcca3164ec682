#include "fake_screens.h"

#include <gtest/gtest.h>

#include "app/winmain.h"
#include "game/globals.h"
#include "screens/attract.h"
#include "screens/character_select.h"
#include "screens/final_tally.h"
#include "screens/how_to_play.h"
#include "screens/name_entry.h"
#include "screens/trading_day.h"
#include "si/input.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/support/scratch.h"

static test_scratch s_scratch;

std::vector<std::string> g_fake_calls;
void (*g_fake_frame)(void);
int (*g_fake_shows)(void);

static void fake_frame(void)
{
    if (g_fake_frame) {
        g_fake_frame();
    }
}

static void fake_nothing(void)
{
}

// The stand-in's update ends with then().
#define FAKE_SCREEN(name, then)                            \
    static int fake_##name##_enter(void)                   \
    {                                                      \
        g_fake_calls.push_back(#name "_enter");            \
        return 1;                                          \
    }                                                      \
    static void fake_##name##_update(void)                 \
    {                                                      \
        g_fake_calls.push_back(#name "_update");           \
        then();                                            \
    }                                                      \
    static int fake_##name##_draw(void)                    \
    {                                                      \
        g_fake_calls.push_back(#name "_draw");             \
        return g_fake_shows ? g_fake_shows() : 0;          \
    }                                                      \
    static void fake_##name##_exit(void)                   \
    {                                                      \
        g_fake_calls.push_back(#name "_exit");             \
    }                                                      \
    const screen_ops g_fake_##name = {fake_##name##_enter, fake_##name##_update, fake_##name##_draw, \
                                      fake_##name##_exit};

FAKE_SCREEN(attract, fake_frame)
FAKE_SCREEN(name_entry, fake_nothing)
FAKE_SCREEN(character_select, fake_nothing)
FAKE_SCREEN(how_to_play, fake_nothing)
FAKE_SCREEN(day, fake_nothing)
FAKE_SCREEN(final_tally, fake_nothing)

const fake_screen g_fake_screens[FAKE_SCREENS] = {
    {&attract_screen, &g_fake_attract},
    {&name_entry_screen, &g_fake_name_entry},
    {&character_select_screen, &g_fake_character_select},
    {&how_to_play_screen, &g_fake_how_to_play},
    {&trading_day_screen, &g_fake_day},
    {&final_tally_screen, &g_fake_final_tally},
};

void fake_screens_begin(void)
{
    g_fake_calls.clear();
    g_fake_frame = nullptr;
    g_fake_shows = nullptr;
    globals_reset();
    // The window's own values as a new process finds them: no window yet.
    g_client_rect = {0, 0, 0, 0};
    g_hwnd = nullptr;
    g_input = {};
    si_report_reset();
    for (const fake_screen& s : g_fake_screens) {
        game_frame_use_screen(s.real, s.fake);
    }
    // Start-up needs the fonts and writes the high-score files.
    EXPECT_TRUE(test_scratch_enter(&s_scratch, APP_SCRATCH, BOURSELO_GAME_DIR));
}

// The recorded calls and the hooks keep their values until the next fake_screens_begin.
void fake_screens_end(void)
{
    game_frame_own_screens();
    EXPECT_TRUE(test_scratch_leave(&s_scratch));
}

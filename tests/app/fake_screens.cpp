#include "fake_screens.h"

#include <gtest/gtest.h>

#include "app/winmain.h"
#include "game/globals.h"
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
    static const screen_ops fake_##name = {fake_##name##_enter, fake_##name##_update, fake_##name##_draw, \
                                           fake_##name##_exit};

FAKE_SCREEN(attract, fake_frame)
FAKE_SCREEN(name_entry, fake_nothing)
FAKE_SCREEN(character_select, fake_nothing)
FAKE_SCREEN(how_to_play, fake_nothing)
FAKE_SCREEN(day, fake_nothing)
FAKE_SCREEN(final_tally, fake_nothing)

const screen_ops* const g_fake_screens[GAME_SCREENS] = {
    &fake_attract, &fake_name_entry, &fake_character_select, &fake_how_to_play, &fake_day, &fake_final_tally,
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
    game_frame_use_screens(g_fake_screens);
    // Start-up needs the fonts and writes the high-score files.
    EXPECT_TRUE(test_scratch_enter(&s_scratch, APP_SCRATCH, BOURSELO_GAME_DIR));
}

void fake_screens_end(void)
{
    game_frame_use_screens(nullptr);
    EXPECT_TRUE(test_scratch_leave(&s_scratch));
}

#include "fake_ops.h"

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

#define FAKE_ENTER(name)               \
    static int fake_##name(void)       \
    {                                  \
        g_fake_calls.push_back(#name); \
        return 1;                      \
    }
#define FAKE_STEP(name)                \
    static void fake_##name(void)      \
    {                                  \
        g_fake_calls.push_back(#name); \
    }

FAKE_ENTER(attract_enter)
FAKE_STEP(attract_exit)
FAKE_ENTER(name_entry_enter)
FAKE_STEP(name_entry_update)
FAKE_STEP(name_entry_exit)
FAKE_ENTER(character_select_enter)
FAKE_STEP(character_select_update)
FAKE_STEP(character_select_exit)
FAKE_ENTER(how_to_play_enter)
FAKE_STEP(how_to_play_update)
FAKE_STEP(how_to_play_exit)
FAKE_ENTER(day_enter)
FAKE_STEP(day_update)
FAKE_STEP(day_exit)
FAKE_ENTER(final_tally_enter)
FAKE_STEP(final_tally_update)
FAKE_STEP(final_tally_exit)

static void fake_attract_update(void)
{
    g_fake_calls.push_back("attract_update");
    if (g_fake_frame) {
        g_fake_frame();
    }
}

static void fake_day_draw(int clear, int present)
{
    g_fake_calls.push_back(std::string("day_draw ") + std::to_string(clear) + std::to_string(present));
}

const game_frame_ops g_fake_ops = {
    .attract_enter = fake_attract_enter,
    .attract_update = fake_attract_update,
    .attract_exit = fake_attract_exit,
    .name_entry_enter = fake_name_entry_enter,
    .name_entry_update = fake_name_entry_update,
    .name_entry_exit = fake_name_entry_exit,
    .character_select_enter = fake_character_select_enter,
    .character_select_update = fake_character_select_update,
    .character_select_exit = fake_character_select_exit,
    .how_to_play_enter = fake_how_to_play_enter,
    .how_to_play_update = fake_how_to_play_update,
    .how_to_play_exit = fake_how_to_play_exit,
    .day_enter = fake_day_enter,
    .day_update = fake_day_update,
    .day_exit = fake_day_exit,
    .day_draw = fake_day_draw,
    .final_tally_enter = fake_final_tally_enter,
    .final_tally_update = fake_final_tally_update,
    .final_tally_exit = fake_final_tally_exit,
};

void fake_ops_begin(void)
{
    g_fake_calls.clear();
    g_fake_frame = nullptr;
    globals_reset();
    // The window's own values as a new process finds them: no window yet.
    g_active = 0;
    g_client_rect = {0, 0, 0, 0};
    g_hwnd = nullptr;
    g_input = {};
    si_report_reset();
    game_frame_use_ops(&g_fake_ops);
    // Start-up needs the fonts and writes the high-score files.
    EXPECT_TRUE(test_scratch_enter(&s_scratch, APP_SCRATCH, BOURSELO_GAME_DIR));
}

void fake_ops_end(void)
{
    game_frame_use_ops(nullptr);
    EXPECT_TRUE(test_scratch_leave(&s_scratch));
}

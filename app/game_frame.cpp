#include "game_frame.h"

#include "game/globals.h"
#include "platform/platform.h"
#include "screens/attract.h"
#include "screens/character_select.h"
#include "screens/final_tally.h"
#include "screens/how_to_play.h"
#include "screens/name_entry.h"
#include "screens/trading_day.h"
#include "si/si_snd.h"

enum screen_step : int32_t { STEP_ENTER, STEP_UPDATE, STEP_EXIT };

struct state_step {
    int32_t state;
    const screen_ops* screen;
    screen_step step;
};

static const state_step k_states[] = {
    {SS_ATTRACT_ENTER, &attract_screen, STEP_ENTER},
    {SS_ATTRACT_RUN, &attract_screen, STEP_UPDATE},
    {SS_ATTRACT_EXIT, &attract_screen, STEP_EXIT},
    {SS_NAME_ENTER, &name_entry_screen, STEP_ENTER},
    {SS_NAME_RUN, &name_entry_screen, STEP_UPDATE},
    {SS_NAME_EXIT, &name_entry_screen, STEP_EXIT},
    {SS_CHARSEL_ENTER, &character_select_screen, STEP_ENTER},
    {SS_CHARSEL_RUN, &character_select_screen, STEP_UPDATE},
    {SS_CHARSEL_EXIT, &character_select_screen, STEP_EXIT},
    {SS_DAY_ENTER, &trading_day_screen, STEP_ENTER},
    {SS_DAY_RUN, &trading_day_screen, STEP_UPDATE},
    {SS_DAY_EXIT, &trading_day_screen, STEP_EXIT},
    {SS_TALLY_ENTER, &final_tally_screen, STEP_ENTER},
    {SS_TALLY_RUN, &final_tally_screen, STEP_UPDATE},
    {SS_TALLY_EXIT, &final_tally_screen, STEP_EXIT},
    {SS_HOWTO_ENTER, &how_to_play_screen, STEP_ENTER},
    {SS_HOWTO_RUN, &how_to_play_screen, STEP_UPDATE},
    {SS_HOWTO_EXIT, &how_to_play_screen, STEP_EXIT},
};

// Room for a stand-in for every screen of the table.
enum { STAND_INS_MAX = sizeof k_states / sizeof k_states[0] };

struct stand_in {
    const screen_ops* screen;
    const screen_ops* ops;
};

static stand_in s_stand_ins[STAND_INS_MAX];

void game_frame_use_screen(const screen_ops* screen, const screen_ops* ops)
{
    stand_in* free_slot = nullptr;
    for (stand_in& s : s_stand_ins) {
        if (s.screen == screen) {
            s.ops = ops;
            return;
        }
        if (!s.screen && !free_slot) {
            free_slot = &s;
        }
    }
    if (free_slot && ops) {
        *free_slot = {screen, ops};
    }
}

void game_frame_own_screens(void)
{
    for (stand_in& s : s_stand_ins) {
        s = {};
    }
}

// The screen that runs for screen: its stand-in, when a test put one there.
static const screen_ops* game_frame_running(const screen_ops* screen)
{
    for (const stand_in& s : s_stand_ins) {
        if (s.screen == screen && s.ops) {
            return s.ops;
        }
    }
    return screen;
}

// Every number no screen uses (11, 13 to 18, out of range) keeps the
// trading day running.
static state_step game_frame_step_of(int32_t state)
{
    for (const state_step& s : k_states) {
        if (s.state == state) {
            return s;
        }
    }
    return {state, &trading_day_screen, STEP_UPDATE};
}

const screen_ops* game_frame_screen(int32_t state)
{
    return game_frame_running(game_frame_step_of(state).screen);
}

// The set-up music plays from the attract loop to the trading day, which
// plays its own track. After a day with new highs the loop shows those
// tables first and the music waits until the regular loop comes round.
static void game_frame_music(int32_t state)
{
    if (state == SS_ATTRACT_ENTER && !g_new_high_oneday && !g_new_high_divs && !g_new_high_bigprofit) {
        si_snd_play(g_music_setup, 0);
    } else if (state == SS_DAY_ENTER) {
        si_snd_stop(g_music_setup);
    }
}

void game_frame(void)
{
    g_frame_time = timeGetTime();
    state_step s = game_frame_step_of(g_state);
    const screen_ops* screen = game_frame_running(s.screen);
    game_frame_music(s.state);
    switch (s.step) {
    case STEP_ENTER:
        screen->enter();
        break;
    case STEP_UPDATE:
        screen->update();
        break;
    case STEP_EXIT:
        screen->exit();
        break;
    }
}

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

const screen_ops* const game_frame_default_screens[GAME_SCREENS] = {
    &attract_screen,
    &name_entry_screen,
    &character_select_screen,
    &how_to_play_screen,
    &trading_day_screen,
    &final_tally_screen,
};

// The stand-ins in place, by game_screen; null where the game's own runs.
static const screen_ops* s_stand_ins[GAME_SCREENS];

void game_frame_use_screens(const screen_ops* const* screens)
{
    for (int k = 0; k < GAME_SCREENS; k++) {
        s_stand_ins[k] = screens ? screens[k] : nullptr;
    }
}

void game_frame_use_screen(game_screen screen, const screen_ops* ops)
{
    s_stand_ins[screen] = ops;
}

static const screen_ops* game_frame_table(game_screen screen)
{
    return s_stand_ins[screen] ? s_stand_ins[screen] : game_frame_default_screens[screen];
}

enum screen_step : int32_t { STEP_ENTER, STEP_UPDATE, STEP_EXIT };

struct state_step {
    int32_t state;
    game_screen screen;
    screen_step step;
};

static const state_step k_states[] = {
    {SS_ATTRACT_ENTER, GAME_SCREEN_ATTRACT, STEP_ENTER},
    {SS_ATTRACT_RUN, GAME_SCREEN_ATTRACT, STEP_UPDATE},
    {SS_ATTRACT_EXIT, GAME_SCREEN_ATTRACT, STEP_EXIT},
    {SS_NAME_ENTER, GAME_SCREEN_NAME_ENTRY, STEP_ENTER},
    {SS_NAME_RUN, GAME_SCREEN_NAME_ENTRY, STEP_UPDATE},
    {SS_NAME_EXIT, GAME_SCREEN_NAME_ENTRY, STEP_EXIT},
    {SS_CHARSEL_ENTER, GAME_SCREEN_CHARACTER_SELECT, STEP_ENTER},
    {SS_CHARSEL_RUN, GAME_SCREEN_CHARACTER_SELECT, STEP_UPDATE},
    {SS_CHARSEL_EXIT, GAME_SCREEN_CHARACTER_SELECT, STEP_EXIT},
    {SS_DAY_ENTER, GAME_SCREEN_TRADING_DAY, STEP_ENTER},
    {SS_DAY_RUN, GAME_SCREEN_TRADING_DAY, STEP_UPDATE},
    {SS_DAY_EXIT, GAME_SCREEN_TRADING_DAY, STEP_EXIT},
    {SS_TALLY_ENTER, GAME_SCREEN_FINAL_TALLY, STEP_ENTER},
    {SS_TALLY_RUN, GAME_SCREEN_FINAL_TALLY, STEP_UPDATE},
    {SS_TALLY_EXIT, GAME_SCREEN_FINAL_TALLY, STEP_EXIT},
    {SS_HOWTO_ENTER, GAME_SCREEN_HOW_TO_PLAY, STEP_ENTER},
    {SS_HOWTO_RUN, GAME_SCREEN_HOW_TO_PLAY, STEP_UPDATE},
    {SS_HOWTO_EXIT, GAME_SCREEN_HOW_TO_PLAY, STEP_EXIT},
};

// Every number no screen uses (11, 13 to 18, out of range) keeps the
// trading day running.
static state_step game_frame_step_of(int32_t state)
{
    for (const state_step& s : k_states) {
        if (s.state == state) {
            return s;
        }
    }
    return {state, GAME_SCREEN_TRADING_DAY, STEP_UPDATE};
}

const screen_ops* game_frame_screen(int32_t state)
{
    return game_frame_table(game_frame_step_of(state).screen);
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
    const screen_ops* screen = game_frame_table(s.screen);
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

static void game_frame_attract_exit(void)
{
    game_frame_table(GAME_SCREEN_ATTRACT)->exit();
}

static const game_frame_ops s_old_ops = {game_frame_attract_exit};

void game_frame_use_ops(const game_frame_ops* ops)
{
    (void)ops;
    game_frame_use_screens(nullptr);
}

const game_frame_ops* game_frame_current_ops(void)
{
    return &s_old_ops;
}

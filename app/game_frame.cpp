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
#include "si/si_video.h"

// The day's draw only draws; the frame loop's call shows what it drew.
static void day_draw_shown(int clear, int present)
{
    (void)clear;
    if (trading_day_screen.draw() && present) {
        si_video_present(&g_client_rect);
    }
}

const game_frame_ops game_frame_default_ops = {
    .attract_enter = attract_enter,
    .attract_update = attract_update,
    .attract_exit = attract_exit,
    .name_entry_enter = name_entry_enter,
    .name_entry_update = name_entry_update,
    .name_entry_exit = name_entry_exit,
    .character_select_enter = character_select_enter,
    .character_select_update = character_select_update,
    .character_select_exit = character_select_exit,
    .how_to_play_enter = how_to_play_enter,
    .how_to_play_update = how_to_play_update,
    .how_to_play_exit = how_to_play_exit,
    .day_enter = day_enter,
    .day_update = day_update,
    .day_exit = day_exit,
    .day_draw = day_draw_shown,
    .final_tally_enter = final_tally_enter,
    .final_tally_update = final_tally_update,
    .final_tally_exit = final_tally_exit,
};

static const game_frame_ops* s_ops = &game_frame_default_ops;

void game_frame_use_ops(const game_frame_ops* ops)
{
    s_ops = ops ? ops : &game_frame_default_ops;
}

const game_frame_ops* game_frame_current_ops(void)
{
    return s_ops;
}

void game_frame(void)
{
    g_frame_time = timeGetTime();
    const game_frame_ops* op = s_ops;
    switch (g_state) {
    case SS_ATTRACT_ENTER:
        // After a day with new highs the loop shows those tables first and
        // the set-up music waits until the regular loop comes round.
        if (!g_new_high_oneday && !g_new_high_divs && !g_new_high_bigprofit) {
            si_snd_play(g_music_setup, 0);
        }
        op->attract_enter();
        break;
    case SS_ATTRACT_RUN:
        op->attract_update();
        break;
    case SS_ATTRACT_EXIT:
        op->attract_exit();
        break;
    case SS_NAME_ENTER:
        op->name_entry_enter();
        break;
    case SS_NAME_RUN:
        op->name_entry_update();
        break;
    case SS_NAME_EXIT:
        op->name_entry_exit();
        break;
    case SS_CHARSEL_ENTER:
        op->character_select_enter();
        break;
    case SS_CHARSEL_RUN:
        op->character_select_update();
        break;
    case SS_CHARSEL_EXIT:
        op->character_select_exit();
        break;
    case SS_DAY_ENTER:
        // The trading day plays its own track, so the set-up music ends here.
        si_snd_stop(g_music_setup);
        op->day_enter();
        break;
    case SS_DAY_RUN:
        op->day_update();
        break;
    case SS_DAY_EXIT:
        op->day_exit();
        break;
    case SS_TALLY_ENTER:
        op->final_tally_enter();
        break;
    case SS_TALLY_RUN:
        op->final_tally_update();
        break;
    case SS_TALLY_EXIT:
        op->final_tally_exit();
        break;
    case SS_HOWTO_ENTER:
        op->how_to_play_enter();
        break;
    case SS_HOWTO_RUN:
        op->how_to_play_update();
        break;
    case SS_HOWTO_EXIT:
        op->how_to_play_exit();
        break;
    default:
        // Every number no screen uses (11, 13 to 18, out of range) keeps the
        // trading day running.
        op->day_update();
        break;
    }
}

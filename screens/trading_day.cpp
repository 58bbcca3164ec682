#include "trading_day.h"

#include "game/game.h"
#include "game/globals.h"

// Draws what the day shows now, without presenting it: the frame loop (or
// the attract loop, over its demonstration day) shows the frame.
static int trading_day_draw(void)
{
    if (g_state != SS_DAY_RUN && !(g_state == SS_ATTRACT_RUN && g_attract_mode == ATTRACT_MODE_DEMO)) {
        return 0;
    }
    if (!g_wi.player || !g_news_ticker) {
        return 0;
    }
    day_draw(1, 0);
    return 1;
}

const screen_ops trading_day_screen = {day_enter, day_update, trading_day_draw, day_exit};

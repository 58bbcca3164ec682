#include "game_init.h"

#include "game/globals.h"
#include "platform/platform.h"
#include "si/si_rand.h"
#include "si/si_video.h"

// This start-up brings up only the display; sound, input, the high-score
// files and the fonts join it once their modules are in.

static const char* s_failure;

int game_init(void)
{
    s_failure = nullptr;
    g_new_high_oneday = g_new_high_divs = g_new_high_bigprofit = 0;
    g_new_row_oneday = g_new_row_divs = g_new_row_bigprofit = -1;
    g_last_profit = 0.0f;
    g_buy_cost = 0.0f;
    if (!si_video_create(g_hwnd, 640, 480, 1, 32)) {
        s_failure = "display";
        return 0;
    }
    g_state = 0;
    plat_show_pointer(0);
    si_srand(static_cast<uint32_t>(plat_calendar_seconds()));
    g_attract_mode = 0;
    g_player_name[0] = 0;
    g_character = -1;
    g_day_played = 0;
    return 1;
}

void game_shutdown(void)
{
    plat_show_pointer(1);
    si_video_destroy(g_hwnd);
}

const char* game_init_failure(void)
{
    return s_failure;
}

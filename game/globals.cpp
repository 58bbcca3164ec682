/*
 * Defines the globals the game's layers share and restores their start values, either this
 * header's alone or, through the wider reset, the day record and high-score view too.
 */
#include "globals.h"

#include <cstring>

#include "game/day_state.h"
#include "game/highs.h"

int32_t g_state;
int32_t g_attract_mode;
char g_player_name[32];
// Static storage starts this at 0, which is CHAR_TURTLE, until globals_reset makes it CHAR_NONE.
int32_t g_character;
uint32_t g_new_high_oneday, g_new_high_divs, g_new_high_bigprofit;
int32_t g_new_row_oneday, g_new_row_divs, g_new_row_bigprofit;
uint32_t g_day_played;
uint32_t g_quit_requested;
int32_t g_exit_status;
uint32_t g_frame_time;
uint32_t g_kiosk;
uint32_t g_idle_return_s;

si_snd* g_snd_hit_ok;
si_snd* g_music_setup;
si_snd* g_music_track1;
si_snd* g_music_track2;

float g_end_cash;
uint32_t g_end_shares;
float g_end_price;
float g_dividends;
float g_best_profit;
float g_last_profit;
float g_buy_cost;
float g_day_score;

void globals_reset(void)
{
    g_state = SS_ATTRACT_ENTER;
    g_attract_mode = ATTRACT_MODE_LOGO;
    std::memset(g_player_name, 0, sizeof g_player_name);
    g_character = CHAR_NONE;
    g_new_high_oneday = g_new_high_divs = g_new_high_bigprofit = 0;
    // Row 0 is a table's top place, so "no row" has to be -1.
    g_new_row_oneday = g_new_row_divs = g_new_row_bigprofit = -1;
    g_day_played = 0;
    g_quit_requested = 0;
    g_exit_status = 0;
    g_frame_time = 0;
    g_end_cash = 0.0f;
    g_end_shares = 0;
    g_end_price = 0.0f;
    g_dividends = 0.0f;
    g_best_profit = 0.0f;
    g_last_profit = 0.0f;
    g_buy_cost = 0.0f;
    g_day_score = 0.0f;
}

void globals_reset_all(void)
{
    globals_reset();
    // Assigning a fresh value replaces the whole record, so its fields need no listing here.
    g_day = day_state{};
    highs_globals_reset();
}

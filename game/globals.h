#pragma once
// The values several layers share: the window, the screen state, the player's
// choices, the shared sounds and the trading day's results for the tally and
// the high-score tables.
#include <cstdint>

#include "platform/platform.h"

struct si_snd;

// The window and its client area in screen coordinates (all 0 until first
// computed); frames run while g_active is 1.
extern void* g_hinstance;
extern plat_window* g_hwnd;
extern int32_t g_active;
extern plat_rect g_client_rect;

// The screen state machine.
extern int32_t g_state;
extern int32_t g_attract_mode;
extern char g_player_name[32];
extern int32_t g_character;  // 0 turtle .. 6 hippo, -1 none
extern uint32_t g_new_high_oneday, g_new_high_divs, g_new_high_bigprofit;
extern int32_t g_new_row_oneday, g_new_row_divs, g_new_row_bigprofit;
extern uint32_t g_day_played;
extern uint32_t g_quit_requested;
extern uint32_t g_frame_time;  // the millisecond clock at the start of the frame

// Made at start-up, freed at shut-down.
extern si_snd* g_snd_hit_ok;
extern si_snd* g_music_setup;
extern si_snd* g_music_track1;
extern si_snd* g_music_track2;

// The trading day's hand-off to the tally and the tables.
extern float g_end_cash;
extern uint32_t g_end_shares;
extern float g_end_price;
extern float g_dividends;
extern float g_best_profit;
extern float g_last_profit;
extern float g_buy_cost;
extern float g_day_score;

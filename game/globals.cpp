#include "globals.h"

void* g_hinstance;
plat_window* g_hwnd;
int32_t g_active;
plat_rect g_client_rect;

int32_t g_state;
int32_t g_attract_mode;
char g_player_name[32];
int32_t g_character = -1;
uint32_t g_new_high_oneday, g_new_high_divs, g_new_high_bigprofit;
int32_t g_new_row_oneday = -1, g_new_row_divs = -1, g_new_row_bigprofit = -1;
uint32_t g_day_played;
uint32_t g_quit_requested;
uint32_t g_frame_time;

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

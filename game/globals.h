#pragma once
// The values several layers share: the screen state, the player's choices,
// the shared sounds and the trading day's results for the tally and the
// high-score tables. The window's handles and the rectangle the back buffer
// is shown in belong to app/winmain, which keeps them.
#include <cstdint>

struct si_snd;

// The screen states, the value of g_state: every screen has an enter, a
// running and an exit state. The dispatcher's table (app/game_frame.cpp)
// gives each its screen and step; a number the table does not hold (11,
// 13 to 18, any other) runs the trading day's update.
enum screen_state : int32_t {
    SS_ATTRACT_ENTER = 0,
    SS_ATTRACT_RUN = 1,
    SS_ATTRACT_EXIT = 2,
    SS_NAME_ENTER = 3,
    SS_NAME_RUN = 4,
    SS_NAME_EXIT = 5,
    SS_CHARSEL_ENTER = 6,
    SS_CHARSEL_RUN = 7,
    SS_CHARSEL_EXIT = 8,
    SS_DAY_ENTER = 9,
    SS_DAY_RUN = 10,
    SS_DAY_EXIT = 12,
    SS_TALLY_ENTER = 19,
    SS_TALLY_RUN = 20,
    SS_TALLY_EXIT = 21,
    SS_HOWTO_ENTER = 22,
    SS_HOWTO_RUN = 23,
    SS_HOWTO_EXIT = 24
};

// The animals, the value of g_character; each bends one rule of the day.
enum character_id : int32_t {
    CHAR_NONE = -1,
    CHAR_TURTLE = 0,     // a slower clock
    CHAR_SNAKE = 1,      // more news
    CHAR_TOAD = 2,       // more starting cash
    CHAR_ALLIGATOR = 3,  // dividends on every company
    CHAR_MONKEY = 4,     // a larger purchase limit
    CHAR_BULL = 5,       // a bonus on profits
    CHAR_HIPPO = 6       // interest on cash
};

// The three companies by their index in g_day.wi.corps.
enum corp_id : int32_t {
    CORP_NONE = -1,
    CORP_GOLD = 0,   // Greedy Gold
    CORP_TOYS = 1,   // Trendy Toys
    CORP_CARS = 2    // Crazy Cars
};

// Who writes each group, its start value (what globals_reset gives it) and
// what it carries from one trading day to the next.
//
// The screen state machine, written by every screen's enter, update and
// exit, the trading day and its tear-down: g_state starts at 0 (the attract
// loop), g_attract_mode at 0.
extern int32_t g_state;
extern int32_t g_attract_mode;  // an attract_mode_id, written by the attract loop

// The attract loop's sub-modes, the values of g_attract_mode. NEXT_VISIT
// makes the next visit open with the game name; the loop wraps from the
// last table (END is one past it) to the name, and any other value is the
// demonstration day.
enum attract_mode_id : int32_t {
    ATTRACT_MODE_NEXT_VISIT = -1,
    ATTRACT_MODE_LOGO = 0,
    ATTRACT_MODE_NAME = 1,
    ATTRACT_MODE_DEMO = 2,
    ATTRACT_MODE_ONEDAY = 3,
    ATTRACT_MODE_DIVS = 4,
    ATTRACT_MODE_BIGPROFIT = 5,
    ATTRACT_MODE_END = 6
};
// The player's choices, written by name entry and character selection (and
// by the replayer's start line); they start empty and -1 and stay until the
// next player changes them, so the next character select offers the last
// animal again.
extern char g_player_name[32];
extern int32_t g_character;  // a character_id
// Written by game/highs when a day's results enter the tables; the attract
// loop shows those tables first and clears each flag once shown, and every
// day's set-up (game/wave) clears all three. The flags start at 0, the rows
// at -1; a row stays until the next entry into its table.
extern uint32_t g_new_high_oneday, g_new_high_divs, g_new_high_bigprofit;
extern int32_t g_new_row_oneday, g_new_row_divs, g_new_row_bigprofit;
// 0 until the first day's tear-down (game/wave), the demonstration day's
// included, then 1 for good.
extern uint32_t g_day_played;
// Set by a screen or the trading day, read by the frame loop; 0 at the start.
extern uint32_t g_quit_requested;
// The program's status when a quit request ends it: 1 from a screen that
// cannot go on (the attract loop), so a kiosk supervisor restarts the game;
// 0 at the start.
extern int32_t g_exit_status;
// The millisecond clock at the start of the frame, written by app/game_frame;
// 0 before the first frame.
extern uint32_t g_frame_time;

// How the program was started, set by app/options before start-up and left
// alone by globals_reset. A kiosk ignores the quit keys and the window's
// close, guards the tables' reset and shows every player how to play; the
// player screens go back to the attract loop after g_idle_return_s seconds
// without input (0: never).
extern uint32_t g_kiosk;
extern uint32_t g_idle_return_s;

// Gives the globals of this header their start values, the shared sounds
// and the two above excepted.
void globals_reset(void);
// Every owner's reset (this header's, the trading day's record g_day, the
// tables' view): the
// values a program holds when it starts. Start-up runs it first, so a game
// started again in the same process (a test, the screens' benchmark) plays
// as a fresh one.
void globals_reset_all(void);

// Made at start-up, freed at shut-down, both by app/game_init.
extern si_snd* g_snd_hit_ok;
extern si_snd* g_music_setup;
extern si_snd* g_music_track1;
extern si_snd* g_music_track2;

// The trading day's hand-off to the tally and the tables, all 0 at the
// start: written by the day (cash, shares and price at its end), its screen
// (the best profit so far), game/trader (a sale's profit, a purchase's
// cost), game/news (dividends) and the final tally (the score). Every day's
// set-up zeroes them but for the price and the purchase's cost, which are
// read only after the same day wrote them.
extern float g_end_cash;
extern uint32_t g_end_shares;
extern float g_end_price;
extern float g_dividends;
extern float g_best_profit;
extern float g_last_profit;
extern float g_buy_cost;
extern float g_day_score;

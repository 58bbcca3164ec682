#pragma once
// The trading day: its set-up and tear-down, one frame of its logic, its
// drawing, and the record and counters those share with the news schedule.
#include <cstdint>

#include "game/globals.h"

struct corp;
struct trader;
struct news;
struct si_button;
struct si_cursor;
struct si_sprite;
struct si_ticker;

enum {
    MAX_CORPS = 20,
    MAX_BUTTONS = 100,
    MAX_NEWS = 150
};

// The day's buttons by id.
enum day_button_id : int32_t {
    DAY_BTN_BUY = 0,
    DAY_BTN_SELL = 1,
    DAY_BTN_GOLD = 12,
    DAY_BTN_CARS = 14,
    DAY_BTN_TOYS = 16
};

// The company buttons in id order, each with the company it picks.
struct day_corp_button {
    int32_t id;    // a day_button_id
    int32_t corp;  // a corp_id
};
extern const day_corp_button g_day_corp_buttons[3];

// Filled by the day's set-up and emptied by its tear-down. player and trader
// name the same record; trader is the owning reference.
struct game_world {
    struct trader* player;
    struct trader* trader;
    corp* corps[MAX_CORPS];
    uint32_t ncorps;
    si_button* buttons[MAX_BUTTONS];
    uint32_t nbuttons;
    struct news* news[MAX_NEWS];
    uint32_t nnews;
};

// The day's globals, this module's: written by the day (game.cpp), its
// drawer (game_draw.cpp: the display's counters) and its set-up and
// tear-down (game/wave). Every day's set-up, the demonstration day's
// included, gives them the day's values again, so from one day to the next
// only g_max_shares carries over (and, inside game.cpp, the phase of the
// buy and sell glow). g_input_delay matters to a real day only, which sets
// it, and g_end_pause is set when the clock runs out, before it is read.
// Outside a day the records (g_wi, g_news_ticker, g_day_sprites,
// g_day_cursor) are empty: day_exit empties them.
extern game_world g_wi;
// Index in g_wi.corps of the company the player picked, -1 before the pick.
extern int32_t g_selected_corp;
extern si_ticker* g_news_ticker;

// The start values of the day's globals: 0 and empty, g_selected_corp -1,
// g_max_shares 15000. A day still up when it runs (a quit during the day
// never takes it down) is dropped, not freed: the engine under it was shut
// down already.
void day_globals_reset(void);

// The state machine's operations. A real day runs in states 9, 10 and 12;
// the attract loop runs its demonstration day through the same four while
// g_state is 1. day_enter returns 1 once the day is set up; on failure it
// leaves nothing behind, and a real day goes back to the attract loop.
int day_enter(void);
void day_update(void);
void day_exit(void);
// Draws only in state 10, or in the attract loop's demonstration sub-mode.
// clear and present: fill the back buffer first, show it afterwards.
void day_draw(int clear, int present);

// One frame's steps of day_update, and the buttons it reads. The first
// returns the key it read.
int32_t day_check_keys(void);
void day_handle_input(void);
// The day's button with that id, or null with a report.
si_button* get_button(int32_t id);
// The company the player holds shares of: the last of the first three that
// has any, CORP_NONE when none has. While shares are held it is also the
// selected company.
int32_t day_held_corp(void);

// The clock and the phases of the day. The day lasts DAY_TICKS ticks: the
// clock starts there and a profit never takes it above; the time bar is as
// many pixels long.
enum { DAY_TICKS = 509 };
extern int32_t g_day_clock;   // DAY_TICKS at the start, -1 in the end pause
extern uint32_t g_tick_ms;    // milliseconds toward the next tick
extern uint32_t g_tick_last;  // the clock reading they were counted to
extern uint32_t g_end_pause;  // frames of the end pause, 0 to 80
extern int32_t g_end_blink;   // 1 on every third pause frame
extern int32_t g_await_pick;  // 1 until a real day's first company pick
extern int32_t g_input_delay; // frames before the buttons are read
extern int32_t g_holding;     // 1 between a purchase and the next sale
// Most shares one purchase may buy: the character select sets it to
// day_max_shares(g_character), larger for the monkey; the ordinary limit
// until then. It stays for the next days, the demonstration days included,
// until the next pick.
extern uint32_t g_max_shares;
uint32_t day_max_shares(int32_t character);

// The display's counters. A sale's balloon shows for this many frames.
enum { DAY_BALLOON_FRAMES = 30 };
extern int32_t g_balloon;      // +30 after a profit, -30 after a loss
extern int32_t g_select_flash; // blink of the pick-a-company flasher
extern int32_t g_arrow_blink;  // blink of the certificate arrow
extern int32_t g_music_on;     // 1 once the day's music was started

// The day's own pictures, loaded by day_enter and freed by day_exit. A
// bitmap that failed to load stays absent and the day runs without it.
struct day_sprites {
    si_sprite* cert_arrow;
    si_sprite* time_flasher;
    si_sprite* news_flasher;
    si_sprite* high_glow;
    si_sprite* low_glow;
    si_sprite* select_flasher;
    si_sprite* buy_icon;
    si_sprite* buy_glow;
    si_sprite* sell_glow;
    si_sprite* gold_certificate;
    si_sprite* toys_certificate;
    si_sprite* cars_certificate;
    si_sprite* loss_balloon;
    si_sprite* profit_balloon;
    si_sprite* time_up;  // the banner of the end pause
};

extern day_sprites g_day_sprites;
extern si_cursor* g_day_cursor;

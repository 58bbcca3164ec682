#pragma once
// The trading day's rules: its set-up and tear-down, the player's buys,
// sells and picks, and one frame of the day, all on g_day.
#include <cstdint>

#include "game/day_state.h"
#include "game/globals.h"

struct si_button;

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

// The day's rules, on g_day. The screen (screens/trading_day) reads the
// input and draws; these set a day up and take it down, act on the player's
// picks and run the day.

// A day's enter runs, with the screen's own making between them: day_setup
// (the pick and the last day's results cleared, wave_load), then the
// screen's pictures, sounds, ticker and buttons, day_setup_market
// (wave_start, 0 when it failed), the screen's cursor, and day_begin (the day
// runs from this frame on).
void day_setup(void);
int day_setup_market(void);
void day_begin(void);
// Once the screen has released its own: frees the rest of a set-up that
// stopped part-way and reports it; a real day goes back to the attract loop
// instead of retrying every frame on a frozen picture.
void day_setup_failed(void);
// wave_end, once the screen has released its own.
void day_teardown(void);
// A player who walks away before the first pick leaves a day whose clock
// never starts. day_walked_away is true on the frame to give up; once the
// screen has released its own, day_leave_unplayed goes back to the attract
// loop without a tally and forgets the player.
bool day_walked_away(int32_t key);
void day_leave_unplayed(void);

// What a touch of a button asks. Buy and sell act on the selected company
// and only once a company is picked; a pick's id is a company button's,
// other ids do nothing.
void day_buy(void);
void day_sell(void);
void day_pick(int32_t button_id);
// One frame after the input: the prices, the news, the hippo's interest,
// the ticker and the clock while the day runs, the demonstration day's
// restart, and the end pause with its hand-off to the tally.
void day_step(void);

// The day's button with that id, or null with a report.
si_button* get_button(int32_t id);
// The company the player holds shares of: the last of the first three that
// has any, CORP_NONE when none has. While shares are held it is also the
// selected company.
int32_t day_held_corp(void);
// The purchase limit of the character.
uint32_t day_max_shares(int32_t character);

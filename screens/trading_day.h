#pragma once
// The trading day as a screen: it reads the player's touches and keys, acts
// on the buttons, decides what each drawn frame shows and draws it
// (trading_day_draw.h); the day's rules are game/game's, on g_day.
#include "screens/screen.h"

extern const screen_ops trading_day_screen;

// The operations of trading_day_screen. A real day runs in states 9, 10 and
// 12; the attract loop runs its demonstration day through the same ones
// while g_state is 1. day_enter returns 1 once the day is set up; on
// failure it leaves nothing behind, and a real day goes back to the attract
// loop.
int day_enter(void);
void day_update(void);
void day_exit(void);

// The display step: decides what the next drawn frame shows of the
// flashers, the balloon, the certificate arrow and the company buttons,
// plays the sounds and the music that go with them and keeps the day's best
// profit. It does nothing on a frame the day is not drawn. day_update runs
// it after the rules, and day_enter on a real day's first frame.
void day_view_update(void);

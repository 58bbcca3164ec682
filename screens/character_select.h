#pragma once
// Character select: the player picks one of the seven animals from a ring
// of buttons (the last player's animal already picked); OK leads to the
// how-to-play pages before the first day has ended (on a kiosk always), else
// to the trading day.
#include "screens/screen.h"

extern const screen_ops character_select_screen;

// True once the screen is up. False when something it needs could not be
// made: everything made is released and the kiosk goes back to the attract
// loop instead of trying again every frame.
int character_select_enter(void);
// One frame: reads the keys and the pointer, and picks.
void character_select_update(void);
// 1 when the frame is for showing: the screen is up and did not end in it.
int character_select_draw(void);
// Sets the purchase limit for the chosen animal and leads on.
void character_select_exit(void);

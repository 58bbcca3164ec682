#pragma once
// How to play: three spoken pages (the company buttons, buy and sell, the
// cash) over one background, before the first trading day of the kiosk's
// run. A flashing OK turns the page, a flashing Skip leaves at once, and an
// untouched page moves on by itself.
#include "screens/screen.h"

extern const screen_ops how_to_play_screen;

// True once the screen is up. False when the Skip or OK picture or the
// cursor could not be made: everything made is released and the trading day
// begins without the lesson.
int how_to_play_enter(void);
// One frame: reads the keys and the pointer, and turns the page.
void how_to_play_update(void);
// 1 when the frame is for showing: the lesson is up and did not end in it.
int how_to_play_draw(void);
// Leads to the trading day.
void how_to_play_exit(void);

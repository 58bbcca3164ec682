#pragma once
// The attract loop the kiosk shows while nobody plays: logo, game name, a
// demonstration day and the three high-score tables under a blinking
// touch-to-start picture; after a day that made a table, that table with the
// new row blinking.
#include "screens/screen.h"

extern const screen_ops attract_screen;

// False when the loop cannot start at all: the failure is reported and the
// program ends with status 1, so a kiosk supervisor restarts it.
int attract_enter(void);
// One frame: input, the sub-modes' timer, the blinks and the demonstration
// day's own step; attract_draw then draws what the frame shows.
void attract_update(void);
// 1 when the frame is for showing: the loop is up and did not end in it.
int attract_draw(void);
void attract_exit(void);
// The blinking row of a table carries over from one visit to the next,
// through the trading days between; this is its start (start-up runs it).
void attract_reset(void);

// The demonstration day's screen; the game's own trading day unless a test
// puts a stand-in in its place (null puts the day back).
void attract_use_day(const screen_ops* day);

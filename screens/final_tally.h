#pragma once
// The final score tally after a trading day: cash, shares and dividends
// counted up into the day's score, which then enters the high-score tables.
#include "screens/screen.h"

extern const screen_ops final_tally_screen;

int final_tally_enter(void);
// One frame: the lines' amounts join the total, and the count goes up.
void final_tally_update(void);
// 1 when the frame is for showing: every frame but a quit's, the one that
// leaves for the attract loop included.
int final_tally_draw(void);
void final_tally_exit(void);

// The amounts are right-aligned: each ends at this x, 8 pixels inside its
// box (the three lines' boxes, then the total's).
enum { TALLY_LINE_RIGHT = 520, TALLY_TOTAL_RIGHT = 450 };

// The verdict line above the cash: its picture's place and size, and the
// top of its amount, which ends at TALLY_LINE_RIGHT.
enum { TALLY_VERDICT_X = 84, TALLY_VERDICT_Y = 100, TALLY_VERDICT_W = 452, TALLY_VERDICT_H = 48,
       TALLY_VERDICT_TEXT_Y = 109 };

#pragma once
// The attract loop the kiosk shows while nobody plays: logo, game name, a
// demonstration day and the three high-score tables under a blinking
// touch-to-start picture; after a day that made a table, that table with the
// new row blinking.

// False when the loop cannot start at all: the failure is reported and the
// program ends with status 1, so a kiosk supervisor restarts it.
int attract_enter(void);
void attract_update(void);
void attract_exit(void);
// The blinking row of a table carries over from one visit to the next,
// through the trading days between; this is its start (start-up runs it).
void attract_reset(void);

// The demonstration day's operations; the game's own trading day unless a
// test puts stand-ins in their place (null puts the day back).
struct attract_day_ops {
    int (*enter)(void);
    void (*update)(void);
    void (*draw)(int clear, int present);
    void (*exit)(void);
};
void attract_use_day(const attract_day_ops* ops);

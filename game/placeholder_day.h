#pragma once
// Stand-in for the trading day until it is written: it enters, ends at once
// and hands over to the tally.
#include <cstdint>

int day_enter(void);
void day_update(void);
void day_exit(void);
// clear and present: fill the back buffer first, show it afterwards.
void day_draw(int clear, int present);

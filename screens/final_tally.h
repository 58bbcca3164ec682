#pragma once
// The final score tally after a trading day: cash, shares and dividends
// counted up into the day's score, which then enters the high-score tables.

int final_tally_enter(void);
void final_tally_update(void);
void final_tally_exit(void);

#pragma once
// Stand-ins for the screens that are not written yet: each moves the state
// machine on the way its screen will, so the whole flow runs.
#include <cstdint>

int attract_enter(void);
void attract_update(void);
void attract_exit(void);

int final_tally_enter(void);
void final_tally_update(void);
void final_tally_exit(void);

#include "placeholder_day.h"

#include "game/globals.h"

int day_enter(void)
{
    g_state = SS_DAY_RUN;
    return 1;
}

void day_update(void)
{
    // The attract loop's demonstration day runs until the loop ends it.
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_DAY_EXIT;
    }
}

void day_exit(void)
{
    g_day_played = 1;
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_TALLY_ENTER;
    }
}

void day_draw(int clear, int present)
{
    (void)clear;
    (void)present;
}

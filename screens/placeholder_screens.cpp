/*
 * Each function only stores the next state in g_state, so a screen passes through enter, update
 * and exit without drawing, reading input or waiting.
 */
#include "placeholder_screens.h"

#include "game/globals.h"

int name_entry_enter(void)
{
    g_state = SS_NAME_RUN;
    return 1;
}

void name_entry_update(void)
{
    g_state = SS_NAME_EXIT;
}

void name_entry_exit(void)
{
    g_state = SS_CHARSEL_ENTER;
}

int character_select_enter(void)
{
    g_state = SS_CHARSEL_RUN;
    return 1;
}

void character_select_update(void)
{
    g_state = SS_CHARSEL_EXIT;
}

void character_select_exit(void)
{
    // Once a day has been played, the how-to screen is skipped.
    g_state = g_day_played ? SS_DAY_ENTER : SS_HOWTO_ENTER;
}

int how_to_play_enter(void)
{
    g_state = SS_HOWTO_RUN;
    return 1;
}

void how_to_play_update(void)
{
    g_state = SS_HOWTO_EXIT;
}

void how_to_play_exit(void)
{
    g_state = SS_DAY_ENTER;
}

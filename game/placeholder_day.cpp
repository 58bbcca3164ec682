#include "placeholder_day.h"

#include "game/globals.h"

int day_enter(void)
{
    g_state = 10;
    return 1;
}

void day_update(void)
{
    g_state = 12;
}

void day_exit(void)
{
    g_day_played = 1;
    g_state = 19;
}

void day_draw(int clear, int present)
{
    (void)clear;
    (void)present;
}

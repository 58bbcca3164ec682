#include "placeholder_screens.h"

#include "game/globals.h"
#include "si/si_video.h"

// A calm deep teal, so a running program is plainly not a crash's black.
static const uint32_t ATTRACT_COLOUR = 0x00205060;

int attract_enter(void)
{
    g_state = 1;
    return 1;
}

void attract_update(void)
{
    si_video_clear(ATTRACT_COLOUR);
    si_video_present(&g_client_rect);
}

void attract_exit(void)
{
    g_state = 3;
}

int name_entry_enter(void)
{
    g_state = 4;
    return 1;
}

void name_entry_update(void)
{
    g_state = 5;
}

void name_entry_exit(void)
{
    g_state = 6;
}

int character_select_enter(void)
{
    g_state = 7;
    return 1;
}

void character_select_update(void)
{
    g_state = 8;
}

void character_select_exit(void)
{
    g_state = g_day_played ? 9 : 22;
}

int how_to_play_enter(void)
{
    g_state = 23;
    return 1;
}

void how_to_play_update(void)
{
    g_state = 24;
}

void how_to_play_exit(void)
{
    g_state = 9;
}

int final_tally_enter(void)
{
    g_state = 20;
    return 1;
}

void final_tally_update(void)
{
    g_state = 21;
}

void final_tally_exit(void)
{
    g_state = 0;
}

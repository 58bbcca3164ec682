#include "idle.h"

#include "game/game.h"
#include "game/globals.h"
#include "si/input.h"

// The frames' own clock, so a replay returns on the very frame the recording
// did; and where the pointer was, for a mouse that only moves. The screen's
// first read of the pointer only tells where it is.
static uint32_t s_idle_since;
static int s_idle_pointer_known;
static uint32_t s_idle_held;
static int32_t s_idle_x;
static int32_t s_idle_y;

void idle_begin(void)
{
    s_idle_since = g_frame_time;
    s_idle_pointer_known = 0;
    s_idle_held = g_input.primary_held;
}

bool idle_ran_out(int32_t key)
{
    if (!g_idle_return_s) {
        return false;
    }
    bool moved = s_idle_pointer_known && (g_input.pointer_x != s_idle_x || g_input.pointer_y != s_idle_y);
    s_idle_pointer_known = 1;
    s_idle_x = g_input.pointer_x;
    s_idle_y = g_input.pointer_y;
    // A finger lifted after a long hold was there all along.
    bool lifted = s_idle_held && !g_input.primary_held;
    s_idle_held = g_input.primary_held;
    if (key || g_input.primary_press || g_input.secondary_press || moved || lifted) {
        s_idle_since = g_frame_time;
        return false;
    }
    return g_frame_time - s_idle_since >= g_idle_return_s * 1000u;
}

void idle_forget_player(void)
{
    g_player_name[0] = 0;
    g_character = CHAR_NONE;
    g_day.max_shares = day_max_shares(CHAR_NONE);
}

#include "screen_kit.h"

#include "game/globals.h"
#include "si/si_util.h"

si_sprite* screen_sprite(const char* file, si_size size, uint32_t key)
{
    return Si_Sprite_Create(file, size, size, key, nullptr);
}

void screen_free_sprite(si_sprite** sprite)
{
    if (*sprite) {
        si_sprite_destroy(*sprite);
        *sprite = nullptr;
    }
}

void screen_free_sound(si_snd** sound)
{
    // The sound module reports a destroy of nothing; a screen that never got
    // the file has already had that reported once.
    if (*sound) {
        si_snd_destroy(*sound);
        *sound = nullptr;
    }
}

void screen_free_button(si_button** button)
{
    si_button_destroy(*button);
    *button = nullptr;
}

void screen_free_cursor(si_cursor** cursor)
{
    si_cursor_destroy(*cursor);
    *cursor = nullptr;
}

void screen_place_cursor(si_cursor* cursor)
{
    si_cursor_place(cursor, {g_input.pointer_x, g_input.pointer_y});
}

// The attract loop starts the set-up music afresh, so the copy playing now
// is stopped.
static void screen_back_to_attract(void)
{
    si_snd_stop(g_music_setup);
    g_state = SS_ATTRACT_ENTER;
}

void screen_hand_back(const char* problem)
{
    si_report("%s", problem);
    screen_back_to_attract();
}

// The frames' own clock, so a replay returns on the very frame the recording
// did; and where the pointer was, for a mouse that only moves. The screen's
// first read of the pointer only tells where it is.
static uint32_t s_idle_since;
static int s_idle_pointer_known;
static uint32_t s_idle_held;
static int32_t s_idle_x;
static int32_t s_idle_y;

void screen_idle_begin(void)
{
    s_idle_since = g_frame_time;
    s_idle_pointer_known = 0;
    s_idle_held = g_input.primary_held;
}

bool screen_idle_return(int32_t key, void (*release)(void))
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
    if (g_frame_time - s_idle_since < g_idle_return_s * 1000u) {
        return false;
    }
    release();
    screen_back_to_attract();
    return true;
}

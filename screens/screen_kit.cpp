#include "screen_kit.h"

#include "game/globals.h"
#include "game/idle.h"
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

void screen_idle_begin(void)
{
    idle_begin();
}

bool screen_idle_return(int32_t key, void (*release)(void))
{
    if (!idle_ran_out(key)) {
        return false;
    }
    release();
    idle_forget_player();
    screen_back_to_attract();
    return true;
}

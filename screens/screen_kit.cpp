#include "screen_kit.h"

#include "game/globals.h"
#include "si/si_util.h"
#include "si/si_video.h"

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

static int32_t screen_clamp(int32_t value, int32_t high)
{
    if (value > high) {
        return high;
    }
    return value < 0 ? 0 : value;
}

void screen_place_cursor(si_cursor* cursor)
{
    int32_t width = cursor->sprite ? cursor->sprite->width : 0;
    int32_t height = cursor->sprite ? cursor->sprite->height : 0;
    cursor->position = {screen_clamp(g_input.pointer_x, g_video->width - width),
                        screen_clamp(g_input.pointer_y, g_video->height - height)};
}

void screen_hand_back(const char* problem)
{
    si_report("%s", problem);
    si_snd_stop(g_music_setup);
    g_state = SS_ATTRACT_ENTER;
}

bool screen_quit_key(int32_t key, void (*exit_step)(void))
{
    if (key != DIK_ESCAPE && key != DIK_Q) {
        return false;
    }
    exit_step();
    g_quit_requested = 1;
    return true;
}

int32_t screen_text_width(const si_font* font, const char* text)
{
    if (!font) {
        return 0;
    }
    int32_t w = 0;
    int32_t last_spacing = 0;
    for (const char* c = text; *c; c++) {
        int index = static_cast<unsigned char>(*c) - SI_FONT_FIRST_CHAR;
        if (*c == ' ') {
            w += font->space_width;
            last_spacing = 0;
        } else if (index >= 0 && index < SI_FONT_GLYPHS) {
            w += font->rects[index].width + font->spacing;
            last_spacing = font->spacing;
        }
    }
    return w - last_spacing;
}

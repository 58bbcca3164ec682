#include "si_button.h"

#include <cstddef>

#include "si_util.h"

// Every screen together makes fewer than this many buttons at a time.
enum { SI_BUTTONS_ALIVE = 128 };
static si_button* s_alive[SI_BUTTONS_ALIVE];
static uint32_t s_nalive;

// The rows and columns of a sprite that hold a pixel other than its key,
// grown into *low and *high (corners, high exclusive). A surface that can't
// be read counts as covered.
static void si_button_face(si_sprite* sprite, si_point* low, si_point* high)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!sprite->keyed || !sprite->surface || plat_surface_lock(sprite->surface, &pixels, &pitch) != PLAT_OK) {
        *low = {0, 0};
        *high = {sprite->width > high->x ? sprite->width : high->x,
                 sprite->height > high->y ? sprite->height : high->y};
        return;
    }
    for (int32_t y = 0; y < sprite->height; y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                                static_cast<ptrdiff_t>(y) * pitch);
        for (int32_t x = 0; x < sprite->width; x++) {
            if (row[x] != sprite->key_pixel) {
                *low = {x < low->x ? x : low->x, y < low->y ? y : low->y};
                *high = {x + 1 > high->x ? x + 1 : high->x, y + 1 > high->y ? y + 1 : high->y};
            }
        }
    }
    plat_surface_unlock(sprite->surface);
}

// Grows the hit area by the faces of the normal sprite and, when made, the
// pressed one; a button whose pictures are all key takes their rectangle.
static void si_button_find_hit_area(si_button* button, bool made)
{
    si_point low = {button->normal->width, button->normal->height};
    si_point high = {0, 0};
    if (!made) {
        low = button->hit_at;
        high = {button->hit_at.x + button->hit_size.width, button->hit_at.y + button->hit_size.height};
    }
    si_button_face(button->normal, &low, &high);
    if (made && button->pressed) {
        si_button_face(button->pressed, &low, &high);
    }
    if (high.x <= low.x || high.y <= low.y) {
        low = {0, 0};
        high = {button->normal->width, button->normal->height};
    }
    button->hit_at = low;
    button->hit_size = {high.x - low.x, high.y - low.y};
    button->hit_normal = button->normal;
}

si_button* si_button_create(int32_t id, uint32_t flags, si_sprite* normal,
                            si_sprite* pressed, si_sprite* hover,
                            si_point position, si_snd* sound)
{
    if (!normal) {
        si_report("si_button:si_button_create:sprite is null");
        return nullptr;
    }
    si_button* button = SI_ALLOC(si_button);
    if (!button) {
        return nullptr;
    }
    button->flags = flags;
    button->id = id;
    button->normal = normal;
    button->pressed = pressed;
    button->hover = hover;
    button->position = position;
    button->sound = sound;
    si_button_find_hit_area(button, true);
    if (s_nalive < SI_BUTTONS_ALIVE) {
        s_alive[s_nalive++] = button;
    }
    return button;
}

si_button* si_button_alive(uint32_t index)
{
    return index < s_nalive ? s_alive[index] : nullptr;
}

int button_cursor_inside(const si_button* button, const si_cursor* cursor)
{
    if (!button || !cursor || !button->normal) {
        return 0;
    }
    si_point hot = si_cursor_hot_spot(cursor);
    int32_t left = button->position.x;
    int32_t top = button->position.y;
    if (g_input_rule == INPUT_RULE_SHIFTED) {
        return left < hot.x && hot.x < left + button->normal->width && top < hot.y &&
               hot.y < top + button->normal->height;
    }
    left += button->hit_at.x;
    top += button->hit_at.y;
    return left <= hot.x && hot.x < left + button->hit_size.width && top <= hot.y &&
           hot.y < top + button->hit_size.height;
}

// The pressed look apart from the flags: a finger that came down on the
// button keeps the look while it stays there, and a tap keeps it for its
// frames, so a press is seen however short it was.
static void si_button_follow_look(si_button* button, bool inside, bool press, bool held)
{
    if (g_input_rule == INPUT_RULE_SHIFTED) {
        return;
    }
    if (button->look_frames) {
        button->look_frames--;
    }
    // A press elsewhere ends the look, as it releases a latched button; a
    // hidden button's press is not seen, so it keeps no look for later.
    if (press) {
        bool seen = inside && !(button->flags & SI_BTN_HIDDEN);
        button->finger_on = seen;
        button->look_frames = seen ? SI_BTN_LOOK_FRAMES : 0;
    }
    if (!held) {
        button->finger_on = 0;
    }
    button->under = inside;
}

void si_button_update(si_button* button, const si_cursor* cursor,
                      const si_input* input)
{
    if (!button) {
        si_report("si_button:si_button_update:attempting to update NULL button");
        return;
    }
    button->flags &= ~SI_BTN_CLICKED;
    if (button->normal && button->normal != button->hit_normal && g_input_rule != INPUT_RULE_SHIFTED) {
        si_button_find_hit_area(button, false);
    }
    bool inside = button_cursor_inside(button, cursor) != 0;
    // The press flag is up for exactly one frame per touch, so "no press"
    // is also every frame the finger stays down: the click comes on the
    // frame after the touch began, not when the finger lifts.
    bool press = input && input->primary_press;
    si_button_follow_look(button, inside, press, input && input->primary_held);
    if (press) {
        if (inside && !(button->flags & SI_BTN_PRESSED)) {
            button->flags |= SI_BTN_PRESSED;
            if (button->sound && !(button->flags & SI_BTN_HIDDEN)) {
                // Secondary, so the voice sounds over whatever music plays.
                si_snd_play(button->sound, 1);
            }
        } else if (!inside) {
            // A touch anywhere else releases a latched button: that is how
            // picking one company lets go of the one picked before.
            button->flags &= ~SI_BTN_PRESSED;
        }
    } else if (button->flags & SI_BTN_PRESSED) {
        if (inside) {
            button->flags |= SI_BTN_CLICKED;
        }
        if (!(button->flags & SI_BTN_LATCH)) {
            button->flags &= ~SI_BTN_PRESSED;
        }
    }
}

void button_display(si_button* button, const si_cursor* cursor)
{
    if (!button) {
        si_report("si_button:button_display:attempting to display NULL button");
        return;
    }
    // A tap's look outlasts a hide: BUY, which gives way to SELL on the
    // frame after its press, still shows for its frames that it was pressed.
    if (button->flags & SI_BTN_HIDDEN) {
        if (button->look_frames && button->pressed && g_input_rule != INPUT_RULE_SHIFTED) {
            si_sprite_display(button->pressed, button->position);
        }
        return;
    }
    si_sprite* sprite = button->normal;
    bool looks_pressed = (button->flags & SI_BTN_PRESSED) || button->look_frames ||
                         (button->finger_on && button->under);
    if (looks_pressed && button->pressed) {
        sprite = button->pressed;
    } else if (button->hover && button_cursor_inside(button, cursor)) {
        sprite = button->hover;
    }
    si_sprite_display(sprite, button->position);
}

void si_button_hide(si_button* button)
{
    if (button) {
        button->flags |= SI_BTN_HIDDEN;
    }
}

void si_button_show(si_button* button)
{
    if (button) {
        button->flags &= ~SI_BTN_HIDDEN;
    }
}

void si_button_destroy(si_button* button)
{
    for (uint32_t i = 0; button && i < s_nalive; i++) {
        if (s_alive[i] == button) {
            for (uint32_t j = i + 1; j < s_nalive; j++) {
                s_alive[j - 1] = s_alive[j];
            }
            s_nalive--;
            break;
        }
    }
    si_free(button);
}

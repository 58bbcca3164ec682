#include "si_button.h"

#include "si_util.h"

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
    return button;
}

int button_cursor_inside(const si_button* button, const si_cursor* cursor)
{
    if (!button || !cursor || !button->normal) {
        return 0;
    }
    si_point hot = si_cursor_hot_spot(cursor);
    int32_t left = button->position.x;
    int32_t top = button->position.y;
    return left < hot.x && hot.x < left + button->normal->width &&
           top < hot.y && hot.y < top + button->normal->height;
}

void si_button_update(si_button* button, const si_cursor* cursor,
                      const si_input* input)
{
    if (!button) {
        si_report("si_button:si_button_update:attempting to update NULL button");
        return;
    }
    button->flags &= ~SI_BTN_CLICKED;
    bool inside = button_cursor_inside(button, cursor) != 0;
    // The press flag is up for exactly one frame per touch, so "no press"
    // is also every frame the finger stays down: the click comes on the
    // frame after the touch began, not when the finger lifts.
    bool press = input && input->primary_press;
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
    if (button->flags & SI_BTN_HIDDEN) {
        return;
    }
    si_sprite* sprite = button->normal;
    if ((button->flags & SI_BTN_PRESSED) && button->pressed) {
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
    si_free(button);
}

#pragma once
// One short line of typed text with a length limit, drawn with a font and
// a blinking caret after the last character. Input is the screen's job.
#include <cstdint>

#include "si_font.h"
#include "si_sprite.h"
#include "si_types.h"

enum { SI_TEXTBOX_TEXT_SIZE = 32 };

// Screens read text and length directly; neither sprite is owned.
struct si_textbox {
    si_sprite* background;  // or null
    si_point position;
    char text[SI_TEXTBOX_TEXT_SIZE];
    uint32_t max_length;    // at most SI_TEXTBOX_TEXT_SIZE - 1
    uint32_t length;
    si_sprite* caret;       // or null
    int32_t blink;          // -5 to 5; the caret shows at 1 and above
};

// A max_length beyond the text field is cut to fit it.
si_textbox* si_textbox_create(si_sprite* background, si_point position,
                              uint32_t max_length, si_sprite* caret);
// False, changing nothing, when the box is full.
bool si_textbox_add_char(si_textbox* box, char c);
// Nothing happens on an empty box.
void si_textbox_backspace(si_textbox* box);
// Once per frame: advances the caret's blink.
void si_textbox_blink(si_textbox* box);
// Draws the box as it stands, changing nothing.
void si_textbox_show(si_font* font, const si_textbox* box);
// Both, for a caller that draws as it goes: the blink, then the box.
void si_textbox_draw(si_font* font, si_textbox* box);
void si_textbox_destroy(si_textbox* box);

#include "si_textbox.h"

#include "si_util.h"

// Room the background leaves before the first glyph, and the text's drop
// below the box's top.
enum { TEXTBOX_INSET_X = 45, TEXTBOX_INSET_Y = 10, TEXTBOX_CARET_GAP = 3 };

// Eleven draws make one blink: hidden for 6 (-5 to 0), shown for 5.
enum { TEXTBOX_BLINK_MIN = -5, TEXTBOX_BLINK_MAX = 5 };

si_textbox* si_textbox_create(si_sprite* background, si_point position,
                              uint32_t max_length, si_sprite* caret)
{
    si_textbox* box = SI_ALLOC(si_textbox);
    if (!box) {
        return nullptr;
    }
    box->background = background;
    box->position = position;
    // The terminator needs its own byte, whatever the caller asked for.
    box->max_length = max_length < SI_TEXTBOX_TEXT_SIZE ? max_length
                                                        : SI_TEXTBOX_TEXT_SIZE - 1;
    box->caret = caret;
    return box;
}

bool si_textbox_add_char(si_textbox* box, char c)
{
    if (box->length >= box->max_length) {
        return false;
    }
    box->text[box->length] = c;
    box->length++;
    box->text[box->length] = 0;
    return true;
}

void si_textbox_backspace(si_textbox* box)
{
    if (box->length == 0) {
        return;
    }
    box->length--;
    box->text[box->length] = 0;
}

// Every glyph of a font has the full band height, so any found glyph gives
// the line's height.
static int32_t textbox_glyph_height(const si_font* font)
{
    for (int k = 0; k < SI_FONT_GLYPHS; k++) {
        if (font->rects[k].height > 0) {
            return font->rects[k].height;
        }
    }
    return 0;
}

void si_textbox_blink(si_textbox* box)
{
    box->blink++;
    if (box->blink > TEXTBOX_BLINK_MAX) {
        box->blink = TEXTBOX_BLINK_MIN;
    }
}

void si_textbox_show(si_font* font, const si_textbox* box)
{
    if (box->background) {
        si_sprite_display(box->background, box->position);
    }
    int32_t caret_x = box->position.x + TEXTBOX_INSET_X;
    if (box->text[0]) {
        si_point start = {box->position.x + TEXTBOX_INSET_X,
                          box->position.y + TEXTBOX_INSET_Y};
        caret_x = Si_Font_Drawstring(font, box->text, start, nullptr).x;
    }
    if (box->caret && box->length < box->max_length && box->blink >= 1) {
        si_point at = {caret_x,
                       box->position.y + textbox_glyph_height(font) + TEXTBOX_CARET_GAP};
        si_sprite_display(box->caret, at);
    }
}

void si_textbox_draw(si_font* font, si_textbox* box)
{
    si_textbox_blink(box);
    si_textbox_show(font, box);
}

void si_textbox_destroy(si_textbox* box)
{
    si_free(box);
}

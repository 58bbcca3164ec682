#pragma once
// Bitmap fonts: the glyphs of ! to ~ found by scanning a bitmap for runs of
// ink columns, drawn one colour-keyed sprite per character.
#include <cstdint>

#include "si_sprite.h"
#include "si_types.h"

enum {
    SI_FONT_FIRST_CHAR = 33,
    SI_FONT_GLYPHS = 94,
    SI_FONT_BANDS = 10
};

struct si_font_rect {
    int32_t x, y, width, height;
};

// A glyph the scan did not find has an all-zero rectangle and no sprite.
struct si_font {
    char name[52];
    int32_t spacing;       // added after every drawn glyph
    int32_t space_width;   // the pen's advance for a blank
    int32_t line_height;   // the pen's drop at a newline
    si_sprite* glyphs[SI_FONT_GLYPHS];  // owned
    si_font_rect rects[SI_FONT_GLYPHS];
};

// key is a 0xBBGGRR colour: the bitmap's background, left out when drawing.
// Null when the bitmap can't be loaded.
si_font* si_font_create(const char* name, si_size size, int32_t spacing,
                        int32_t space_width, int32_t line_height,
                        uint32_t key);
void si_font_destroy(si_font* font);
// Returns the glyph's size; (5, 5) and a report for a character outside
// ! to ~.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
si_size Si_Font_Drawchar(si_font* font, char c, si_point point);
// Returns the pen after the last character drawn. With a limit, stops
// before the first character whose advance takes the total past it.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
si_point Si_Font_Drawstring(si_font* font, const char* text, si_point point,
                            const uint32_t* width_limit);

// What drawing c moves the pen by, as a limited string counts it: the
// space width for a blank, the glyph's width and the spacing otherwise.
int32_t si_font_advance(const si_font* font, char c);
// The width a one-line string takes on the screen, from its first glyph's
// left edge to its last glyph's right edge: what right-aligned and centred
// texts are placed by. 0 without a font.
int32_t si_font_text_width(const si_font* font, const char* text);

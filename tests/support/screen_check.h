#pragma once
// Pictures and texts looked for on the headless twin's back buffer pixel by
// pixel: a generated file as it is on disk, a sprite as the game loaded it,
// a text as a font's glyphs put it there with the pen at a point.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/headless.h"
#include "si/si_font.h"
#include "si/si_sprite.h"

// A rectangle of the screen a comparison leaves out (the cursor drawn over
// the picture).
struct screen_rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Pixels to look for, 0x00RRGGBB, rows from the top, stride apart; with
// keyed, those equal to key are see-through.
struct check_view {
    const uint32_t* rgb = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool keyed = false;
    uint32_t key = 0;
};

// A sprite's own pixels as its surface holds them, into pixels; an empty
// view when the sprite is missing or can't be read.
inline check_view check_sprite(si_sprite* sprite, std::vector<uint32_t>* pixels)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    if (!sprite || plat_surface_lock(sprite->surface, &px, &pitch) != PLAT_OK) {
        return {};
    }
    pixels->clear();
    for (int y = 0; y < sprite->height; y++) {
        for (int x = 0; x < sprite->width; x++) {
            pixels->push_back(px[static_cast<size_t>(y) * static_cast<size_t>(pitch / 4) + x] & 0x00FFFFFFu);
        }
    }
    plat_surface_unlock(sprite->surface);
    return {pixels->data(), sprite->width, sprite->height, sprite->width, sprite->keyed != 0,
            sprite->key_pixel & 0x00FFFFFFu};
}

// Pixels of the picture placed with its top-left corner at (x, y) that the
// back buffer differs in, see-through pixels and the covered rectangles
// left out; with rows, only its top rows. -1 for a picture that could not
// be read.
inline int check_misses(const check_view& v, int x, int y, int rows = 0, screen_rect covered = {},
                        screen_rect also_covered = {})
{
    if (!v.rgb) {
        return -1;
    }
    const int height = rows > 0 && rows < v.height ? rows : v.height;
    int misses = 0;
    for (int py = 0; py < height; py++) {
        for (int px = 0; px < v.width; px++) {
            uint32_t p = v.rgb[static_cast<size_t>(py) * static_cast<size_t>(v.stride) + px];
            if ((v.keyed && p == v.key) || covered.holds(x + px, y + py) || also_covered.holds(x + px, y + py)) {
                continue;
            }
            misses += headless_pixel(x + px, y + py) != p;
        }
    }
    return misses;
}

// What a text check found: the glyph pixels that differ, and those it
// looked at (a text of blanks looks at none); misses is -1 when a glyph
// could not be read or a character has none.
struct check_text_result {
    int misses = 0;
    int inked = 0;
};

// The text as the font draws it with the pen starting at (x, y); glyph
// gives the picture of the glyph with the given index.
template <typename Glyph>
check_text_result check_text(const si_font* font, const char* text, int x, int y, Glyph glyph)
{
    check_text_result r;
    for (const char* c = text; *c; c++) {
        if (*c == ' ') {
            x += font->space_width;
            continue;
        }
        const int index = *c - SI_FONT_FIRST_CHAR;
        if (index < 0 || index >= SI_FONT_GLYPHS) {
            r.misses = -1;
            return r;
        }
        const check_view v = glyph(index);
        const int misses = check_misses(v, x, y);
        if (misses < 0) {
            r.misses = -1;
            return r;
        }
        r.misses += misses;
        for (int gy = 0; gy < v.height; gy++) {
            for (int gx = 0; gx < v.width; gx++) {
                uint32_t p = v.rgb[static_cast<size_t>(gy) * static_cast<size_t>(v.stride) + gx];
                r.inked += !(v.keyed && p == v.key);
            }
        }
        x += font->rects[index].width + font->spacing;
    }
    return r;
}

#include "si_font.h"

#include "si_image.h"
#include "si_util.h"

// Glyph n of the scan, or null past the table: a bitmap with extra runs
// still builds its first 94 glyphs.
static si_font_rect* font_rect(si_font* font, uint32_t n)
{
    return n < SI_FONT_GLYPHS ? &font->rects[n] : nullptr;
}

static bool font_column_is_ink(const uint8_t* pixels, int pitch, int32_t x,
                               int32_t top, int32_t band, uint32_t key)
{
    for (int32_t y = top; y < top + band; y++) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        if ((row[x] & 0x00FFFFFFu) != key) {
            return true;
        }
    }
    return false;
}

// Each maximal run of ink columns in a band is the next glyph in reading
// order. Returns how many runs there were, including any beyond the table.
static uint32_t font_scan(si_font* font, si_sprite* sheet, si_size size,
                          uint32_t key)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (plat_surface_lock(sheet->surface, &pixels, &pitch) != PLAT_OK) {
        return 0;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
    int32_t band = size.height / SI_FONT_BANDS;
    uint32_t n = 0;
    bool inside = false;
    for (int32_t r = 0; r < SI_FONT_BANDS && band > 0; r++) {
        int32_t top = r * band;
        for (int32_t x = 0; x < size.width; x++) {
            bool ink = font_column_is_ink(bytes, pitch, x, top, band, key);
            si_font_rect* rect = font_rect(font, n);
            if (ink && !inside) {
                if (rect) {
                    *rect = {x, top, 0, band};
                }
                inside = true;
            } else if (inside) {
                // The opening column counted 0, so every later column of the
                // run and the closing background column each add one.
                if (rect) {
                    rect->width++;
                }
                if (!ink) {
                    n++;
                    inside = false;
                }
            }
        }
        // A glyph touching the right edge ends with its band: its last ink
        // column stands in for the missing background column, so the width
        // is still the run's length and the next band starts afresh.
        if (inside) {
            si_font_rect* rect = font_rect(font, n);
            if (rect) {
                rect->width++;
            }
            n++;
            inside = false;
        }
    }
    plat_surface_unlock(sheet->surface);
    return n;
}

si_font* si_font_create(const char* name, si_size size, int32_t spacing,
                        int32_t space_width, int32_t line_height,
                        uint32_t key)
{
    si_font* font = SI_ALLOC(si_font);
    if (!font) {
        return nullptr;
    }
    si_copy_text(font->name, sizeof font->name, name ? name : "");

    // The sheet is read once: the scan's sprite and every glyph are cut from
    // the same decoded picture.
    si_image* image = image_create(name, size);
    si_sprite* sheet = image ? Si_Sprite_CreateFromImage(image, name, size, key, nullptr) : nullptr;
    if (!sheet) {
        // The picture's own line already named the file.
        si_report_quietly("si_font:si_font_create:unable to create sprite:%s", font->name);
        image_destroy(image);
        si_free(font);
        return nullptr;
    }
    // The scan and the transparency must agree on what background is, so
    // both use the key's pixel value on this very surface.
    uint32_t key_pixel = sprite_color_match(sheet, key) & 0x00FFFFFFu;
    uint32_t runs = font_scan(font, sheet, size, key_pixel);
    if (runs != SI_FONT_GLYPHS) {
        si_report("si_font:si_font_create:font did not match ascii code:%s", font->name);
    }
    si_sprite_destroy(sheet);

    font->spacing = spacing;
    font->space_width = space_width;
    font->line_height = line_height;

    for (int k = 0; k < SI_FONT_GLYPHS; k++) {
        const si_font_rect& rect = font->rects[k];
        // A glyph the scan missed has nothing to cut; its slot stays empty
        // instead of asking for a surface of no size.
        if (rect.width <= 0 || rect.height <= 0) {
            continue;
        }
        si_point source = {rect.x, rect.y};
        font->glyphs[k] = Si_Sprite_CreateFromImage(
            image, name, {rect.width, rect.height}, key, &source);
    }
    image_destroy(image);
    return font;
}

void si_font_destroy(si_font* font)
{
    if (!font) {
        return;
    }
    for (int k = 0; k < SI_FONT_GLYPHS; k++) {
        if (font->glyphs[k]) {
            si_sprite_destroy(font->glyphs[k]);
            font->glyphs[k] = nullptr;
        }
    }
    si_free(font);
}

si_size Si_Font_Drawchar(si_font* font, char c, si_point point)
{
    int index = static_cast<int>(static_cast<signed char>(c)) - SI_FONT_FIRST_CHAR;
    if (index < 0 || index >= SI_FONT_GLYPHS) {
        si_report("si_font:Si_Font_Drawchar:Invalid char idx: %d", index);
        return {5, 5};
    }
    if (font->glyphs[index]) {
        si_sprite_display(font->glyphs[index], point);
    }
    return {font->rects[index].width, font->rects[index].height};
}

int32_t si_font_advance(const si_font* font, char c)
{
    if (c == ' ') {
        return font->space_width;
    }
    int index = static_cast<int>(static_cast<signed char>(c)) - SI_FONT_FIRST_CHAR;
    if (index < 0 || index >= SI_FONT_GLYPHS) {
        return 5 + font->spacing;
    }
    return font->rects[index].width + font->spacing;
}

int32_t si_font_text_width(const si_font* font, const char* text)
{
    if (!font) {
        return 0;
    }
    int32_t width = 0;
    char last = 0;
    for (const char* p = text; *p; p++) {
        width += si_font_advance(font, *p);
        last = *p;
    }
    // The spacing after the last glyph is not part of what shows.
    return last && last != ' ' ? width - font->spacing : width;
}

si_point Si_Font_Drawstring(si_font* font, const char* text, si_point point,
                            const uint32_t* width_limit)
{
    si_point pen = point;
    int64_t measured = 0;
    for (const char* p = text; *p; p++) {
        char c = *p;
        if (c == '\n') {
            // The limit is a line's width: a new line starts measuring again.
            measured = 0;
            pen.x = point.x;
            pen.y += font->line_height;
            continue;
        }
        if (width_limit) {
            measured += si_font_advance(font, c);
            if (measured > static_cast<int64_t>(*width_limit)) {
                break;
            }
        }
        if (c == ' ') {
            pen.x += font->space_width;
        } else {
            si_size glyph = Si_Font_Drawchar(font, c, pen);
            pen.x += glyph.width + font->spacing;
        }
    }
    return pen;
}

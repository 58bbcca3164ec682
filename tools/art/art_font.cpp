#include "tools/art/art_font.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/art/art_bmp.h"
#include "tools/art/art_draw.h"

// Ink colours by name: kept a little off pure so an outline-free glyph still
// reads on the lighter panels of the backgrounds.
enum {
    ART_INK_WHITE = 0xFFFFFF,
    ART_INK_YELLOW = 0xFFE23A,
    ART_INK_GREEN = 0x4DFF6A,
    ART_INK_BLACK = 0x101010,
    ART_INK_BOX = 0x173A8C
};

// What the tables write: places, typed names and amounts.
static const char k_table_drawn[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$,.";

const art_font_desc g_art_fonts[] = {
    // The day's name plate: a narrower, smaller face than its band allows,
    // so the longest name the keyboard types, ten W's, fits the plate.
    {"font_impact_33_white.bmp", 134, 372, 0x71479C, ART_INK_WHITE, "Bebas Neue", 1, 1, nullptr, 0.74, 28.0},
    // The day's cash, written from x 515 in a panel whose inside ends at
    // 625: narrower figures of the same height keep every amount below a
    // million (a toad starts with 100,000.00) 4 pixels clear of its edge.
    {"font_impact_29_yellow.bmp", 114, 403, 0x000000, ART_INK_YELLOW, "Bebas Neue", 1, 1, nullptr, 0.8, 35.5},
    {"font_cgothic_certificate_yellow.bmp", 158, 262, 0x000000, ART_INK_YELLOW, "URW Gothic", 1, 0},
    {"impact_font_box.bmp", 198, 320, 0xFFFFFF, ART_INK_BOX, "Bebas Neue", 1, 1},
    {"font_impact_21_green.bmp", 154, 251, 0x000000, ART_INK_GREEN, "Bebas Neue", 1, 1},
    {"font_impact_17_black.bmp", 155, 250, 0xFFFFFF, ART_INK_BLACK, "Bebas Neue", 1, 1},
    // The tables' rows: a narrow face, so the widest name the keyboard can
    // type and the largest amount fit side by side in half the screen.
    {"font_best_trader_white.bmp", 95, 223, 0x000000, ART_INK_WHITE, "Bebas Neue", 1, 1, k_table_drawn, 0.88},
    {"font_best_trader_yellow.bmp", 95, 223, 0x000000, ART_INK_YELLOW, "Bebas Neue", 1, 1, k_table_drawn, 0.88},
    // The tally writes only amounts of money with it, and the "!" after
    // the amount a good day made.
    {"font_impact_finalscore_24_yellow.bmp", 168, 290, 0x000000, ART_INK_YELLOW, "Bebas Neue", 1, 1,
     "$0123456789,.!", 0.0},
    {nullptr, 0, 0, 0, 0, nullptr, 0, 0, nullptr, 0.0},
};

enum { ART_GLYPHS = 94, ART_BANDS = 10 };

// One glyph rendered on its own canvas, thresholded to a hard mask.
struct art_glyph {
    int canvas_w;
    int canvas_h;
    int baseline;
    uint8_t* mask; // canvas_w x canvas_h, 1 = ink
    int left;      // first and last ink column, -1 when empty
    int right;
    int top;       // first and last ink row
    int bottom;
};

static void art_glyph_render(const art_font_desc* desc, double size, int ch, art_glyph* g)
{
    g->canvas_w = (int)(size * 3) + 8;
    g->canvas_h = (int)(size * 3) + 8;
    g->baseline = (int)(size * 2) + 4;
    g->mask = static_cast<uint8_t*>(calloc((size_t)g->canvas_w * (size_t)g->canvas_h, 1));

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, g->canvas_w, g->canvas_h);
    cairo_t* cr = cairo_create(s);
    art_font_options(cr);
    cairo_select_font_face(cr, desc->family, CAIRO_FONT_SLANT_NORMAL,
                           desc->bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    char text[2] = {(char)ch, 0};
    double draw_size = size;
    if (desc->small_caps && ch >= 'a' && ch <= 'z') {
        text[0] = (char)(ch - 'a' + 'A');
        draw_size = size * 0.8;
    }
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, draw_size * (desc->squeeze > 0.0 ? desc->squeeze : 1.0), draw_size);
    cairo_set_font_matrix(cr, &m);
    cairo_move_to(cr, size * 0.5, g->baseline);
    cairo_show_text(cr, text);
    cairo_destroy(cr);
    cairo_surface_flush(s);

    const uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    g->left = g->right = g->top = g->bottom = -1;
    for (int y = 0; y < g->canvas_h; y++) {
        for (int x = 0; x < g->canvas_w; x++) {
            if (data[y * stride + x] < 128) {
                continue;
            }
            g->mask[y * g->canvas_w + x] = 1;
            if (g->left < 0 || x < g->left) {
                g->left = x;
            }
            if (x > g->right) {
                g->right = x;
            }
            if (g->top < 0) {
                g->top = y;
            }
            g->bottom = y;
        }
    }
    cairo_surface_destroy(s);
}

static void art_glyphs_free(art_glyph* glyphs)
{
    for (int i = 0; i < ART_GLYPHS; i++) {
        free(glyphs[i].mask);
        glyphs[i].mask = nullptr;
    }
}

// Ink rows above the baseline and below it over the whole set, or 0 when a
// glyph came out empty (the face lacks it or the size is too small).
static int art_glyphs_extent(const art_glyph* glyphs, int* above, int* below)
{
    *above = 0;
    *below = 0;
    for (int i = 0; i < ART_GLYPHS; i++) {
        const art_glyph* g = &glyphs[i];
        if (g->left < 0) {
            return 0;
        }
        if (g->baseline - g->top > *above) {
            *above = g->baseline - g->top;
        }
        if (g->bottom - g->baseline + 1 > *below) {
            *below = g->bottom - g->baseline + 1;
        }
    }
    return 1;
}

// Greedy packing in reading order, one background column after each glyph.
// Fills band and x for each glyph; 0 when ten bands are not enough.
static int art_glyphs_pack(const art_glyph* glyphs, int width, int* band, int* x)
{
    int b = 0;
    int pen = 0;
    for (int i = 0; i < ART_GLYPHS; i++) {
        int w = glyphs[i].right - glyphs[i].left + 1;
        if (pen + w + 1 > width) {
            b++;
            pen = 0;
        }
        if (b >= ART_BANDS || w + 1 > width) {
            return 0;
        }
        band[i] = b;
        x[i] = pen;
        pen += w + 1;
    }
    return 1;
}

int art_font_count_runs(const uint32_t* rgb, int width, int height, uint32_t key_bgr)
{
    uint32_t key = art_key_rgb(key_bgr);
    int band_h = height / ART_BANDS;
    int runs = 0;
    for (int r = 0; r < ART_BANDS; r++) {
        int inside = 0;
        for (int x = 0; x < width; x++) {
            int ink = 0;
            for (int y = r * band_h; y < (r + 1) * band_h && !ink; y++) {
                ink = (rgb[(size_t)y * (size_t)width + (size_t)x] & 0xFFFFFF) != key;
            }
            if (ink && !inside) {
                runs++;
            }
            inside = ink;
        }
    }
    return runs;
}

int art_font_write(const char* dir, const art_font_desc* desc, double* size_out)
{
    int band_h = desc->height / ART_BANDS;
    art_glyph glyphs[ART_GLYPHS];
    int band[ART_GLYPHS];
    int gx[ART_GLYPHS];
    int above = 0;
    int below = 0;
    double size = band_h * 1.6;
    if (desc->size_cap > 0.0 && size > desc->size_cap) {
        size = desc->size_cap;
    }
    // The drawn characters' size: the largest whose ink fits the band.
    double drawn_size = 0.0;
    if (desc->drawn) {
        for (drawn_size = size; drawn_size >= 4.0; drawn_size -= 0.25) {
            memset(glyphs, 0, sizeof(glyphs));
            int fits = 1;
            int up = 0;
            int down = 0;
            for (const char* c = desc->drawn; *c && fits; c++) {
                art_glyph* g = &glyphs[*c - 33];
                art_glyph_render(desc, drawn_size, *c, g);
                fits = g->left >= 0;
                up = fits && g->baseline - g->top > up ? g->baseline - g->top : up;
                down = fits && g->bottom - g->baseline + 1 > down ? g->bottom - g->baseline + 1 : down;
            }
            fits = fits && up + down <= band_h;
            art_glyphs_free(glyphs);
            if (fits) {
                break;
            }
        }
        size = drawn_size;
    }
    int found = 0;
    // Quarter-point steps downwards: the first size that fits both the band
    // height and the ten bands is the largest.
    for (; size >= 4.0; size -= 0.25) {
        memset(glyphs, 0, sizeof(glyphs));
        for (int i = 0; i < ART_GLYPHS; i++) {
            int drawn = desc->drawn && strchr(desc->drawn, 33 + i);
            art_glyph_render(desc, drawn ? drawn_size : size, 33 + i, &glyphs[i]);
        }
        if (art_glyphs_extent(glyphs, &above, &below) && above + below <= band_h &&
            art_glyphs_pack(glyphs, desc->width, band, gx)) {
            found = 1;
            break;
        }
        art_glyphs_free(glyphs);
    }
    if (!found) {
        fprintf(stderr, "gen_art: no type size packs %s\n", desc->file);
        return 0;
    }

    uint32_t key = art_key_rgb(desc->key_bgr);
    uint32_t ink = (desc->ink_rgb == key) ? art_nudge(desc->ink_rgb) : desc->ink_rgb;
    // A glyph with a blank column inside ("" or a thin %) would be seen as two
    // glyphs; a one-pixel bridge one step off the background closes the gap
    // without showing on the panels the text is drawn on.
    uint32_t bridge = art_nudge(key);
    size_t count = (size_t)desc->width * (size_t)desc->height;
    art_pixels pic = {desc->width, desc->height, static_cast<uint32_t*>(malloc(sizeof(uint32_t) * count))};
    for (size_t i = 0; i < count; i++) {
        pic.rgb[i] = key;
    }
    int top_pad = (band_h - above - below) / 2;
    for (int i = 0; i < ART_GLYPHS; i++) {
        const art_glyph* g = &glyphs[i];
        int oy = band[i] * band_h + top_pad + above - g->baseline;
        int mid = 0;
        for (int cx = g->left; cx <= g->right; cx++) {
            int column_ink = 0;
            for (int cy = g->top; cy <= g->bottom; cy++) {
                if (g->mask[cy * g->canvas_w + cx]) {
                    pic.rgb[(size_t)(oy + cy) * (size_t)desc->width + (size_t)(gx[i] + cx - g->left)] = ink;
                    column_ink = 1;
                    mid = cy;
                }
            }
            if (!column_ink) {
                pic.rgb[(size_t)(oy + mid) * (size_t)desc->width + (size_t)(gx[i] + cx - g->left)] = bridge;
            }
        }
    }
    art_glyphs_free(glyphs);

    int runs = art_font_count_runs(pic.rgb, pic.width, pic.height, desc->key_bgr);
    char path[512];
    snprintf(path, sizeof(path), "%s/%s", dir, desc->file);
    int ok = runs == ART_GLYPHS && art_bmp_write(path, &pic);
    if (runs != ART_GLYPHS) {
        fprintf(stderr, "gen_art: %s packs into %d runs\n", desc->file, runs);
    }
    free(pic.rgb);
    if (size_out) {
        *size_out = size;
    }
    return ok;
}

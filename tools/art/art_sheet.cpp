// Looking at the art as a player would: a contact sheet of every generated
// picture on neutral grey (key colour left out), and trading-day and other
// screens composed from the pieces at their places on the display.
// Usage: art_sheet <art folder> <output folder>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/art/art_bmp.h"
#include "tools/art/art_font.h"
#include "tools/art/art_pictures.h"

// Renders PNG previews from a folder of BMP pictures: one contact sheet, then one image for each
// entry of a screen table. Pictures come in through sheet_load, which makes the key colour
// transparent; sheet_draw adds the key lookup by file name, and the sheet_font functions cut
// glyphs out of font strips. The screen painters only place these pieces, later calls covering
// earlier ones, on a surface that sheet_compose creates and saves. The art folder is shared
// through g_art_dir, so main must set it before anything is loaded.
static const char* g_art_dir;

// One cell of the contact sheet. The key is kept as the art lists give it; sheet_load converts it
// with art_key_rgb.
struct sheet_item {
    const char* file;
    uint32_t key_bgr;
};

// A picture as a cairo surface whose key-coloured pixels are transparent.
static cairo_surface_t* sheet_load(const char* file, uint32_t key_bgr)
{
    // Paths longer than the buffer are cut off by snprintf, so the file would then fail to open
    // instead of overrunning the array.
    char path[512];
    snprintf(path, sizeof(path), "%s/%s", g_art_dir, file);
    art_pixels pic;
    if (!art_bmp_read(path, &pic)) {
        fprintf(stderr, "art_sheet: cannot read %s\n", path);
        return nullptr;
    }
    // The key has to be in the same layout as pic.rgb, because the loop compares whole 32-bit
    // values.
    uint32_t key = art_key_rgb(key_bgr);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.width, pic.height);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.height; y++) {
        // Rows are found through cairo's stride, in bytes, because cairo may pad a row beyond
        // width * 4.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < pic.width; x++) {
            uint32_t c = pic.rgb[y * pic.width + x];
            // ARGB32 holds premultiplied colour, so a transparent pixel must be 0 in all channels,
            // while alpha 255 leaves the colour unchanged.
            row[x] = (c == key) ? 0 : (0xFF000000u | c);
        }
    }
    // Cairo must be told that the pixels were written directly, or it may go on using what it had
    // cached for the surface. The caller owns the returned surface and destroys it.
    cairo_surface_mark_dirty(s);
    free(pic.rgb);
    return s;
}

// Looks the file up by exact name, fonts first and then pictures. The font list ends at an entry
// with a null file, the picture list at its count. A name in neither list gives 0, which
// sheet_load then treats like any other key.
static uint32_t sheet_key_of(const char* file)
{
    for (const art_font_desc* f = g_art_fonts; f->file; f++) {
        if (strcmp(f->file, file) == 0) {
            return f->key_bgr;
        }
    }
    for (int i = 0; i < art_picture_count(); i++) {
        if (strcmp(art_picture_at(i)->file, file) == 0) {
            return art_picture_at(i)->key_bgr;
        }
    }
    return 0;
}

// Paints the whole picture with its top left corner at x, y. The file is read again on each call,
// so nothing is cached between draws. A picture that can't be read is reported by sheet_load and
// left out, and the rest of the screen is still drawn.
static void sheet_draw(cairo_t* cr, const char* file, double x, double y)
{
    cairo_surface_t* s = sheet_load(file, sheet_key_of(file));
    if (!s) {
        return;
    }
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    // The context holds its own reference to its source, so the surface can be released here.
    cairo_surface_destroy(s);
}

// ---- bitmap text, found the way the game's loader finds glyphs ------------------

struct sheet_font {
    // The whole strip, with its key colour transparent. Entry i of the arrays below is the cell of
    // character 33 + i, so '!' is 0, 'A' is 32 and '~' is 93; the space has no cell, only a width.
    cairo_surface_t* surface;
    int x[94];
    int y[94];
    int w[94];
    int h;
    int spacing;
    int space;
};

// Finds the glyphs by scanning the strip's ten equal bands from left to right: a run of columns
// holding any non-key pixel is one glyph, and a column of pure key colour ends it. Glyphs must
// therefore be separated by at least one empty column and follow character order. Returns 1 when
// 94 glyphs were found, 0 when the font is unknown, unreadable or has fewer.
static int sheet_font_open(sheet_font* f, const char* file, int spacing, int space)
{
    // The widths are counted up from zero below, so the clearing has to come first.
    memset(f, 0, sizeof(*f));
    const art_font_desc* desc = nullptr;
    for (const art_font_desc* s = g_art_fonts; s->file; s++) {
        if (strcmp(s->file, file) == 0) {
            desc = s;
        }
    }
    char path[512];
    snprintf(path, sizeof(path), "%s/%s", g_art_dir, file);
    art_pixels pic;
    if (!desc || !art_bmp_read(path, &pic)) {
        return 0;
    }
    uint32_t key = art_key_rgb(desc->key_bgr);
    int band = pic.height / 10;
    int n = 0;
    for (int r = 0; r < 10; r++) {
        // Reset for each band, so a glyph touching the right edge doesn't merge with one at the
        // left edge of the next band.
        int inside = 0;
        for (int x = 0; x < pic.width; x++) {
            int ink = 0;
            for (int yy = r * band; yy < (r + 1) * band; yy++) {
                // One pixel of another colour anywhere in the band's height is enough to make the
                // column part of a glyph.
                ink |= pic.rgb[yy * pic.width + x] != key;
            }
            if (ink && !inside && n < 94) {
                f->x[n] = x;
                f->y[n] = r * band;
                n++;
            }
            if (ink && n <= 94) {
                // n was already raised when the run began, so the current glyph is n - 1. A run
                // over columns 5 to 12 gives x = 5 and w = 8.
                f->w[n - 1]++;
            }
            inside = ink;
        }
    }
    free(pic.rgb);
    f->h = band;
    f->spacing = spacing;
    f->space = space;
    f->surface = sheet_load(file, desc->key_bgr);
    return n == 94;
}

// Adds up the same advances as sheet_text, including the spacing after the last glyph. The text
// may hold only spaces and characters 33 to 126, since the others have no entry in the tables.
static int sheet_text_width(const sheet_font* f, const char* text)
{
    int w = 0;
    for (const char* c = text; *c; c++) {
        w += (*c == ' ') ? f->space : f->w[*c - 33] + f->spacing;
    }
    return w;
}

static void sheet_text(cairo_t* cr, const sheet_font* f, const char* text, int x, int y)
{
    for (const char* c = text; *c; c++) {
        if (*c == ' ') {
            x += f->space;
            continue;
        }
        int i = *c - 33;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, f->w[i], f->h);
        cairo_clip(cr);
        // Shifts the strip so that the glyph's corner lands on x, y. A glyph at 40, 30 in the
        // strip drawn at 100, 97 puts the strip's origin at 60, 67, and the clip hides its
        // neighbours.
        cairo_set_source_surface(cr, f->surface, x - f->x[i], y - f->y[i]);
        cairo_paint(cr);
        // Restoring drops the clip; otherwise the next glyph's clip would be intersected with this
        // one and nothing would show.
        cairo_restore(cr);
        x += f->w[i] + f->spacing;
    }
}

// ---- contact sheet -------------------------------------------------------------

static void sheet_contact(const char* out_path)
{
    int count = 0;
    // Fonts and pictures together must fit in these 256 entries; raise the size if the lists grow
    // towards it.
    sheet_item items[256];
    for (const art_font_desc* f = g_art_fonts; f->file; f++) {
        items[count++] = {f->file, f->key_bgr};
    }
    for (int i = 0; i < art_picture_count(); i++) {
        items[count++] = {art_picture_at(i)->file, art_picture_at(i)->key_bgr};
    }
    const int width = 1600;
    // Two passes: the first only measures the height.
    int height = 0;
    for (int pass = 0; pass < 2; pass++) {
        // The measuring pass needs no real canvas, so 10 rows do. Both passes must run the same
        // layout code, or the height found by the first won't fit the second.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, pass ? height : 10);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        int x = 8;
        int y = 8;
        int row_h = 0;
        for (int i = 0; i < count; i++) {
            cairo_surface_t* pic = sheet_load(items[i].file, items[i].key_bgr);
            if (!pic) {
                continue;
            }
            int pw = cairo_image_surface_get_width(pic);
            int ph = cairo_image_surface_get_height(pic);
            // Wide pictures are halved. A 640 x 480 one takes a cell of 332 x 262, so four fit in
            // a row: the fifth would start at 1336 and end at 1668, past 1600.
            double scale = pw >= 600 ? 0.5 : 1.0;
            int cw = (int)(pw * scale) + 12;
            int ch = (int)(ph * scale) + 22;
            if (cw < 90) {
                // Narrow pictures still get 90 pixels, which leaves some room for the file name
                // below them.
                cw = 90;
            }
            if (x + cw > width) {
                x = 8;
                // Moves down by the tallest cell of the finished row.
                y += row_h;
                row_h = 0;
            }
            if (pass) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, pic, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, 10);
                cairo_move_to(cr, x, y + ph * scale + 13);
                cairo_show_text(cr, items[i].file);
            }
            cairo_surface_destroy(pic);
            x += cw;
            if (ch > row_h) {
                row_h = ch;
            }
        }
        height = y + row_h + 8;
        cairo_destroy(cr);
        if (pass) {
            cairo_surface_write_to_png(s, out_path);
        }
        cairo_surface_destroy(s);
    }
}

// ---- composed screens ----------------------------------------------------------

// Each screen below draws on black at the display's 640 x 480; the table
// at the end names the file of each and what it shows (variant).

// The trading day's fonts: the ticker, the prices, the cash and the name.
struct sheet_day_fonts {
    sheet_font green, black, yellow29, white33;
};

// The day's background with its red time bar clock_w pixels long.
static void sheet_day_start(cairo_t* cr, sheet_day_fonts* f, int clock_w)
{
    sheet_font_open(&f->green, "font_impact_21_green.bmp", 1, 4);
    sheet_font_open(&f->black, "font_impact_17_black.bmp", 1, 4);
    sheet_font_open(&f->yellow29, "font_impact_29_yellow.bmp", 1, 4);
    sheet_font_open(&f->white33, "font_impact_33_white.bmp", 2, 4);
    sheet_draw(cr, "bg.bmp", 0, 0);
    cairo_rectangle(cr, 93, 21, clock_w, 24);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_fill(cr);
}

// The trader's name centred in its box.
static void sheet_day_name(cairo_t* cr, const sheet_font* white33, const char* name)
{
    // The spacing after the last letter is taken off, or the name would sit slightly left of the
    // centre at x = 552.
    int nw = sheet_text_width(white33, name) - white33->spacing;
    sheet_text(cr, white33, name, 552 - nw / 2, 101);
}

// balloon: 0 none, 1 the profit's, -1 the loss's.
static void sheet_day(cairo_t* cr, int balloon)
{
    sheet_day_fonts f;
    sheet_day_start(cr, &f, 400);
    sheet_font cert;
    sheet_font_open(&cert, "font_cgothic_certificate_yellow.bmp", 1, 4);
    sheet_draw(cr, "news_flasher.bmp", 29, 89);
    // The ticker's 60 cells with the longest headline a third of the way in.
    const char* headline = "New Cars Missing a Wheel!";
    // For this headline of 25 characters, (60 - 25) / 3 + 1 is 12, and 12 spaces of 4 pixels put
    // it at x = 148.
    int start = (60 - (int)strlen(headline)) / 3 + 1;
    sheet_text(cr, &f.green, headline, 100 + start * f.green.space, 97);
    sheet_draw(cr, "gold_certificate.bmp", 20, 345);
    sheet_text(cr, &cert, "1,234", 256, 361);
    sheet_draw(cr, "cetificate_arrow_red.bmp", 461, 378);
    double history[270];
    for (int i = 0; i < 270; i++) {
        // Made-up prices: two sine waves around a slow rise, staying between about 2 and 27, so
        // that the curve keeps within the graph.
        history[i] = 13.0 + 8.0 * sin(i / 30.0) + 3.0 * sin(i / 7.0) + i * 0.01;
    }
    for (int i = 0; i < 270; i++) {
        // All shadows are drawn before the first ball, so that no shadow falls on a neighbouring
        // ball. Higher prices lie further up: 13.0 gives y = 195.
        sheet_draw(cr, "graph_ball_shadow.bmp", 70 + i, (int)(255 - history[i] * 4.6) - 2);
    }
    for (int i = 0; i < 270; i++) {
        int y = (int)(255 - history[i] * 4.6);
        // The last point is shown as the arrow, and point 150 is left for the buy icon, which is
        // drawn after the loop so that later balls don't cover it.
        if (i == 269) {
            sheet_draw(cr, "arrow.bmp", 367, y - 5);
        } else if (i != 150) {
            sheet_draw(cr, "graph_ball.bmp", 68 + i, y);
        }
    }
    int yb = (int)(255 - history[150] * 4.6);
    sheet_draw(cr, "graph_buy_icon.bmp", 68 + 150 - 27, yb - 27);
    sheet_draw(cr, "high_glow.bmp", 395, 136);
    sheet_text(cr, &f.black, "11.50", 170, 282);
    sheet_text(cr, &f.black, "21.37", 393, 282);
    sheet_draw(cr, balloon ? "buy_on.bmp" : "buy_glow.bmp", 494, 330);
    sheet_draw(cr, "sell.bmp", 494, 395);
    sheet_draw(cr, balloon ? "hippo.bmp" : "turtle.bmp", 492, 139);
    if (balloon) {
        sheet_draw(cr, balloon > 0 ? "profit_balloon.bmp" : "loss_balloon.bmp", 100, 85);
        sheet_text(cr, &cert, balloon > 0 ? "+$12,345.67" : "-$12.34", balloon > 0 ? 220 : 240, 221);
    }
    sheet_text(cr, &f.yellow29, "12,345.67", 515, 277);
    sheet_day_name(cr, &f.white33, balloon ? "ANNA" : "WWWWWW");
    sheet_draw(cr, "cur_plus.bmp", 300, 380);
}

static void sheet_day_pick(cairo_t* cr, int)
{
    sheet_day_fonts f;
    sheet_day_start(cr, &f, 60);
    sheet_draw(cr, "time_flasher.bmp", 20, 13);
    // Starts at cell 12, the place the formula in sheet_day gives for a text of 25 characters.
    sheet_text(cr, &f.green, "GOLD DIVIDEND:     $12.34", 100 + 12 * 4, 97);
    sheet_draw(cr, "greedygold.bmp", 137, 334);
    sheet_draw(cr, "amazingautos_on.bmp", 235, 334);
    sheet_draw(cr, "trendytoys.bmp", 347, 334);
    sheet_draw(cr, "select_stock_flasher.bmp", 29, 358);
    sheet_draw(cr, "low_glow.bmp", 397, 226);
    sheet_text(cr, &f.black, "0.00", 170, 282);
    sheet_text(cr, &f.black, "4.12", 393, 282);
    sheet_draw(cr, "monkey.bmp", 492, 139);
    sheet_text(cr, &f.yellow29, "1,000.00", 515, 277);
    sheet_day_name(cr, &f.white33, "SAM");
}

static void sheet_name_entry(cairo_t* cr, int)
{
    sheet_font cert;
    sheet_font_open(&cert, "font_cgothic_certificate_yellow.bmp", 1, 4);
    sheet_draw(cr, "bg_login.bmp", 0, 0);
    static const char* row1 = "abcdefghi";
    static const int x1[9] = {81, 136, 188, 240, 292, 344, 396, 448, 500};
    static const char* row2 = "jklmnopqrs";
    static const int x2[10] = {59, 111, 163, 215, 267, 318, 370, 422, 474, 526};
    static const char* row3 = "tuvwxyz";
    static const int x3[7] = {139, 188, 241, 292, 344, 396, 448};
    char name[32];
    for (int i = 0; i < 9; i++) {
        // The third key, c, is shown selected, giving c_selected.bmp; the others use their off
        // picture.
        snprintf(name, sizeof(name), "%c_%s.bmp", row1[i], i == 2 ? "selected" : "off");
        sheet_draw(cr, name, x1[i], 151);
    }
    for (int i = 0; i < 10; i++) {
        snprintf(name, sizeof(name), "%c_off.bmp", row2[i]);
        sheet_draw(cr, name, x2[i], 224);
    }
    for (int i = 0; i < 7; i++) {
        snprintf(name, sizeof(name), "%c_off.bmp", row3[i]);
        sheet_draw(cr, name, x3[i], 298);
    }
    sheet_draw(cr, "space_off.bmp", 73, 298);
    sheet_draw(cr, "backspace_off.bmp", 500, 298);
    sheet_draw(cr, "login_ok.bmp", 156, 393);
    sheet_draw(cr, "login_clear_down.bmp", 262, 393);
    sheet_draw(cr, "button_reset_up.bmp", 385, 393);
    sheet_text(cr, &cert, "CAMILLE", 223, 96);
    // The measured width includes the spacing after the last letter, so the cursor stands exactly
    // where the next letter would begin.
    sheet_draw(cr, "under_cursor.bmp", 223 + sheet_text_width(&cert, "CAMILLE"), 96 + 24);
}

// Character select: with the bull chosen (1), or with its title before a
// choice (0).
static void sheet_select(cairo_t* cr, int chosen)
{
    static const char* stems[7] = {"turtle", "snake", "toad", "ali", "monkey", "bull", "hippo"};
    // Left and top of each picture, in the same order as stems; the two arrays must be changed
    // together. Index 5 is the bull.
    static const int pos[7][2] = {{435, 279}, {465, 150}, {415, 22}, {268, 12}, {128, 24}, {51, 150}, {79, 274}};
    sheet_draw(cr, "bg_select_charcter.bmp", 0, 0);
    for (int i = 0; i < 7; i++) {
        char name[32];
        snprintf(name, sizeof(name), "menu_%s_%s.bmp", stems[i], chosen && i == 5 ? "on" : "off");
        sheet_draw(cr, name, pos[i][0], pos[i][1]);
    }
    if (chosen) {
        sheet_draw(cr, "menu_bull_big.bmp", 197, 143);
        sheet_draw(cr, "menu_ok_up.bmp", 223, 363);
    } else {
        sheet_draw(cr, "menu_select_character.bmp", 203, 182);
    }
}

// A high-score table with the banner.
static void sheet_table(cairo_t* cr, int)
{
    sheet_font white, yellow;
    sheet_font_open(&white, "font_best_trader_white.bmp", 1, 2);
    sheet_font_open(&yellow, "font_best_trader_yellow.bmp", 1, 2);
    sheet_draw(cr, "best_traders_bg.bmp", 0, 0);
    for (int i = 0; i < 20; i++) {
        // Ten places to a column, 22 pixels apart: i = 13 is place 14, at x = 345 and y = 138 + 66
        // = 204. Both columns start in yellow, since ten is even.
        int x = i < 10 ? 25 : 345;
        int y = 138 + 22 * (i % 10);
        const sheet_font* f = (i % 2 == 0) ? &yellow : &white;
        char place[8];
        snprintf(place, sizeof(place), "%d.", i + 1);
        sheet_text(cr, f, place, x, y);
        sheet_text(cr, f, i == 3 ? "MAXIMILIAN" : "ANNA", x + 30, y);
        sheet_text(cr, f, i < 3 ? "$1,234,567.89" : "$12,345.67", x + 170, y);
    }
    sheet_draw(cr, "high_score.bmp", 10, 10);
}

static void sheet_touch(cairo_t* cr, int)
{
    sheet_draw(cr, "most_dividends_bg.bmp", 0, 0);
    sheet_draw(cr, "touch_to_start.bmp", 130, 150);
}

static void sheet_final(cairo_t* cr, int)
{
    sheet_font final24;
    sheet_font_open(&final24, "font_impact_finalscore_24_yellow.bmp", 1, 2);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // Replaces the black ground with red, which shows wherever final_score.bmp has its key colour.
    cairo_paint(cr);
    sheet_draw(cr, "final_score.bmp", 0, 0);
    sheet_text(cr, &final24, "$12,345.67", 350, 175);
    sheet_text(cr, &final24, "$1,000.00", 350, 235);
    sheet_text(cr, &final24, "$45.10", 350, 293);
    sheet_text(cr, &final24, "$13,390.77", 275, 400);
}

// How to play, the given page with its OK and the Skip button.
static void sheet_how_to_play(cairo_t* cr, int page)
{
    static const char* pages[3] = {"desc_stocks.bmp", "desc_buy_sell.bmp", "desc_cash.bmp"};
    sheet_draw(cr, "desc_bg.bmp", 0, 0);
    // page indexes the array directly, so the screen table may only pass 0 to 2.
    sheet_draw(cr, pages[page], 115, 114);
    sheet_draw(cr, "ok_flash.bmp", 361, 224);
    sheet_draw(cr, "skip_flash.bmp", 482, 6);
}

// One output image: the PNG's name, the painter and the number handed to it. Painters with an
// unnamed parameter ignore the variant.
struct sheet_screen {
    const char* file;
    void (*draw)(cairo_t* cr, int variant);
    int variant;
};

// main walks the whole table, so a new screen needs only a painter and a row here.
static const sheet_screen s_screens[] = {
    {"screen_day.png", sheet_day, 0},
    {"screen_day_profit.png", sheet_day, 1},
    {"screen_day_loss.png", sheet_day, -1},
    {"screen_day_pick.png", sheet_day_pick, 0},
    {"screen_name.png", sheet_name_entry, 0},
    {"screen_select.png", sheet_select, 1},
    {"screen_select_title.png", sheet_select, 0},
    {"screen_table.png", sheet_table, 0},
    {"screen_touch.png", sheet_touch, 0},
    {"screen_final.png", sheet_final, 0},
    {"screen_howto_0.png", sheet_how_to_play, 0},
    {"screen_howto_1.png", sheet_how_to_play, 1},
    {"screen_howto_2.png", sheet_how_to_play, 2},
};

static void sheet_compose(const sheet_screen* screen, const char* dir)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    screen->draw(cr, screen->variant);
    char path[512];
    snprintf(path, sizeof(path), "%s/%s", dir, screen->file);
    // The context is finished before the surface is written out; the surface itself lives on until
    // its own destroy call.
    cairo_destroy(cr);
    cairo_surface_write_to_png(s, path);
    cairo_surface_destroy(s);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: art_sheet <art folder> <output folder>\n");
        return 2;
    }
    // Must be set before the first sheet_load, which builds its paths from it.
    g_art_dir = argv[1];
    char path[512];
    snprintf(path, sizeof(path), "%s/contact_sheet.png", argv[2]);
    sheet_contact(path);
    for (const sheet_screen& screen : s_screens) {
        sheet_compose(&screen, argv[2]);
    }
    return 0;
}

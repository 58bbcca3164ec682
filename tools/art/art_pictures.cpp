#include "tools/art/art_pictures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/rules.h"
#include "screens/table_layout.h"
#include "tools/art/art_draw.h"
#include "tools/art/art_toad.h"
#include "tools/art/art_words.h"

enum {
    KEY_BLACK = 0x000000,
    KEY_GREEN = 0x00FF00,
    KEY_WHITE = 0xFFFFFF,
    KEY_TOUCH = 0x010001,
    KEY_FINAL = 0xFF0100,
    KEY_TOYS = 0xF40000
};

// ---- shared subjects ------------------------------------------------------------

struct art_animal {
    const char* emoji;
    const char* name;
    uint32_t colour;
};

// Indexed like the game's characters: turtle, snake, toad, alligator,
// monkey, bull, hippo. The toad has no emoji: the fonts only have a frog's
// face, so it is drawn.
static const art_animal k_animals[7] = {
    {"\U0001F422", "TURTLE", 0x4CB96B},
    {"\U0001F40D", "SNAKE", 0x9BCB3C},
    {nullptr, "TOAD", 0x9C9A4E},
    {"\U0001F40A", "ALLIGATOR", 0x5E9E3A},
    {"\U0001F435", "MONKEY", 0xC98B4E},
    {"\U0001F402", "BULL", 0xD9663B},
    {"\U0001F99B", "HIPPO", 0x8F86D9},
};

// A whole number with a comma every three digits: 25000 reads 25,000.
static void art_thousands(char* out, size_t size, uint32_t n)
{
    char digits[16];
    int len = snprintf(digits, sizeof digits, "%u", n);
    size_t at = 0;
    for (int i = 0; i < len && at + 1 < size; i++) {
        if (i > 0 && (len - i) % 3 == 0 && at + 2 < size) {
            out[at++] = ',';
        }
        out[at++] = digits[i];
    }
    out[at] = 0;
}

static uint32_t art_gcd(uint32_t a, uint32_t b)
{
    while (b) {
        uint32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The animal's power in two short lines, with the number the day plays by.
static void art_power_lines(int index, char* line1, char* line2, size_t size)
{
    char n[24];
    switch (index) {
    case 0: {
        // A tick every 120 ms instead of 80: the clock runs 1/3 slower.
        uint32_t slower = RULE_TURTLE_TICK_MS - RULE_TICK_MS;
        uint32_t g = art_gcd(slower, RULE_TURTLE_TICK_MS);
        snprintf(line1, size, "THE CLOCK TICKS");
        snprintf(line2, size, "%u/%u SLOWER", slower / g, RULE_TURTLE_TICK_MS / g);
        break;
    }
    case 1: {
        uint32_t times = (RULE_NEWS_WAIT + RULE_NEWS_EFFECT) / (RULE_SNAKE_NEWS_WAIT + RULE_SNAKE_NEWS_EFFECT);
        snprintf(line1, size, "OVER %u TIMES", times);
        snprintf(line2, size, "AS MUCH NEWS");
        break;
    }
    case 2:
        art_thousands(n, sizeof n, (uint32_t)RULE_TOAD_CASH);
        snprintf(line1, size, "STARTS WITH");
        snprintf(line2, size, "$%s", n);
        break;
    case 3:
        // Greedy Gold pays dividends to everyone; Crazy Cars and Trendy Toys
        // too for the alligator.
        snprintf(line1, size, "DIVIDENDS FROM");
        snprintf(line2, size, "ALL 3 COMPANIES");
        break;
    case 4:
        art_thousands(n, sizeof n, RULE_MONKEY_MAX_SHARES);
        snprintf(line1, size, "%s SHARES", n);
        snprintf(line2, size, "AT ONCE");
        break;
    case 5:
        snprintf(line1, size, "+%d%% ON EVERY", (int)(RULE_BULL_BONUS * 100.0f + 0.5f));
        snprintf(line2, size, "PROFIT");
        break;
    default:
        snprintf(line1, size, "CASH GROWS %d%%", (int)(RULE_HIPPO_INTEREST * 100.0f + 0.5f));
        snprintf(line2, size, "AGAIN AND AGAIN");
        break;
    }
}

// The animal's picture in a box of box pixels, on every picture that shows
// one: the emoji, except for the drawn toad.
static void art_animal_face(cairo_t* cr, int index, double cx, double cy, double box)
{
    if (index == 2) {
        // Wider than tall where an emoji is square: a larger box gives it
        // the same weight beside the others.
        art_toad(cr, cx, cy, box * 1.12);
    } else {
        art_emoji(cr, k_animals[index].emoji, cx, cy, box);
    }
}

struct art_company {
    const char* line1;
    const char* line2;
    const char* ticker;
    uint32_t colour;
};

// 0 Greedy Gold, 1 Trendy Toys, 2 Crazy Cars: the order the game keeps them.
static const art_company k_companies[3] = {
    {"GREEDY", "GOLD", "GOLD", ART_GOLD},
    {"TRENDY", "TOYS", "TOYS", ART_PINK},
    {"CRAZY", "CARS", "CARS", ART_RED},
};

static void art_gold_bars(cairo_t* cr, double cx, double cy, double size)
{
    // Three ingots stacked two and one: reads as "gold" to any child.
    double bw = size * 0.46;
    double bh = size * 0.24;
    double pos[3][2] = {{cx - bw * 0.52, cy + bh * 0.55}, {cx + bw * 0.52, cy + bh * 0.55}, {cx, cy - bh * 0.55}};
    for (int i = 0; i < 3; i++) {
        double x = pos[i][0];
        double y = pos[i][1];
        double inset = bw * 0.16;
        cairo_new_path(cr);
        cairo_move_to(cr, x - bw / 2, y + bh / 2);
        cairo_line_to(cr, x + bw / 2, y + bh / 2);
        cairo_line_to(cr, x + bw / 2 - inset, y - bh / 2);
        cairo_line_to(cr, x - bw / 2 + inset, y - bh / 2);
        cairo_close_path(cr);
        art_colour(cr, 0xFFC31F);
        cairo_fill_preserve(cr);
        art_colour(cr, 0x8A5A00);
        cairo_set_line_width(cr, size * 0.04);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - bw / 2 + inset * 1.3, y - bh / 2 + bh * 0.22);
        cairo_line_to(cr, x + bw / 2 - inset * 1.6, y - bh / 2 + bh * 0.22);
        art_colour(cr, 0xFFF3B0);
        cairo_set_line_width(cr, size * 0.035);
        cairo_stroke(cr);
    }
}

static void art_company_icon(cairo_t* cr, int company, double cx, double cy, double size)
{
    if (company == 0) {
        art_gold_bars(cr, cx, cy, size);
    } else if (company == 1) {
        art_emoji(cr, "\U0001F9F8", cx, cy, size * 0.95);
    } else {
        art_emoji(cr, "\U0001F3CE\uFE0F", cx, cy, size);
    }
}

static uint32_t art_company_ball(int company)
{
    // Deep enough to stand out on the graph's pale paper.
    static const uint32_t colours[3] = {0xE8A200, 0xB13FD6, 0xE0322A};
    return colours[company];
}

// A shaded ball: darker rim, lighter top-left.
static void art_ball(cairo_t* cr, double cx, double cy, double r, uint32_t colour)
{
    art_disc(cr, cx, cy, r, art_shade(colour, 0.6), 0, 0);
    art_disc(cr, cx - r * 0.12, cy - r * 0.12, r * 0.78, colour, 0, 0);
    art_disc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.28, art_shade(colour, 1.6), 0, 0);
}

// ---- trading day ------------------------------------------------------------------

static void paint_cursor(cairo_t* cr, int w, int h, int)
{
    double c = w / 2.0;
    double arm = w * 0.16;
    cairo_new_path(cr);
    // The outline stays a pixel clear of the bitmap's edge.
    cairo_rectangle(cr, c - arm, 5, 2 * arm, h - 10);
    cairo_rectangle(cr, 5, c - arm, w - 10, 2 * arm);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    art_colour(cr, ART_YELLOW);
    cairo_fill(cr);
    art_disc(cr, c, h / 2.0, 2, ART_RED, 0, 0);
}

// The graph draws 270 points a pixel apart (joined on the rows between
// them), each point's shadow 2 pixels right of and 2 above it. A small flat
// disc at this spot of the point's bitmap, over a dark disc at the same spot
// of the screen in the shadow's bitmap, makes the points one coloured line
// with a thin dark edge: a line that rises and falls, not a lumpy band.
static const double k_point_cx = 6.5;
static const double k_point_cy = 3.5;
static const double k_point_r = 2.5;
static const double k_edge_r = 3.5;

static void paint_ball(cairo_t* cr, int w, int h, int arg)
{
    if (arg < 3) {
        art_disc(cr, k_point_cx, k_point_cy, k_point_r, art_company_ball(arg), 0, 0);
        return;
    }
    art_ball(cr, w / 2.0, h / 2.0, w / 2.0 - 0.3, arg == 3 ? 0x3F9CE8 : 0x8FDBFF);
}

static void paint_ball_shadow(cairo_t* cr, int, int, int)
{
    art_disc(cr, k_point_cx - 2, k_point_cy + 2, k_edge_r, ART_INK, 0, 0);
}

static void paint_arrow_marker(cairo_t* cr, int w, int, int)
{
    // Drawn 5 rows above the newest point: it points left at the line's end,
    // its outline a pixel clear of the bitmap's edges.
    art_arrow(cr, 3, 5 + k_point_cy, -1, 0, w - 6, 12, ART_ORANGE, ART_INK);
}

static void paint_company_button(cairo_t* cr, int w, int h, int arg)
{
    int company = arg & 3;
    int on = arg >> 2;
    const art_company* co = &k_companies[company];
    // The three buttons sit edge to edge (the Gold and Cars bitmaps even
    // overlap by a column), so each keeps a margin of key colour.
    const double m = 4;
    if (on) {
        art_panel(cr, m, 2, w - 2 * m, h - 4, 18, ART_YELLOW, ART_INK, 4);
        art_panel(cr, m + 6, 8, w - 2 * m - 12, h - 16, 13, art_shade(co->colour, 1.55), ART_ORANGE, 3);
    } else {
        art_panel(cr, m, 6, w - 2 * m, h - 8, 16, art_shade(co->colour, 0.55), ART_INK, 3);
        art_panel(cr, m, 2, w - 2 * m, h - 10, 16, art_shade(co->colour, 1.35), ART_INK, 3);
    }
    // The name is what a child reads to choose: letters 20 pixels tall in a
    // narrow face, dark on a cream plate, under a smaller picture. Pressed,
    // the face sinks 2 pixels.
    double sink = on ? 2 : 0;
    art_company_icon(cr, company, w / 2.0, 33 + sink, 46);
    art_panel(cr, m + 5, 58 + sink, w - 2 * m - 10, 56, 10, ART_CREAM, 0, 0);
    art_text(cr, co->line1, w / 2.0, 73 + sink, 29, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, w - 2 * m - 16);
    art_text(cr, co->line2, w / 2.0, 98 + sink, 29, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, w - 2 * m - 16);
    if (on) {
        // A tick says "this one is yours" without reading; it stays wholly
        // inside the button's own margin.
        double bx = w - m - 15;
        art_disc(cr, bx, 19, 11, ART_GREEN, ART_INK, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 5, 19);
        cairo_line_to(cr, bx - 1, 23);
        cairo_line_to(cr, bx + 5, 14);
        art_colour(cr, ART_WHITE);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

static void paint_portrait(cairo_t* cr, int w, int h, int arg)
{
    const art_animal* a = &k_animals[arg];
    // The rows below the frame stay see-through: the cash panel's CASH
    // label shows there, above the amount.
    (void)h;
    // The top rows too: the name plate's lower corners show above it.
    art_panel(cr, 2, 8, w - 4, 108, 24, art_shade(a->colour, 1.5), ART_INK, 4);
    art_panel(cr, 10, 16, w - 20, 92, 18, art_shade(a->colour, 1.75), 0, 0);
    art_animal_face(cr, arg, w / 2.0, 62, 82);
}

static void paint_trade_button(cairo_t* cr, int w, int h, int arg)
{
    int sell = arg & 1;
    int state = arg >> 1;
    art_button(cr, w, h, sell ? ART_RED : ART_GREEN, sell ? "SELL" : "BUY", state);
}

static void paint_cert_arrow(cairo_t* cr, int w, int h, int)
{
    art_arrow(cr, w - 3, h / 2.0, 1, 0, w - 6, h - 6, ART_RED, ART_INK);
}

static void paint_flasher(cairo_t* cr, int w, int h, int arg)
{
    static const char* labels[3] = {"TIME!", "NEWS!", "PICK A"};
    static const uint32_t fills[3] = {ART_RED, ART_ORANGE, ART_PURPLE};
    art_panel(cr, 1, 1, w - 2, h - 2, 12, ART_YELLOW, ART_INK, 3);
    // Deep enough for the white words.
    art_panel(cr, 5, 5, w - 10, h - 10, 9, art_deep(fills[arg], ART_WHITE, ART_READABLE), 0, 0);
    if (arg < 2) {
        // The narrow face keeps the word 12 pixels tall and 4 clear of the
        // face's edge.
        art_text(cr, labels[arg], w / 2.0, h / 2.0, 24, "Bebas Neue", 1, ART_WHITE, ART_INK, 1.5, ART_CENTRE,
                 w - 20);
        return;
    }
    // The arrow and its outline stay inside the purple face, clear of the
    // words and of the yellow rim.
    art_text(cr, "PICK A", 40, 22, 22, "Bebas Neue", 1, ART_WHITE, ART_INK, 1.5, ART_CENTRE, 64);
    art_text(cr, "COMPANY", 40, 46, 22, "Bebas Neue", 1, ART_WHITE, ART_INK, 1.5, ART_CENTRE, 64);
    art_arrow(cr, w - 11, h / 2.0, 1, 0, 22, 26, ART_YELLOW, ART_INK);
}

static void paint_glow(cairo_t* cr, int w, int h, int arg)
{
    // The glows are placed a few pixels over the graph's right frame; the
    // pill starts 4 pixels inside the side panel's border (x 399..400 on the
    // screen), its arrow wholly inside the pill's face.
    double left = arg ? 8 : 10;
    uint32_t fill = arg ? ART_BLUE : ART_GREEN;
    double pw = w - left - 2;
    // A flatter end than a full pill's leaves the word 4 pixels inside it.
    art_panel(cr, left, 2, pw, h - 4, 7, art_shade(fill, 1.4), ART_INK, 2);
    double ax = left + 11;
    if (arg) {
        art_arrow_line(cr, ax, h / 2.0 + 8, 0, 1, 16, 12, ART_YELLOW, ART_INK, 1.5);
    } else {
        art_arrow_line(cr, ax, h / 2.0 - 8, 0, -1, 16, 12, ART_YELLOW, ART_INK, 1.5);
    }
    double tx = ax + 7;
    double right = left + pw - 6;
    art_text(cr, arg ? "LOW" : "HIGH", (tx + right) / 2.0, h / 2.0, 18, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE,
             right - tx);
}

static void paint_buy_icon(cairo_t* cr, int, int, int)
{
    // Centred on the marked graph point, drawn 27 pixels up and left of it.
    art_star(cr, 27 + k_point_cx, 27 + k_point_cy, 18, ART_YELLOW, ART_INK, 3);
    art_label(cr, "$", 27 + k_point_cx, 28 + k_point_cy, 13, ART_GREEN_DARK, ART_YELLOW, 0);
}

static void paint_certificate(cairo_t* cr, int w, int h, int company)
{
    const art_company* co = &k_companies[company];
    // Inset so the whole outline stays on the bitmap.
    art_panel(cr, 2, 2, w - 4, h - 4, 14, art_shade(co->colour, 0.7), ART_INK, 3);
    art_panel(cr, 8, 8, w - 16, h - 16, 10, ART_CREAM, art_shade(co->colour, 0.85), 3);
    art_disc(cr, 52, 50, 38, art_shade(co->colour, 1.4), ART_INK, 3);
    art_company_icon(cr, company, 52, 50, 58);
    art_text(cr, co->line1, 98, 30, 22, "DejaVu Sans", 1, art_shade(co->colour, 0.55), 0, 0, ART_LEFT, 96);
    art_text(cr, co->line2, 98, 58, 26, "DejaVu Sans", 1, art_shade(co->colour, 0.55), 0, 0, ART_LEFT, 96);
    // The plate takes the share count: counts of every length are written
    // with their middle near x 265 of the certificate, so the plate is
    // centred there.
    art_panel(cr, 203, 11, 124, 38, 10, ART_PANEL, ART_INK, 2);
    art_text(cr, "SHARES", 265, 62, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE, 0);
    // The company's shares: the same word as everywhere else in the game.
    art_text(cr, "SHARE CERTIFICATE", 265, 80, 18, "Bebas Neue", 1, art_shade(co->colour, 0.5), 0, 0, ART_CENTRE,
             150);
    // A seal: a burst in the company's colour round a cream disc that holds
    // the company's short name whole, dark on cream.
    art_burst(cr, 395, 50, 36, 30, 14, art_shade(co->colour, 1.2), ART_INK, 3);
    art_disc(cr, 395, 50, 25, ART_CREAM, ART_INK, 2);
    art_text(cr, co->ticker, 395, 50, 24, "Bebas Neue", 1, art_shade(co->colour, 0.45), 0, 0, ART_CENTRE, 36);
}

static void paint_balloon(cairo_t* cr, int w, int h, int loss)
{
    // Deep enough for the white words on it (and the yellow PROFIT!, which is
    // large) to read without their outlines.
    uint32_t fill = art_deep(loss ? 0x6C8CD5 : 0x4FCF5C, ART_WHITE, ART_READABLE);
    // The string first, so the knot covers its end.
    // The balloon is drawn before the headline row's text, which ends 40
    // pixels into the bitmap: the balloon starts below it.
    cairo_new_path(cr);
    cairo_move_to(cr, 177, 252);
    cairo_curve_to(cr, 160, 266, 195, 272, 177, h - 2);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 177, 148);
    cairo_scale(cr, 164, 100);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    art_colour(cr, fill);
    cairo_fill_preserve(cr);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 168, 258);
    cairo_line_to(cr, 186, 258);
    cairo_line_to(cr, 177, 247);
    cairo_close_path(cr);
    art_colour(cr, art_shade(fill, 0.7));
    cairo_fill(cr);
    // The shine stays above the word.
    art_disc(cr, 100, 66, 9, art_shade(fill, 1.6), 0, 0);
    art_label(cr, loss ? "LOSS" : "PROFIT!", 177, 94, 46, loss ? ART_WHITE : ART_YELLOW, ART_INK, 200);
    // The profit text is written on this plate, from 114 to about 300.
    art_panel(cr, 104, 128, 206, 40, 12, ART_PANEL, ART_INK, 3);
    art_label(cr, loss ? "LESS TIME" : "MORE TIME!", 207, 196, 22, ART_WHITE, ART_INK, 220);
    art_emoji(cr, loss ? "\U0001F61F" : "\U0001F60A", 62, 148, 40);
    (void)w;
}

static void art_sky(cairo_t* cr, int w, int h)
{
    art_gradient(cr, 0, 0, w, h, 0x3AA0E8, 0x9BDCF7);
    // A few soft clouds so large areas don't look flat.
    static const double clouds[4][3] = {{80, 420, 40}, {560, 440, 34}, {330, 460, 28}, {610, 60, 22}};
    for (int i = 0; i < 4; i++) {
        art_disc(cr, clouds[i][0], clouds[i][1], clouds[i][2], 0xE8F6FD, 0, 0);
        art_disc(cr, clouds[i][0] + clouds[i][2], clouds[i][1] + 6, clouds[i][2] * 0.8, 0xE8F6FD, 0, 0);
        art_disc(cr, clouds[i][0] - clouds[i][2], clouds[i][1] + 8, clouds[i][2] * 0.7, 0xE8F6FD, 0, 0);
    }
}

static void paint_bg_day(cairo_t* cr, int w, int h, int)
{
    art_sky(cr, w, h);
    // Clock row: the bar is written at 93..601 x 21..44 over this slot.
    art_panel(cr, 14, 12, 612, 42, 14, ART_NAVY, ART_INK, 3);
    art_panel(cr, 90, 18, 515, 30, 6, 0x3A1620, 0x0C0E1C, 2);
    art_label(cr, "TIME", 54, 33, 20, ART_YELLOW, ART_INK, 66);
    // Headline row: the ticker writes from x 100 at y 97; its longest line
    // ends by x 336, and the dividends paid so far stand beside it. The row
    // leaves room on its right for the name plate.
    art_words_dividends_tab(cr);
    art_panel(cr, 14, 86, 466, 44, 14, ART_NAVY, ART_INK, 3);
    art_panel(cr, 96, 90, 246, 36, 6, 0x0B1426, 0x0C0E1C, 2);
    art_words_dividends_slot(cr);
    // Wholly under the news flasher (29..95), so no sliver of it shows
    // beside the flasher.
    art_text(cr, "NEWS", 62, 108, 20, "Bebas Neue", 1, ART_YELLOW, 0, 0, ART_CENTRE, 58);
    // The name plate, as wide as the portrait's frame below it and its
    // outline: the name is centred on x 558, at most 128 pixels wide (ten
    // W's), its letters on rows 108 to 127. The plate ends above the frame,
    // its corners whole.
    art_panel(cr, 487, 92, 142, 51, 14, 0x5E3A8C, ART_INK, 3);
    // Graph: points span 68..347 and rows 135..262; the arrow ends at 392
    // and the glows sit right of it, from x 401.
    art_panel(cr, 52, 128, 432, 143, 14, ART_NAVY, ART_INK, 3);
    art_panel(cr, 58, 132, 337, 135, 8, 0xF4F9FF, 0x0C0E1C, 2);
    cairo_set_line_width(cr, 1);
    art_colour(cr, 0xCFDDF0);
    for (int y = 140; y <= 255; y += 23) {
        cairo_move_to(cr, 60, y + 5.5);
        cairo_line_to(cr, 393, y + 5.5);
    }
    for (int x = 68; x < 393; x += 40) {
        cairo_move_to(cr, x + 0.5, 134);
        cairo_line_to(cr, x + 0.5, 265);
    }
    cairo_stroke(cr);
    art_panel(cr, 399, 132, 81, 135, 8, 0x24335C, 0x0C0E1C, 2);
    art_text(cr, "UP", 440, 186, 18, "DejaVu Sans", 1, 0x7FE29A, 0, 0, ART_CENTRE, 0);
    art_text(cr, "DOWN", 440, 212, 18, "DejaVu Sans", 1, 0xF7A29D, 0, 0, ART_CENTRE, 0);
    // Price row: black figures written from (170, 282) and (393, 282), at
    // most "25.00" (43 pixels) with their ink on rows 283 to 302; each box
    // leaves them room on every side.
    art_panel(cr, 52, 273, 432, 43, 12, ART_NAVY, ART_INK, 3);
    art_panel(cr, 160, 277, 64, 32, 6, ART_WHITE, 0x0C0E1C, 2);
    art_panel(cr, 383, 277, 64, 32, 6, ART_WHITE, 0x0C0E1C, 2);
    art_label(cr, "PAID", 108, 294, 17, ART_YELLOW, ART_INK, 90);
    art_label(cr, "PRICE", 316, 294, 17, ART_YELLOW, ART_INK, 110);
    // Portrait frame, and the cash below it at (515, 277) with its digits on
    // rows 285 to 313: the label goes above them.
    art_panel(cr, 488, 146, 140, 112, 18, 0x24335C, ART_INK, 3);
    art_panel(cr, 488, 261, 140, 69, 14, ART_NAVY, ART_INK, 3);
    art_label(cr, "$", 502, 296, 24, ART_GREEN, ART_INK, 0);
    art_text(cr, "CASH", 618, 273, 17, "DejaVu Sans", 1, ART_GREY, 0, 0, ART_RIGHT, 0);
    // Company buttons at 137..458 x 334..461, the certificate over them at
    // 20..462 x 345..445, the pick-a-company flasher at 29..137 x 358..426.
    art_panel(cr, 14, 326, 462, 146, 16, 0x24335C, ART_INK, 3);
    // Below the flasher and above the certificate's lower edge (445), so a
    // held certificate covers the label whole.
    art_text(cr, "COMPANIES", 83, 434, 18, "Bebas Neue", 1, ART_GREY, 0, 0, ART_CENTRE, 100);
    art_panel(cr, 488, 334, 140, 138, 16, 0x24335C, ART_INK, 3);
}

// ---- attract loop -----------------------------------------------------------------

static void paint_vexo(cairo_t* cr, int w, int h, int)
{
    art_gradient(cr, 0, 0, w, h, 0x1C2A5A, 0x0E1634);
    // The maker's mark: a round orange friend whose smile is a V. Mark and
    // name stay above the touch-to-start badge that blinks from y 368.
    double cx = 320;
    double cy = 122;
    art_disc(cr, cx, cy, 96, ART_ORANGE, ART_WHITE, 8);
    art_disc(cr, cx - 32, cy - 26, 12, ART_INK, 0, 0);
    art_disc(cr, cx + 32, cy - 26, 12, ART_INK, 0, 0);
    art_disc(cr, cx - 28, cy - 30, 4, ART_WHITE, 0, 0);
    art_disc(cr, cx + 36, cy - 30, 4, ART_WHITE, 0, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 46, cy + 8);
    cairo_line_to(cr, cx, cy + 58);
    cairo_line_to(cr, cx + 46, cy + 8);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    art_text(cr, "vexo", cx, 252, 96, "Comic Neue", 1, ART_WHITE, ART_ORANGE, 5, ART_CENTRE, 0);
    art_text(cr, "GAMES THAT MAKE YOU SMILE", cx, 452, 20, "DejaVu Sans", 1, 0xA9C4FF, 0, 0, ART_CENTRE, 0);
}

static void paint_gamename(cairo_t* cr, int w, int h, int)
{
    art_sky(cr, w, h);
    // A rising graph under the subtitle, clear of the letters: what the
    // game is about.
    cairo_new_path(cr);
    double pts[7][2] = {{30, 342}, {120, 318}, {200, 334}, {290, 304}, {380, 318}, {470, 296}, {578, 290}};
    for (int i = 0; i < 7; i++) {
        if (i == 0) {
            cairo_move_to(cr, pts[i][0], pts[i][1]);
        } else {
            cairo_line_to(cr, pts[i][0], pts[i][1]);
        }
    }
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, 18);
    cairo_stroke_preserve(cr);
    art_colour(cr, ART_GREEN);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    art_arrow(cr, 626, 266, 2, -1, 56, 48, ART_GREEN, ART_INK);
    static const char* letters[8] = {"B", "O", "U", "R", "S", "E", "L", "O"};
    static const uint32_t colours[8] = {ART_RED, ART_ORANGE, ART_YELLOW, ART_GREEN,
                                        ART_SKY,  ART_BLUE,   ART_PURPLE, ART_PINK};
    for (int i = 0; i < 8; i++) {
        double x = 68 + i * 72;
        double y = 150 + ((i % 2) ? 14 : -6);
        art_text(cr, letters[i], x, y, 112, "DejaVu Sans", 1, colours[i], ART_INK, 7, ART_CENTRE, 0);
    }
    art_panel(cr, 90, 232, 460, 46, 23, ART_NAVY, ART_WHITE, 3);
    art_text(cr, "BUY AND SELL SHARES!", 320, 255, 24, "DejaVu Sans", 1, ART_YELLOW, 0, 0, ART_CENTRE, 430);
    // Below the touch-to-start badge (y 368..430), so it never hides them.
    for (int i = 0; i < 7; i++) {
        art_animal_face(cr, i, 60 + i * 87, 455, 40);
    }
}

static void paint_table_bg(cairo_t* cr, int w, int h, int arg)
{
    static const char* titles[3] = {"BEST TRADERS", "MOST DIVIDENDS", "BIGGEST PROFITS"};
    static const char* emoji[3] = {"\U0001F3C6", "\U0001F4B0", "\U0001F680"};
    // What each table's amounts are.
    static const char* amounts[3] = {"SCORE", "DIVIDENDS", "PROFIT"};
    art_gradient(cr, 0, 0, w, h, 0x2B3F8F, 0x15205A);
    // The corner left of the title is where a new high score's banner
    // shows (10..168 x 10..110); the trophy stands there otherwise.
    art_panel(cr, 180, 22, 446, 78, 24, ART_YELLOW, ART_INK, 4);
    // Dark on the yellow plate, as TOUCH TO START.
    art_text(cr, titles[arg], 403, 62, 38, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE, 400);
    art_emoji(cr, emoji[arg], 89, 60, 76);
    // Two columns of ten rows, laid out for the widest name and amount; the
    // headers name what each column holds.
    for (int col = 0; col < 2; col++) {
        int x = col ? TABLE_RIGHT_X : TABLE_LEFT_X;
        int right = x + TABLE_SCORE_RIGHT_DX;
        art_text(cr, "NAME", x + TABLE_NAME_DX, 119, 17, "DejaVu Sans", 1, ART_SKY, 0, 0, ART_LEFT, 0);
        art_text(cr, amounts[arg], right, 119, 17, "DejaVu Sans", 1, ART_SKY, 0, 0, ART_RIGHT, 0);
        int left = x - TABLE_PANEL_PAD;
        int width = TABLE_SCORE_RIGHT_DX + 2 * TABLE_PANEL_PAD;
        art_panel(cr, left, 132, width, 232, 12, 0x101735, ART_INK, 2);
        // One plain panel and no stripes or rules: a row's letters fill 20
        // of its 22 rows, so any edge between the rows would crowd them.
    }
    // The touch-to-start badge blinks over rows 368 to 430: the animals
    // stand beside it and below it, small, so they hide no row and no row
    // hides them.
    for (int i = 0; i < 7; i++) {
        art_animal_face(cr, i, 60 + i * 87, 455, 36);
    }
}

static void paint_touch_to_start(cairo_t* cr, int w, int h, int)
{
    // Drawn at (130, 150) over every attract picture: only the badge's band
    // (y 368..430 on screen) is opaque, below the tables' last rows (which
    // end at 358) and the game name's subtitle; the hand and the star stay
    // whole inside it.
    (void)h;
    const double top = 218;
    const double bh = 62;
    art_panel(cr, 8, top, w - 16, bh, bh / 2, ART_YELLOW, ART_INK, 4);
    art_emoji(cr, "\U0001F446", 44, top + bh / 2, 42);
    art_star(cr, w - 40, top + bh / 2, 19, ART_ORANGE, ART_INK, 3);
    art_text(cr, "TOUCH TO START", 178, top + bh / 2, 42, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, 212);
}

static void paint_high_score(cairo_t* cr, int w, int h, int)
{
    // Drawn at (10, 10) over a table: everything stays above the table's
    // header, in the picture's top 100 rows, and the badge's backing hides
    // the trophy it stands in front of.
    (void)h;
    // The two lines keep 4 pixels and more inside the red plate, which is
    // deep enough for the yellow letters to read on it.
    art_panel(cr, 2, 2, w - 4, 98, 18, ART_NAVY, ART_INK, 3);
    art_star(cr, w / 2.0, 22, 18, ART_YELLOW, ART_INK, 3);
    art_panel(cr, 8, 42, w - 16, 54, 12, art_deep(ART_RED, ART_YELLOW, ART_READABLE), ART_INK, 3);
    art_label(cr, "NEW HIGH", w / 2.0, 57, 20, ART_YELLOW, ART_INK, w - 30);
    art_label(cr, "SCORE!", w / 2.0, 80, 20, ART_YELLOW, ART_INK, w - 30);
}

// ---- name entry ---------------------------------------------------------------------

static void paint_bg_login(cairo_t* cr, int w, int h, int)
{
    art_sky(cr, w, h);
    art_title(cr, "ENTER YOUR NAME", 320, 38, 38, 560);
    // The name is written centred on x 320 from y 96; the caret sits after it.
    art_panel(cr, 168, 78, 304, 56, 14, ART_NAVY, ART_WHITE, 4);
    art_emoji(cr, "\u270F\uFE0F", 140, 106, 40);
    // The keys span 59..578 and the buttons 156..584: both panels leave a
    // margin round them and share their right edge.
    art_panel(cr, 42, 142, 554, 240, 20, 0x24335C, ART_INK, 4);
    art_panel(cr, 144, 386, 452, 82, 20, 0x24335C, ART_INK, 4);
}

static void paint_login_button(cairo_t* cr, int w, int h, int arg)
{
    static const char* labels[3] = {"OK", "CLEAR", "RESET SCORES"};
    static const uint32_t fills[3] = {ART_GREEN, ART_ORANGE, 0xC9D3E6};
    int state = arg >> 2;
    if ((arg & 3) != 2) {
        art_button(cr, w, h, fills[arg & 3], labels[arg & 3], state);
        return;
    }
    // RESET SCORES is for the operator, not a child: a quiet pale face with
    // dark letters, which read on it (and on its shine) at well over 4.5 : 1.
    art_button_face(cr, w, h, fills[2], state);
    double depth = h * 0.09;
    double top = state == 1 ? depth : 0;
    art_text(cr, labels[2], w / 2.0, 4 + top + (h - 8 - depth) / 2.0, 21, "DejaVu Sans", 1, ART_INK, 0, 0,
             ART_CENTRE, w - 30);
}

static void paint_caret(cairo_t* cr, int w, int h, int)
{
    cairo_rectangle(cr, 0, 0, w, h);
    art_colour(cr, ART_YELLOW);
    cairo_fill(cr);
}

static const char* art_key_label(int key)
{
    static char letters[26][2];
    if (key < 26) {
        letters[key][0] = (char)('A' + key);
        letters[key][1] = 0;
        return letters[key];
    }
    return key == 26 ? "SPACE" : "\u2190";
}

static void paint_key(cairo_t* cr, int w, int h, int arg)
{
    int key = arg & 31;
    int on = arg >> 5;
    uint32_t face = on ? ART_YELLOW : ART_CREAM;
    double depth = 6;
    double top = on ? depth : 0;
    art_panel(cr, 2, 2 + depth, w - 4, h - 4 - depth, 12, on ? ART_ORANGE : 0x8FA3C7, ART_INK, 3);
    art_panel(cr, 2, 2 + top, w - 4, h - 4 - depth, 12, face, ART_INK, 3);
    double cy = 2 + top + (h - 4 - depth) / 2.0;
    if (key == 26) {
        // The letters' own face, drawn narrower so the word keeps 4 pixels
        // inside the cap's outline and still stands 12 pixels tall.
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, 0);
        cairo_scale(cr, 0.7, 1.0);
        art_text(cr, "SPACE", 0, cy, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE, 0);
        cairo_restore(cr);
    } else if (key == 27) {
        art_arrow(cr, 10, cy, -1, 0, w - 22, 28, ART_RED, ART_INK);
    } else {
        // 4 pixels and more inside the cap's outline, the widest W too.
        art_text(cr, art_key_label(key), w / 2.0, cy, 36, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE, w - 18);
    }
}

// ---- character select ---------------------------------------------------------------

static void paint_bg_select(cairo_t* cr, int w, int h, int)
{
    art_sky(cr, w, h);
    art_gradient(cr, 0, 330, w, 150, 0x7ACB5A, 0x4FA83C);
    // The stage in the middle of the ring, where the big picture appears.
    art_disc(cr, 318, 250, 150, 0xFFF1B8, ART_INK, 5);
    art_disc(cr, 318, 250, 136, 0xFFE486, 0, 0);
}

static void paint_select_title(cairo_t* cr, int w, int h, int)
{
    art_panel(cr, 2, 2, w - 4, h - 4, 24, art_deep(ART_PURPLE, ART_YELLOW, ART_READABLE), ART_INK, 4);
    art_label(cr, "PICK YOUR", w / 2.0, 38, 30, ART_YELLOW, ART_INK, w - 20);
    art_label(cr, "ANIMAL!", w / 2.0, 80, 36, ART_WHITE, ART_INK, w - 20);
}

static void paint_menu_animal(cairo_t* cr, int w, int h, int arg)
{
    const art_animal* a = &k_animals[arg & 7];
    int on = arg >> 3;
    double cx = w / 2.0;
    double cy = h / 2.0 - 8;
    double r = (w < h ? w : h) / 2.0 - 3;
    if (on) {
        // The star's points and their outline stay whole inside the bitmap.
        art_star(cr, cx, cy + 3, r - 1, ART_YELLOW, ART_INK, 3);
        art_disc(cr, cx, cy, r * 0.72, ART_ORANGE, ART_INK, 3);
    } else {
        art_disc(cr, cx, cy, r * 0.8, art_shade(a->colour, 1.45), ART_INK, 4);
    }
    art_animal_face(cr, arg & 7, cx, cy - 2, r * 1.05);
    // The animal's name under its picture, dark on a cream plate like the
    // day's company names.
    art_panel(cr, 8, h - 33, w - 16, 30, 10, ART_CREAM, ART_INK, 3);
    art_text(cr, a->name, cx, h - 18, 21, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, w - 30);
}

static void paint_menu_big(cairo_t* cr, int w, int h, int arg)
{
    const art_animal* a = &k_animals[arg];
    art_panel(cr, 2, 2, w - 4, h - 4, 26, art_shade(a->colour, 1.6), ART_INK, 4);
    art_animal_face(cr, arg, w / 2.0, 56, 88);
    // Dark on the pale card; the power, in words and its number, on a dark
    // band below.
    art_text(cr, a->name, w / 2.0, 117, 26, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE, w - 28);
    art_panel(cr, 12, 136, w - 24, 62, 14, ART_NAVY, 0, 0);
    char line1[32];
    char line2[32];
    art_power_lines(arg, line1, line2, sizeof line1);
    art_text(cr, line1, w / 2.0, 153, 20, "DejaVu Sans", 1, ART_YELLOW, 0, 0, ART_CENTRE, w - 44);
    art_text(cr, line2, w / 2.0, 181, 20, "DejaVu Sans", 1, ART_YELLOW, 0, 0, ART_CENTRE, w - 44);
}

static void paint_menu_ok(cairo_t* cr, int w, int h, int state)
{
    art_button(cr, w, h, ART_GREEN, "OK", state);
}

// ---- how to play --------------------------------------------------------------------

static void paint_desc_bg(cairo_t* cr, int w, int h, int)
{
    art_sky(cr, w, h);
    art_title(cr, "HOW TO PLAY", 220, 50, 44, 400);
}

// Every page is drawn at the same spot, so the three cards share one width
// and therefore one centre; a page bitmap wider than the card leaves the
// rest see-through.
enum { ART_CARD_W = 357 };

static void art_card(cairo_t* cr, int h)
{
    art_panel(cr, 2, 2, ART_CARD_W - 4, h - 4, 24, ART_CREAM, ART_INK, 4);
}

// Which page of how many, right of the card where the picture is otherwise
// see-through, clear of SKIP above it.
static void art_page_count(cairo_t* cr, int page)
{
    char text[8];
    snprintf(text, sizeof text, "%d/3", page);
    art_panel(cr, 372, 6, 100, 54, 18, ART_NAVY, ART_YELLOW, 3);
    art_text(cr, text, 422, 33, 30, "DejaVu Sans", 1, ART_YELLOW, 0, 0, ART_CENTRE, 80);
}

// The OK button flashes at 246..326 x 110..162 of every page; the pages keep
// that spot empty.
static void paint_desc_stocks(cairo_t* cr, int, int h, int)
{
    const int w = ART_CARD_W;
    art_card(cr, h);
    art_page_count(cr, 1);
    // Dark on the cream card, so the title reads as well as the rest.
    art_text(cr, "PICK A COMPANY", w / 2.0, 36, 32, "DejaVu Sans", 1, ART_PURPLE, 0, 0, ART_CENTRE, w - 24);
    // Pictures of the day's buttons, not buttons: the words say what the
    // day will ask, beside the spot where OK flashes.
    art_text(cr, "THERE ARE 3", 24, 112, 20, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 200);
    art_text(cr, "TO PICK FROM:", 24, 140, 20, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 200);
    // In the order the day shows them, left to right, with the names the
    // day's buttons carry.
    static const int order[3] = {0, 2, 1};
    static const int xs[3] = {64, 178, 292};
    for (int k = 0; k < 3; k++) {
        int i = order[k];
        art_panel(cr, xs[k] - 50, 170, 100, 126, 16, art_shade(k_companies[i].colour, 1.35), ART_INK, 3);
        art_company_icon(cr, i, xs[k], 196, 40);
        art_panel(cr, xs[k] - 44, 220, 88, 68, 10, ART_CREAM, 0, 0);
        art_text(cr, k_companies[i].line1, xs[k], 238, 29, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, 80);
        art_text(cr, k_companies[i].line2, xs[k], 268, 29, "Bebas Neue", 1, ART_INK, 0, 0, ART_CENTRE, 80);
    }
    art_text(cr, "SEE ITS PRICE GO UP AND DOWN", w / 2.0, 318, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_CENTRE,
             w - 24);
}

static void art_card_button(cairo_t* cr, double x, double y, int w, int h, uint32_t fill, const char* label)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    art_button(cr, w, h, fill, label, 0);
    cairo_restore(cr);
}

// The day's time bar in small: the TIME label, the dark track and the red
// bar, as the day draws them, with what it means beside.
static void art_card_time_bar(cairo_t* cr, double x, double y)
{
    art_panel(cr, x, y, 224, 66, 14, ART_NAVY, ART_INK, 3);
    art_label(cr, "TIME", x + 36, y + 21, 20, ART_YELLOW, ART_INK, 60);
    art_panel(cr, x + 70, y + 9, 144, 24, 6, 0x3A1620, 0x0C0E1C, 2);
    cairo_rectangle(cr, x + 73, y + 12, 92, 18);
    art_colour(cr, 0xFF0000);
    cairo_fill(cr);
    art_text(cr, "IT RUNS OUT!", x + 112, y + 49, 17, "DejaVu Sans", 1, ART_WHITE, 0, 0, ART_CENTRE, 200);
}

static void paint_desc_buy_sell(cairo_t* cr, int, int h, int)
{
    art_card(cr, h);
    art_page_count(cr, 2);
    art_card_button(cr, 12, 14, 116, 60, ART_GREEN, "BUY");
    art_text(cr, "SPENDS YOUR CASH", 136, 36, 19, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 208);
    art_text(cr, "ON SHARES", 136, 60, 19, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 208);
    // The time bar beside the OK button's spot: selling moves it on or back.
    art_card_time_bar(cr, 12, 98);
    art_card_button(cr, 12, 184, 116, 64, ART_RED, "SELL");
    art_text(cr, "SELLS THEM ALL", 136, 214, 21, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 208);
    // White on deep green and deep red, as on the buttons.
    art_panel(cr, 12, 264, 161, 80, 16, art_deep(ART_GREEN, ART_WHITE, ART_READABLE), ART_INK, 3);
    art_label(cr, "PROFIT", 92, 290, 22, ART_WHITE, ART_INK, 140);
    art_label(cr, "= MORE TIME", 92, 320, 17, ART_WHITE, ART_INK, 140);
    art_panel(cr, 183, 264, 161, 80, 16, art_deep(ART_RED, ART_WHITE, ART_READABLE), ART_INK, 3);
    art_label(cr, "LOSS", 263, 290, 22, ART_WHITE, ART_INK, 140);
    art_label(cr, "= LESS TIME", 263, 320, 17, ART_WHITE, ART_INK, 140);
}

static void paint_desc_cash(cairo_t* cr, int, int h, int)
{
    art_card(cr, h);
    art_page_count(cr, 3);
    art_emoji(cr, "\U0001F4B0", 50, 56, 64);
    art_text(cr, "THIS IS YOUR CASH", 94, 30, 22, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 250);
    // The screen writes the player's own starting cash on this plate, in
    // the trading day's cash lettering, centred on (197, 74).
    art_panel(cr, 94, 48, 206, 52, 12, ART_NAVY, ART_INK, 3);
    art_text(cr, "BUY LOW,", 94, 124, 19, "DejaVu Sans", 1, ART_PURPLE, 0, 0, ART_LEFT, 146);
    art_text(cr, "SELL HIGH!", 94, 148, 19, "DejaVu Sans", 1, ART_PURPLE, 0, 0, ART_LEFT, 146);
    art_emoji(cr, "\U0001F3C6", 50, 184, 52);
    art_text(cr, "END THE DAY WITH", 94, 180, 21, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 250);
    art_text(cr, "THE MOST MONEY!", 94, 206, 21, "DejaVu Sans", 1, art_shade(ART_RED, 0.8), 0, 0, ART_LEFT,
             250);
    // What a dividend is, beside the gift the tally shows it with.
    art_emoji(cr, "\U0001F381", 50, 262, 46);
    art_text(cr, "A DIVIDEND IS MONEY", 94, 240, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 254);
    art_text(cr, "A COMPANY GIVES YOU", 94, 262, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 254);
    art_text(cr, "FOR HOLDING SHARES!", 94, 284, 17, "DejaVu Sans", 1, ART_INK, 0, 0, ART_LEFT, 254);
}

static void paint_flash_button(cairo_t* cr, int w, int h, int skip)
{
    // The words a child must read to go on are at least 20 pixels tall, so
    // both labels are drawn larger than a plain button's.
    double cy = 4 + (h - 8 - h * 0.09) / 2.0;
    art_button(cr, w, h, skip ? ART_ORANGE : ART_GREEN, "", 2);
    if (!skip) {
        art_label(cr, "OK", w / 2.0, cy, 29, ART_WHITE, ART_INK, w - 18);
        return;
    }
    // The word above, the arrow below it, both clear of the face's outline.
    art_label(cr, "SKIP", w / 2.0, 28, 29, ART_WHITE, ART_INK, w - 18);
    art_arrow(cr, w / 2.0 + 17, 55, 1, 0, 34, 20, ART_YELLOW, ART_INK);
}

// ---- final tally and icon -----------------------------------------------------------

static void paint_final_score(cairo_t* cr, int w, int h, int)
{
    art_gradient(cr, 0, 0, w, h, 0x2B3F8F, 0x15205A);
    art_label(cr, "YOUR SCORE", 320, 70, 52, ART_YELLOW, ART_INK, 560);
    static const char* labels[3] = {"CASH", "SHARES", "DIVIDENDS"};
    static const char* emoji[3] = {"\U0001F4B5", "\U0001F4C8", "\U0001F381"};
    static const int ys[3] = {175, 235, 293};
    // Each amount is written from (350, y) in a 29-pixel band; a box holds
    // the largest, $100,000,000.00 (166 pixels), with room on both sides.
    for (int i = 0; i < 3; i++) {
        art_emoji(cr, emoji[i], 108, ys[i] + 14, 40);
        art_text(cr, labels[i], 326, ys[i] + 14, 28, "DejaVu Sans", 1, ART_WHITE, ART_INK, 2, ART_RIGHT, 0);
        art_panel(cr, 340, ys[i] - 6, 190, 42, 12, 0x101735, ART_SKY, 2);
    }
    cairo_rectangle(cr, 90, 350, 440, 6);
    art_colour(cr, ART_YELLOW);
    cairo_fill(cr);
    // The total is the line that matters: larger word, heavier box.
    art_text(cr, "TOTAL", 254, 416, 40, "DejaVu Sans", 1, ART_YELLOW, ART_INK, 3, ART_RIGHT, 0);
    art_panel(cr, 263, 386, 200, 58, 16, 0x101735, ART_YELLOW, 5);
    art_emoji(cr, "\U0001F3C6", 60, 414, 56);
}

static void paint_icon(cairo_t* cr, int w, int h, int)
{
    art_panel(cr, 0, 0, w, h, 8, ART_SKY_DARK, ART_INK, 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 24);
    cairo_line_to(cr, 13, 17);
    cairo_line_to(cr, 18, 21);
    cairo_line_to(cr, 27, 8);
    art_colour(cr, ART_YELLOW);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    (void)h;
}

// ---- the list -----------------------------------------------------------------------

static const art_picture k_pictures[] = {
    {"cur_plus.bmp", 30, 30, KEY_BLACK, paint_cursor, 0},
    {"graph_ball.bmp", 10, 10, KEY_BLACK, paint_ball, 0},
    {"graph_ball_2.bmp", 10, 10, KEY_BLACK, paint_ball, 2},
    {"graph_ball_3.bmp", 10, 10, KEY_BLACK, paint_ball, 1},
    {"graph_ball_shadow.bmp", 10, 10, KEY_BLACK, paint_ball_shadow, 0},
    {"graph_ball_shadow_2.bmp", 10, 10, KEY_GREEN, paint_ball_shadow, 0},
    {"graph_ball_shadow_3.bmp", 10, 10, KEY_GREEN, paint_ball_shadow, 0},
    {"big_ball.bmp", 25, 25, KEY_BLACK, paint_ball, 3},
    {"big_ball_bright.bmp", 25, 25, KEY_BLACK, paint_ball, 4},
    {"arrow.bmp", 25, 22, KEY_BLACK, paint_arrow_marker, 0},
    {"bg.bmp", 640, 480, KEY_GREEN, paint_bg_day, 0},
    {"buy.bmp", 133, 65, KEY_GREEN, paint_trade_button, 0},
    {"buy_on.bmp", 133, 65, KEY_GREEN, paint_trade_button, 2},
    {"buy_glow.bmp", 133, 65, KEY_WHITE, paint_trade_button, 4},
    {"sell.bmp", 133, 70, KEY_GREEN, paint_trade_button, 1},
    {"sell_on.bmp", 133, 70, KEY_GREEN, paint_trade_button, 3},
    {"sell_glow.bmp", 133, 70, KEY_WHITE, paint_trade_button, 5},
    {"greedygold.bmp", 99, 127, KEY_GREEN, paint_company_button, 0},
    {"greedygold_on.bmp", 99, 127, KEY_GREEN, paint_company_button, 4},
    {"trendytoys.bmp", 111, 127, KEY_GREEN, paint_company_button, 1},
    {"trendytoys_on.bmp", 111, 127, KEY_GREEN, paint_company_button, 5},
    {"amazingautos.bmp", 112, 127, KEY_GREEN, paint_company_button, 2},
    {"amazingautos_on.bmp", 112, 127, KEY_GREEN, paint_company_button, 6},
    {"turtle.bmp", 132, 139, KEY_GREEN, paint_portrait, 0},
    {"snake.bmp", 132, 139, KEY_GREEN, paint_portrait, 1},
    {"toad.bmp", 132, 139, KEY_GREEN, paint_portrait, 2},
    {"alligator.bmp", 132, 139, KEY_GREEN, paint_portrait, 3},
    {"monkey.bmp", 132, 139, KEY_GREEN, paint_portrait, 4},
    {"bull.bmp", 132, 139, KEY_GREEN, paint_portrait, 5},
    {"hippo.bmp", 132, 139, KEY_GREEN, paint_portrait, 6},
    {"cetificate_arrow_red.bmp", 36, 33, KEY_BLACK, paint_cert_arrow, 0},
    {"time_flasher.bmp", 75, 40, KEY_BLACK, paint_flasher, 0},
    {"news_flasher.bmp", 66, 38, KEY_BLACK, paint_flasher, 1},
    {"select_stock_flasher.bmp", 108, 68, KEY_BLACK, paint_flasher, 2},
    {"high_glow.bmp", 61, 32, KEY_BLACK, paint_glow, 0},
    {"low_glow.bmp", 57, 33, KEY_BLACK, paint_glow, 1},
    {"graph_buy_icon.bmp", 52, 52, KEY_WHITE, paint_buy_icon, 0},
    {"gold_certificate.bmp", 442, 100, KEY_GREEN, paint_certificate, 0},
    {"toys_certificate.bmp", 442, 100, KEY_TOYS, paint_certificate, 1},
    {"cars_certificate.bmp", 442, 100, KEY_GREEN, paint_certificate, 2},
    {"profit_balloon.bmp", 354, 287, KEY_WHITE, paint_balloon, 0},
    {"loss_balloon.bmp", 354, 287, KEY_WHITE, paint_balloon, 1},
    {"vexo.bmp", 640, 480, KEY_BLACK, paint_vexo, 0},
    {"gamename.bmp", 640, 480, KEY_BLACK, paint_gamename, 0},
    {"best_traders_bg.bmp", 640, 480, KEY_BLACK, paint_table_bg, 0},
    {"most_dividends_bg.bmp", 640, 480, KEY_BLACK, paint_table_bg, 1},
    {"biggest_profits_bg.bmp", 640, 480, KEY_BLACK, paint_table_bg, 2},
    {"touch_to_start.bmp", 349, 283, KEY_TOUCH, paint_touch_to_start, 0},
    {"high_score.bmp", 158, 129, KEY_GREEN, paint_high_score, 0},
    {"bg_login.bmp", 640, 480, KEY_BLACK, paint_bg_login, 0},
    {"login_ok.bmp", 106, 69, KEY_BLACK, paint_login_button, 0},
    {"login_ok_down.bmp", 106, 69, KEY_BLACK, paint_login_button, 4},
    {"login_clear.bmp", 123, 69, KEY_BLACK, paint_login_button, 1},
    {"login_clear_down.bmp", 123, 69, KEY_BLACK, paint_login_button, 5},
    {"button_reset_up.bmp", 199, 69, KEY_BLACK, paint_login_button, 2},
    {"button_reset_down.bmp", 199, 69, KEY_BLACK, paint_login_button, 6},
    {"under_cursor.bmp", 10, 2, KEY_BLACK, paint_caret, 0},
    {"bg_select_charcter.bmp", 640, 480, KEY_BLACK, paint_bg_select, 0},
    {"menu_select_character.bmp", 232, 116, KEY_BLACK, paint_select_title, 0},
    {"menu_turtle_off.bmp", 118, 115, KEY_BLACK, paint_menu_animal, 0},
    {"menu_turtle_on.bmp", 118, 115, KEY_BLACK, paint_menu_animal, 8},
    {"menu_snake_off.bmp", 120, 118, KEY_BLACK, paint_menu_animal, 1},
    {"menu_snake_on.bmp", 120, 118, KEY_BLACK, paint_menu_animal, 9},
    {"menu_toad_off.bmp", 119, 121, KEY_BLACK, paint_menu_animal, 2},
    {"menu_toad_on.bmp", 119, 121, KEY_BLACK, paint_menu_animal, 10},
    {"menu_ali_off.bmp", 116, 117, KEY_BLACK, paint_menu_animal, 3},
    {"menu_ali_on.bmp", 116, 117, KEY_BLACK, paint_menu_animal, 11},
    {"menu_monkey_off.bmp", 116, 121, KEY_BLACK, paint_menu_animal, 4},
    {"menu_monkey_on.bmp", 116, 121, KEY_BLACK, paint_menu_animal, 12},
    {"menu_bull_off.bmp", 124, 118, KEY_BLACK, paint_menu_animal, 5},
    {"menu_bull_on.bmp", 124, 118, KEY_BLACK, paint_menu_animal, 13},
    {"menu_hippo_off.bmp", 124, 120, KEY_BLACK, paint_menu_animal, 6},
    {"menu_hippo_on.bmp", 124, 120, KEY_BLACK, paint_menu_animal, 14},
    {"menu_turtle_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 0},
    {"menu_snake_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 1},
    {"menu_toad_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 2},
    {"menu_ali_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 3},
    {"menu_monkey_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 4},
    {"menu_bull_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 5},
    {"menu_hippo_big.bmp", 242, 208, KEY_GREEN, paint_menu_big, 6},
    {"menu_ok_up.bmp", 101, 66, KEY_BLACK, paint_menu_ok, 0},
    {"menu_ok_down.bmp", 101, 66, KEY_BLACK, paint_menu_ok, 1},
    {"desc_bg.bmp", 640, 480, KEY_BLACK, paint_desc_bg, 0},
    {"desc_stocks.bmp", 478, 341, KEY_BLACK, paint_desc_stocks, 0},
    {"desc_buy_sell.bmp", 518, 357, KEY_BLACK, paint_desc_buy_sell, 0},
    {"desc_cash.bmp", 478, 302, KEY_BLACK, paint_desc_cash, 0},
    {"ok_flash.bmp", 80, 52, KEY_BLACK, paint_flash_button, 0},
    {"skip_flash.bmp", 107, 83, KEY_BLACK, paint_flash_button, 1},
    {"final_score.bmp", 640, 480, KEY_FINAL, paint_final_score, 0},
    {"icon.bmp", 32, 32, KEY_BLACK, paint_icon, 0},
};

enum { ART_FIXED = sizeof(k_pictures) / sizeof(k_pictures[0]), ART_KEYS = 28 };

// The on-screen keyboard: 26 letters, space, backspace, each up and down.
static const int k_key_sizes[ART_KEYS][2] = {
    {55, 73}, {52, 73}, {52, 73}, {52, 73}, {52, 73}, {52, 73}, {52, 73}, {52, 73}, {50, 73}, // A..I
    {52, 74}, {52, 74}, {52, 74}, {52, 74}, {51, 73}, {52, 74}, {52, 74}, {52, 74}, {52, 74}, // J..R
    {52, 74}, {52, 75}, {53, 75}, {51, 75}, {52, 75}, {52, 75}, {52, 75}, {52, 75},           // S..Z
    {63, 75}, {63, 75},                                                                       // space, backspace
};

static art_picture g_key_pictures[ART_KEYS * 2];
static char g_key_names[ART_KEYS * 2][32];

static void art_keys_fill(void)
{
    if (g_key_pictures[0].file) {
        return;
    }
    for (int k = 0; k < ART_KEYS; k++) {
        for (int on = 0; on < 2; on++) {
            char stem[16];
            if (k < 26) {
                snprintf(stem, sizeof(stem), "%c", 'a' + k);
            } else {
                snprintf(stem, sizeof(stem), "%s", k == 26 ? "space" : "backspace");
            }
            char* name = g_key_names[k * 2 + on];
            snprintf(name, sizeof(g_key_names[0]), "%s_%s.bmp", stem, on ? "selected" : "off");
            art_picture* p = &g_key_pictures[k * 2 + on];
            p->file = name;
            p->width = k_key_sizes[k][0];
            p->height = k_key_sizes[k][1];
            p->key_bgr = KEY_BLACK;
            p->paint = paint_key;
            p->arg = k | (on << 5);
        }
    }
}

int art_picture_count(void)
{
    return ART_FIXED + ART_KEYS * 2 + art_words_count();
}

const art_picture* art_picture_at(int index)
{
    if (index < 0 || index >= art_picture_count()) {
        return nullptr;
    }
    if (index < ART_FIXED) {
        return &k_pictures[index];
    }
    if (index >= ART_FIXED + ART_KEYS * 2) {
        return art_words_at(index - ART_FIXED - ART_KEYS * 2);
    }
    art_keys_fill();
    return &g_key_pictures[index - ART_FIXED];
}

int art_picture_write(const char* dir, int index)
{
    const art_picture* p = art_picture_at(index);
    if (!p) {
        return 0;
    }
    art_canvas c = art_canvas_begin(p->width, p->height);
    p->paint(c.cr, p->width, p->height, p->arg);
    return art_canvas_end(&c, dir, p->file, p->key_bgr);
}

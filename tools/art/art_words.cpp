#include "tools/art/art_words.h"

#include "tools/art/art_draw.h"

enum { KEY_BLACK = 0x000000, KEY_FINAL = 0xFF0100 };

// Drawn over the graph for the whole end pause: the clock has run out and
// nothing moves any more. Navy behind yellow, as the high-score banner.
static void paint_time_up(cairo_t* cr, int w, int h, int)
{
    art_panel(cr, 2, 2, w - 4, h - 4, 22, ART_NAVY, ART_INK, 4);
    art_panel(cr, 10, 10, w - 20, h - 20, 15, 0x2A3A6E, 0, 0);
    art_emoji(cr, "\u231B", 46, h / 2.0, 48);
    art_text(cr, "TIME'S UP!", 176, h / 2.0, 58, "Bebas Neue", 1, ART_YELLOW, ART_INK, 3, ART_CENTRE, w - 104);
}

// The tally's verdict, a line above the cash in the tally's own look, in
// the total's yellow since it is a result, not a part of the sum: the
// mood, the words right-aligned on x 242 (326 on the screen, where the
// other lines' words end) and a box at 256..445 (340..529), rows 1..46,
// that takes the amount, written from y 109 and ending on x 520 as the
// other amounts do.
static void paint_tally_verdict(cairo_t* cr, int, int h, int lost)
{
    art_emoji(cr, lost ? "\U0001F61F" : "\U0001F60A", 24, h / 2.0, 40);
    art_text(cr, lost ? "YOU LOST" : "YOU MADE", 242, h / 2.0, 28, "DejaVu Sans", 1, ART_YELLOW, ART_INK, 2,
             ART_RIGHT, 0);
    art_panel(cr, 256, 1, 190, 46, 12, 0x101735, ART_YELLOW, 3);
}

// The dividends paid so far, beside the headline that announces them: the
// day writes the amount centred on x 410 from y 98, at most 106 pixels wide
// (eight of the widest digit) with its rows 98 to 119 (the commas'
// tails); the slot, 346..473 x 90..125, leaves room round it. The tab
// above the row names it.
void art_words_dividends_tab(cairo_t* cr)
{
    art_panel(cr, 343, 58, 134, 40, 12, ART_NAVY, ART_INK, 3);
    art_text(cr, "DIVIDENDS", 410, 72, 18, "Bebas Neue", 1, ART_YELLOW, 0, 0, ART_CENTRE, 120);
}

void art_words_dividends_slot(cairo_t* cr)
{
    art_panel(cr, 346, 90, 128, 36, 6, 0x0B1426, 0x0C0E1C, 2);
}

// Name entry's hint, drawn in the empty name box at (176, 84) until a
// letter is typed: words in the sky's blue, not the typed name's yellow,
// clear of the caret that blinks from x 223, and a hand pointing down at
// the keys.
static void paint_name_hint(cairo_t* cr, int, int h, int)
{
    art_text(cr, "TOUCH THE LETTERS", 154, h / 2.0, 30, "Bebas Neue", 1, ART_SKY, 0, 0, ART_CENTRE, 180);
    art_emoji(cr, "\U0001F447", 262, h / 2.0, 30);
}

static const art_picture k_words[] = {
    {"time_up.bmp", 300, 100, KEY_BLACK, paint_time_up, 0},
    {"tally_made.bmp", 452, 48, KEY_FINAL, paint_tally_verdict, 0},
    {"tally_lost.bmp", 452, 48, KEY_FINAL, paint_tally_verdict, 1},
    {"entername_hint.bmp", 288, 44, KEY_BLACK, paint_name_hint, 0},
};

int art_words_count(void)
{
    return static_cast<int>(sizeof(k_words) / sizeof(k_words[0]));
}

const art_picture* art_words_at(int index)
{
    return index >= 0 && index < art_words_count() ? &k_words[index] : nullptr;
}

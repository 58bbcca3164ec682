#pragma once
// The pictures of the words that tell a child how things went: the end of
// the day, the tally's verdict, name entry's hint and the day's dividends.
#include <cairo.h>

#include "tools/art/art_pictures.h"

// The day's dividends in its headline row: the tab that names them, drawn
// before the row's panel, and the slot the amount is written in, after it.
void art_words_dividends_tab(cairo_t* cr);
void art_words_dividends_slot(cairo_t* cr);

// Number of these pictures, and picture i (0 <= i < count).
int art_words_count(void);
const art_picture* art_words_at(int index);

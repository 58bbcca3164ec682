#pragma once
// The pictures of the words that tell a child how things went: the end of
// the day, the tally's verdict, name entry's hint and the day's dividends.
#include <cairo.h>

#include "tools/art/art_pictures.h"

// Number of these pictures, and picture i (0 <= i < count).
int art_words_count(void);
const art_picture* art_words_at(int index);

#pragma once
// One high-score table as the attract loop shows it: the twenty rows of a
// table file over the table's background, in the fonts of its kind, the
// blinking row left out. It draws and changes nothing.
#include <cstdint>

#include "si/si_sprite.h"

struct attract_table_look {
    int32_t mode;       // the table's sub-mode: the one-day table has fonts of its own
    int new_high;       // a visit for a new entry: its row in yellow, blinking
    int32_t new_row;    // that entry's row
    int32_t blink_row;  // the row hidden now; in a new-high visit -1 hides the entry
};

// records: the table file's bytes, as the attract loop read them.
void attract_table_draw(si_sprite* background, const uint8_t* records, const attract_table_look& look);

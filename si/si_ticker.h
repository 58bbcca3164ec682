#pragma once
// The headline row: one line of text in a fixed row of character cells,
// shown for a fixed number of frames and then blanked.
#include <cstdint>

#include "si_types.h"

struct si_font;

enum { SI_TICKER_MAX_CELLS = 300 };

struct si_ticker {
    si_point position;  // top-left of the first cell
    si_size extent;     // kept for the owner; drawing does not clip to it
    si_font* font;      // not owned
    char* buffer;       // capacity cells, no terminator; blank is ' '
    uint32_t capacity;
    int32_t duration;   // updates a text stays visible
    int32_t remaining;  // 0 or less: nothing shown
};

// A capacity above SI_TICKER_MAX_CELLS is reported and cut to it. Null when
// memory is exhausted.
si_ticker* si_ticker_create(si_point position, si_size extent, si_font* font,
                            uint32_t capacity, int32_t duration);
// Replaces the shown text and restarts the countdown; a text that does not
// leave at least one free cell is reported and changes nothing.
void si_ticker_text_add(si_ticker* ticker, const char* text);
// One frame of the countdown; the frame that ends it blanks the cells.
void si_ticker_update(si_ticker* ticker);
void si_ticker_draw(si_ticker* ticker);
// Accepts null.
void si_ticker_destroy(si_ticker* ticker);

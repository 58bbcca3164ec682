/*
 * Paints one table in a single pass over its fixed-size records: a row is either skipped as
 * blinked off, or gets a font and a place in one of two columns of ten.
 */
#include "attract_table.h"

#include <cstdio>

#include "game/globals.h"
#include "game/highs.h"
#include "screens/fonts.h"
#include "si/si_font.h"
#include "table_layout.h"

static si_font* attract_row_font(int32_t row, const attract_table_look& look)
{
    // Tested before the mode, so the new entry stands out on the one-day table too.
    if (look.new_high) {
        return row == look.new_row ? g_font_best_trader_yellow : g_font_best_trader_white;
    }
    if (look.mode == ATTRACT_MODE_ONEDAY) {
        return row < 5 ? g_font_best_trader_white : g_font_best_trader_yellow;
    }
    return (row % 2 == 0) ? g_font_best_trader_yellow : g_font_best_trader_white;
}

void attract_table_draw(si_sprite* background, const uint8_t* records, const attract_table_look& look)
{
    si_sprite_display(background, {0, 0});
    for (int32_t i = 0; i < HIGHS_RECORDS; i++) {
        // blink_row has two meanings: in a new-high visit -1 hides new_row, otherwise it is itself
        // the hidden index. Places come from i, so a skipped row leaves a gap and the others stay
        // put.
        if (look.new_high ? (i == look.new_row && look.blink_row == -1) : (i == look.blink_row)) {
            continue;
        }
        int32_t x = i < 10 ? TABLE_LEFT_X : TABLE_RIGHT_X;
        // Row 13 gives 13 % 10 = 3, the fourth line of the right column.
        int32_t y = TABLE_ROW_Y + TABLE_ROW_STEP * (i % 10);
        si_font* font = attract_row_font(i, look);
        const uint8_t* record = records + i * HIGHS_RECORD_SIZE;
        char place[8];
        snprintf(place, sizeof place, "%d.", i + 1);
        // Bounded copies: the shown name is upper-cased, the table is not.
        char name[HIGHS_NAME_FIELD + 1];
        char score[HIGHS_TEXT_FIELD + 1];
        highs_record_name(record, name, sizeof name);
        highs_record_score_text(record, score, sizeof score);
        for (char* c = name; *c; c++) {
            if (*c >= 'a' && *c <= 'z') {
                *c = static_cast<char>(*c - 'a' + 'A');
            }
        }
        Si_Font_Drawstring(font, place, {x, y}, nullptr);
        Si_Font_Drawstring(font, name, {x + TABLE_NAME_DX, y}, nullptr);
        // Amounts are read from the right: their digits stand in columns.
        int32_t right = x + TABLE_SCORE_RIGHT_DX;
        // Measured in the row's own font, so a score 60 wide starts at right - 60.
        Si_Font_Drawstring(font, score, {right - si_font_text_width(font, score), y}, nullptr);
    }
}

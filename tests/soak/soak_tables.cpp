/*
 * Judges the bytes of a high-score file and changes none of them. One check takes a table by
 * itself, size first and then row by row from the top, and stops at the first fault with its
 * reason written out. The other compares two tables and never asks their size, so both must
 * already be known to be full.
 */
#include "soak_tables.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/format.h"
#include "game/highs.h"

static int fault(char* why, size_t size, int row, const char* what)
{
    snprintf(why, size, "row %d: %s", row, what);
    return 0;
}

int soak_table_valid(const uint8_t* bytes, size_t size, char* why, size_t why_size)
{
    if (size != HIGHS_FILE_SIZE) {
        snprintf(why, why_size, "%zu bytes, not %d", size, HIGHS_FILE_SIZE);
        return 0;
    }
    // Above any finite score, so row 0 passes the order test.
    float above = INFINITY;
    for (int r = 0; r < HIGHS_RECORDS; r++) {
        const uint8_t* rec = bytes + r * HIGHS_RECORD_SIZE;
        const char* name = reinterpret_cast<const char*>(rec + HIGHS_NAME_AT);
        const char* text = reinterpret_cast<const char*>(rec + HIGHS_TEXT_AT);
        size_t name_len = strnlen(name, HIGHS_NAME_FIELD);
        if (name_len == HIGHS_NAME_FIELD) {
            return fault(why, why_size, r, "name without its terminator");
        }
        if (name_len == 0) {
            return fault(why, why_size, r, "empty name");
        }
        for (size_t i = 0; i < name_len; i++) {
            // Where char is signed, bytes above 0x7F are negative and fail the first test; where
            // it is unsigned, they fail the second.
            if (name[i] < 0x20 || name[i] > 0x7E) {
                return fault(why, why_size, r, "unprintable name");
            }
        }
        if (strnlen(text, HIGHS_TEXT_FIELD) == HIGHS_TEXT_FIELD) {
            return fault(why, why_size, r, "score text without its terminator");
        }
        // NaN must be turned away here: score > above is false for it, so the order test would let
        // it through.
        float score = highs_record_score(rec);
        if (!std::isfinite(score) || score < 0.0f) {
            return fault(why, why_size, r, "score not a finite amount");
        }
        char want[FORMAT_TEXT_MAX];
        format_money(want, sizeof want, score, 1);
        if (strcmp(text, want) != 0) {
            return fault(why, why_size, r, "score text does not match the score");
        }
        if (score > above) {
            return fault(why, why_size, r, "better than the row above");
        }
        above = score;
    }
    return 1;
}

int soak_table_follows(const uint8_t* before, const uint8_t* after)
{
    const size_t rec = HIGHS_RECORD_SIZE;
    // Ends on the entry's row. With 5, old rows 5 to 18 must equal new rows 6 to 19; with 19
    // nothing is left to compare.
    int r = 0;
    while (r < HIGHS_RECORDS && memcmp(before + r * rec, after + r * rec, rec) == 0) {
        r++;
    }
    if (r == HIGHS_RECORDS) {
        return 0;  // nothing entered
    }
    // Rows r + 1 to 19 must be the old rows r to 18.
    return memcmp(before + r * rec, after + (r + 1) * rec, (HIGHS_RECORDS - 1 - r) * rec) == 0;
}

#pragma once
// The three high-score tables, each living only in its own 640-byte file:
// 20 records of 32 bytes, best first, older above newer on equal scores.
// Several kiosks may share the folder: every change is made under one lock.
#include <cstddef>
#include <cstdint>

enum {
    HIGHS_RECORDS = 20,
    HIGHS_RECORD_SIZE = 32,
    HIGHS_FILE_SIZE = HIGHS_RECORDS * HIGHS_RECORD_SIZE,
    // Record layout: zero-terminated name, zero-terminated score text as
    // format_money writes it with "$", little-endian float score.
    HIGHS_NAME_AT = 0,
    HIGHS_NAME_FIELD = 11,
    HIGHS_TEXT_AT = 11,
    HIGHS_TEXT_FIELD = 17,
    HIGHS_SCORE_AT = 28
};

#define HIGHS_FILE_ONEDAY "hs_oneday_highs.txt"
#define HIGHS_FILE_DIVS "hs_div_highs.txt"
#define HIGHS_FILE_BIGPROFIT "hs_bigprofit_highs.txt"

// The table the attract loop shows, all zero at the start: the loop reads
// it in through highs_show before it shows a table.
extern uint8_t g_hs_view[HIGHS_FILE_SIZE];
// Its start value.
void highs_globals_reset(void);

// At start-up: a missing table gets the defaults, the two others stay as
// they are; a damaged one (not 640 bytes, not a regular file, one the game
// may not read, or a row the game could not have written) is moved aside
// under a name that says so and replaced by the defaults, said once on
// stderr.
void highs_init(void);
// True when all three are regular files.
bool highs_files_exist(void);
// One-day, biggest profits, most dividends, replacing whatever is there
// (a folder in a table's place is moved aside); true when all three were
// written. The one way the default tables are written, under the lock.
bool highs_write_defaults(void);
// Reads up to 640 bytes into table (the rest keeps its content); false, with
// table untouched, when the name is not a regular file that can be read.
bool highs_read(const char* name, uint8_t* table);
// The table to show from its file, into table: a damaged or missing one
// is mended first as at start-up; one that can't be mended (a folder that
// can't be written) shows its own default rows. Each fault is said once.
void highs_show(const char* name, uint8_t* table);
// The first row (0 to 19) this game's writer could not have written, its
// earlier versions' included, or -1: a name of other than letters and
// space, a score text not of format_money's shape or not within a cent of
// the score, a score that is not finite.
int highs_damaged_row(const uint8_t* table);
// Enters a 32-byte record under the tables' lock; true when it entered and
// the file was rewritten, row then 0 to 19, else -1. A missing or damaged
// table is mended first as at start-up, so the record enters the defaults;
// a table that can't be written is said once on stderr.
bool highs_insert(const char* name, const uint8_t* record, int32_t* row);
// Enters the finished day into all three tables and sets the new-high flags
// and rows.
void highs_record_day(void);

// A record of name (cut to 10 characters) and score, zero-padded.
void highs_make_record(uint8_t* record, const char* name, float score);
float highs_record_score(const uint8_t* record);
// Copies a record's texts out; a text lacking its terminator ends at its
// field's end, so a damaged file never makes the display read further.
char* highs_record_name(const uint8_t* record, char* out, size_t size);
char* highs_record_score_text(const uint8_t* record, char* out, size_t size);

#include "highs.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/format.h"
#include "game/globals.h"
#include "game/highs_file.h"
#include "si/si_util.h"

uint8_t g_hs_view[HIGHS_FILE_SIZE];

void highs_globals_reset(void)
{
    memset(g_hs_view, 0, sizeof g_hs_view);
}

struct highs_default {
    const char* name;
    float score;
};

// Each default list must run from highest to lowest: highs_row_for looks at the last record first
// and then takes the first lower one, so an unsorted list would rank new scores wrongly.
static const highs_default s_oneday_defaults[HIGHS_RECORDS] = {
    {"Goldie", 2104637.25f}, {"Max", 2019838.00f},  {"Pip", 1892826.88f},   {"Bella", 1801938.38f},
    {"Sunny", 1755937.25f},  {"Tiger", 1603929.88f}, {"Rosie", 1562044.00f}, {"Milo", 1328474.25f},
    {"Zoe", 1211873.38f},    {"Ace", 1193873.38f},   {"Max", 1076939.50f},   {"Lulu", 959027.31f},
    {"Benny", 832678.31f},   {"Kiki", 517932.22f},   {"Pip", 102832.30f},    {"Ollie", 90383.28f},
    {"Nina", 30903.25f},     {"Buddy", 10827.22f},   {"Daisy", 5783.21f},    {"Sam", 2382.00f},
};

static const highs_default s_divs_defaults[HIGHS_RECORDS] = {
    {"Penny", 431302.47f}, {"Coco", 431293.28f},  {"Jojo", 431250.38f},  {"Penny", 431201.38f},
    {"Ruby", 421193.44f},  {"Finn", 321037.34f},  {"Mimi", 320183.34f},  {"Scout", 319180.25f},
    {"Coco", 317175.38f},  {"Toby", 315970.47f},  {"Lily", 214860.38f},  {"Ziggy", 211655.34f},
    {"Hazel", 211540.38f}, {"Bear", 211435.38f},  {"Ruby", 111350.34f},  {"Dot", 50145.00f},
    {"Pickles", 39044.56f}, {"Nutmeg", 27032.27f}, {"Bubbles", 18030.31f}, {"Juno", 13020.18f},
};

static const highs_default s_bigprofit_defaults[HIGHS_RECORDS] = {
    {"Rocket", 300120.31f}, {"Scamper", 300103.28f}, {"Button", 290100.69f}, {"Rocket", 278092.28f},
    {"Maple", 272090.22f},  {"Sprout", 250082.45f},  {"Fizz", 245081.27f},   {"Noodle", 240065.38f},
    {"Pumpkin", 237064.27f}, {"Scamper", 227863.27f}, {"Cookie", 218040.38f}, {"Jazz", 201038.23f},
    {"Giggles", 196020.27f}, {"Sparky", 193011.23f}, {"Honey", 191010.45f},  {"Button", 158810.20f},
    {"Peanut", 127610.18f}, {"Sox", 116410.16f},     {"Taffy", 90110.10f},   {"Marble", 84233.45f},
};

// Written through the bytes, so the file reads the same on any compiler and
// any byte order.
static void highs_put_score(uint8_t* record, float score)
{
    // The float's bits go out lowest byte first. For 2382.00 the bits are 0x4514E000, stored as 00
    // E0 14 45. memcpy reads the bits without breaking the aliasing rules.
    uint32_t bits;
    memcpy(&bits, &score, sizeof bits);
    for (int i = 0; i < 4; i++) {
        record[HIGHS_SCORE_AT + i] = (uint8_t)(bits >> (8 * i));
    }
}

// The inverse of highs_put_score, and the value that ranking uses; the text in the record is for
// show only. The cast before the shift keeps a top byte of 0x80 or more out of a signed int's sign
// bit.
float highs_record_score(const uint8_t* record)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; i++) {
        bits |= (uint32_t)record[HIGHS_SCORE_AT + i] << (8 * i);
    }
    float score;
    memcpy(&score, &bits, sizeof score);
    return score;
}

// Copies a fixed-size field that may lack a closing zero, as bytes from a file can. It stops at
// the field's end, at a zero or when out is full, whichever comes first, and then ends the text
// itself: "JAMES" into 4 bytes gives "JAM". With size 0 there is no room even for the zero, so out
// is left untouched.
static char* highs_field_text(const uint8_t* field, size_t field_size, char* out, size_t size)
{
    if (size == 0) {
        return out;
    }
    size_t n = 0;
    // The length test has to come before field[n], or a full field would be read one byte past its
    // end.
    while (n < field_size && field[n] != 0 && n < size - 1) {
        out[n] = (char)field[n];
        n++;
    }
    out[n] = 0;
    return out;
}

char* highs_record_name(const uint8_t* record, char* out, size_t size)
{
    return highs_field_text(record + HIGHS_NAME_AT, HIGHS_NAME_FIELD, out, size);
}

char* highs_record_score_text(const uint8_t* record, char* out, size_t size)
{
    return highs_field_text(record + HIGHS_TEXT_AT, HIGHS_TEXT_FIELD, out, size);
}

void highs_make_record(uint8_t* record, const char* name, float score)
{
    memset(record, 0, HIGHS_RECORD_SIZE);
    char text[FORMAT_TEXT_MAX];
    si_copy_text(reinterpret_cast<char*>(record + HIGHS_NAME_AT), HIGHS_NAME_FIELD, name);
    format_money(text, sizeof text, score, 1);
    si_copy_text(reinterpret_cast<char*>(record + HIGHS_TEXT_AT), HIGHS_TEXT_FIELD, text);
    highs_put_score(record, score);
}

// The name a player can type (the keyboard's letters and space), or a
// default table's mixed-case one; empty from a day begun without a name.
static bool highs_name_sound(const uint8_t* field)
{
    for (int i = 0; i < HIGHS_NAME_FIELD; i++) {
        uint8_t c = field[i];
        if (c == 0) {
            return true;
        }
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ')) {
            return false;
        }
    }
    return false;
}

// format_money's shape: "$", the whole part without leading zeros in
// groups of three after the first, two decimals. Its value goes to amount.
static bool highs_money_value(const char* text, double* amount)
{
    if (text[0] != '$') {
        return false;
    }
    const char* p = text + 1;
    double whole = 0.0;
    int digits = 0;  // in the group being read
    int groups = 0;  // finished before it
    for (; *p != '.'; p++) {
        if (*p == ',' && digits == (groups ? 3 : digits) && digits > 0 && digits <= 3) {
            groups++;
            digits = 0;
        } else if (*p >= '0' && *p <= '9' && !(*p == '0' && groups == 0 && digits == 0 && p[1] != '.')) {
            whole = whole * 10.0 + (*p - '0');
            digits++;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 3 || (groups > 0 && digits != 3)) {
        return false;
    }
    if (p[1] < '0' || p[1] > '9' || p[2] < '0' || p[2] > '9' || p[3] != 0) {
        return false;
    }
    *amount = whole + ((p[1] - '0') * 10 + (p[2] - '0')) / 100.0;
    return true;
}

// A score text is the score as format_money writes it now, cut to its
// field as the writer cuts it; or, as earlier writers rounded a half cent
// their own way, an amount in that shape within a cent of the score.
static bool highs_text_sound(const uint8_t* record, float score)
{
    const uint8_t* field = record + HIGHS_TEXT_AT;
    if (memchr(field, 0, HIGHS_TEXT_FIELD) == nullptr) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(field);
    char now[FORMAT_TEXT_MAX];
    char cut[HIGHS_TEXT_FIELD];
    format_money(now, sizeof now, score, 1);
    si_copy_text(cut, sizeof cut, now);
    if (strcmp(text, cut) == 0) {
        return true;
    }
    double amount = 0.0;
    return highs_money_value(text, &amount) && std::fabs(amount - std::fabs((double)score)) < 0.015;
}

int highs_damaged_row(const uint8_t* table)
{
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        const uint8_t* record = table + i * HIGHS_RECORD_SIZE;
        float score = highs_record_score(record);
        if (!std::isfinite(score) || !highs_name_sound(record + HIGHS_NAME_AT) || !highs_text_sound(record, score)) {
            return i;
        }
    }
    return -1;
}

struct highs_table_file {
    const char* name;
    const highs_default* rows;
};

// In the order the defaults are written.
static const highs_table_file s_tables[3] = {
    {HIGHS_FILE_ONEDAY, s_oneday_defaults},
    {HIGHS_FILE_BIGPROFIT, s_bigprofit_defaults},
    {HIGHS_FILE_DIVS, s_divs_defaults},
};

// The defaults of the table a file name holds, null for any other name.
static const highs_default* highs_defaults_of(const char* name)
{
    // The name may have a folder in front; only the part after the last slash is compared, so
    // "a/b" is looked up as "b".
    const char* slash = strrchr(name, '/');
    const char* base = slash ? slash + 1 : name;
    for (const highs_table_file& t : s_tables) {
        if (strcmp(base, t.name) == 0) {
            return t.rows;
        }
    }
    return nullptr;
}

static void highs_fill(uint8_t* table, const highs_default* rows)
{
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        highs_make_record(table + i * HIGHS_RECORD_SIZE, rows[i].name, rows[i].score);
    }
}

// Asks what is at the name without wanting its contents: the capacity is 0, and the one-byte
// buffer is there only to give a valid address.
static int highs_kind(const char* name)
{
    uint8_t none;
    size_t got = 0;
    return highs_file_ops_now()->read(name, &none, 0, &got);
}

// Looks at the kind of each file, not its length, so a table cut short still counts as existing
// here; highs_load is what finds and mends it.
bool highs_files_exist(void)
{
    static const char* const names[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
    for (const char* name : names) {
        if (highs_kind(name) != HIGHS_FILE_REGULAR) {
            return false;
        }
    }
    return true;
}

// Moves a damaged table out of the way, never deleting it: it may hold
// records an operator wants back. what says how it is damaged.
static bool highs_put_aside(const char* name, const char* what)
{
    char where[PATH_MAX];
    char moved[PATH_MAX];
    highs_file_where(name, where, sizeof where);
    // When the move fails the caller must give up, since writing the defaults would destroy the
    // very file this is meant to keep.
    if (!highs_file_move_aside(name, moved, sizeof moved)) {
        si_report("highs:highs_mend:%s %s and can't be moved aside", where, what);
        return false;
    }
    si_report("highs:highs_mend:%s %s; kept as %s and replaced by the default table", where, what, moved);
    return true;
}

enum { LOAD_NONE, LOAD_WHOLE, LOAD_FRESH };

// Called under the lock. LOAD_WHOLE: the file holds exactly one table the
// game could have written, now in table. LOAD_FRESH: it was missing, or
// damaged and moved aside, and table holds the defaults, still to be
// written. LOAD_NONE: it can't be read or mended, and nothing may be
// written from it.
static int highs_load(const char* name, uint8_t* table)
{
    uint8_t bytes[HIGHS_FILE_SIZE + 1];
    size_t got = 0;
    int kind = highs_file_ops_now()->read(name, bytes, sizeof bytes, &got);
    int error = errno;
    int bad_row = kind == HIGHS_FILE_REGULAR && got == HIGHS_FILE_SIZE ? highs_damaged_row(bytes) : -1;
    if (kind == HIGHS_FILE_REGULAR && got == HIGHS_FILE_SIZE && bad_row < 0) {
        memcpy(table, bytes, HIGHS_FILE_SIZE);
        return LOAD_WHOLE;
    }
    const highs_default* rows = highs_defaults_of(name);
    char what[80];
    // A file the game may not read is kept aside like a damaged one; any
    // other failure may pass (a network disk, no descriptor left), so the
    // table stays where it is.
    bool denied = kind == HIGHS_FILE_FAILED && (error == EACCES || error == EPERM);
    if (kind == HIGHS_FILE_FAILED && (!denied || !rows)) {
        char where[PATH_MAX];
        si_report("highs:highs_load:%s can't be read (%s)", highs_file_where(name, where, sizeof where),
                  strerror(error));
        return LOAD_NONE;
    }
    if (!rows) {
        return LOAD_NONE;
    }
    if (denied) {
        snprintf(what, sizeof what, "can't be read (%s)", strerror(error));
    } else if (kind == HIGHS_FILE_OTHER) {
        snprintf(what, sizeof what, "is not a regular file");
    } else if (kind == HIGHS_FILE_REGULAR && got > HIGHS_FILE_SIZE) {
        snprintf(what, sizeof what, "is longer than one table of %d bytes", HIGHS_FILE_SIZE);
    } else if (kind == HIGHS_FILE_REGULAR && got < HIGHS_FILE_SIZE) {
        snprintf(what, sizeof what, "holds %zu bytes, not one table of %d", got, HIGHS_FILE_SIZE);
    } else if (kind == HIGHS_FILE_REGULAR) {
        snprintf(what, sizeof what, "has a row the game never writes (place %d)", bad_row + 1);
    }
    if (kind != HIGHS_FILE_MISSING && !highs_put_aside(name, what)) {
        return LOAD_NONE;
    }
    highs_fill(table, rows);
    return LOAD_FRESH;
}

// Replaces the table whatever it holds. A regular file is overwritten without a copy being kept,
// unlike in highs_load, so only a deliberate reset should come here.
static bool highs_write_table(const char* name, const highs_default* rows)
{
    // A rename can replace a file or a link but not a folder.
    if (highs_kind(name) == HIGHS_FILE_OTHER && !highs_put_aside(name, "is not a regular file")) {
        return false;
    }
    uint8_t table[HIGHS_FILE_SIZE];
    highs_fill(table, rows);
    if (highs_file_replace(name, table, sizeof table) != 1) {
        char where[PATH_MAX];
        si_report("highs:highs_write_defaults:%s could not be written", highs_file_where(name, where, sizeof where));
        return false;
    }
    return true;
}

bool highs_write_defaults(void)
{
    int lock = highs_file_lock(HIGHS_FILE_ONEDAY);
    bool ok = true;
    for (const highs_table_file& t : s_tables) {
        // The call stands before "&& ok" so that a failure on one table doesn't keep the others
        // from being written.
        ok = highs_write_table(t.name, t.rows) && ok;
    }
    highs_file_unlock(lock);
    return ok;
}

void highs_init(void)
{
    int lock = highs_file_lock(HIGHS_FILE_ONEDAY);
    for (const highs_table_file& t : s_tables) {
        uint8_t table[HIGHS_FILE_SIZE];
        // A table that can't be written now is said once by the start-up,
        // for the folder as a whole.
        if (highs_load(t.name, table) == LOAD_FRESH) {
            // Only a fresh table is written back; a whole one is already on disk, and for
            // LOAD_NONE the buffer was never filled.
            highs_file_replace(t.name, table, sizeof table);
        }
    }
    highs_file_unlock(lock);
}

bool highs_read(const char* name, uint8_t* table)
{
    uint8_t bytes[HIGHS_FILE_SIZE];
    size_t got = 0;
    if (highs_file_ops_now()->read(name, bytes, sizeof bytes, &got) != HIGHS_FILE_REGULAR) {
        return false;
    }
    memcpy(table, bytes, got);
    return true;
}

void highs_show(const char* name, uint8_t* table)
{
    uint8_t bytes[HIGHS_FILE_SIZE + 1];
    size_t got = 0;
    if (highs_file_ops_now()->read(name, bytes, sizeof bytes, &got) == HIGHS_FILE_REGULAR && got == HIGHS_FILE_SIZE &&
        highs_damaged_row(bytes) < 0) {
        memcpy(table, bytes, HIGHS_FILE_SIZE);
        return;
    }
    const highs_default* rows = highs_defaults_of(name);
    if (!rows) {
        return;
    }
    uint8_t mended[HIGHS_FILE_SIZE];
    int lock = highs_file_lock(name);
    int loaded = highs_load(name, mended);
    if (loaded == LOAD_FRESH && highs_file_replace(name, mended, sizeof mended) != 1) {
        char where[PATH_MAX];
        si_report("highs:highs_show:%s could not be written; its default table is shown",
                  highs_file_where(name, where, sizeof where));
    }
    highs_file_unlock(lock);
    if (loaded == LOAD_NONE) {
        highs_fill(mended, rows);
    }
    memcpy(table, mended, HIGHS_FILE_SIZE);
}

// The row a score enters at, or -1; written so that a NaN never qualifies.
static int highs_row_for(const uint8_t* table, float score)
{
    // The last record holds the lowest score, so this one test turns away scores that don't reach
    // the table.
    if (!(score >= highs_record_score(table + (HIGHS_RECORDS - 1) * HIGHS_RECORD_SIZE))) {
        return -1;
    }
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        // Strictly lower, so a newcomer goes below scores equal to its own. In the default one-day
        // table 6000 passes 10827.22 and stops at 5783.21, which gives row 18.
        if (highs_record_score(table + i * HIGHS_RECORD_SIZE) < score) {
            return i;
        }
    }
    // Reached when the score equals the last one and no record is lower: the newcomer takes the
    // last row and the old holder drops out.
    return HIGHS_RECORDS - 1;
}

// Called under the lock.
static bool highs_insert_locked(const char* name, const uint8_t* record, int32_t* row)
{
    uint8_t table[HIGHS_FILE_SIZE];
    int loaded = highs_load(name, table);
    if (loaded == LOAD_NONE) {
        return false;
    }
    char where[PATH_MAX];
    int r = highs_row_for(table, highs_record_score(record));
    if (r < 0) {
        // The score didn't qualify, but the defaults made by highs_load exist only in memory, so
        // they are saved before leaving. The result is false either way, as nothing was entered.
        if (loaded == LOAD_FRESH && highs_file_replace(name, table, sizeof table) != 1) {
            si_report("highs:highs_insert:%s could not be written", highs_file_where(name, where, sizeof where));
        }
        return false;
    }
    uint8_t* at = table + r * HIGHS_RECORD_SIZE;
    // Opens a gap at row r by moving the rows below it down one; the last record falls off. The
    // ranges overlap, hence memmove. For the last row the length is 0 and nothing moves.
    memmove(at + HIGHS_RECORD_SIZE, at, (size_t)(HIGHS_RECORDS - 1 - r) * HIGHS_RECORD_SIZE);
    memcpy(at, record, HIGHS_RECORD_SIZE);
    // The row is handed back only after the file is replaced, so on failure the caller keeps its
    // -1 and no screen points at an entry that isn't stored.
    if (highs_file_replace(name, table, sizeof table) != 1) {
        si_report("highs:highs_insert:%s could not be written; a new entry is lost",
                  highs_file_where(name, where, sizeof where));
        return false;
    }
    *row = r;
    return true;
}

// For callers that don't hold the lock: it takes the lock around a single insert. highs_record_day
// already holds it and so uses highs_insert_locked through highs_enter.
bool highs_insert(const char* name, const uint8_t* record, int32_t* row)
{
    *row = -1;
    int lock = highs_file_lock(name);
    bool entered = highs_insert_locked(name, record, row);
    highs_file_unlock(lock);
    return entered;
}

// Called under the lock.
static uint32_t highs_enter(const char* name, float score, int32_t* row)
{
    uint8_t record[HIGHS_RECORD_SIZE];
    // The name is read from g_player_name at this moment, so it must still be that of the player
    // whose day is being recorded.
    highs_make_record(record, g_player_name, score);
    *row = -1;
    return highs_insert_locked(name, record, row) ? 1 : 0;
}

// Run it once per finished day, after g_day_score, g_dividends and g_best_profit have their final
// values; a second call would enter the same results again. Each table is tried on its own, so a
// day can enter one and miss another, and each flag and row is set anew either way.
void highs_record_day(void)
{
    // One lock for the whole day: a kiosk kept waiting by another waits
    // once, not once per table.
    int lock = highs_file_lock(HIGHS_FILE_ONEDAY);
    g_new_high_oneday = highs_enter(HIGHS_FILE_ONEDAY, g_day_score, &g_new_row_oneday);
    g_new_high_divs = highs_enter(HIGHS_FILE_DIVS, g_dividends, &g_new_row_divs);
    g_new_high_bigprofit = highs_enter(HIGHS_FILE_BIGPROFIT, g_best_profit, &g_new_row_bigprofit);
    highs_file_unlock(lock);
}

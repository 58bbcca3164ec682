#include "highs.h"

#include <cstdio>
#include <cstring>

#include "game/format.h"
#include "game/globals.h"
#include "game/highs_file.h"
#include "si/si_util.h"

uint8_t g_hs_view[HIGHS_FILE_SIZE];

struct highs_default {
    const char* name;
    float score;
};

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
    uint32_t bits;
    memcpy(&bits, &score, sizeof bits);
    for (int i = 0; i < 4; i++) {
        record[HIGHS_SCORE_AT + i] = (uint8_t)(bits >> (8 * i));
    }
}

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

static char* highs_field_text(const uint8_t* field, size_t field_size, char* out, size_t size)
{
    if (size == 0) {
        return out;
    }
    size_t n = 0;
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
    copy_text(reinterpret_cast<char*>(record + HIGHS_NAME_AT), HIGHS_NAME_FIELD, name);
    format_money(text, sizeof text, score, 1);
    copy_text(reinterpret_cast<char*>(record + HIGHS_TEXT_AT), HIGHS_TEXT_FIELD, text);
    highs_put_score(record, score);
}

bool highs_files_exist(void)
{
    static const char* const names[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
    for (const char* name : names) {
        FILE* f = si_file_open(name, SI_FILE_READ);
        if (!f) {
            return false;
        }
        si_file_close(f);
    }
    return true;
}

static bool highs_write_table(const char* name, const highs_default* rows)
{
    uint8_t table[HIGHS_FILE_SIZE];
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        highs_make_record(table + i * HIGHS_RECORD_SIZE, rows[i].name, rows[i].score);
    }
    return highs_file_replace(name, table, sizeof table) == 1;
}

bool highs_write_defaults(void)
{
    bool ok = highs_write_table(HIGHS_FILE_ONEDAY, s_oneday_defaults);
    ok = highs_write_table(HIGHS_FILE_BIGPROFIT, s_bigprofit_defaults) && ok;
    ok = highs_write_table(HIGHS_FILE_DIVS, s_divs_defaults) && ok;
    return ok;
}

void highs_init(void)
{
    if (!highs_files_exist()) {
        highs_write_defaults();
    }
}

bool highs_read(const char* name, uint8_t* table)
{
    FILE* f = si_file_open(name, SI_FILE_READ);
    if (!f) {
        return false;
    }
    si_file_read(f, table, HIGHS_FILE_SIZE);
    si_file_close(f);
    return true;
}

// True only for a file of exactly one table: rewriting anything else would
// turn a damaged file's unread part into records.
static bool highs_read_whole(const char* name, uint8_t* table)
{
    FILE* f = si_file_open(name, SI_FILE_READ);
    if (!f) {
        return false;
    }
    uint8_t bytes[HIGHS_FILE_SIZE + 1];
    size_t got = fread(bytes, 1, sizeof bytes, f);
    si_file_close(f);
    if (got != HIGHS_FILE_SIZE) {
        return false;
    }
    memcpy(table, bytes, HIGHS_FILE_SIZE);
    return true;
}

bool highs_insert(const char* name, const uint8_t* record, int32_t* row)
{
    *row = -1;
    uint8_t table[HIGHS_FILE_SIZE];
    if (!highs_read_whole(name, table)) {
        return false;
    }
    float score = highs_record_score(record);
    // Written so that a NaN never qualifies.
    if (!(score >= highs_record_score(table + (HIGHS_RECORDS - 1) * HIGHS_RECORD_SIZE))) {
        return false;
    }
    int r = HIGHS_RECORDS - 1;
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        if (highs_record_score(table + i * HIGHS_RECORD_SIZE) < score) {
            r = i;
            break;
        }
    }
    uint8_t* at = table + r * HIGHS_RECORD_SIZE;
    memmove(at + HIGHS_RECORD_SIZE, at, (size_t)(HIGHS_RECORDS - 1 - r) * HIGHS_RECORD_SIZE);
    memcpy(at, record, HIGHS_RECORD_SIZE);
    if (highs_file_replace(name, table, sizeof table) != 1) {
        return false;
    }
    *row = r;
    return true;
}

static uint32_t highs_enter(const char* name, float score, int32_t* row)
{
    uint8_t record[HIGHS_RECORD_SIZE];
    highs_make_record(record, g_player_name, score);
    return highs_insert(name, record, row) ? 1 : 0;
}

void highs_record_day(void)
{
    g_new_high_oneday = highs_enter(HIGHS_FILE_ONEDAY, g_day_score, &g_new_row_oneday);
    g_new_high_divs = highs_enter(HIGHS_FILE_DIVS, g_dividends, &g_new_row_divs);
    g_new_high_bigprofit = highs_enter(HIGHS_FILE_BIGPROFIT, g_best_profit, &g_new_row_bigprofit);
}

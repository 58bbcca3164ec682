// The high-score read, insert and rewrite over arbitrary table files and
// records, with any one step of the rewrite failing as a full disk makes
// it. The first byte picks the failing step, the next 32 are the record,
// the rest is the table file (none at all when the first byte's top bit is
// set). A table is either left exactly as it was or rewritten whole with
// the record in its place; no temporary file is ever left behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "game/highs.h"
#include "game/highs_file.h"

namespace {

enum { STEPS = 8 };
int g_fail;  // 0: nothing fails; 1 to 7: open, write, flush, close, rename, folder sync, remove


int f_open(const char* name)
{
    return g_fail == 1 ? -1 : highs_file_posix.open(name);
}
int f_write(int fd, const void* b, size_t n)
{
    if (g_fail == 2) {
        // Half the bytes reach the disk before it is full.
        highs_file_posix.write(fd, b, n / 2);
        return 0;
    }
    return highs_file_posix.write(fd, b, n);
}
// The fuzzer runs far too many rewrites to wait for the disk each time.
int f_flush(int)
{
    return g_fail != 3;
}
int f_close(int fd)
{
    int ok = highs_file_posix.close(fd);
    return g_fail == 4 ? 0 : ok;
}
int f_rename(const char* from, const char* to)
{
    return g_fail == 5 ? 0 : highs_file_posix.rename(from, to);
}
int f_sync(const char*)
{
    return g_fail != 6;
}
int f_remove(const char* name)
{
    int ok = highs_file_posix.remove(name);
    return g_fail == 7 ? 0 : ok;
}

const highs_file_ops k_ops = {f_open, f_write, f_flush, f_close, f_rename, f_sync, f_remove};

std::vector<uint8_t> read_all(const char* name, bool* present)
{
    std::vector<uint8_t> out;
    FILE* f = fopen(name, "rb");
    *present = f != nullptr;
    if (f) {
        uint8_t buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
            out.insert(out.end(), buf, buf + n);
        }
        fclose(f);
    }
    return out;
}

bool no_temporary(void)
{
    return access(HIGHS_FILE_ONEDAY ".tmp", F_OK) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(0);
        highs_file_set_ops(&k_ops);
        return 1;
    }();
    FUZZ_CHECK(ready);
    if (size < 1 + HIGHS_RECORD_SIZE) {
        return 0;
    }
    // A record made from any name and any score (the day's figures may be
    // anything a float holds) keeps both texts inside their fields.
    float any_score;
    memcpy(&any_score, data + 1 + HIGHS_SCORE_AT, sizeof any_score);
    char any_name[HIGHS_RECORD_SIZE];
    memcpy(any_name, data + 1, sizeof any_name - 1);
    any_name[sizeof any_name - 1] = 0;
    uint8_t made[HIGHS_RECORD_SIZE];
    highs_make_record(made, any_name, any_score);
    FUZZ_CHECK(memchr(made + HIGHS_NAME_AT, 0, HIGHS_NAME_FIELD) != nullptr);
    FUZZ_CHECK(memchr(made + HIGHS_TEXT_AT, 0, HIGHS_TEXT_FIELD) != nullptr);
    FUZZ_CHECK(made[HIGHS_TEXT_AT] == '$');
    FUZZ_CHECK(memcmp(made + HIGHS_SCORE_AT, data + 1 + HIGHS_SCORE_AT, 4) == 0);

    g_fail = data[0] % STEPS;
    bool absent = data[0] & 0x80;
    const uint8_t* record = data + 1;
    const uint8_t* table = data + 1 + HIGHS_RECORD_SIZE;
    size_t table_size = size - 1 - HIGHS_RECORD_SIZE;
    unlink(HIGHS_FILE_ONEDAY);
    if (!absent) {
        FILE* f = fopen(HIGHS_FILE_ONEDAY, "wb");
        FUZZ_CHECK(f != nullptr);
        FUZZ_CHECK(fwrite(table, 1, table_size, f) == table_size);
        fclose(f);
    }

    // A read takes what the file has and leaves the rest of the buffer.
    uint8_t view[HIGHS_FILE_SIZE];
    memset(view, 0xAB, sizeof view);
    bool read = highs_read(HIGHS_FILE_ONEDAY, view);
    FUZZ_CHECK(read == !absent);
    size_t got = absent ? 0 : (table_size < HIGHS_FILE_SIZE ? table_size : HIGHS_FILE_SIZE);
    FUZZ_CHECK(memcmp(view, table, got) == 0);
    for (size_t i = got; i < HIGHS_FILE_SIZE; i++) {
        FUZZ_CHECK(view[i] == 0xAB);
    }
    // What the attract loop shows of each row stays inside its field.
    for (int r = 0; r < HIGHS_RECORDS; r++) {
        char name[64];
        char text[64];
        FUZZ_CHECK(strlen(highs_record_name(view + r * HIGHS_RECORD_SIZE, name, sizeof name)) <= HIGHS_NAME_FIELD + 0u);
        FUZZ_CHECK(strlen(highs_record_score_text(view + r * HIGHS_RECORD_SIZE, text, sizeof text)) <=
                   HIGHS_TEXT_FIELD + 0u);
        char tiny[3];
        FUZZ_CHECK(strlen(highs_record_name(view + r * HIGHS_RECORD_SIZE, tiny, sizeof tiny)) < sizeof tiny);
    }

    int32_t row = 12345;
    bool entered = highs_insert(HIGHS_FILE_ONEDAY, record, &row);
    bool present = false;
    std::vector<uint8_t> after = read_all(HIGHS_FILE_ONEDAY, &present);
    FUZZ_CHECK(present == !absent);
    FUZZ_CHECK(no_temporary() || g_fail == 7);
    unlink(HIGHS_FILE_ONEDAY ".tmp");
    std::vector<uint8_t> before(table, table + (absent ? 0 : table_size));
    if (!entered) {
        FUZZ_CHECK(row == -1);
        FUZZ_CHECK(after == before);
        return 0;
    }
    // Only a whole table is rewritten, and only when the steps up to the
    // rename all worked.
    FUZZ_CHECK(table_size == HIGHS_FILE_SIZE && !absent);
    FUZZ_CHECK(g_fail == 0 || g_fail == 6 || g_fail == 7);
    FUZZ_CHECK(row >= 0 && row < HIGHS_RECORDS);
    FUZZ_CHECK(after.size() == HIGHS_FILE_SIZE);
    size_t at = static_cast<size_t>(row) * HIGHS_RECORD_SIZE;
    FUZZ_CHECK(memcmp(after.data(), table, at) == 0);
    FUZZ_CHECK(memcmp(after.data() + at, record, HIGHS_RECORD_SIZE) == 0);
    FUZZ_CHECK(memcmp(after.data() + at + HIGHS_RECORD_SIZE, table + at, HIGHS_FILE_SIZE - at - HIGHS_RECORD_SIZE) == 0);
    float score = highs_record_score(record);
    FUZZ_CHECK(score >= highs_record_score(table + (HIGHS_RECORDS - 1) * HIGHS_RECORD_SIZE));
    for (int r = 0; r < row; r++) {
        FUZZ_CHECK(!(highs_record_score(table + r * HIGHS_RECORD_SIZE) < score));
    }
    return 0;
}

// The high-score tables opened, read, entered and rewritten over arbitrary
// table files, hostile things in the table's place or its temporary name,
// and any one step of the file system failing as a full disk makes it.
// Input: byte 0 picks the failing step (low four bits), what stands in the
// folder (bits 4 to 6) and a missing table (top bit); the next 32 bytes are
// the record, the rest the table file's bytes. A whole table (one the game
// could have written) is either left exactly as it was or rewritten whole
// with the record in its place; a damaged one is moved aside untouched and
// replaced by the defaults; no temporary file is ever left behind; nothing
// outside the folder changes; nothing blocks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "game/highs.h"
#include "game/highs_file.h"

namespace {

// 0: nothing fails; then open, write, flush, close, rename, folder sync,
// remove, move aside, lock.
enum { STEPS = 10, FAIL_SYNC = 6, FAIL_REMOVE = 7, FAIL_MOVE = 8, FAIL_LOCK = 9 };
int g_fail;

// What stands in the game's folder besides the bytes of the table.
enum {
    TABLE_FILE,          // a regular file of the input's bytes
    TABLE_FOLDER,        // a folder with a file in it
    TABLE_FIFO,          // a FIFO, which would hold an open for reading
    TABLE_LINK,          // a link to a whole table outside the folder
    TABLE_DANGLING,      // a link to nothing outside the folder
    TMP_LINK,            // the file as given, its temporary name a link to a file outside
    TMP_FOLDER,          // the file as given, its temporary name a folder
    TMP_DANGLING,        // the file as given, its temporary name a link to nothing outside
};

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
    return g_fail != FAIL_SYNC;
}
int f_remove(const char* name)
{
    int ok = highs_file_posix.remove(name);
    return g_fail == FAIL_REMOVE ? 0 : ok;
}
int f_move_aside(const char* from, const char* to)
{
    return g_fail == FAIL_MOVE ? -1 : highs_file_posix.move_aside(from, to);
}
int f_lock(const char* name)
{
    return g_fail == FAIL_LOCK ? -1 : highs_file_posix.lock(name);
}

const highs_file_ops k_ops = {
    f_open, f_write, f_flush, f_close, f_rename, f_sync, f_remove, highs_file_posix.read, f_move_aside, f_lock,
    highs_file_posix.unlock,
};

std::vector<uint8_t> read_all(const char* name)
{
    std::vector<uint8_t> out;
    FILE* f = fopen(name, "rb");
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

std::filesystem::file_type type_of(const char* name)
{
    std::error_code ignored;
    return std::filesystem::symlink_status(name, ignored).type();
}

void write_all(const char* name, const uint8_t* bytes, size_t size)
{
    FILE* f = fopen(name, "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(fwrite(bytes, 1, size, f) == size);
    fclose(f);
}

const char* const k_victim = "victim";
std::vector<uint8_t> g_defaults;

// The outside folder as it must stay: one file, and nothing made beside it.
bool outside_untouched(void)
{
    std::vector<uint8_t> victim = read_all("../outside/victim");
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator("../outside")) {
        (void)e;
        entries++;
    }
    return entries == 2 && victim == std::vector<uint8_t>(k_victim, k_victim + strlen(k_victim));
}

void empty_folder(void)
{
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        std::filesystem::remove_all(e.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(0);
        // The defaults, made in a folder of their own, are what a mended
        // table must hold.
        FUZZ_CHECK(mkdir("defaults", 0755) == 0 && chdir("defaults") == 0);
        FUZZ_CHECK(highs_write_defaults());
        g_defaults = read_all(HIGHS_FILE_ONEDAY);
        FUZZ_CHECK(chdir("..") == 0);
        FUZZ_CHECK(mkdir("outside", 0755) == 0 && mkdir("game", 0755) == 0);
        write_all("outside/victim", reinterpret_cast<const uint8_t*>(k_victim), strlen(k_victim));
        write_all("outside/table", g_defaults.data(), g_defaults.size());
        FUZZ_CHECK(chdir("game") == 0);
        highs_file_set_ops(&k_ops);
        return 1;
    }();
    FUZZ_CHECK(ready && g_defaults.size() == HIGHS_FILE_SIZE);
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

    g_fail = (data[0] & 0x0F) % STEPS;
    int stands = (data[0] >> 4) & 0x07;
    bool absent = data[0] & 0x80;
    const uint8_t* record = data + 1;
    const uint8_t* table = data + 1 + HIGHS_RECORD_SIZE;
    size_t table_size = size - 1 - HIGHS_RECORD_SIZE;
    empty_folder();
    bool regular = !absent && (stands == TABLE_FILE || stands >= TMP_LINK);
    if (regular) {
        write_all(HIGHS_FILE_ONEDAY, table, table_size);
    } else if (!absent && stands == TABLE_FOLDER) {
        FUZZ_CHECK(mkdir(HIGHS_FILE_ONEDAY, 0755) == 0);
        write_all(HIGHS_FILE_ONEDAY "/notes", table, table_size);
    } else if (!absent && stands == TABLE_FIFO) {
        FUZZ_CHECK(mkfifo(HIGHS_FILE_ONEDAY, 0644) == 0);
    } else if (!absent) {
        FUZZ_CHECK(symlink(stands == TABLE_LINK ? "../outside/table" : "../outside/none", HIGHS_FILE_ONEDAY) == 0);
    }
    if (stands == TMP_LINK || stands == TMP_DANGLING) {
        FUZZ_CHECK(symlink(stands == TMP_LINK ? "../outside/victim" : "../outside/none", HIGHS_FILE_ONEDAY ".tmp") == 0);
    } else if (stands == TMP_FOLDER) {
        FUZZ_CHECK(mkdir(HIGHS_FILE_ONEDAY ".tmp", 0755) == 0);
    }
    std::filesystem::file_type was = type_of(HIGHS_FILE_ONEDAY);
    std::filesystem::file_type planted_tmp = type_of(HIGHS_FILE_ONEDAY ".tmp");

    // A read takes what a regular file has and leaves the rest of the
    // buffer; anything else leaves all of it.
    uint8_t view[HIGHS_FILE_SIZE];
    memset(view, 0xAB, sizeof view);
    bool read = highs_read(HIGHS_FILE_ONEDAY, view);
    FUZZ_CHECK(read == regular);
    size_t got = !regular ? 0 : (table_size < HIGHS_FILE_SIZE ? table_size : HIGHS_FILE_SIZE);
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
    FUZZ_CHECK(outside_untouched());
    FUZZ_CHECK(type_of("../outside/none") == std::filesystem::file_type::not_found);
    // No temporary file of ours is left; what stood in its name stays as
    // it was until a rewrite needs the name, and goes once one has.
    std::filesystem::file_type tmp = type_of(HIGHS_FILE_ONEDAY ".tmp");
    FUZZ_CHECK(tmp == std::filesystem::file_type::not_found || tmp == planted_tmp);
    FUZZ_CHECK(!entered || tmp == std::filesystem::file_type::not_found);
    // The steps that don't stop a rewrite: a failed folder sync comes after
    // the rename, a failed remove of a stale name has removed it, a failed
    // lock only goes unlocked, and nothing needs moving aside.
    bool writes = g_fail == 0 || g_fail == FAIL_SYNC || g_fail == FAIL_REMOVE || g_fail == FAIL_LOCK ||
                  (g_fail == FAIL_MOVE && stands != TMP_FOLDER);
    std::vector<uint8_t> after = read_all(HIGHS_FILE_ONEDAY);
    float score = highs_record_score(record);
    bool whole = regular && table_size == HIGHS_FILE_SIZE && highs_damaged_row(table) < 0;
    const uint8_t* base = whole ? table : g_defaults.data();
    bool qualifies = score >= highs_record_score(base + (HIGHS_RECORDS - 1) * HIGHS_RECORD_SIZE);

    if (!whole && !absent) {
        // Damaged: moved aside as it was, unless moving fails.
        if (g_fail == FAIL_MOVE) {
            FUZZ_CHECK(!entered && row == -1);
            FUZZ_CHECK(type_of(HIGHS_FILE_ONEDAY) == was);
            FUZZ_CHECK(!regular || after == std::vector<uint8_t>(table, table + table_size));
            return 0;
        }
        FUZZ_CHECK(type_of(HIGHS_FILE_ONEDAY ".damaged") == was);
        if (regular) {
            FUZZ_CHECK(read_all(HIGHS_FILE_ONEDAY ".damaged") == std::vector<uint8_t>(table, table + table_size));
        }
    }
    if (!whole) {
        // Missing or moved aside: the defaults take its place, with the
        // record when it qualifies, or nothing when the write fails.
        FUZZ_CHECK(entered == (qualifies && writes));
        if (!writes) {
            FUZZ_CHECK(type_of(HIGHS_FILE_ONEDAY) == std::filesystem::file_type::not_found);
            return 0;
        }
        FUZZ_CHECK(type_of(HIGHS_FILE_ONEDAY) == std::filesystem::file_type::regular);
        if (!entered) {
            FUZZ_CHECK(after == g_defaults);
            return 0;
        }
    } else if (!entered) {
        FUZZ_CHECK(row == -1);
        FUZZ_CHECK(!(qualifies && writes));
        FUZZ_CHECK(after == std::vector<uint8_t>(table, table + table_size));
        return 0;
    }
    // Entered: only a whole table, or the defaults, rewritten with the
    // record in its place.
    FUZZ_CHECK(entered && writes && qualifies);
    FUZZ_CHECK(row >= 0 && row < HIGHS_RECORDS);
    FUZZ_CHECK(after.size() == HIGHS_FILE_SIZE);
    size_t at = static_cast<size_t>(row) * HIGHS_RECORD_SIZE;
    FUZZ_CHECK(memcmp(after.data(), base, at) == 0);
    FUZZ_CHECK(memcmp(after.data() + at, record, HIGHS_RECORD_SIZE) == 0);
    FUZZ_CHECK(memcmp(after.data() + at + HIGHS_RECORD_SIZE, base + at, HIGHS_FILE_SIZE - at - HIGHS_RECORD_SIZE) == 0);
    for (int r = 0; r < row; r++) {
        FUZZ_CHECK(!(highs_record_score(base + r * HIGHS_RECORD_SIZE) < score));
    }
    return 0;
}

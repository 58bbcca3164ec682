#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "game/format.h"
#include "game/globals.h"
#include "game/highs.h"
#include "game/highs_file.h"
#include "si/si_util.h"
#include "tests/support/scratch.h"

namespace {

using bytes = std::vector<uint8_t>;

const char* const k_files[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};

// The default scores as the tables show them; each stored score must be the
// float nearest to its text's value.
const char* const k_oneday[HIGHS_RECORDS] = {
    "$2,104,637.25", "$2,019,838.00", "$1,892,826.88", "$1,801,938.38", "$1,755,937.25",
    "$1,603,929.88", "$1,562,044.00", "$1,328,474.25", "$1,211,873.38", "$1,193,873.38",
    "$1,076,939.50", "$959,027.31",   "$832,678.31",   "$517,932.22",   "$102,832.30",
    "$90,383.28",    "$30,903.25",    "$10,827.22",    "$5,783.21",     "$2,382.00",
};
const char* const k_divs[HIGHS_RECORDS] = {
    "$431,302.47", "$431,293.28", "$431,250.38", "$431,201.38", "$421,193.44",
    "$321,037.34", "$320,183.34", "$319,180.25", "$317,175.38", "$315,970.47",
    "$214,860.38", "$211,655.34", "$211,540.38", "$211,435.38", "$111,350.34",
    "$50,145.00",  "$39,044.56",  "$27,032.27",  "$18,030.31",  "$13,020.18",
};
const char* const k_bigprofit[HIGHS_RECORDS] = {
    "$300,120.31", "$300,103.28", "$290,100.69", "$278,092.28", "$272,090.22",
    "$250,082.45", "$245,081.27", "$240,065.38", "$237,064.27", "$227,863.27",
    "$218,040.38", "$201,038.23", "$196,020.27", "$193,011.23", "$191,010.45",
    "$158,810.20", "$127,610.18", "$116,410.16", "$90,110.10",  "$84,233.45",
};

// The nearest float to a shown amount: strtof rounds to nearest.
float nearest_float(const char* shown)
{
    std::string plain;
    for (const char* p = shown; *p; p++) {
        if (*p != '$' && *p != ',') {
            plain += *p;
        }
    }
    return strtof(plain.c_str(), nullptr);
}

bool read_file(const char* name, bytes* out)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void write_file(const char* name, const bytes& content)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), (std::streamsize)content.size());
}

bytes file(const char* name)
{
    bytes b;
    read_file(name, &b);
    return b;
}

float score_at(const bytes& table, int row)
{
    return highs_record_score(table.data() + row * HIGHS_RECORD_SIZE);
}

bytes record(const char* name, float score)
{
    bytes r(HIGHS_RECORD_SIZE);
    highs_make_record(r.data(), name, score);
    return r;
}

bytes row_of(const bytes& table, int row)
{
    return bytes(table.begin() + row * HIGHS_RECORD_SIZE, table.begin() + (row + 1) * HIGHS_RECORD_SIZE);
}

// A whole table: 640 bytes, scores never rising from one row to the next.
::testing::AssertionResult is_table(const bytes& table)
{
    if (table.size() != HIGHS_FILE_SIZE) {
        return ::testing::AssertionFailure() << "size " << table.size();
    }
    for (int i = 1; i < HIGHS_RECORDS; i++) {
        if (!(score_at(table, i) <= score_at(table, i - 1))) {
            return ::testing::AssertionFailure() << "row " << i << " above row " << i - 1;
        }
    }
    return ::testing::AssertionSuccess();
}

// Each test runs in a fresh folder of its own, so no real table is touched.
struct HighsTest : ::testing::Test {
    test_scratch scratch;

    void SetUp() override
    {
        ASSERT_TRUE(test_scratch_enter(&scratch, 0));
        globals_reset();
        copy_text(g_player_name, sizeof g_player_name, "Tester");
        g_new_high_oneday = g_new_high_divs = g_new_high_bigprofit = 7;
        g_new_row_oneday = g_new_row_divs = g_new_row_bigprofit = 99;
    }
    void TearDown() override
    {
        highs_file_set_ops(nullptr);
        EXPECT_TRUE(test_scratch_leave(&scratch));
    }
};

TEST_F(HighsTest, DefaultsAreThreeWholeTables)
{
    ASSERT_TRUE(highs_write_defaults());
    const char* const* shown[] = {k_oneday, k_divs, k_bigprofit};
    for (int f = 0; f < 3; f++) {
        bytes table = file(k_files[f]);
        ASSERT_TRUE(is_table(table)) << k_files[f];
        for (int k = 0; k < HIGHS_RECORDS; k++) {
            const uint8_t* rec = table.data() + HIGHS_RECORD_SIZE * k;
            const char* expected = shown[f][k];
            EXPECT_EQ(highs_record_score(rec), nearest_float(expected)) << k_files[f] << " row " << k;
            char text[HIGHS_TEXT_FIELD + 1];
            EXPECT_STREQ(highs_record_score_text(rec, text, sizeof text), expected);
            char name[HIGHS_NAME_FIELD + 1];
            size_t len = strlen(highs_record_name(rec, name, sizeof name));
            EXPECT_GE(len, 1u);
            EXPECT_LE(len, 9u);
            // Everything after each terminator is zero.
            for (size_t i = len; i < HIGHS_NAME_FIELD; i++) {
                EXPECT_EQ(rec[HIGHS_NAME_AT + i], 0) << k_files[f] << " row " << k;
            }
            for (size_t i = strlen(expected); i < HIGHS_TEXT_FIELD; i++) {
                EXPECT_EQ(rec[HIGHS_TEXT_AT + i], 0) << k_files[f] << " row " << k;
            }
        }
    }
}

// The bytes of a record as the file holds them, read without the record
// helpers so that writer and reader cannot agree on a wrong layout.
TEST_F(HighsTest, RecordLayout)
{
    struct layout_case {
        const char* name;
        float score;
        const char* stored_name;  // at offset 0, terminated within 11 bytes
        const char* stored_text;  // at offset 11, terminated within 17 bytes
    };
    const layout_case cases[] = {
        {"Kim", 2382.0f, "Kim", "$2,382.00"},
        {"Bartholomew the Great", 1.0f, "Bartholome", "$1.00"},
        // Seventeen characters of text: cut to the field, never over the score.
        {"Rich", 1000000000.0f, "Rich", "$1,000,000,000.0"},
    };
    for (const layout_case& k : cases) {
        bytes r = record(k.name, k.score);
        bytes name(k.stored_name, k.stored_name + strlen(k.stored_name));
        name.resize(HIGHS_NAME_FIELD, 0);
        EXPECT_EQ(bytes(r.begin(), r.begin() + 11), name) << k.name;
        bytes text(k.stored_text, k.stored_text + strlen(k.stored_text));
        text.resize(HIGHS_TEXT_FIELD, 0);
        EXPECT_EQ(bytes(r.begin() + 11, r.begin() + 28), text) << k.name;
        uint32_t bits;
        memcpy(&bits, &k.score, sizeof bits);
        bytes score = {(uint8_t)bits, (uint8_t)(bits >> 8), (uint8_t)(bits >> 16), (uint8_t)(bits >> 24)};
        EXPECT_EQ(bytes(r.begin() + 28, r.end()), score) << k.name;
    }
    // 2382.0f is 0x4514E000, least significant byte first.
    bytes r = record("Kim", 2382.0f);
    EXPECT_EQ(bytes(r.begin() + 28, r.end()), (bytes{0x00, 0xE0, 0x14, 0x45}));
}

// The rename order shows the write order; wrapping the real steps keeps the
// files honest.
std::vector<std::string> g_renamed;

int recording_rename(const char* from, const char* to)
{
    g_renamed.push_back(to);
    return highs_file_posix.rename(from, to);
}

TEST_F(HighsTest, DefaultsAreWrittenOneDayProfitsDividends)
{
    highs_file_ops ops = highs_file_posix;
    ops.rename = recording_rename;
    highs_file_set_ops(&ops);
    g_renamed.clear();
    ASSERT_TRUE(highs_write_defaults());
    std::vector<std::string> expected = {HIGHS_FILE_ONEDAY, HIGHS_FILE_BIGPROFIT, HIGHS_FILE_DIVS};
    EXPECT_EQ(g_renamed, expected);
}

TEST_F(HighsTest, InitWritesDefaultsWhenAnyFileIsMissing)
{
    highs_init();
    bytes defaults[3];
    for (int f = 0; f < 3; f++) {
        defaults[f] = file(k_files[f]);
        EXPECT_EQ(defaults[f].size(), (size_t)HIGHS_FILE_SIZE) << k_files[f];
    }

    // All present: a changed table is kept.
    bytes changed = defaults[0];
    changed[0] = 'Z';
    write_file(HIGHS_FILE_ONEDAY, changed);
    highs_init();
    EXPECT_EQ(file(HIGHS_FILE_ONEDAY), changed);

    // One missing: all three go back to the defaults, the two present
    // files' entries included.
    for (const char* missing : k_files) {
        for (int f = 0; f < 3; f++) {
            bytes entry = defaults[f];
            entry[0] = 'Z';
            write_file(k_files[f], entry);
        }
        ASSERT_EQ(std::remove(missing), 0);
        EXPECT_FALSE(highs_files_exist());
        highs_init();
        EXPECT_TRUE(highs_files_exist());
        for (int f = 0; f < 3; f++) {
            EXPECT_EQ(file(k_files[f]), defaults[f]) << "missing " << missing << ", " << k_files[f];
        }
    }
}

TEST_F(HighsTest, InsertIntoTheDefaultOneDayTable)
{
    struct insert_case {
        const char* what;
        float score;
        int32_t row;
    };
    const insert_case cases[] = {
        {"equal to the 20th replaces it", 2382.00f, 19},
        {"just below the 20th", 2381.99f, -1},
        {"equal to row 1 goes below it", 2019838.00f, 2},
        {"above row 0", 3000000.00f, 0},
        {"between rows 9 and 10", 1100000.00f, 10},
        {"zero", 0.0f, -1},
    };
    for (const insert_case& k : cases) {
        ASSERT_TRUE(highs_write_defaults());
        bytes before = file(HIGHS_FILE_ONEDAY);
        bytes others[2] = {file(HIGHS_FILE_DIVS), file(HIGHS_FILE_BIGPROFIT)};
        bytes rec = record("New", k.score);
        int32_t row = 42;
        bool entered = highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row);
        EXPECT_EQ(row, k.row) << k.what;
        EXPECT_EQ(entered, k.row >= 0) << k.what;
        bytes after = file(HIGHS_FILE_ONEDAY);
        if (k.row < 0) {
            EXPECT_EQ(after, before) << k.what;
        } else {
            ASSERT_TRUE(is_table(after)) << k.what;
            for (int i = 0; i < k.row; i++) {
                EXPECT_EQ(row_of(after, i), row_of(before, i)) << k.what << " row " << i;
            }
            EXPECT_EQ(row_of(after, k.row), rec) << k.what;
            for (int i = k.row + 1; i < HIGHS_RECORDS; i++) {
                EXPECT_EQ(row_of(after, i), row_of(before, i - 1)) << k.what << " row " << i;
            }
        }
        EXPECT_EQ(file(HIGHS_FILE_DIVS), others[0]) << k.what;
        EXPECT_EQ(file(HIGHS_FILE_BIGPROFIT), others[1]) << k.what;
    }
}

TEST_F(HighsTest, EqualScoresKeepTheirOrderOfEntry)
{
    ASSERT_TRUE(highs_write_defaults());
    int32_t row = -1;
    bytes first = record("First", 500000.0f);
    bytes second = record("Second", 500000.0f);
    ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, first.data(), &row));
    EXPECT_EQ(row, 14);
    ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, second.data(), &row));
    EXPECT_EQ(row, 15);
    bytes table = file(HIGHS_FILE_ONEDAY);
    EXPECT_EQ(row_of(table, 14), first);
    EXPECT_EQ(row_of(table, 15), second);
}

TEST_F(HighsTest, RecordDaySetsFlagsAndRows)
{
    ASSERT_TRUE(highs_write_defaults());
    g_day_score = 1900000.0f;
    g_dividends = 0.0f;
    g_best_profit = 0.0f;
    bytes divs = file(HIGHS_FILE_DIVS);
    bytes bigprofit = file(HIGHS_FILE_BIGPROFIT);
    highs_record_day();
    EXPECT_EQ(g_new_high_oneday, 1u);
    EXPECT_EQ(g_new_row_oneday, 2);
    EXPECT_EQ(g_new_high_divs, 0u);
    EXPECT_EQ(g_new_row_divs, -1);
    EXPECT_EQ(g_new_high_bigprofit, 0u);
    EXPECT_EQ(g_new_row_bigprofit, -1);
    EXPECT_EQ(file(HIGHS_FILE_DIVS), divs);
    EXPECT_EQ(file(HIGHS_FILE_BIGPROFIT), bigprofit);
    bytes oneday = file(HIGHS_FILE_ONEDAY);
    EXPECT_EQ(row_of(oneday, 2), record("Tester", 1900000.0f));

    g_day_score = 10.0f;
    g_dividends = 500000.0f;
    g_best_profit = 84233.45f;
    highs_record_day();
    EXPECT_EQ(g_new_high_oneday, 0u);
    EXPECT_EQ(g_new_row_oneday, -1);
    EXPECT_EQ(g_new_high_divs, 1u);
    EXPECT_EQ(g_new_row_divs, 0);
    EXPECT_EQ(g_new_high_bigprofit, 1u);
    EXPECT_EQ(g_new_row_bigprofit, 19);
    EXPECT_EQ(file(HIGHS_FILE_ONEDAY), oneday);
}

TEST_F(HighsTest, ReadFillsWhatTheFileHolds)
{
    uint8_t table[HIGHS_FILE_SIZE];
    memset(table, 0xAB, sizeof table);
    EXPECT_FALSE(highs_read(HIGHS_FILE_ONEDAY, table));
    for (uint8_t b : table) {
        ASSERT_EQ(b, 0xAB);
    }
    write_file(HIGHS_FILE_ONEDAY, bytes(100, 0x11));
    EXPECT_TRUE(highs_read(HIGHS_FILE_ONEDAY, table));
    EXPECT_EQ(table[99], 0x11);
    EXPECT_EQ(table[100], 0xAB);
    ASSERT_TRUE(highs_write_defaults());
    EXPECT_TRUE(highs_read(HIGHS_FILE_ONEDAY, g_hs_view));
    EXPECT_EQ(bytes(g_hs_view, g_hs_view + HIGHS_FILE_SIZE), file(HIGHS_FILE_ONEDAY));
}

TEST_F(HighsTest, DamagedFilesAreNeverRewritten)
{
    ASSERT_TRUE(highs_write_defaults());
    bytes whole = file(HIGHS_FILE_ONEDAY);
    struct damaged_case {
        const char* what;
        bytes content;
    };
    bytes longer = whole;
    longer.push_back(0);
    const damaged_case cases[] = {
        {"empty", bytes()},
        {"100 bytes", bytes(whole.begin(), whole.begin() + 100)},
        {"639 bytes", bytes(whole.begin(), whole.begin() + 639)},
        {"641 bytes", longer},
        {"garbage, 641 bytes", bytes(641, 'A')},
    };
    for (const damaged_case& k : cases) {
        write_file(HIGHS_FILE_ONEDAY, k.content);
        bytes rec = record("Big", 9000000.0f);
        int32_t row = 5;
        EXPECT_FALSE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row)) << k.what;
        EXPECT_EQ(row, -1) << k.what;
        EXPECT_EQ(file(HIGHS_FILE_ONEDAY), k.content) << k.what;
        g_day_score = 9000000.0f;
        highs_record_day();
        EXPECT_EQ(g_new_high_oneday, 0u) << k.what;
        EXPECT_EQ(g_new_row_oneday, -1) << k.what;
        EXPECT_EQ(file(HIGHS_FILE_ONEDAY), k.content) << k.what;
    }
    std::remove(HIGHS_FILE_ONEDAY);
    int32_t row = 5;
    bytes rec = record("Big", 9000000.0f);
    EXPECT_FALSE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row));
    EXPECT_EQ(row, -1);
    bytes none;
    EXPECT_FALSE(read_file(HIGHS_FILE_ONEDAY, &none)) << "a missing table is not created";
}

TEST_F(HighsTest, TextsWithoutTerminatorsEndAtTheirField)
{
    // 0x41414141 reads as a score of about 12.08.
    bytes garbage(HIGHS_FILE_SIZE, 'A');
    write_file(HIGHS_FILE_ONEDAY, garbage);
    uint8_t table[HIGHS_FILE_SIZE];
    ASSERT_TRUE(highs_read(HIGHS_FILE_ONEDAY, table));
    char name[64];
    char text[64];
    memset(name, 'x', sizeof name);
    EXPECT_STREQ(highs_record_name(table + 19 * HIGHS_RECORD_SIZE, name, sizeof name), "AAAAAAAAAAA");
    EXPECT_STREQ(highs_record_score_text(table, text, sizeof text), "AAAAAAAAAAAAAAAAA");
    char small[4];
    EXPECT_STREQ(highs_record_name(table, small, sizeof small), "AAA");
    // A score below every garbage row leaves the file alone.
    bytes rec = record("Low", 5.0f);
    int32_t row = 3;
    EXPECT_FALSE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(file(HIGHS_FILE_ONEDAY), garbage);
}

// Each step of the rewrite can be made to fail.
enum fail_step { FAIL_NONE, FAIL_OPEN, FAIL_WRITE, FAIL_FLUSH, FAIL_CLOSE, FAIL_RENAME, FAIL_SYNC };
fail_step g_fail = FAIL_NONE;

int failing_open(const char* name)
{
    return g_fail == FAIL_OPEN ? -1 : highs_file_posix.open(name);
}
int failing_write(int fd, const void* b, size_t n)
{
    if (g_fail == FAIL_WRITE) {
        // Half the table reaches the file before the error.
        highs_file_posix.write(fd, b, n / 2);
        return 0;
    }
    return highs_file_posix.write(fd, b, n);
}
int failing_flush(int fd)
{
    return g_fail == FAIL_FLUSH ? 0 : highs_file_posix.flush(fd);
}
int failing_close(int fd)
{
    int ok = highs_file_posix.close(fd);
    return g_fail == FAIL_CLOSE ? 0 : ok;
}
int failing_rename(const char* from, const char* to)
{
    return g_fail == FAIL_RENAME ? 0 : highs_file_posix.rename(from, to);
}
int failing_sync(const char* name)
{
    return g_fail == FAIL_SYNC ? 0 : highs_file_posix.sync_folder(name);
}

const highs_file_ops k_failing_ops = {
    failing_open, failing_write, failing_flush, failing_close, failing_rename, failing_sync, highs_file_posix.remove,
};

TEST_F(HighsTest, AFailedStepKeepsTheOldTable)
{
    struct fail_case {
        const char* what;
        fail_step step;
        bool entered;
    };
    // Once the rename has happened the new table is what every later read
    // sees, so a failed folder sync no longer undoes the entry.
    const fail_case cases[] = {
        {"open", FAIL_OPEN, false},       {"write", FAIL_WRITE, false}, {"flush", FAIL_FLUSH, false},
        {"close", FAIL_CLOSE, false},     {"rename", FAIL_RENAME, false},
        {"folder sync", FAIL_SYNC, true}, {"nothing", FAIL_NONE, true},
    };
    for (const fail_case& k : cases) {
        highs_file_set_ops(nullptr);
        ASSERT_TRUE(highs_write_defaults());
        bytes before = file(HIGHS_FILE_ONEDAY);
        highs_file_set_ops(&k_failing_ops);
        g_fail = k.step;
        g_day_score = 3000000.0f;
        g_dividends = 0.0f;
        g_best_profit = 0.0f;
        highs_record_day();
        g_fail = FAIL_NONE;
        EXPECT_EQ(g_new_high_oneday, k.entered ? 1u : 0u) << k.what;
        EXPECT_EQ(g_new_row_oneday, k.entered ? 0 : -1) << k.what;
        bytes after = file(HIGHS_FILE_ONEDAY);
        EXPECT_TRUE(is_table(after)) << k.what;
        if (k.entered) {
            EXPECT_EQ(row_of(after, 0), record("Tester", 3000000.0f)) << k.what;
        } else {
            EXPECT_EQ(after, before) << k.what;
        }
        bytes tmp;
        EXPECT_FALSE(read_file(HIGHS_FILE_ONEDAY ".tmp", &tmp)) << k.what << ": temporary file left";
    }
}

TEST_F(HighsTest, FailedDefaultsKeepTheOldTables)
{
    ASSERT_TRUE(highs_write_defaults());
    bytes changed = file(HIGHS_FILE_DIVS);
    changed[0] = 'Q';
    write_file(HIGHS_FILE_DIVS, changed);
    highs_file_set_ops(&k_failing_ops);
    for (fail_step step : {FAIL_OPEN, FAIL_WRITE, FAIL_FLUSH, FAIL_CLOSE, FAIL_RENAME}) {
        g_fail = step;
        EXPECT_FALSE(highs_write_defaults()) << step;
        g_fail = FAIL_NONE;
        EXPECT_EQ(file(HIGHS_FILE_DIVS), changed) << step;
    }
}

// A child rewrites the table in a loop, alternating two contents, until it
// is killed; whatever moment the kill hits, the file is one of the two.
TEST_F(HighsTest, KilledRewriteLeavesAWholeTable)
{
    ASSERT_TRUE(highs_write_defaults());
    bytes a = file(HIGHS_FILE_ONEDAY);
    bytes rec = record("Killer", 2100000.0f);
    int32_t row = -1;
    ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row));
    bytes b = file(HIGHS_FILE_ONEDAY);
    ASSERT_NE(a, b);

    // Kills land anywhere from before the child's first rewrite to a few
    // rewrites in, however fast this machine's disk is.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; i++) {
        ASSERT_EQ(highs_file_replace(HIGHS_FILE_ONEDAY, a.data(), a.size()), 1);
    }
    auto per_rewrite =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 10;
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<long> delay_us(0, 300 + 4 * per_rewrite);
    int saw_a = 0;
    int saw_b = 0;
    int saw_tmp = 0;
    for (int round = 0; round < 300; round++) {
        std::remove(HIGHS_FILE_ONEDAY ".tmp");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                highs_file_replace(HIGHS_FILE_ONEDAY, b.data(), b.size());
                highs_file_replace(HIGHS_FILE_ONEDAY, a.data(), a.size());
            }
        }
        usleep((useconds_t)delay_us(random));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        bytes now = file(HIGHS_FILE_ONEDAY);
        ASSERT_TRUE(is_table(now)) << "round " << round;
        ASSERT_TRUE(now == a || now == b) << "round " << round;
        saw_a += now == a;
        saw_b += now == b;
        bytes tmp;
        saw_tmp += read_file(HIGHS_FILE_ONEDAY ".tmp", &tmp);
        // The next round's table must enter cleanly over a stale temporary.
        if (round % 50 == 49) {
            int32_t r = -1;
            bytes low = record("Later", 6000.0f);
            ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, low.data(), &r)) << "round " << round;
            write_file(HIGHS_FILE_ONEDAY, a);
        }
    }
    // Both contents seen and some kills inside a rewrite (its temporary
    // file still there), or the test proved nothing.
    EXPECT_GT(saw_a, 0);
    EXPECT_GT(saw_b, 0);
    EXPECT_GT(saw_tmp, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <signal.h>
#include <sys/stat.h>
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

// Tests index this list by number, and DefaultsAreThreeWholeTables pairs it with the three score
// lists below, so the order here must match the one used there. The order in which the defaults
// are written is a different one.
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
        // The dollar sign and commas are dropped before parsing, so "$2,104,637.25" is read as
        // 2104637.25.
        if (*p != '$' && *p != ',') {
            plain += *p;
        }
    }
    return strtof(plain.c_str(), nullptr);
}

// Returns false, leaving out as it was, when the name can't be opened; this tells a missing file
// from an empty one, which file() below can't.
bool read_file(const char* name, bytes* out)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes straight to the name, without the game's temporary file and rename, so a test can plant
// contents of the wrong size. An existing file is cut to nothing first.
void write_file(const char* name, const bytes& content)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), (std::streamsize)content.size());
}

// A file that can't be opened comes back as empty bytes, since read_file's result is ignored.
bytes file(const char* name)
{
    bytes b;
    read_file(name, &b);
    return b;
}

// No bounds check: the table must hold at least (row + 1) * 32 bytes, which is_table makes certain
// by testing the size first.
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
        // Written as a negated <= so that a NaN score, which compares false with everything, fails
        // the check too. Equal neighbours pass.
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
        si_report_reset();
        globals_reset();
        si_copy_text(g_player_name, sizeof g_player_name, "Tester");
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
    // An 11-byte field holds ten characters and a terminator, so the long name ends at Bartholome;
    // the 17-byte text field likewise keeps 16 characters.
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
        // Shifting the bits out low byte first gives the expected bytes without relying on the
        // byte order of the machine that runs the test.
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
    // Each table is completed by one rename to its final name, so the list of targets is the order
    // in which the tables were written. It differs from the order of k_files.
    highs_file_ops ops = highs_file_posix;
    ops.rename = recording_rename;
    highs_file_set_ops(&ops);
    g_renamed.clear();
    ASSERT_TRUE(highs_write_defaults());
    std::vector<std::string> expected = {HIGHS_FILE_ONEDAY, HIGHS_FILE_BIGPROFIT, HIGHS_FILE_DIVS};
    EXPECT_EQ(g_renamed, expected);
}

TEST_F(HighsTest, InitResetsOnlyAMissingTable)
{
    highs_init();
    bytes defaults[3];
    for (int f = 0; f < 3; f++) {
        defaults[f] = file(k_files[f]);
        EXPECT_EQ(defaults[f].size(), (size_t)HIGHS_FILE_SIZE) << k_files[f];
    }
    // The two present tables keep their entries, whichever one is missing.
    for (const char* missing : k_files) {
        for (int f = 0; f < 3; f++) {
            bytes entry = defaults[f];
            // Changing the first letter of row 0's name marks a table as not the default one while
            // its size stays right, so highs_init must accept it.
            entry[0] = 'Z';
            write_file(k_files[f], entry);
        }
        ASSERT_EQ(std::remove(missing), 0);
        EXPECT_FALSE(highs_files_exist());
        highs_init();
        EXPECT_TRUE(highs_files_exist());
        for (int f = 0; f < 3; f++) {
            bytes expected = defaults[f];
            if (strcmp(k_files[f], missing) != 0) {
                // Only the tables that were not removed should still show the mark; the removed
                // one must be back to the plain defaults.
                expected[0] = 'Z';
            }
            EXPECT_EQ(file(k_files[f]), expected) << "missing " << missing << ", " << k_files[f];
        }
    }
    // Nothing said: a first start is no fault.
    EXPECT_EQ(si_report_total(), 0u);
}

TEST_F(HighsTest, InsertIntoTheDefaultOneDayTable)
{
    struct insert_case {
        const char* what;
        float score;
        int32_t row;
    };
    // A score enters when it is at least the 20th, and goes below an equal one. So 2019838.00, the
    // same as row 1, lands in row 2, while 2382.00 takes over row 19 because there is no row below
    // it; 2381.99 stays out.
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
        // Neither a valid row nor the -1 for no entry, so the check shows that highs_insert sets
        // it both ways.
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
            // Rows below the new one move down by one and the old row 19 falls off; entering at
            // row 10 puts the old row 10 in row 11.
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
    // 500000 fits between 517,932.22 in row 13 and 102,832.30 in row 14. The first entry takes row
    // 14; the second, being equal, goes below it to row 15.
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
    // Of the day's three values just the score qualifies: 1900000 is below row 1 at 2,019,838.00
    // and above row 2 at 1,892,826.88. The zeros must change nothing in the other two tables.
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

    // The second day has to clear the first day's flag as well as set its own: 10 is under the
    // whole one-day table, 500000 tops the dividends, and 84233.45 equals the 20th profit and so
    // replaces it in row 19.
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
    // With no file the call fails and the buffer is left as it was; the 0xAB fill makes a stray
    // write visible.
    EXPECT_FALSE(highs_read(HIGHS_FILE_ONEDAY, table));
    for (uint8_t b : table) {
        ASSERT_EQ(b, 0xAB);
    }
    // A short file still counts as read: bytes 0 to 99 are filled and byte 100 keeps its old
    // value, so what lies past the file's end is whatever the caller put there.
    write_file(HIGHS_FILE_ONEDAY, bytes(100, 0x11));
    EXPECT_TRUE(highs_read(HIGHS_FILE_ONEDAY, table));
    EXPECT_EQ(table[99], 0x11);
    EXPECT_EQ(table[100], 0xAB);
    ASSERT_TRUE(highs_write_defaults());
    EXPECT_TRUE(highs_read(HIGHS_FILE_ONEDAY, g_hs_view));
    EXPECT_EQ(bytes(g_hs_view, g_hs_view + HIGHS_FILE_SIZE), file(HIGHS_FILE_ONEDAY));
}

// The game's folder inside the scratch one, with a folder beside it that
// nothing of the game may touch: links in the game's folder lead there.
struct HostileFolder : HighsTest {
    std::string outside;
    std::string here;

    void SetUp() override
    {
        // The base has to enter the scratch folder first, or the two folders would be made in
        // whatever folder the test program runs in.
        HighsTest::SetUp();
        ASSERT_EQ(mkdir("outside", 0755), 0);
        ASSERT_EQ(mkdir("game", 0755), 0);
        write_file("outside/victim", bytes{'k', 'e', 'e', 'p'});
        ASSERT_EQ(chdir("game"), 0);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Expected messages are built from this absolute path, and outside is built on it too, so
        // that it still holds after a change of folder.
        here = cwd;
        outside = here + "/../outside";
    }

    // What the outside folder holds, names and contents.
    std::vector<std::pair<std::string, bytes>> outside_now()
    {
        std::vector<std::pair<std::string, bytes>> all;
        for (const auto& e : std::filesystem::directory_iterator(outside)) {
            all.emplace_back(e.path().filename().string(), file(e.path().c_str()));
        }
        // directory_iterator gives entries in no fixed order; sorting lets two snapshots be
        // compared with ==.
        std::sort(all.begin(), all.end());
        return all;
    }
};

// symlink_status does not follow links, so a link is reported as a link, even one whose target is
// missing, and an absent name gives not_found.
std::filesystem::file_type type_of(const std::string& name)
{
    return std::filesystem::symlink_status(name).type();
}

// Gets the default bytes of one table without leaving tables in the current folder: it writes a
// set in a subfolder, reads one file and removes the subfolder. It changes the process's folder on
// the way and puts the real file steps back, so call it before installing others.
bytes defaults_of(const char* name)
{
    std::string keep = std::filesystem::current_path();
    std::string other = keep + "/defaults";
    std::filesystem::create_directory(other);
    EXPECT_EQ(chdir(other.c_str()), 0);
    highs_file_set_ops(nullptr);
    EXPECT_TRUE(highs_write_defaults());
    bytes b = file(name);
    EXPECT_EQ(chdir(keep.c_str()), 0);
    std::filesystem::remove_all(other);
    return b;
}

// Something damaged in a table's place, built in the test, and what the
// game says about it.
struct damage_case {
    const char* what;
    // whole is a full default table to derive the damage from; some rows ignore it. An ASSERT in
    // one of these functions ends just that function, not the test that called it.
    void (*make)(const char* name, const bytes& whole);
    // The part of the message between the file's name and the note on where the copy went.
    const char* said;
};

// expect_kept chooses its check by the wording of what, and ALockFileThatIsNotAFile picks rows 3,
// 4 and 6 by index, so adding, moving or renaming a row means looking at both.
const damage_case k_damage[] = {
    {"empty", [](const char* n, const bytes&) { write_file(n, bytes()); }, "holds 0 bytes, not one table of 640"},
    {"cut short",
     [](const char* n, const bytes& w) { write_file(n, bytes(w.begin(), w.begin() + 639)); },
     "holds 639 bytes, not one table of 640"},
    {"grown",
     [](const char* n, const bytes& w) {
         bytes longer = w;
         longer.push_back('x');
         write_file(n, longer);
     },
     "is longer than one table of 640 bytes"},
    {"a folder",
     [](const char* n, const bytes&) {
         ASSERT_EQ(mkdir(n, 0755), 0);
         write_file((std::string(n) + "/notes").c_str(), bytes{'n'});
     },
     "is not a regular file"},
    {"a FIFO", [](const char* n, const bytes&) { ASSERT_EQ(mkfifo(n, 0644), 0); }, "is not a regular file"},
    {"a link to a whole table outside",
     [](const char* n, const bytes& w) {
         write_file("../outside/table", w);
         ASSERT_EQ(symlink("../outside/table", n), 0);
     },
     "is not a regular file"},
    {"a dangling link",
     [](const char* n, const bytes&) { ASSERT_EQ(symlink("../outside/none", n), 0); },
     "is not a regular file"},
};

// The moved-aside copy is what was there, of the same kind.
void expect_kept(const damage_case& k, const char* name, const std::string& copy, const bytes& whole)
{
    std::string what = k.what;
    if (what == "a folder") {
        EXPECT_EQ(type_of(copy), std::filesystem::file_type::directory) << what;
        EXPECT_EQ(file((copy + "/notes").c_str()), bytes{'n'}) << what;
    } else if (what == "a FIFO") {
        EXPECT_EQ(type_of(copy), std::filesystem::file_type::fifo) << what;
    } else if (what.rfind("a ", 0) == 0) {
        // The folder and FIFO labels were handled above, so a label starting with "a " is one of
        // the two links here.
        EXPECT_EQ(type_of(copy), std::filesystem::file_type::symlink) << what;
    } else {
        // Regular files are compared byte by byte; the label "empty" matches neither case below,
        // so expected stays empty.
        bytes expected;
        if (what == "cut short") {
            expected.assign(whole.begin(), whole.begin() + 639);
        } else if (what == "grown") {
            expected = whole;
            expected.push_back('x');
        }
        EXPECT_EQ(file(copy.c_str()), expected) << what;
    }
    (void)name;
}

// At start-up and when a day is entered alike: the damaged table is moved
// aside, never deleted, replaced by the defaults (with the day's record
// when it qualifies), said once in a line naming the file; the other
// tables and the folder outside are untouched. A FIFO never holds the
// start (the alarm ends a test that hangs).
TEST_F(HostileFolder, ADamagedTableIsMovedAsideAndReplaced)
{
    const bytes whole = defaults_of(HIGHS_FILE_ONEDAY);
    for (int at_start = 0; at_start < 2; at_start++) {
        for (const damage_case& k : k_damage) {
            std::string label = std::string(k.what) + (at_start ? ", at start-up" : ", entering a day");
            // Clearing the folder also removes the copy kept for the case before; otherwise the
            // next one would be named .damaged.2 and the expected line would not match.
            for (const auto& e : std::filesystem::directory_iterator(".")) {
                std::filesystem::remove_all(e.path());
            }
            ASSERT_TRUE(highs_write_defaults());
            // The name has to be free, since mkdir, mkfifo and symlink fail on one that exists.
            std::remove(HIGHS_FILE_ONEDAY);
            bytes divs = file(HIGHS_FILE_DIVS);
            k.make(HIGHS_FILE_ONEDAY, whole);
            // Taken after make, because the case with the link to a whole table puts that table in
            // the outside folder itself.
            auto before = outside_now();
            // A message is said once until the reports are reset, so each case has to start from a
            // reset.
            si_report_reset();
            testing::internal::CaptureStderr();
            alarm(20);
            if (at_start) {
                highs_init();
            } else {
                // 3000000 beats the top default of 2,104,637.25, so the record goes to row 0 and
                // the 19 best defaults follow.
                g_day_score = 3000000.0f;
                g_dividends = 0.0f;
                g_best_profit = 0.0f;
                highs_record_day();
            }
            alarm(0);
            std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(type_of(HIGHS_FILE_ONEDAY), std::filesystem::file_type::regular) << label;
            bytes now = file(HIGHS_FILE_ONEDAY);
            if (at_start) {
                EXPECT_EQ(now, whole) << label;
            } else {
                EXPECT_EQ(g_new_high_oneday, 1u) << label;
                EXPECT_EQ(g_new_row_oneday, 0) << label;
                ASSERT_TRUE(is_table(now)) << label;
                EXPECT_EQ(row_of(now, 0), record("Tester", 3000000.0f)) << label;
                EXPECT_EQ(bytes(now.begin() + HIGHS_RECORD_SIZE, now.end()),
                          bytes(whole.begin(), whole.end() - HIGHS_RECORD_SIZE))
                    << label;
            }
            expect_kept(k, HIGHS_FILE_ONEDAY, HIGHS_FILE_ONEDAY ".damaged", whole);
            std::string line = "bourselo: highs:highs_mend:" + here + "/" HIGHS_FILE_ONEDAY " " + k.said +
                               "; kept as " HIGHS_FILE_ONEDAY ".damaged and replaced by the default table\n";
            EXPECT_EQ(said, line) << label;
            EXPECT_EQ(file(HIGHS_FILE_DIVS), divs) << label;
            EXPECT_EQ(outside_now(), before) << label;
            EXPECT_EQ(type_of("../outside/none"), std::filesystem::file_type::not_found) << label;
        }
    }
}

// Row 5 of a whole table changed in place. A row the game could not have
// written makes the table damaged: moved aside at start-up and replaced by
// the defaults, in one line naming its place. Every row the game's writer
// makes, an earlier version's included, keeps the table as it is.
TEST_F(HostileFolder, ARowTheGameCouldNotHaveWrittenIsDamage)
{
    auto name = [](bytes& r, const char* n) {
        memset(r.data() + HIGHS_NAME_AT, 0, HIGHS_NAME_FIELD);
        memcpy(r.data() + HIGHS_NAME_AT, n, strnlen(n, HIGHS_NAME_FIELD));
    };
    auto text = [](bytes& r, const char* t) {
        memset(r.data() + HIGHS_TEXT_AT, 0, HIGHS_TEXT_FIELD);
        memcpy(r.data() + HIGHS_TEXT_AT, t, strnlen(t, HIGHS_TEXT_FIELD));
    };
    auto score = [](bytes& r, uint32_t bits) {
        for (int i = 0; i < 4; i++) {
            r[HIGHS_SCORE_AT + i] = (uint8_t)(bits >> (8 * i));
        }
    };
    const struct {
        const char* what;
        std::function<void(bytes&)> change;  // on the record "Tester", $1,500,000.00
        bool damaged;
    } cases[] = {
        {"a digit in the name", [&](bytes& r) { name(r, "Max2"); }, true},
        {"a control byte in the name", [&](bytes& r) { name(r, "Ma\x01x"); }, true},
        {"a UTF-8 name", [&](bytes& r) { name(r, "Zo\xc3\xab"); }, true},
        {"a name filling its field", [&](bytes& r) { name(r, "ABCDEFGHIJK"); }, true},
        {"no dollar", [&](bytes& r) { text(r, "1,500,000.00"); }, true},
        {"one decimal", [&](bytes& r) { text(r, "$1,500,000.0"); }, true},
        {"commas misplaced", [&](bytes& r) { text(r, "$15,00,000.00"); }, true},
        {"no commas", [&](bytes& r) { text(r, "$1500000.00"); }, true},
        {"a leading zero", [&](bytes& r) { text(r, "$01,500,000.00"); }, true},
        {"a text filling its field", [&](bytes& r) { text(r, "$1,500,000.00000000"); }, true},
        {"a text two cents off", [&](bytes& r) { text(r, "$1,500,000.02"); }, true},
        {"another amount", [&](bytes& r) { text(r, "$9,999,999.00"); }, true},
        {"a NaN score", [&](bytes& r) { score(r, 0x7FC00000u); }, true},
        {"an infinite score", [&](bytes& r) { score(r, 0x7F800000u); }, true},
        {"as written", [](bytes&) {}, false},
        {"an empty name", [&](bytes& r) { name(r, ""); }, false},
        {"ten letters and spaces", [&](bytes& r) { name(r, "ANN MARIE "); }, false},
        {"bytes after the texts' ends", [](bytes& r) { r[HIGHS_NAME_AT + 9] = 0x7F; r[HIGHS_TEXT_AT + 15] = 0xFF; },
         false},
        // An earlier writer rounded half cents by the first 17 digits.
        {"a cent off", [&](bytes& r) { text(r, "$1,500,000.01"); }, false},
    };
    for (const auto& c : cases) {
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(e.path());
        }
        ASSERT_TRUE(highs_write_defaults());
        bytes whole = file(HIGHS_FILE_ONEDAY);
        bytes rec = record("Tester", 1500000.0f);
        c.change(rec);
        std::copy(rec.begin(), rec.end(), whole.begin() + 5 * HIGHS_RECORD_SIZE);
        write_file(HIGHS_FILE_ONEDAY, whole);
        EXPECT_EQ(highs_damaged_row(whole.data()), c.damaged ? 5 : -1) << c.what;
        si_report_reset();
        testing::internal::CaptureStderr();
        highs_init();
        std::string said = testing::internal::GetCapturedStderr();
        if (c.damaged) {
            EXPECT_EQ(file(HIGHS_FILE_ONEDAY), defaults_of(HIGHS_FILE_ONEDAY)) << c.what;
            EXPECT_EQ(file(HIGHS_FILE_ONEDAY ".damaged"), whole) << c.what;
            EXPECT_EQ(said, "bourselo: highs:highs_mend:" + here + "/" HIGHS_FILE_ONEDAY
                            " has a row the game never writes (place 6); kept as " HIGHS_FILE_ONEDAY
                            ".damaged and replaced by the default table\n")
                << c.what;
        } else {
            EXPECT_EQ(file(HIGHS_FILE_ONEDAY), whole) << c.what;
            EXPECT_EQ(said, "") << c.what;
        }
    }
}

// Every table the writer makes is sound: the defaults, and rows of any
// score it may be given, the amounts it cuts to the field's 16 characters
// included.
TEST_F(HighsTest, EveryTableTheWriterMakesIsSound)
{
    ASSERT_TRUE(highs_write_defaults());
    for (const char* name : k_files) {
        EXPECT_EQ(highs_damaged_row(file(name).data()), -1) << name;
    }
    bytes table = file(HIGHS_FILE_ONEDAY);
    const float scores[] = {0.0f, 0.004f, 0.005f, 0.995f, 999.995f, 1000.0f, 123456.789f, 16777216.0f,
                            99999999.0f, 1e12f, 3.4e38f, -5.25f};
    for (float sc : scores) {
        bytes rec = record("ZOE", sc);
        std::copy(rec.begin(), rec.end(), table.begin());
        EXPECT_EQ(highs_damaged_row(table.data()), -1) << sc;
    }
}

// A table file the game may not read (its mode, its owner) is kept aside
// like a damaged one, and a showing or a day finds the defaults; one that
// fails for any other reason (a disk error, no descriptor left) may come
// back, so it stays: a day enters nothing, a showing draws the defaults, and
// each says so in one line.
int g_read_errno;
int refusing_read(const char* name, void* bytes, size_t count, size_t* got)
{
    if (strcmp(name, HIGHS_FILE_DIVS) == 0) {
        *got = 0;
        errno = g_read_errno;
        return HIGHS_FILE_FAILED;
    }
    return highs_file_posix.read(name, bytes, count, got);
}

TEST_F(HostileFolder, ATableThatCantBeRead)
{
    const bytes whole = defaults_of(HIGHS_FILE_DIVS);
    highs_file_ops ops = highs_file_posix;
    ops.read = refusing_read;
    const struct {
        int error;
        bool moved;
        const char* said;
    } cases[] = {
        {EACCES, true, " can't be read (Permission denied); kept as " HIGHS_FILE_DIVS
                       ".damaged and replaced by the default table"},
        {EIO, false, " can't be read (Input/output error)"},
    };
    for (const auto& c : cases) {
        for (bool showing : {false, true}) {
            SCOPED_TRACE(testing::Message() << strerror(c.error) << (showing ? ", shown" : ", a day"));
            highs_file_set_ops(nullptr);
            for (const auto& e : std::filesystem::directory_iterator(".")) {
                std::filesystem::remove_all(e.path());
            }
            ASSERT_TRUE(highs_write_defaults());
            bytes played = whole;
            played[0] = 'Q';  // another name, still a table the game could write
            write_file(HIGHS_FILE_DIVS, played);
            g_read_errno = c.error;
            highs_file_set_ops(&ops);
            si_report_reset();
            testing::internal::CaptureStderr();
            uint8_t view[HIGHS_FILE_SIZE] = {};
            if (showing) {
                highs_show(HIGHS_FILE_DIVS, view);
                EXPECT_EQ(bytes(view, view + HIGHS_FILE_SIZE), whole);
            } else {
                g_dividends = 500000.0f;
                highs_record_day();
                EXPECT_EQ(g_new_row_divs, c.moved ? 0 : -1);
            }
            std::string said = testing::internal::GetCapturedStderr();
            highs_file_set_ops(nullptr);
            EXPECT_EQ(said, "bourselo: highs:highs_" + std::string(c.moved ? "mend:" : "load:") + here +
                                "/" HIGHS_FILE_DIVS + c.said + "\n");
            EXPECT_EQ(type_of(HIGHS_FILE_DIVS ".damaged"),
                      c.moved ? std::filesystem::file_type::regular : std::filesystem::file_type::not_found);
            if (c.moved) {
                EXPECT_EQ(file(HIGHS_FILE_DIVS ".damaged"), played);
            } else {
                EXPECT_EQ(file(HIGHS_FILE_DIVS), played);
            }
        }
    }
}

// A second damage never replaces the copy of the first.
TEST_F(HostileFolder, EarlierDamagedCopiesAreKept)
{
    const bytes whole = defaults_of(HIGHS_FILE_DIVS);
    ASSERT_TRUE(highs_write_defaults());
    testing::internal::CaptureStderr();
    for (int n = 1; n <= 3; n++) {
        // Each round damages the table in its own way, n bytes of value n, so the copies can be
        // told apart: one byte in .damaged, two in .damaged.2 and three in .damaged.3.
        write_file(HIGHS_FILE_DIVS, bytes(n, (uint8_t)n));
        highs_init();
        EXPECT_EQ(file(HIGHS_FILE_DIVS), whole) << n;
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("holds 3 bytes, not one table of 640; kept as " HIGHS_FILE_DIVS ".damaged.3 and"),
              std::string::npos);
    EXPECT_EQ(file(HIGHS_FILE_DIVS ".damaged"), bytes(1, 1));
    EXPECT_EQ(file(HIGHS_FILE_DIVS ".damaged.2"), bytes(2, 2));
    EXPECT_EQ(file(HIGHS_FILE_DIVS ".damaged.3"), bytes(3, 3));
}

// Whatever holds the temporary name, the rewrite makes a new file of its
// own there: a link is removed, never followed; a folder is moved aside
// and said; nothing outside the folder is written or made.
TEST_F(HostileFolder, TheTemporaryNameNeverLeadsOutside)
{
    struct tmp_case {
        const char* what;
        void (*make)(const char* tmp);
        const char* kept;  // what the moved-aside copy is, or null
    };
    // Of these, just the folder is kept under another name; the others give way without a message.
    const tmp_case cases[] = {
        {"a link to a file outside", [](const char* t) { ASSERT_EQ(symlink("../outside/victim", t), 0); }, nullptr},
        {"a dangling link", [](const char* t) { ASSERT_EQ(symlink("../outside/none", t), 0); }, nullptr},
        {"a FIFO", [](const char* t) { ASSERT_EQ(mkfifo(t, 0644), 0); }, nullptr},
        {"a stale file", [](const char* t) { write_file(t, bytes(700, 'x')); }, nullptr},
        {"a folder", [](const char* t) { ASSERT_EQ(mkdir(t, 0755), 0); }, "folder"},
    };
    for (const tmp_case& k : cases) {
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(e.path());
        }
        ASSERT_TRUE(highs_write_defaults());
        k.make(HIGHS_FILE_BIGPROFIT ".tmp");
        auto before = outside_now();
        si_report_reset();
        testing::internal::CaptureStderr();
        alarm(20);
        // The two zeros don't qualify, so the day rewrites just the profit table, whose temporary
        // name is the one occupied. 400000 beats its top row of 300,120.31 and lands in row 0.
        g_day_score = 0.0f;
        g_dividends = 0.0f;
        g_best_profit = 400000.0f;
        highs_record_day();
        alarm(0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_new_row_bigprofit, 0) << k.what;
        EXPECT_EQ(row_of(file(HIGHS_FILE_BIGPROFIT), 0), record("Tester", 400000.0f)) << k.what;
        EXPECT_EQ(type_of(HIGHS_FILE_BIGPROFIT), std::filesystem::file_type::regular) << k.what;
        EXPECT_EQ(type_of(HIGHS_FILE_BIGPROFIT ".tmp"), std::filesystem::file_type::not_found) << k.what;
        EXPECT_EQ(outside_now(), before) << k.what;
        EXPECT_EQ(type_of("../outside/none"), std::filesystem::file_type::not_found) << k.what;
        if (k.kept) {
            EXPECT_EQ(type_of(HIGHS_FILE_BIGPROFIT ".tmp.damaged"), std::filesystem::file_type::directory);
            EXPECT_EQ(said, "bourselo: highs:highs_file_replace:" + here + "/" HIGHS_FILE_BIGPROFIT
                            ".tmp was in the way of the tables' rewrite; moved aside to " HIGHS_FILE_BIGPROFIT
                            ".tmp.damaged\n");
        } else {
            EXPECT_EQ(said, "") << k.what;
        }
    }
}

// A lock file that is not a file is never followed: it is moved aside,
// kept, said once, and made again as a file, so the day enters under a
// lock; nothing outside is made or changed.
TEST_F(HostileFolder, ALockFileThatIsNotAFileIsMadeAgain)
{
    const damage_case* kinds[] = {&k_damage[3], &k_damage[4], &k_damage[5], &k_damage[6]};
    for (const damage_case* k : kinds) {
        for (const auto& e : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(e.path());
        }
        ASSERT_TRUE(highs_write_defaults());
        ASSERT_EQ(std::remove("hs_tables.lock"), 0);
        k->make("hs_tables.lock", bytes(HIGHS_FILE_SIZE, 'w'));
        std::filesystem::file_type was = type_of("hs_tables.lock");
        auto before = outside_now();
        si_report_reset();
        testing::internal::CaptureStderr();
        alarm(20);
        g_day_score = 3000000.0f;
        highs_record_day();
        alarm(0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_new_row_oneday, 0) << k->what;
        EXPECT_EQ(type_of("hs_tables.lock"), std::filesystem::file_type::regular) << k->what;
        EXPECT_EQ(type_of("hs_tables.lock.damaged"), was) << k->what;
        EXPECT_EQ(outside_now(), before) << k->what;
        EXPECT_EQ(type_of("../outside/none"), std::filesystem::file_type::not_found) << k->what;
        EXPECT_EQ(said, "bourselo: highs:highs_file_lock:" + here +
                            "/hs_tables.lock was not a regular file; kept as hs_tables.lock.damaged and made again\n")
            << k->what;
        // The next change finds a lock file and says nothing.
        testing::internal::CaptureStderr();
        highs_record_day();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << k->what;
    }
}

// A table that disappears while the game runs comes back as the defaults,
// with the day's record when it qualifies; nothing is said, as at a first
// start.
TEST_F(HighsTest, AMissingTableComesBackWithTheDaysRecord)
{
    const bytes whole = defaults_of(HIGHS_FILE_ONEDAY);
    // 3000000 qualifies for row 0, while 5 is below the 20th default of 2,382.00. The table has to
    // come back in both cases, even though the second enters no record.
    for (float score : {3000000.0f, 5.0f}) {
        ASSERT_TRUE(highs_write_defaults());
        ASSERT_EQ(std::remove(HIGHS_FILE_ONEDAY), 0);
        g_day_score = score;
        highs_record_day();
        bytes now = file(HIGHS_FILE_ONEDAY);
        if (score > 5.0f) {
            EXPECT_EQ(g_new_row_oneday, 0);
            EXPECT_EQ(row_of(now, 0), record("Tester", score));
            EXPECT_EQ(bytes(now.begin() + HIGHS_RECORD_SIZE, now.end()), bytes(whole.begin(), whole.end() - 32));
        } else {
            EXPECT_EQ(g_new_row_oneday, -1);
            EXPECT_EQ(now, whole);
        }
    }
    EXPECT_EQ(si_report_total(), 0u);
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
    // Garbage is no table the game wrote: an entry finds it kept aside and
    // the defaults in its place, which a low score does not enter.
    const bytes whole = defaults_of(HIGHS_FILE_ONEDAY);
    bytes rec = record("Low", 5.0f);
    int32_t row = 3;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(row, -1);
    EXPECT_EQ(file(HIGHS_FILE_ONEDAY), whole);
    EXPECT_EQ(file(HIGHS_FILE_ONEDAY ".damaged"), garbage);
}

// Each step of the rewrite can be made to fail.
enum fail_step { FAIL_NONE, FAIL_OPEN, FAIL_WRITE, FAIL_FLUSH, FAIL_CLOSE, FAIL_RENAME, FAIL_SYNC };
// Read by the failing steps below; at most one step fails at a time, and FAIL_NONE lets all of
// them through to the real ones.
fail_step g_fail = FAIL_NONE;

int failing_open(const char* name)
{
    if (g_fail == FAIL_OPEN) {
        // Failure is -1 here and 0 in the steps below; this one also sets errno, to the value a
        // full disk gives.
        errno = ENOSPC;
        return -1;
    }
    return highs_file_posix.open(name);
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
    // The real close runs in either case, so a pretended failure doesn't leave the descriptor
    // open.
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

// Starts from the real steps, so those not replaced here, such as reading, locking and removing,
// still work while one step fails.
highs_file_ops failing_ops(void)
{
    highs_file_ops ops = highs_file_posix;
    ops.open = failing_open;
    ops.write = failing_write;
    ops.flush = failing_flush;
    ops.close = failing_close;
    ops.rename = failing_rename;
    ops.sync_folder = failing_sync;
    return ops;
}

const highs_file_ops k_failing_ops = failing_ops();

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
        // The case before left the failing steps installed; the defaults are laid down with the
        // real ones so each case starts from the same table.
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
        // Whichever step failed, the temporary file must be gone too; file() could not show this,
        // as it gives empty bytes for an absent file.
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
    // FAIL_SYNC is left out: by the time of the folder sync the rename has already put the new
    // table in place, so the old one can't be kept.
    for (fail_step step : {FAIL_OPEN, FAIL_WRITE, FAIL_FLUSH, FAIL_CLOSE, FAIL_RENAME}) {
        g_fail = step;
        EXPECT_FALSE(highs_write_defaults()) << step;
        g_fail = FAIL_NONE;
        EXPECT_EQ(file(HIGHS_FILE_DIVS), changed) << step;
    }
}

// A full disk: every record that can't be written is said in one line
// naming its file, however many days fail; a reset that fails says so too.
TEST_F(HighsTest, AnEntryThatCantBeWrittenIsSaidOnce)
{
    ASSERT_TRUE(highs_write_defaults());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    highs_file_set_ops(&k_failing_ops);
    g_fail = FAIL_WRITE;
    testing::internal::CaptureStderr();
    for (int day = 0; day < 3; day++) {
        // Each day's score differs, so the records differ too, yet one line is expected for all
        // three days.
        g_day_score = 3000000.0f + (float)day;
        g_dividends = 0.0f;
        g_best_profit = 0.0f;
        highs_record_day();
        EXPECT_EQ(g_new_high_oneday, 0u);
    }
    // The defaults go on to the next table after one fails, so there are three lines from here, in
    // the order one-day, profits, dividends.
    EXPECT_FALSE(highs_write_defaults());
    g_fail = FAIL_NONE;
    std::string said = testing::internal::GetCapturedStderr();
    std::string dir = here;
    EXPECT_EQ(said, "bourselo: highs:highs_insert:" + dir + "/" HIGHS_FILE_ONEDAY
                    " could not be written; a new entry is lost\n"
                    "bourselo: highs:highs_write_defaults:" + dir + "/" HIGHS_FILE_ONEDAY " could not be written\n"
                    "bourselo: highs:highs_write_defaults:" + dir + "/" HIGHS_FILE_BIGPROFIT " could not be written\n"
                    "bourselo: highs:highs_write_defaults:" + dir + "/" HIGHS_FILE_DIVS " could not be written\n");
    bytes tmp;
    EXPECT_FALSE(read_file(HIGHS_FILE_ONEDAY ".tmp", &tmp));
}

// A lock that can't be had (another kiosk holding it past the wait, or a
// lock file that is not a file) is said once; the day still enters.
int g_lock_error;
// The reason for the refusal travels in errno, so it is set before the -1; ETIMEDOUT and EINVAL
// lead to different messages below and EACCES to none.
int refused_lock(const char*)
{
    errno = g_lock_error;
    return -1;
}

TEST_F(HighsTest, WithoutTheLockTheDayStillEnters)
{
    ASSERT_TRUE(highs_write_defaults());
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    highs_file_ops ops = highs_file_posix;
    ops.lock = refused_lock;
    highs_file_set_ops(&ops);
    g_day_score = 3000000.0f;
    struct lock_case {
        int error;
        const char* said;
    };
    const lock_case cases[] = {
        {ETIMEDOUT, "stayed locked by another kiosk for 3 s; the tables are changed without it"},
        {EINVAL, "can't be locked (Invalid argument); the tables are changed without it"},
    };
    for (const lock_case& k : cases) {
        g_lock_error = k.error;
        si_report_reset();
        testing::internal::CaptureStderr();
        for (int day = 0; day < 2; day++) {
            // Each day must beat the one before to reach row 0 again: 3001000, then 3002000, and
            // on through the next case, since the table is not reset between them.
            g_day_score += 1000.0f;
            highs_record_day();
            EXPECT_EQ(g_new_row_oneday, 0) << k.said;
        }
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "bourselo: highs:highs_file_lock:" + std::string(here) + "/hs_tables.lock " + k.said + "\n");
    }
    // No lock file and none can be made: the folder takes no new files,
    // which the start-up says for the folder as a whole.
    ASSERT_EQ(std::remove("hs_tables.lock"), 0);
    g_lock_error = EACCES;
    si_report_reset();
    g_day_score += 1000.0f;
    highs_record_day();
    EXPECT_EQ(g_new_row_oneday, 0);
    EXPECT_EQ(si_report_total(), 0u);
}

// A day waits for another kiosk once, not once per table.
int g_locks_taken;
int counting_lock(const char* name)
{
    g_locks_taken++;
    return highs_file_posix.lock(name);
}

TEST_F(HighsTest, ADayTakesTheLockOnce)
{
    ASSERT_TRUE(highs_write_defaults());
    highs_file_ops ops = highs_file_posix;
    ops.lock = counting_lock;
    highs_file_set_ops(&ops);
    g_locks_taken = 0;
    g_day_score = 3000000.0f;
    g_dividends = 500000.0f;
    g_best_profit = 400000.0f;
    highs_record_day();
    EXPECT_EQ(g_locks_taken, 1);
    // Each record tops its table, so the rows are all 0; the flags' sum of 3 rules out rows that
    // merely cancel out.
    EXPECT_EQ(g_new_row_oneday + g_new_row_divs + g_new_row_bigprofit, 0);
    EXPECT_EQ(g_new_high_oneday + g_new_high_divs + g_new_high_bigprofit, 3u);
}

// Two kiosks on one folder finish their days at the same moment, over and
// over: every row each of them entered is in the table.
//
// They race for the lock file too when something else stands in its name
// (a folder, a FIFO, a link): both find it, one moves it aside and the
// lock holds for both.
TEST_F(HighsTest, TwoKiosksRacingLoseNoRow)
{
    // No waiting for the disk, so the two rewrites overlap as often as they
    // can.
    highs_file_ops fast = highs_file_posix;
    fast.flush = [](int) { return 1; };
    fast.sync_folder = [](const char*) { return 1; };
    highs_file_set_ops(&fast);
    const struct {
        const char* what;
        void (*make)(const char* lock);
    } locks[] = {
        {"a lock file", [](const char*) {}},
        {"a folder", [](const char* l) { ASSERT_EQ(mkdir(l, 0755), 0); }},
        {"a FIFO", [](const char* l) { ASSERT_EQ(mkfifo(l, 0644), 0); }},
        {"a link", [](const char* l) { ASSERT_EQ(symlink("elsewhere", l), 0); }},
    };
    enum { ROUNDS = 40, EACH = HIGHS_RECORDS / 2 };
    int lost = 0;
    for (int round = 0; round < ROUNDS && lost == 0; round++) {
        ASSERT_TRUE(highs_write_defaults());
        const auto& lock = locks[round % 4];
        SCOPED_TRACE(lock.what);
        if (round % 4) {
            for (const auto& e : std::filesystem::directory_iterator(".")) {
                if (e.path().filename().string().rfind("hs_tables.lock", 0) == 0) {
                    std::filesystem::remove_all(e.path());
                }
            }
            lock.make("hs_tables.lock");
        }
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t kiosk[2];
        for (int k = 0; k < 2; k++) {
            kiosk[k] = fork();
            ASSERT_GE(kiosk[k], 0);
            if (kiosk[k] == 0) {
                close(go[1]);
                char c;
                if (read(go[0], &c, 1) != 0) {
                    _exit(3);
                }
                // Every record beats the defaults, so all twenty must stay.
                for (int i = 0; i < EACH; i++) {
                    char name[8];
                    snprintf(name, sizeof name, "%c%c", 'A' + k, 'A' + i);
                    bytes rec = record(name, 3000000.0f + (float)(2 * i + k));
                    int32_t row = -1;
                    if (!highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row)) {
                        _exit(2);
                    }
                }
                _exit(0);
            }
        }
        close(go[0]);
        close(go[1]);  // both start at once
        for (pid_t p : kiosk) {
            int status = 0;
            ASSERT_EQ(waitpid(p, &status, 0), p);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        bytes table = file(HIGHS_FILE_ONEDAY);
        ASSERT_TRUE(is_table(table)) << "round " << round;
        for (int k = 0; k < 2; k++) {
            for (int i = 0; i < EACH; i++) {
                char name[8];
                snprintf(name, sizeof name, "%c%c", 'A' + k, 'A' + i);
                bool found = false;
                for (int r = 0; r < HIGHS_RECORDS; r++) {
                    char got[HIGHS_NAME_FIELD + 1];
                    found = found || strcmp(highs_record_name(table.data() + r * HIGHS_RECORD_SIZE, got, sizeof got),
                                            name) == 0;
                }
                lost += !found;
                EXPECT_TRUE(found) << "round " << round << ": " << name << " lost";
            }
        }
    }
    EXPECT_EQ(si_report_total(), 0u);
}

// A child rewrites the table in a loop, alternating two contents, until it
// is killed; whatever moment the kill hits, the file is one of the two.
TEST_F(HighsTest, KilledRewriteLeavesAWholeTable)
{
    ASSERT_TRUE(highs_write_defaults());
    // a is the default table and b the same with a record in row 1, as 2100000 is under
    // 2,104,637.25 and above 2,019,838.00. A file made of parts of both would equal neither.
    bytes a = file(HIGHS_FILE_ONEDAY);
    bytes rec = record("Killer", 2100000.0f);
    int32_t row = -1;
    ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, rec.data(), &row));
    bytes b = file(HIGHS_FILE_ONEDAY);
    ASSERT_NE(a, b);

    // Kills land anywhere from before the child's first rewrite to a few
    // rewrites in, however fast this machine's disk is.
    auto t0 = std::chrono::steady_clock::now();
    // Ten timed rewrites give the average, and they also leave a in the file, where the insertion
    // had left b.
    for (int i = 0; i < 10; i++) {
        ASSERT_EQ(highs_file_replace(HIGHS_FILE_ONEDAY, a.data(), a.size()), 1);
    }
    auto per_rewrite =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 10;
    std::mt19937 random(20240601u);
    // If a rewrite takes 1000 microseconds, the wait before the kill is between 0 and 4300
    // microseconds.
    std::uniform_int_distribution<long> delay_us(0, 300 + 4 * per_rewrite);
    int saw_a = 0;
    int saw_b = 0;
    int saw_tmp = 0;
    for (int round = 0; round < 300; round++) {
        // A temporary file found after the kill must come from this round's child, so the one left
        // by the last round goes first.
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
        // Waiting for the child's end makes sure that it is no longer writing when the table is
        // read.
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
            // The record just entered (6000 beats the 5,783.21 found in both a and b) makes the
            // file differ from both, so a is written back for the next round's check.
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

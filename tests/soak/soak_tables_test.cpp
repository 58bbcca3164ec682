// The soak's check of a table file against tables damaged in each way it
// must notice, and the defaults it must pass.
#include "soak_tables.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/highs.h"

// Row r scores 5000 - 100r, from 5000 down to 3100, so a test can tell from a score which row it
// belongs in.
static void good_table(uint8_t* t)
{
    for (int r = 0; r < HIGHS_RECORDS; r++) {
        highs_make_record(t + r * HIGHS_RECORD_SIZE, "ANNA", 5000.0f - 100.0f * static_cast<float>(r));
    }
}

TEST(SoakTableCheck, PassesAWholeOrderedTableWithEqualScores)
{
    uint8_t t[HIGHS_FILE_SIZE];
    good_table(t);
    highs_make_record(t + 5 * HIGHS_RECORD_SIZE, "TIE", 4600.0f);  // equal to the row above
    char why[120] = "";
    EXPECT_TRUE(soak_table_valid(t, sizeof t, why, sizeof why)) << why;
}

TEST(SoakTableCheck, CatchesEveryDamage)
{
    struct damage {
        const char* what;
        void (*apply)(uint8_t* t);
        const char* want;  // the start of the reason
    };
    // Offsets are written as plain numbers: 32 bytes a record, the name at 0, its text at 11, the
    // score at 28. Each damage has to get past the checks that run before the one it names: row 9
    // is rebuilt whole, so its text matches 9000 and only the order, against 4200 above, is wrong.
    static const damage CASES[] = {
        {"unterminated name", [](uint8_t* t) { memset(t + 3 * 32, 'A', 11); }, "row 3: name without"},
        {"empty name", [](uint8_t* t) { t[7 * 32] = 0; }, "row 7: empty name"},
        {"control character", [](uint8_t* t) { t[2 * 32 + 1] = '\n'; }, "row 2: unprintable"},
        {"unterminated text", [](uint8_t* t) { memset(t + 32 + 11, '9', 17); }, "row 1: score text without"},
        {"text of another score", [](uint8_t* t) { memcpy(t + 11, "$1.00", 6); }, "row 0: score text does not"},
        {"out of order",
         [](uint8_t* t) { highs_make_record(t + 9 * 32, "LATE", 9000.0f); }, "row 9: better than"},
        {"not a number",
         [](uint8_t* t) {
             // Only the score's bytes change. The text still shows the old amount, but the finite
             // test comes before the text comparison and gives the reason.
             uint32_t nan = 0x7FC00000u;
             memcpy(t + 4 * 32 + 28, &nan, 4);
         },
         "row 4: score not"},
    };
    for (const damage& c : CASES) {
        // Built anew for each case, so one damage can't hide or cause another.
        uint8_t t[HIGHS_FILE_SIZE];
        good_table(t);
        c.apply(t);
        char why[120] = "";
        EXPECT_FALSE(soak_table_valid(t, sizeof t, why, sizeof why)) << c.what;
        EXPECT_EQ(0, strncmp(why, c.want, strlen(c.want))) << c.what << ": " << why;
    }
}

TEST(SoakTableCheck, CatchesAFileOfAnotherSize)
{
    // One byte longer than a table, so the claim of one byte too many stays inside the array. The
    // rows themselves are good, which leaves the size as the only fault.
    uint8_t t[HIGHS_FILE_SIZE + 1] = {};
    good_table(t);
    char why[120] = "";
    EXPECT_FALSE(soak_table_valid(t, HIGHS_FILE_SIZE - 32, why, sizeof why));
    EXPECT_FALSE(soak_table_valid(t, HIGHS_FILE_SIZE + 1, why, sizeof why));
    EXPECT_FALSE(soak_table_valid(t, 0, why, sizeof why));
}

TEST(SoakTableCheck, AcceptsOneEntryAndNothingElse)
{
    uint8_t before[HIGHS_FILE_SIZE];
    good_table(before);
    uint8_t rec[HIGHS_RECORD_SIZE];
    // 4550 falls between row 4 (4600) and row 5 (4500). The check under test compares bytes and
    // not scores, so the same record may also go in at the top or the end.
    highs_make_record(rec, "NEW", 4550.0f);
    struct change {
        const char* what;
        int row;       // where the record goes in, -1: none
        int damage;    // a row then changed by hand, -1: none
        int expected;
    };
    static const change CASES[] = {
        {"at the top", 0, -1, 1},
        {"in the middle", 5, -1, 1},
        {"in place of the last", 19, -1, 1},
        {"no entry at all", -1, -1, 0},
        {"a row above the entry changed", 5, 2, 0},
        {"a row below the entry changed", 5, 12, 0},
    };
    for (const change& c : CASES) {
        uint8_t after[HIGHS_FILE_SIZE];
        memcpy(after, before, sizeof after);
        if (c.row >= 0) {
            // Moves the rows from the entry on down one place and drops the last: 14 rows for row
            // 5, none for row 19.
            memmove(after + (c.row + 1) * 32, before + c.row * 32, (19 - c.row) * 32);
            memcpy(after + c.row * 32, rec, 32);
        }
        if (c.damage >= 0) {
            // Turns the name's first letter from A to @, still printable, so only the comparison
            // with the old rows can notice it.
            after[c.damage * 32] ^= 1;
        }
        EXPECT_EQ(c.expected, soak_table_follows(before, after)) << c.what;
    }
}

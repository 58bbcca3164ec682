// The final score tally on the headless twin with the real art and fonts:
// the score's arithmetic, the count-up and its sounds, the one entry into
// the tables, and the quit keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/format.h"
#include "game/globals.h"
#include "game/highs.h"
#include "platform/headless.h"
#include "screens/fonts.h"
#include "tests/screens/screen_fixture.h"
#include "screens/final_tally.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_util.h"

namespace {

struct Tally : ScreenTest {
    Tally() { screen_ = {final_tally_enter, final_tally_update, final_tally_exit, SS_TALLY_RUN}; }
    void SetUp() override
    {
        ScreenTest::SetUp();
        si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
        g_state = SS_TALLY_ENTER;
    }

    // Frames counted from the tally's first running frame (1), the enter
    // frame before it not included.
    static void run_to(uint32_t n)
    {
        // A frame counts only if it ends in the run or exit state. A target already reached runs
        // nothing, so run_to(0) after begin() is a no-op. Don't ask for a frame past the one that
        // reaches SS_TALLY_EXIT: the next frame goes to the attract loop and is not counted, so
        // the loop would not end there.
        while (s_frame < n) {
            frame();
            if (g_state == SS_TALLY_RUN || g_state == SS_TALLY_EXIT) {
                s_frame++;
            }
        }
    }

    // Needs g_state at SS_TALLY_ENTER, from SetUp() or set again after globals_reset(). The enter
    // frame leaves s_frame at 0, so the next frame is number 1.
    static void begin(void)
    {
        s_frame = 0;
        frame();
        ASSERT_EQ(g_state, SS_TALLY_RUN);
    }

    // A fresh tally of a day that ended with these results.
    static void begin_with(float cash, uint32_t shares, float price, float dividends)
    {
        globals_reset();
        si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
        g_end_cash = cash;
        g_end_shares = shares;
        g_end_price = price;
        g_dividends = dividends;
        g_state = SS_TALLY_ENTER;
        begin();
    }

    // The amount as the tally writes it, its last glyph ending at right.
    static bool amount_at(double amount, int right, int y)
    {
        char text[FORMAT_TEXT_MAX];
        format_money(text, sizeof text, static_cast<float>(amount), 1);
        const si_font* font = g_font_finalscore;
        int w = 0;
        for (const char* c = text; *c; c++) {
            // Each glyph advances by its width plus the spacing, but nothing follows the last one,
            // so one spacing comes off below. Three glyphs 10 wide with spacing 2 add up to 36,
            // and the text starts at right - 34.
            w += font->rects[*c - SI_FONT_FIRST_CHAR].width + font->spacing;
        }
        return screen_text(font, text, right - (w - font->spacing), y);
    }

    static bool total_shows(double amount) { return amount_at(amount, TALLY_TOTAL_RIGHT, 400); }

    static int zoe_rows(const char* table)
    {
        uint8_t bytes[HIGHS_FILE_SIZE];
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        EXPECT_TRUE(highs_read(table, bytes));
        int n = 0;
        for (int i = 0; i < HIGHS_RECORDS; i++) {
            char name[HIGHS_NAME_FIELD + 1];
            n += strcmp(highs_record_name(bytes + i * HIGHS_RECORD_SIZE, name, sizeof name), "ZOE") == 0;
        }
        return n;
    }

    // Static because the static helpers share it; begin() must set it back to 0 for each new
    // tally.
    static uint32_t s_frame;
};

uint32_t Tally::s_frame;

TEST_F(Tally, CashOnlyCountsUpSmashesOnFrame70AndLeavesOnFrame450)
{
    g_end_cash = 1000.0f;
    begin();
    // The total under the lines, frame by frame, as the count-up shows it.
    std::vector<double> shown;
    std::vector<uint32_t> ticks;
    uint32_t smash_frame = 0;
    for (uint32_t n = 1; n <= 450; n++) {
        headless_clear_sound_events();
        uint32_t presents = headless_present_count();
        run_to(n);
        // Every frame is shown, the one that records the day and leaves too.
        EXPECT_EQ(headless_present_count(), presents + 1) << "frame " << n;
        // Both sounds play over whatever else is playing.
        if (times_played("final_tally.wav")) {
            EXPECT_EQ(sound_plays("final_tally.wav").secondary, 1) << "frame " << n;
            ticks.push_back(n);
        }
        if (times_played("final_smash.wav")) {
            EXPECT_EQ(sound_plays("final_smash.wav").secondary, 1);
            EXPECT_EQ(smash_frame, 0u);
            smash_frame = n;
        }
        EXPECT_EQ(amount_at(1000.0, TALLY_LINE_RIGHT, 175), n >= 10) << "frame " << n;
        EXPECT_EQ(amount_at(0.0, TALLY_LINE_RIGHT, 235), n >= 40) << "frame " << n;
        EXPECT_EQ(amount_at(0.0, TALLY_LINE_RIGHT, 293), n >= 70) << "frame " << n;
        if (n < 450) {
            EXPECT_EQ(g_state, SS_TALLY_RUN) << "frame " << n;
        }
        if (n >= 10 && n <= 40) {
            // Downwards: "$1.00" is drawn inside "$1,000.00".
            double value = -1.0;
            for (double v = 1000.0; v >= 0.0; v -= 1.0) {
                if (total_shows(v)) {
                    value = v;
                    break;
                }
            }
            shown.push_back(value);
        }
    }
    std::vector<double> expected = {500, 600, 700, 800, 900};
    for (double v = 910; v <= 990; v += 10) {
        expected.push_back(v);
    }
    for (double v = 991; v <= 1000; v += 1) {
        expected.push_back(v);
    }
    while (expected.size() < shown.size()) {
        expected.push_back(1000);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ticks.front(), 10u);
    EXPECT_EQ(ticks.size(), 24u);
    EXPECT_EQ(smash_frame, 70u);
    EXPECT_EQ(g_state, SS_TALLY_EXIT);
    EXPECT_FLOAT_EQ(g_day_score, 1000.0f);
    frame();
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
}

TEST_F(Tally, TheScoreAddsCashSharesAndDividendsInCentsUpToTheCap)
{
    struct score_case {
        const char* what;
        float cash;
        uint32_t shares;
        float price;
        float dividends;
        double shares_line;
        double dividends_line;
        double score;
    };
    const score_case cases[] = {
        {"no shares, a price left over", 1000.0f, 0, 7.5f, 0.0f, 0.0, 0.0, 1000.0},
        // The price in the cents the day showed: 12.349 reads 12.35, and a
        // price a hair under 3.79 reads 3.79.
        {"price as shown, to the cent", 0.0f, 100, 12.349f, 0.0f, 1235.0, 0.0, 1235.0},
        {"price a hair under its cents", 0.0f, 15000, 3.7899999f, 0.0f, 56850.0, 0.0, 56850.0},
        // The dividends in the cents their table shows: rounded, not cut.
        {"dividends rounded to cents", 2000.0f, 0, 0.0f, 10.129f, 0.0, 10.13, 2010.13},
        {"dividends a hair over half a cent", 0.0f, 0, 0.0f, 21797.025f, 0.0, 21797.03, 21797.03},
        {"half a cent rounds up", 1000.125f, 0, 0.0f, 0.0f, 0.0, 0.0, 1000.13},
        {"capped", 60000000.0f, 1000, 50000.0f, 0.0f, 50000000.0, 0.0, 100000000.0},
        {"nothing at all", 0.0f, 0, 0.0f, 0.0f, 0.0, 0.0, 0.0},
    };
    for (const score_case& c : cases) {
        SCOPED_TRACE(c.what);
        begin_with(c.cash, c.shares, c.price, c.dividends);
        run_to(71);
        EXPECT_TRUE(amount_at(c.cash, TALLY_LINE_RIGHT, 175));
        EXPECT_TRUE(amount_at(c.shares_line, TALLY_LINE_RIGHT, 235));
        EXPECT_TRUE(amount_at(c.dividends_line, TALLY_LINE_RIGHT, 293));
        EXPECT_DOUBLE_EQ(g_day_score, static_cast<float>(c.score));
        for (uint32_t n = 72; g_state == SS_TALLY_RUN && n < 3000; n++) {
            run_to(n);
        }
        EXPECT_EQ(g_state, SS_TALLY_EXIT);
        EXPECT_TRUE(total_shows(c.score));
        EXPECT_DOUBLE_EQ(g_day_score, static_cast<float>(c.score));
        if (c.dividends > 20000.0f) {
            // Into the dividends table with the very cents the tally showed.
            char shown[FORMAT_TEXT_MAX];
            format_money(shown, sizeof shown, static_cast<float>(c.dividends_line), 1);
            uint8_t bytes[HIGHS_FILE_SIZE];
            ASSERT_TRUE(highs_read(HIGHS_FILE_DIVS, bytes));
            bool found = false;
            for (int i = 0; i < HIGHS_RECORDS; i++) {
                char name[HIGHS_NAME_FIELD + 1];
                char text[HIGHS_TEXT_FIELD + 1];
                const uint8_t* record = bytes + i * HIGHS_RECORD_SIZE;
                found = found || (strcmp(highs_record_name(record, name, sizeof name), "ZOE") == 0 &&
                                  strcmp(highs_record_score_text(record, text, sizeof text), shown) == 0);
            }
            EXPECT_TRUE(found) << shown;
        }
        frame();
    }
}

TEST_F(Tally, TheSmashMarksTheCountCatchingUpBeforeTheDividends)
{
    struct smash_case {
        const char* what;
        float cash;
        float dividends;
        bool on_70;  // else on the frame after the count first shows the total
    };
    // With 1000 the count is done well before frame 70, so the smash waits for 70 and the 500 of
    // dividends still has to be counted after it. With 9000000 the count is late and the smash
    // waits for it instead.
    const smash_case cases[] = {
        {"caught up by 70, dividends after", 1000.0f, 500.0f, true},
        {"a total of zero", 0.0f, 0.0f, true},
        {"still counting at 70", 9000000.0f, 0.0f, false},
    };
    for (const smash_case& c : cases) {
        SCOPED_TRACE(c.what);
        globals_reset();
        g_end_cash = c.cash;
        g_dividends = c.dividends;
        g_state = SS_TALLY_ENTER;
        begin();
        double total = static_cast<double>(c.cash) + c.dividends;
        uint32_t smash = 0;
        int smashes = 0;
        int ticks_after_70 = 0;
        uint32_t caught_up = 0;
        for (uint32_t n = 1; n <= 200; n++) {
            headless_clear_sound_events();
            run_to(n);
            if (times_played("final_smash.wav")) {
                smash = n;
                smashes++;
            }
            if (n >= 70) {
                ticks_after_70 += times_played("final_tally.wav");
            }
            // Looks for the cash alone, not the full total, because the smash comes before the
            // dividends are added.
            if (!caught_up && n >= 10 && total_shows(c.cash)) {
                caught_up = n;
            }
        }
        EXPECT_EQ(smashes, 1);
        if (c.on_70) {
            EXPECT_EQ(smash, 70u);
        } else {
            EXPECT_EQ(smash, caught_up + 1);
        }
        EXPECT_TRUE(total_shows(total));
        // Ticks from frame 70 on need something left to count: dividends, or cash that had not
        // caught up.
        EXPECT_EQ(ticks_after_70 > 0, c.dividends > 0.0f || !c.on_70);
        // Frame 200 is too early for the tally to leave by itself, so it is closed directly before
        // the next case.
        final_tally_exit();
    }
}

TEST_F(Tally, ACountStillRunningAtFrame450WaitsWithoutAddingAgainAndRecordsOnce)
{
    // The parts add up to 110020000, over the cap, which gives the longest count.
    g_end_cash = 60000000.0f;
    g_end_shares = 1000;
    g_end_price = 50000.0f;
    g_dividends = 20000.0f;
    g_best_profit = 400000.0f;
    begin();
    uint32_t n = 0;
    uint32_t frames_seen = 0;
    while (g_state == SS_TALLY_RUN && frames_seen < 5000) {
        run_to(++n);
        frames_seen++;
        // Frame 600 lies between the checks on frames 450 and 820. The first check found the count
        // unfinished, so no row may have been written yet.
        if (frames_seen == 600) {
            // Past frame 450 and still counting: every line is still there.
            EXPECT_TRUE(amount_at(60000000.0, TALLY_LINE_RIGHT, 175));
            EXPECT_TRUE(amount_at(50000000.0, TALLY_LINE_RIGHT, 235));
            EXPECT_TRUE(amount_at(20000.0, TALLY_LINE_RIGHT, 293));
            EXPECT_EQ(zoe_rows(HIGHS_FILE_ONEDAY), 0);
        }
    }
    // Checked on frame 450, then every 370 frames: the count of 100000000
    // has caught up by the third check.
    EXPECT_EQ(frames_seen, 450u + 2 * 370u);
    EXPECT_EQ(g_state, SS_TALLY_EXIT);
    EXPECT_TRUE(total_shows(100000000.0));
    EXPECT_FLOAT_EQ(g_day_score, 100000000.0f);
    EXPECT_EQ(zoe_rows(HIGHS_FILE_ONEDAY), 1);
    EXPECT_EQ(zoe_rows(HIGHS_FILE_DIVS), 1);
    EXPECT_EQ(zoe_rows(HIGHS_FILE_BIGPROFIT), 1);
    EXPECT_EQ(g_new_high_oneday, 1u);
    EXPECT_EQ(g_new_row_oneday, 0);
    EXPECT_EQ(g_new_high_divs, 1u);
    // Rows count from 0 at the top, so 20000 takes the nineteenth row.
    EXPECT_EQ(g_new_row_divs, 18);
    EXPECT_EQ(g_new_high_bigprofit, 1u);
    EXPECT_EQ(g_new_row_bigprofit, 0);
    frame();
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
    // The exit frame must not write the row a second time.
    EXPECT_EQ(zoe_rows(HIGHS_FILE_DIVS), 1);
}

TEST_F(Tally, QuitKeysEndTheProgramWithoutRecordingTheDay)
{
    for (uint8_t key : {static_cast<uint8_t>(DIK_ESCAPE), static_cast<uint8_t>(DIK_Q),
                        static_cast<uint8_t>(DIK_F11)}) {
        for (uint32_t at : {1u, 60u, 450u}) {
            SCOPED_TRACE(testing::Message() << "key " << int(key) << " frame " << at);
            globals_reset();
            si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
            g_end_cash = 5000000.0f;
            g_dividends = 20000.0f;
            g_state = SS_TALLY_ENTER;
            begin();
            run_to(at - 1);
            uint32_t presents = headless_present_count();
            headless_set_key(key, 1);
            frame();
            headless_set_key(key, 0);
            EXPECT_EQ(g_state, SS_TALLY_EXIT);
            EXPECT_EQ(g_quit_requested, 1u);
            EXPECT_EQ(g_exit_status, 0);
            EXPECT_EQ(headless_present_count(), presents);
            EXPECT_EQ(zoe_rows(HIGHS_FILE_ONEDAY), 0);
            EXPECT_EQ(zoe_rows(HIGHS_FILE_DIVS), 0);
            EXPECT_EQ(g_new_high_oneday, 0u);
        }
    }
}

// Once the count has caught up with all three lines, the tally says how
// the day went against the cash the animal started with: made (with a
// "!") or lost, to the cent, in the box above the cash.
TEST_F(Tally, TheVerdictSaysWhatTheDayMadeOrLostOnceTheCountIsDone)
{
    struct verdict_case {
        const char* what;
        int32_t character;
        float cash;
        uint32_t shares;
        float price;
        float dividends;
        const char* text;
        bool lost;
    };
    const verdict_case cases[] = {
        {"made", CHAR_BULL, 3345.67f, 0, 0.0f, 0.0f, "$2,345.67!", false},
        {"lost", CHAR_NONE, 488.0f, 0, 0.0f, 0.0f, "$512.00", true},
        {"even", CHAR_HIPPO, 1000.0f, 0, 0.0f, 0.0f, "$0.00!", false},
        // Against the toad's larger start: more than a thousand is a loss.
        {"the toad's start", CHAR_TOAD, 99000.0f, 0, 0.0f, 0.0f, "$1,000.00", true},
        {"shares and dividends count", CHAR_TURTLE, 500.0f, 100, 10.0f, 250.5f, "$750.50!", false},
        // A total of 580,253.10 is written as the 32-bit 580,253.13: the
        // verdict agrees with the total it is read beside.
        {"as the total is written", CHAR_TOAD, 80253.1f, 0, 0.0f, 500000.0f, "$480,253.13!", false},
    };
    art_test_bitmap made = screen_art("tally_made.bmp");
    art_test_bitmap lost = screen_art("tally_lost.bmp");
    ASSERT_GT(made.width, 0);
    ASSERT_GT(lost.width, 0);
    const uint32_t key = 0x0001FF;
    for (const verdict_case& c : cases) {
        SCOPED_TRACE(c.what);
        begin_with(c.cash, c.shares, c.price, c.dividends);
        g_character = c.character;
        int x = TALLY_LINE_RIGHT - si_font_text_width(g_font_finalscore, c.text);
        // The amount is written over the picture's box.
        screen_rect amount = {x, TALLY_VERDICT_TEXT_Y, TALLY_LINE_RIGHT - x, 29};
        const art_test_bitmap& right = c.lost ? lost : made;
        const art_test_bitmap& wrong = c.lost ? made : lost;
        // Not before the third line: the amount would still be changing.
        run_to(69);
        EXPECT_FALSE(screen_shows(right, key, TALLY_VERDICT_X, TALLY_VERDICT_Y, amount));
        EXPECT_FALSE(screen_text(g_font_finalscore, c.text, x, TALLY_VERDICT_TEXT_Y));
        uint32_t first = 0;
        for (uint32_t n = 70; n <= 450; n++) {
            run_to(n);
            bool shows = screen_shows(right, key, TALLY_VERDICT_X, TALLY_VERDICT_Y, amount) &&
                         screen_text(g_font_finalscore, c.text, x, TALLY_VERDICT_TEXT_Y);
            if (shows && !first) {
                first = n;
                EXPECT_TRUE(total_shows(static_cast<double>(g_day_score))) << "before the count caught up";
            }
            if (first) {
                EXPECT_TRUE(shows) << "frame " << n;
            }
            EXPECT_FALSE(screen_shows(wrong, key, TALLY_VERDICT_X, TALLY_VERDICT_Y, amount)) << "frame " << n;
        }
        EXPECT_GT(first, 0u);
        // The tally's timing is its own: it leaves on frame 450.
        EXPECT_EQ(g_state, SS_TALLY_EXIT);
        frame();
    }
}

TEST_F(Tally, WithoutItsPicturesAndSoundsTheTallyRunsOn)
{
    // The picture and both sounds are optional: without them the tally must still leave on frame
    // 450, show its total and record the day.
    remove_file("art/final_score.bmp");
    remove_file("sound/final_tally.wav");
    remove_file("sound/final_smash.wav");
    g_end_cash = 3000.0f;
    begin();
    run_to(450);
    EXPECT_EQ(g_state, SS_TALLY_EXIT);
    EXPECT_TRUE(total_shows(3000.0));
    EXPECT_EQ(zoe_rows(HIGHS_FILE_ONEDAY), 1);
    frame();
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
}

}  // namespace

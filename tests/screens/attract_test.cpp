// The attract loop on the headless twin with the real art and fonts, and a
// recording stand-in for the demonstration day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/globals.h"
#include "game/highs.h"
#include "game/highs_file.h"
#include "platform/headless.h"
#include "screens/fonts.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/screen_check.h"
#include "screens/attract.h"
#include "screens/table_layout.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_rand.h"
#include "si/si_util.h"

namespace {

std::vector<std::string> s_day_calls;
int s_day_enter_ok = 1;
// Whom the demonstration day was entered and run for.
std::string s_day_name;
// Taken when the day is entered and compared on each update, so a change of animal in the middle
// of the day is caught.
int32_t s_day_character;

// Logs before it looks at s_day_enter_ok, so a refused enter is still on record. When it succeeds
// it moves g_state to SS_DAY_RUN, and the tests then expect SS_ATTRACT_RUN after the frame: the
// loop has to put its own state back.
int fake_day_enter(void)
{
    s_day_calls.push_back("enter");
    s_day_name = g_player_name;
    s_day_character = g_character;
    if (s_day_enter_ok) {
        g_state = SS_DAY_RUN;
    }
    return s_day_enter_ok;
}

void fake_day_update(void)
{
    s_day_calls.push_back("update");
    // The mismatch goes into the log as an extra entry instead of failing here; the test counts
    // those entries afterwards and expects none.
    if (g_character != s_day_character) {
        s_day_calls.push_back("character changed");
    }
}

int fake_day_draw(void)
{
    s_day_calls.push_back("draw");
    return 1;
}

void fake_day_exit(void)
{
    s_day_calls.push_back("exit");
}

// The initialiser is positional: enter, update, draw, exit, in the order of the screen_ops
// members.
const screen_ops s_fake_day = {fake_day_enter, fake_day_update, fake_day_draw, fake_day_exit};

// The colour key of the touch-to-start picture. Tests pass it so that pixels of this colour are
// left out of the match, and also count it on the screen, where none may appear.
const uint32_t TOUCH_KEY = 0x010001;

// Runs the loop against the recording day, and offers helpers that move the calendar, step frames
// and look for pictures and table rows on the screen. Sub-modes change by the calendar while
// blinking goes by frames, so a test can run hundreds of frames within one sub-mode by leaving the
// calendar alone.
struct Attract : ScreenTest {
    void SetUp() override
    {
        ScreenTest::SetUp();
        s_day_calls.clear();
        s_day_enter_ok = 1;
        attract_use_day(&s_fake_day);
    }

    // A test that ends inside the loop leaves it, sub-mode and all, so a
    // leak checker sees only what the loop itself fails to release.
    void TearDown() override
    {
        // Calls attract_update directly, with Escape held for that one call, and does it before
        // the base class tears down what the loop still uses. The key is let go afterwards so that
        // it isn't still down later.
        if (g_state == SS_ATTRACT_RUN) {
            headless_set_key(DIK_ESCAPE, 1);
            attract_update();
            headless_set_key(DIK_ESCAPE, 0);
        }
        ScreenTest::TearDown();
    }

    // The calendar is set before the frame, so that frame already sees the new second; later
    // frames stay on it until the next call.
    static void at(int64_t second)
    {
        headless_set_calendar(second);
        frame();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; i++) {
            frame();
        }
    }

    // The regular loop's next visit, opening with the game name.
    static void begin_visit(int32_t mode = -1)
    {
        // A mode of -1 makes the enter move on to sub-mode 1, while 2 to 5 open that sub-mode
        // itself. For another visit in the same test the caller first sets g_state to
        // SS_ATTRACT_ENTER. The assertion ends this helper and not the test that called it.
        g_attract_mode = mode;
        frame();
        ASSERT_EQ(g_state, SS_ATTRACT_RUN);
    }

    // A full-screen picture, but for the cursor's corner: the pointer
    // stays at (0, 0), which puts the cursor there.
    static bool picture_shows(const char* name)
    {
        return screen_shows(screen_art(name), 0, 0, 0, {0, 0, 30, 30});
    }

    // Rows count from 0 and fill two columns of ten: row 13 is in the right column, on the same
    // line as row 3 in the left one.
    static int32_t x_of(int row) { return row < 10 ? TABLE_LEFT_X : TABLE_RIGHT_X; }
    static int32_t y_of(int row) { return TABLE_ROW_Y + TABLE_ROW_STEP * (row % 10); }
    static int32_t name_x(int row) { return x_of(row) + TABLE_NAME_DX; }
    // Amounts end at the column's right edge: the pen starts the text's
    // width (its glyphs and the spacing between them) before it.
    static int32_t score_x(const si_font* font, const char* score, int row)
    {
        int32_t w = 0;
        for (const char* c = score; *c; c++) {
            w += font->rects[*c - SI_FONT_FIRST_CHAR].width + font->spacing;
        }
        // The loop adds the spacing after the last glyph too, so one spacing comes off again.
        // Three glyphs 10 wide with a spacing of 2 add up to 36, and the text starts 34 before the
        // right edge.
        return x_of(row) + TABLE_SCORE_RIGHT_DX - (w - font->spacing);
    }

    // The row's three texts, the name as the table shows it, in this font.
    static bool row_drawn(int row, const si_font* font)
    {
        // The expected texts come from g_hs_view, the table now loaded, so this checks that the
        // screen agrees with the view and not that the view holds the right table. strnlen stops
        // at the field's size, because a field that is full need not end in a zero byte.
        const uint8_t* record = g_hs_view + row * HIGHS_RECORD_SIZE;
        const char* text = reinterpret_cast<const char*>(record);
        std::string name(text + HIGHS_NAME_AT, strnlen(text + HIGHS_NAME_AT, HIGHS_NAME_FIELD));
        // The cast to unsigned char matters: toupper is undefined for a negative char value.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        std::string score(text + HIGHS_TEXT_AT, strnlen(text + HIGHS_TEXT_AT, HIGHS_TEXT_FIELD));
        std::string place = std::to_string(row + 1) + ".";
        return screen_text(font, place.c_str(), x_of(row), y_of(row)) &&
               screen_text(font, name.c_str(), name_x(row), y_of(row)) &&
               screen_text(font, score.c_str(), score_x(font, score.c_str(), row), y_of(row));
    }

    static bool row_hidden(int row)
    {
        char place[16];
        snprintf(place, sizeof place, "%d.", row + 1);
        // Judged by the place number alone, which must be missing in both fonts. A row drawn in
        // the wrong font therefore doesn't count as hidden.
        return !screen_text(g_font_best_trader_white, place, x_of(row), y_of(row)) &&
               !screen_text(g_font_best_trader_yellow, place, x_of(row), y_of(row));
    }

    // The one row the regular loop hides this frame, or -1.
    static int hidden_row(void)
    {
        int hidden = -1;
        for (int i = 0; i < HIGHS_RECORDS; i++) {
            if (row_hidden(i)) {
                if (hidden != -1) {
                    // Two or more hidden rows give -2, so a caller's check for 0 or more rejects
                    // both none and several.
                    return -2;
                }
                hidden = i;
            }
        }
        return hidden;
    }
};

// Walks the calendar through one whole round and into the next, mostly testing the last second of
// a sub-mode and the first of the one after it.
TEST_F(Attract, FirstVisitShowsEverySubModeForItsTimeThenWrapsToTheName)
{
    frame();
    ASSERT_EQ(g_state, SS_ATTRACT_RUN);
    ASSERT_EQ(g_attract_mode, 0);
    struct step {
        int64_t second;
        int32_t mode;
    };
    // Counting from second 1000, the logo and the name get 3 seconds each, the demonstration 9 and
    // each table 6. The demonstration, for instance, begins at 1006, is still on at 1014 and has
    // given way at 1015. After the last table the loop goes to 1 at 1033, not back to the logo at
    // 0.
    const step steps[] = {{1000, 0}, {1002, 0}, {1003, 1}, {1005, 1}, {1006, 2}, {1014, 2}, {1015, 3},
                          {1020, 3}, {1021, 4}, {1026, 4}, {1027, 5}, {1032, 5}, {1033, 1}, {1036, 2}};
    for (const step& s : steps) {
        SCOPED_TRACE(testing::Message() << "second " << s.second);
        at(s.second);
        EXPECT_EQ(g_attract_mode, s.mode);
        EXPECT_EQ(g_state, SS_ATTRACT_RUN);
        if (s.mode == 0) {
            EXPECT_TRUE(picture_shows("vexo.bmp"));
        } else if (s.mode == 1) {
            EXPECT_TRUE(picture_shows("gamename.bmp"));
        } else if (s.mode == 3) {
            // Row 0 may be the row hidden on this frame, so either a complete white row or no
            // place number passes; a yellow one fails.
            EXPECT_TRUE(row_drawn(0, g_font_best_trader_white) || row_hidden(0));
        }
    }
    // The demonstration day: entered once, run and drawn on each of its
    // frames, torn down before the first table.
    std::vector<std::string> expected = {"enter"};
    // Two of the steps fall in the first demonstration, at 1006 and 1014. The frame that enters
    // the day also updates and draws it, and the frame at 1015 calls exit without another update.
    // The last three entries come from the second round, at 1036.
    for (int i = 0; i < 2; i++) {
        expected.push_back("update");
        expected.push_back("draw");
    }
    expected.push_back("exit");
    expected.push_back("enter");
    expected.push_back("update");
    expected.push_back("draw");
    EXPECT_EQ(s_day_calls, expected);
}

// Leaving the loop sets the sub-mode to -1, and the next enter turns that into 1, which is why the
// logo at 0 isn't seen again.
TEST_F(Attract, TheLogoShowsOnlyOnTheFirstVisit)
{
    frame();
    EXPECT_EQ(g_attract_mode, 0);
    g_input.primary_press = 1;
    frame();
    EXPECT_EQ(g_state, SS_NAME_ENTER);
    EXPECT_EQ(g_attract_mode, -1);
    g_state = SS_ATTRACT_ENTER;
    frames(2);
    EXPECT_EQ(g_attract_mode, 1);
    EXPECT_TRUE(picture_shows("gamename.bmp"));
    EXPECT_FALSE(picture_shows("vexo.bmp"));
}

TEST_F(Attract, TouchToStartBlinksOnItsTwoSpansOfEachCycle)
{
    begin_visit();
    const art_test_bitmap touch = screen_art("touch_to_start.bmp");
    ASSERT_GT(touch.width, 0);
    // The 460 frames cover two full cycles of 201 and 58 frames of a third, enough to see the
    // first span start again.
    for (int n = 1; n <= 460; n++) {
        frame();
        // The counter runs from 1 to 201 and starts over. The picture shows on frames 51 to 99 and
        // 151 to 199; frame 252 has counter 51 again and is the first of the next cycle to show
        // it.
        int counter = (n - 1) % 201 + 1;
        bool expected = (counter > 50 && counter < 100) || (counter > 150 && counter < 200);
        ASSERT_EQ(screen_shows(touch, TOUCH_KEY, 130, 150), expected) << "frame " << n;
        // The key colour must be absent on frames that show the picture as well, which proves that
        // it was left out when drawing.
        ASSERT_EQ(screen_colour_count(TOUCH_KEY, {130, 150, 349, 283}), 0) << "frame " << n;
        if (!expected) {
            ASSERT_TRUE(picture_shows("gamename.bmp")) << "frame " << n;
        }
    }
}

TEST_F(Attract, TablesUseTheirFontsByRowAndHideOneRowAfterAnother)
{
    struct table_case {
        int32_t mode;
        const char* background;
        bool (*white)(int row);
    };
    // The white rule takes rows from 0: the one-day table has places 1 to 5 in white, while the
    // other two have the even places, such as 2 and 4, in white and the rest in yellow.
    const table_case cases[] = {
        {3, "best_traders_bg.bmp", [](int row) { return row < 5; }},
        {4, "most_dividends_bg.bmp", [](int row) { return row % 2 == 1; }},
        {5, "biggest_profits_bg.bmp", [](int row) { return row % 2 == 1; }},
    };
    for (const table_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        g_state = SS_ATTRACT_ENTER;
        begin_visit(c.mode);
        frame();
        int hidden = hidden_row();
        ASSERT_GE(hidden, 0);
        for (int i = 0; i < HIGHS_RECORDS; i++) {
            if (i != hidden) {
                const si_font* font = c.white(i) ? g_font_best_trader_white : g_font_best_trader_yellow;
                EXPECT_TRUE(row_drawn(i, font)) << "row " << i;
            }
        }
        // The hidden row moves down by one every 11 frames.
        int moves = 0;
        // Frames since the hidden row last moved. The first move isn't timed, because the count
        // begins somewhere inside a span; from the second on, a full 11 frames must have passed.
        // With one move at least every 11 frames, 40 frames hold three or more.
        int since = 0;
        for (int n = 0; n < 40; n++) {
            frame();
            since++;
            int now = hidden_row();
            ASSERT_GE(now, 0);
            if (now != hidden) {
                // The modulo takes the hidden row from the last row of the right column back to
                // the first of the left.
                EXPECT_EQ(now, (hidden + 1) % HIGHS_RECORDS);
                if (moves > 0) {
                    EXPECT_EQ(since, 11);
                }
                moves++;
                since = 0;
                hidden = now;
            }
        }
        EXPECT_GE(moves, 3);
        // Leaves by a touch so that the next table starts with a proper enter.
        g_input.primary_press = 1;
        frame();
        ASSERT_EQ(g_state, SS_NAME_ENTER);
    }
}

TEST_F(Attract, TheHiddenRowCarriesOverFromOneVisitToTheNext)
{
    begin_visit(4);
    int hidden = 0;
    for (int n = 0; n < 60 && hidden < 3; n++) {
        frame();
        hidden = hidden_row();
    }
    ASSERT_GE(hidden, 3);
    g_input.primary_press = 1;
    frame();
    ASSERT_EQ(g_state, SS_NAME_ENTER);
    g_state = SS_ATTRACT_ENTER;
    begin_visit(5);
    frame();
    int now = hidden_row();
    // Both rows are right: the frames spent leaving and entering may or may not include the one on
    // which the hidden row moves on.
    EXPECT_TRUE(now == hidden || now == hidden + 1) << now;
}

// The click comes at 1001, two seconds before the name's time is up. The demonstration's 9 seconds
// count from the click, so it is still on at 1009 and over at 1010; counted from the planned
// change at 1003 it would have lasted until 1012.
TEST_F(Attract, ARightClickSkipsToTheNextSubModeWithItsFullTime)
{
    begin_visit();
    at(1001);
    g_input.secondary_press = 1;
    frame();
    EXPECT_EQ(g_attract_mode, 2);
    at(1009);
    EXPECT_EQ(g_attract_mode, 2);
    at(1010);
    EXPECT_EQ(g_attract_mode, 3);
}

TEST_F(Attract, ATouchOrKeyLeavesForNameEntryAndEndsTheDemonstrationFirst)
{
    struct leave_case {
        const char* what;
        bool key;
    };
    for (leave_case c : {leave_case{"touch", false}, leave_case{"key A", true}}) {
        SCOPED_TRACE(c.what);
        s_day_calls.clear();
        g_state = SS_ATTRACT_ENTER;
        begin_visit(2);
        frame();
        // Makes sure the demonstration is really running before it is left. After the leaving
        // frame the last entry must be exit, so no update or draw may follow the teardown.
        ASSERT_EQ(s_day_calls.back(), "draw");
        if (c.key) {
            headless_set_key(DIK_A, 1);
        } else {
            g_input.primary_press = 1;
        }
        frame();
        headless_set_key(DIK_A, 0);
        EXPECT_EQ(s_day_calls.back(), "exit");
        EXPECT_EQ(g_state, SS_NAME_ENTER);
        EXPECT_EQ(g_attract_mode, -1);
        EXPECT_EQ(g_quit_requested, 0u);
    }
}

// The demonstration day is the bull's, on a plate of its own, whoever
// played last (and at first start, when nobody has); the last child's name
// and animal are theirs again once the demonstration ends, however it ends.
TEST_F(Attract, TheDemonstrationTradesUnderItsOwnNameAndAnimal)
{
    struct child_case {
        const char* what;
        const char* name;
        int32_t character;
        bool touch;  // left by a touch, else by the timer
    };
    const child_case cases[] = {
        {"first start", "", CHAR_NONE, false},
        {"after a child", "ZOE", CHAR_TURTLE, false},
        {"left by a touch", "MAXIMILIAN", CHAR_TOAD, true},
    };
    for (const child_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plays the part of the last child: name and animal are in the globals before the loop is
        // entered, and the test expects the same values back at the end.
        si_copy_text(g_player_name, sizeof g_player_name, c.name);
        g_character = c.character;
        s_day_calls.clear();
        g_state = SS_ATTRACT_ENTER;
        begin_visit(2);
        frames(3);
        EXPECT_EQ(s_day_name, "WATCH ME");
        EXPECT_EQ(s_day_character, CHAR_BULL);
        EXPECT_EQ(std::count(s_day_calls.begin(), s_day_calls.end(), "character changed"), 0);
        // The name is back at once; the animal rules the day until it ends.
        EXPECT_STREQ(g_player_name, c.name);
        if (c.touch) {
            g_input.primary_press = 1;
            frame();
            ASSERT_EQ(g_state, SS_NAME_ENTER);
        } else {
            // Here the demonstration ends by a right click, which goes on to the one-day table
            // inside the loop, where the other way out goes to name entry. Both have to call exit
            // and give the animal back.
            g_input.secondary_press = 1;
            frame();
            ASSERT_EQ(g_attract_mode, ATTRACT_MODE_ONEDAY);
        }
        EXPECT_NE(std::find(s_day_calls.begin(), s_day_calls.end(), "exit"), s_day_calls.end());
        EXPECT_STREQ(g_player_name, c.name);
        EXPECT_EQ(g_character, c.character);
    }
}

// The same on the real day: the bull's portrait and the demonstration's
// name on its plate.
TEST_F(Attract, TheDemonstrationShowsItsOwnPlateAndPortrait)
{
    // Null takes out the recording day that SetUp put in, and the real one runs. The next test's
    // SetUp puts the recording one in again.
    attract_use_day(nullptr);
    si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
    g_character = CHAR_TURTLE;
    begin_visit(2);
    frames(2);
    ASSERT_EQ(g_attract_mode, ATTRACT_MODE_DEMO);
    // The plate's font is keyed on its own colour: its glyphs are looked
    // for as the sprites the font made.
    auto on_plate = [](const char* name) {
        std::vector<uint32_t> pixels;
        si_font* font = g_font_impact33_white;
        // The name is centred on x 558, so its pen starts half the text's width to the left: a
        // name 101 wide starts at 508.
        int x = 558 - si_font_text_width(font, name) / 2;
        return check_text(font, name, x, 99, [&](int i) { return check_sprite(font->glyphs[i], &pixels); })
                   .misses == 0;
    };
    EXPECT_TRUE(on_plate("WATCH ME"));
    EXPECT_FALSE(on_plate("ZOE"));
    EXPECT_TRUE(screen_shows(screen_art("bull.bmp"), 0x00FF00, 492, 139));
    EXPECT_FALSE(screen_shows(screen_art("turtle.bmp"), 0x00FF00, 492, 139));
}

TEST_F(Attract, EscapeOrQEndsTheProgramWithStatusZeroFromEverySubMode)
{
    // Both keys are tried in every sub-mode, and the tables also with their new-high flag set,
    // since such a visit runs differently and ignores other keys.
    for (uint8_t key : {static_cast<uint8_t>(DIK_ESCAPE), static_cast<uint8_t>(DIK_Q)}) {
        for (int32_t mode : {0, 1, 2, 3, 4, 5}) {
            for (bool new_high : {false, true}) {
                // Sub-modes 0 to 2 have no table and so no flag; the check also keeps the index
                // mode - 3 below from going negative. Modes 3, 4 and 5 pick the one-day, dividends
                // and biggest-profit flags.
                if (new_high && mode < 3) {
                    continue;
                }
                SCOPED_TRACE(testing::Message() << "key " << int(key) << " mode " << mode << " new high " << new_high);
                globals_reset();
                s_day_calls.clear();
                uint32_t* flags[] = {&g_new_high_oneday, &g_new_high_divs, &g_new_high_bigprofit};
                if (new_high) {
                    *flags[mode - 3] = 1;
                }
                begin_visit(mode);
                frame();
                headless_set_key(key, 1);
                frame();
                headless_set_key(key, 0);
                EXPECT_EQ(g_quit_requested, 1u);
                EXPECT_EQ(g_exit_status, 0);
                // Quitting in the middle of the demonstration still has to tear the day down
                // first.
                if (mode == 2) {
                    EXPECT_EQ(s_day_calls.back(), "exit");
                }
            }
        }
    }
}

// The refused enter at 1003 moves the loop on to the first table within the same frame. Update,
// draw and exit stay out of the log, since no day was set up to end. The table still gets its full
// 6 seconds, from 1003 to 1009.
TEST_F(Attract, ADemonstrationDayThatCannotBeSetUpIsNeverRun)
{
    s_day_enter_ok = 0;
    begin_visit();
    at(1003);
    EXPECT_EQ(s_day_calls, std::vector<std::string>{"enter"});
    EXPECT_EQ(g_attract_mode, 3);
    EXPECT_EQ(g_state, SS_ATTRACT_RUN);
    at(1008);
    EXPECT_EQ(g_attract_mode, 3);
    at(1009);
    EXPECT_EQ(g_attract_mode, 4);
    EXPECT_EQ(s_day_calls, std::vector<std::string>{"enter"});
}

TEST_F(Attract, TheCursorFollowsThePointerOnTheDisplay)
{
    const art_test_bitmap cursor = screen_art("cur_plus.bmp");
    struct point_case {
        int32_t rule;
        int32_t px, py;  // the system pointer
        int32_t x, y;    // where the cursor is drawn
    };
    // The shifted rule draws the cursor 20 left of the pointer, the touch rule 15 left and 15 up:
    // 300, 200 becomes 280, 200 or 285, 185. The result is then held within 0 to 610 across and 0
    // to 450 down, so -30, 900 ends at 0, 450 under either rule.
    const point_case cases[] = {
        {INPUT_RULE_SHIFTED, 300, 200, 280, 200}, {INPUT_RULE_SHIFTED, -30, 900, 0, 450},
        {INPUT_RULE_SHIFTED, 900, -5, 610, 0},    {INPUT_RULE_TOUCH, 300, 200, 285, 185},
        {INPUT_RULE_TOUCH, -30, 900, 0, 450},     {INPUT_RULE_TOUCH, 900, -5, 610, 0},
    };
    begin_visit();
    for (const point_case& c : cases) {
        g_input_rule = c.rule;
        headless_set_pointer(c.px, c.py);
        frame();
        EXPECT_TRUE(screen_shows(cursor, 0, c.x, c.y)) << c.px << "," << c.py;
    }
}

// A missing cursor picture is no reason to stop: the frames run on with the pointer far outside
// the display, and the sub-mode still changes on time.
TEST_F(Attract, WithoutItsCursorPictureTheLoopRunsOn)
{
    remove_file("art/cur_plus.bmp");
    begin_visit();
    headless_set_pointer(900, 900);
    frames(3);
    EXPECT_EQ(g_state, SS_ATTRACT_RUN);
    at(1003);
    EXPECT_EQ(g_attract_mode, 2);
}

TEST_F(Attract, AnEnterThatCannotMakeItsCursorEndsTheProgramWithStatusOne)
{
    int failed = 0;
    // Fails the allocations from the nth on, for n from 1 to 40, so that the enter breaks at each
    // of its allocations in turn. Once n is past the last of them the enter succeeds.
    for (uint32_t n = 1; n <= 40; n++) {
        SCOPED_TRACE(testing::Message() << "allocation " << n);
        globals_reset();
        g_new_high_divs = 1;
        g_new_row_divs = 3;
        headless_clear_sound_events();
        si_alloc_fail_from(n);
        int entered = attract_enter();
        si_alloc_fail_from(0);
        if (entered) {
            EXPECT_EQ(g_state, SS_ATTRACT_RUN);
            // A visit that did start is left by Escape, which releases what it holds before the
            // next round resets the globals.
            headless_set_key(DIK_ESCAPE, 1);
            attract_update();
            headless_set_key(DIK_ESCAPE, 0);
            EXPECT_EQ(g_exit_status, 0);
            continue;
        }
        failed++;
        EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
        EXPECT_EQ(g_quit_requested, 1u);
        EXPECT_EQ(g_exit_status, 1);
        // The new-high flag is set, so a successful enter would speak the table's voice-over. No
        // sound at all means the failure is noticed before that point.
        EXPECT_EQ(sounds_played().size(), 0u);
        // Reports add up over the rounds, since nothing resets them here; the count must therefore
        // equal the failures so far, one report for each.
        EXPECT_EQ(si_report_seen("attract:attract_enter:unable to create cursor or timer"), failed);
    }
    // Guards the loop itself: if no allocation had failed, the checks above would have passed
    // without being run.
    EXPECT_GT(failed, 0);
    // Through the dispatcher: one copy of the music, and the frame loop
    // ends the program after this frame instead of trying again.
    globals_reset();
    headless_clear_sound_events();
    si_alloc_fail_from(1);
    frame();
    si_alloc_fail_from(0);
    EXPECT_EQ(times_played("music_setup.wav"), 1);
    EXPECT_EQ(g_quit_requested, 1u);
    EXPECT_EQ(g_exit_status, 1);
    // Nothing of a failed enter is left to trip a later one.
    globals_reset();
    EXPECT_EQ(attract_enter(), 1);
    EXPECT_EQ(g_exit_status, 0);
}

// Visits that open because a table has a new row. The added check looks for the banner with its
// key colour left out and, as for the full-screen pictures, without the cursor's corner.
struct NewHigh : Attract {
    static bool banner_shown(void)
    {
        return screen_shows(screen_art("high_score.bmp"), 0x00FF00, 10, 10, {0, 0, 30, 30});
    }
};

TEST_F(NewHigh, AVisitShowsItsTableWithTheNewRowBlinkingAndIgnoresTouches)
{
    g_new_high_divs = 1;
    g_new_row_divs = 3;
    frame();
    ASSERT_EQ(g_state, SS_ATTRACT_RUN);
    // The flag decides the sub-mode: the visit opens on the dividends table at once, although this
    // is the first visit and would otherwise show the logo.
    EXPECT_EQ(g_attract_mode, 4);
    EXPECT_EQ(times_played("music_setup.wav"), 0);
    EXPECT_EQ(sounds_played(), std::vector<std::string>{"highs_divs.wav"});
    // The voice and the jingle play over the music of the regular loop.
    EXPECT_EQ(sound_plays("highs_divs.wav").secondary, 1);
    const art_test_bitmap touch = screen_art("touch_to_start.bmp");
    std::vector<bool> shown;
    for (int n = 1; n <= 120; n++) {
        // Every seventh frame brings a touch and a key together. The state check after the frame
        // proves that neither ends the visit.
        if (n % 7 == 0) {
            g_input.primary_press = 1;
            headless_set_key(DIK_A, 1);
        }
        frame();
        headless_set_key(DIK_A, 0);
        ASSERT_EQ(g_state, SS_ATTRACT_RUN) << "frame " << n;
        ASSERT_FALSE(screen_shows(touch, TOUCH_KEY, 130, 150));
        // Banner and jingle both start on frame 41, and the jingle must not start again on the
        // frames after it.
        ASSERT_EQ(banner_shown(), n > 40) << "frame " << n;
        ASSERT_EQ(screen_colour_count(0x00FF00, {10, 10, 158, 129}), 0) << "frame " << n;
        int jingles = times_played("highs_high_score_1.wav") + times_played("highs_high_score_2.wav");
        ASSERT_EQ(jingles, n > 40 ? 1 : 0) << "frame " << n;
        // The new row is yellow whatever its place, and the rows checked below are white, unlike
        // the regular loop's pattern. A frame with the row neither complete nor gone fails.
        bool row = row_drawn(3, g_font_best_trader_yellow);
        ASSERT_TRUE(row || row_hidden(3)) << "frame " << n;
        shown.push_back(row);
        // The banner leaves the header and the first row in view.
        for (int i : {0, 2, 4, 10, 19}) {
            ASSERT_TRUE(row_drawn(i, g_font_best_trader_white)) << "row " << i << " frame " << n;
        }
    }
    EXPECT_EQ(sound_plays("highs_high_score_1.wav").secondary + sound_plays("highs_high_score_2.wav").secondary, 1);
    // Two frames on, two off.
    int changes = 0;
    for (size_t i = 1; i < shown.size(); i++) {
        if (shown[i] != shown[i - 1]) {
            changes++;
            // Each change must follow two equal frames, so no blink lasts a single frame; the
            // first two entries have too little before them to compare. At a change every second
            // frame, 120 frames give about 59, and the bound of 50 rules out a slower blink.
            if (i >= 2) {
                EXPECT_EQ(shown[i - 1], shown[i - 2]) << "frame " << i;
            }
        }
    }
    EXPECT_GE(changes, 50);
    // Five seconds on, the visit ends on a frame that shows the new row.
    at(1005);
    // The row is off for two frames at a time, so a few more frames are enough to reach one that
    // shows it.
    for (int n = 0; n < 4 && g_state == SS_ATTRACT_RUN; n++) {
        frame();
    }
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
    EXPECT_EQ(g_new_high_divs, 0u);
    EXPECT_EQ(g_attract_mode, -1);
}

TEST_F(NewHigh, EachTableWithANewRowGetsAVisitBeforeTheRegularLoopAndItsMusic)
{
    // One visit per flag, one-day before dividends before biggest profits,
    // each clearing only its own flag and saying its own voice-over.
    struct visits_case {
        uint32_t oneday, divs, bigprofit;
        std::vector<int32_t> visits;
    };
    const visits_case cases[] = {
        {1, 0, 1, {3, 5, 1}},
        {1, 1, 0, {3, 4, 1}},
        {1, 1, 1, {3, 4, 5, 1}},
    };
    const char* const voices[] = {"highs_oneday.wav", "highs_divs.wav", "highs_bigprof.wav"};
    for (const visits_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oneday << c.divs << c.bigprofit);
        globals_reset();
        headless_clear_sound_events();
        g_new_high_oneday = c.oneday;
        // The rows set here include the last, 19, and the first, 0. They are set even where the
        // flag is 0, so a row number alone must not open a visit.
        g_new_row_oneday = 19;
        g_new_high_divs = c.divs;
        g_new_row_divs = 7;
        g_new_high_bigprofit = c.bigprofit;
        g_new_row_bigprofit = 0;
        std::vector<int32_t> visits;
        int64_t second = 1000;
        for (int n = 0; n < 3000 && g_state != SS_NAME_ENTER; n++) {
            int32_t before = g_state;
            // Ten frames go to each second, so a visit of five seconds lasts some 50 frames and
            // gets past frame 40, where the jingle plays.
            if (n % 10 == 0) {
                second++;
            }
            at(second);
            // A frame that began in SS_ATTRACT_ENTER has just opened a visit, and g_attract_mode
            // now tells which. The first regular visit is touched to end the run; the bound on n
            // stops a loop that doesn't get there.
            if (before == SS_ATTRACT_ENTER) {
                visits.push_back(g_attract_mode);
                if (g_attract_mode == 1) {
                    g_input.primary_press = 1;
                }
            }
        }
        EXPECT_EQ(visits, c.visits);
        EXPECT_EQ(g_state, SS_NAME_ENTER);
        const uint32_t flags[] = {c.oneday, c.divs, c.bigprofit};
        for (int t = 0; t < 3; t++) {
            EXPECT_EQ(times_played(voices[t]), static_cast<int>(flags[t])) << voices[t];
        }
        // Each new-high visit plays one jingle; the last visit in the list is the regular one and
        // plays none.
        EXPECT_EQ(times_played("highs_high_score_1.wav") + times_played("highs_high_score_2.wav"),
                  static_cast<int>(c.visits.size()) - 1);
        EXPECT_EQ(times_played("music_setup.wav"), 1);
        std::vector<std::string> played = sounds_played();
        EXPECT_EQ(played.back(), "music_setup.wav");
        headless_set_calendar(1000);
    }
}

TEST_F(NewHigh, TheJingleIsChosenByOneDrawOfTheGenerator)
{
    int seen[2] = {0, 0};
    for (uint32_t seed = 1; seed < 40 * 123456789u && !(seen[0] && seen[1]); seed += 123456789u) {
        globals_reset();
        g_new_high_oneday = 1;
        g_new_row_oneday = 2;
        si_srand(seed);
        // One step of the generator, worked out here with 32-bit wraparound. The result is bits 16
        // to 30, from 0 to 32767, and the lower half picks the first jingle. Seed 1 gives 2745024,
        // whose result is 41, so it plays the first.
        uint32_t next = seed * 214013u + 2531011u;
        int32_t r = static_cast<int32_t>((next >> 16) & 0x7FFF);
        headless_clear_sound_events();
        ASSERT_EQ(attract_enter(), 1);
        // The state after the enter is exactly one step on: the draw is made on entering, not when
        // the jingle plays, and nothing else draws there.
        EXPECT_EQ(si_rand_state(), next);
        // The jingle comes with the banner on the 41st update.
        for (int n = 0; n < 41; n++) {
            attract_update();
        }
        const char* jingle = r < 16384 ? "highs_high_score_1.wav" : "highs_high_score_2.wav";
        EXPECT_EQ(times_played(jingle), 1) << "seed " << seed;
        seen[r < 16384 ? 0 : 1]++;
        headless_set_key(DIK_Q, 1);
        attract_update();
        headless_set_key(DIK_Q, 0);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(NewHigh, AVisitEndsWhenItsRowIsOutsideTheTableOrTheClockGoesBack)
{
    struct end_case {
        const char* what;
        int32_t row;
        bool clock_back;
    };
    // Rows -1 and 25 lie outside the table, so there is no row whose showing could end the visit;
    // it must still end after its five seconds and clear its flag.
    const end_case cases[] = {{"no row", -1, false}, {"row 25", 25, false}, {"clock set back", 3, true}};
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.what);
        globals_reset();
        g_new_high_divs = 1;
        g_new_row_divs = c.row;
        at(1000);
        ASSERT_EQ(g_state, SS_ATTRACT_RUN);
        int64_t end = 1005;
        if (c.clock_back) {
            at(1002);
            at(10);
            // Two seconds had passed when the clock went from 1002 back to 10. They stay counted,
            // and the remaining three run from 10 to 13.
            end = 13;
        }
        at(end - 1);
        frames(3);
        EXPECT_EQ(g_state, SS_ATTRACT_RUN);
        at(end);
        for (int n = 0; n < 3 && g_state == SS_ATTRACT_RUN; n++) {
            frame();
        }
        EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
        EXPECT_EQ(g_new_high_divs, 0u);
        headless_set_calendar(1000);
    }
}

// The steps of a folder that takes nothing new: no table can be mended.
int refuse_open(const char*)
{
    // A failing step returns -1 with the reason in errno, as the system calls do; here it is that
    // of a read-only file system.
    errno = EROFS;
    return -1;
}
int refuse_move(const char*, const char*)
{
    errno = EROFS;
    return -1;
}

// Each showing reads its own table. One damaged or gone while the game runs
// is mended there and said in one line (a missing one, as at a first start,
// silently); where it can't be mended it shows its own default rows, never
// those of the table shown before it. Shown again, nothing more is said.
TEST_F(Attract, EachShowingMendsItsOwnTable)
{
    // Reads up to one byte more than a table, so a file that is too long fails the size check
    // instead of passing as a good one.
    const std::vector<uint8_t> divs = test_file_bytes(HIGHS_FILE_DIVS, HIGHS_FILE_SIZE + 1);
    ASSERT_EQ(divs.size(), static_cast<size_t>(HIGHS_FILE_SIZE));
    auto write = [](const std::vector<uint8_t>& bytes) {
        FILE* f = fopen(HIGHS_FILE_DIVS, "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    };
    std::vector<uint8_t> odd_name = divs;
    // The first byte of the row with index 4, which the message counts from 1 and calls place 5.
    odd_name[HIGHS_RECORD_SIZE * 4] = '#';
    const struct {
        const char* label;
        std::function<void()> make;
        const char* said;         // in a folder that takes new files; null: nothing
        const char* said_locked;  // in one that takes none
    } cases[] = {
        {"cut short", [&] { write(std::vector<uint8_t>(divs.begin(), divs.begin() + 100)); },
         "holds 100 bytes, not one table of 640; kept as", "holds 100 bytes, not one table of 640 and can't be moved"},
        {"garbage", [&] { write(std::vector<uint8_t>(HIGHS_FILE_SIZE, 0xC3)); },
         "has a row the game never writes (place 1); kept as", "(place 1) and can't be moved aside"},
        {"a name no key types", [&] { write(odd_name); },
         "has a row the game never writes (place 5); kept as", "(place 5) and can't be moved aside"},
        {"a FIFO", [] { ASSERT_EQ(std::remove(HIGHS_FILE_DIVS), 0); ASSERT_EQ(mkfifo(HIGHS_FILE_DIVS, 0644), 0); },
         "is not a regular file; kept as", "is not a regular file and can't be moved aside"},
        {"missing", [] { ASSERT_EQ(std::remove(HIGHS_FILE_DIVS), 0); }, nullptr,
         "could not be written; its default table is shown"},
    };
    // A copy of the real steps with just two replaced, so the remaining ones still work on the
    // real files.
    highs_file_ops locked = highs_file_posix;
    locked.open = refuse_open;
    locked.move_aside = refuse_move;
    for (int can_mend = 1; can_mend >= 0; can_mend--) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.label << (can_mend ? "" : ", nothing can be mended"));
            // A FIFO left in place would hold a read of it for good.
            alarm(20);
            highs_file_set_ops(nullptr);
            // Earlier rounds leave the files they moved aside. They are removed so that each round
            // starts with those names free.
            for (const char* damaged : {HIGHS_FILE_DIVS ".damaged", HIGHS_FILE_DIVS ".damaged.2"}) {
                std::remove(damaged);
            }
            ASSERT_TRUE(highs_write_defaults());
            // The one-day table is shown first, so the view holds its rows.
            g_state = SS_ATTRACT_ENTER;
            begin_visit(3);
            g_input.primary_press = 1;
            frame();
            // The damage is done after the loop has already run, and before the refusing steps go
            // in. The reports are reset last, so a message already given in an earlier round can't
            // keep this one quiet.
            c.make();
            highs_file_set_ops(can_mend ? nullptr : &locked);
            si_report_reset();
            std::string said;
            // Both showings add to the same text, so exactly one line end in total proves that the
            // second said nothing.
            for (int showing = 0; showing < 2; showing++) {
                testing::internal::CaptureStderr();
                g_state = SS_ATTRACT_ENTER;
                begin_visit(4);
                said += testing::internal::GetCapturedStderr();
                // Holds in both folders: the view has the default rows even where the file
                // couldn't be mended. The file itself is compared further down, and just in the
                // rounds that could mend it.
                EXPECT_EQ(std::vector<uint8_t>(g_hs_view, g_hs_view + HIGHS_FILE_SIZE), divs) << showing;
                g_input.primary_press = 1;
                frame();
            }
            const char* expected = can_mend ? c.said : c.said_locked;
            if (expected) {
                EXPECT_NE(said.find(expected), std::string::npos) << said;
                EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            } else {
                EXPECT_EQ(said, "");
            }
            highs_file_set_ops(nullptr);
            if (can_mend) {
                EXPECT_EQ(test_file_bytes(HIGHS_FILE_DIVS, HIGHS_FILE_SIZE + 1), divs);
            }
            // Takes back the alarm, which would otherwise end the whole test program 20 seconds
            // later.
            alarm(0);
        }
    }
    // The last rounds ran with mending refused, so the table is still missing or damaged; default
    // tables are written again before the test ends.
    std::remove(HIGHS_FILE_DIVS);
    ASSERT_TRUE(highs_write_defaults());
}

}  // namespace

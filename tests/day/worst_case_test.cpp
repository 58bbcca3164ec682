// The widest things the day and its tally write, drawn by the real screens:
// the longest name the keyboard types, the largest amounts. Each must show
// whole, its letters at least 4 pixels inside the panel it is written on.
#include "day_fixture.h"

#include <string>
#include <vector>

#include "game/format.h"
#include "screens/final_tally.h"

namespace {

struct inked_box {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// The pixels of the ink colour inside the window, on the back buffer.
inked_box ink_box(screen_rect window, uint32_t ink)
{
    inked_box b;
    for (int y = window.y; y < window.y + window.height; y++) {
        for (int x = window.x; x < window.x + window.width; x++) {
            if (day_shown(x, y) != ink) {
                continue;
            }
            b.left = b.left < 0 || x < b.left ? x : b.left;
            b.right = x > b.right ? x : b.right;
            b.top = b.top < 0 ? y : b.top;
            b.bottom = y;
        }
    }
    return b;
}

// Pixels of the panel's own fill between the ink and the panel's edge,
// stepping out from the ink's box at its middle row and column.
int fill_run(int x, int y, int dx, int dy, uint32_t fill)
{
    int n = 0;
    for (x += dx, y += dy; x >= 0 && y >= 0 && x < 640 && y < 480 && day_shown(x, y) == fill; x += dx, y += dy) {
        n++;
    }
    return n;
}

void expect_room(const inked_box& b, uint32_t fill)
{
    ASSERT_GE(b.left, 0) << "no ink";
    int mid_y = (b.top + b.bottom) / 2;
    int mid_x = (b.left + b.right) / 2;
    EXPECT_GE(fill_run(b.left, mid_y, -1, 0, fill), 4) << "left";
    EXPECT_GE(fill_run(b.right, mid_y, 1, 0, fill), 4) << "right";
    EXPECT_GE(fill_run(mid_x, b.top, 0, -1, fill), 4) << "top";
    EXPECT_GE(fill_run(mid_x, b.bottom, 0, 1, fill), 4) << "bottom";
}

using DayWorstCase = DayFixture;

TEST_F(DayWorstCase, TenWsShowWholeOnTheNamePlate)
{
    const uint32_t plate = 0x5E3A8C;
    const uint32_t white = 0xFFFFFF;
    start();
    si_copy_text(g_player_name, sizeof g_player_name, "WWWWWWWWWW");
    enter_real_day();
    frame();
    si_font* font = g_font_impact33_white;
    int width = si_font_text_width(font, g_player_name);
    EXPECT_EQ(day_text_misses(font, g_player_name, 558 - width / 2, 99), 0);
    expect_room(ink_box({470, 80, 170, 70}, white), plate);
}

// The dividends beside the headline row at the widest amount the tables
// hold: the tally's cap, or eight of the font's widest digit.
TEST_F(DayWorstCase, TheLargestDividendsShowWholeInTheirSlot)
{
    const uint32_t slot = 0x0B1426;
    const uint32_t yellow = 0xFFE23A;
    start();
    enter_real_day();
    const si_font* font = g_font_best_trader_yellow;
    std::vector<float> amounts = {100000000.0f};
    for (int d = 1; d <= 9; d++) {
        amounts.push_back(static_cast<float>(d * 11111111));
    }
    for (float amount : amounts) {
        SCOPED_TRACE(amount);
        g_dividends = amount;
        frame();
        char text[FORMAT_TEXT_MAX];
        format_money(text, sizeof text, amount, 1);
        int width = si_font_text_width(font, text);
        EXPECT_EQ(day_text_misses(g_font_best_trader_yellow, text, 410 - width / 2, 98), 0) << text;
        expect_room(ink_box({340, 88, 140, 40}, yellow), slot);
    }
}

// The longest line the headline row shows, a dividend of the most shares
// at the highest price, written with the font's widest digit wherever the
// amount allows, ends inside the headline's slot, clear of the dividends.
// (Its commas' tails come within 4 rows of the slot's foot, as every
// headline's do.)
TEST_F(DayWorstCase, TheLongestDividendLineStaysInTheHeadlineSlot)
{
    const uint32_t slot = 0x0B1426;
    const uint32_t green = 0x4DFF6A;
    start();
    enter_real_day();
    const si_font* font = g_font_impact21_green;
    char digit = '0';
    for (char c = '1'; c <= '9'; c++) {
        digit = si_font_advance(font, c) > si_font_advance(font, digit) ? c : digit;
    }
    std::string d(1, digit);
    // Below 625,000.00 (25000 shares at 25.00) whatever the widest digit.
    std::string amount = "$5" + d + d + "," + d + d + d + "." + d + d;
    for (const char* label : {"GOLD DIVIDEND:  ", "AUTO DIVIDEND:  ", "TOYS DIVIDEND:  "}) {
        std::string line = label + amount;
        SCOPED_TRACE(line);
        si_ticker_text_add(g_day.news_ticker, line.c_str());
        frame();
        const si_ticker* ticker = g_day.news_ticker;
        ASSERT_NE(std::string(ticker->buffer, ticker->capacity).find(line), std::string::npos);
        inked_box b = ink_box({96, 88, 250, 40}, green);
        ASSERT_GE(b.left, 0);
        int mid_y = (b.top + b.bottom) / 2;
        EXPECT_GE(fill_run(b.left, mid_y, -1, 0, slot), 4);
        EXPECT_GE(fill_run(b.right, mid_y, 1, 0, slot), 4);
    }
}

// Every line of the tally at its widest: the cash and the dividends at the
// largest amount, the most shares the monkey buys at the highest price, the
// total at its cap and the verdict on it.
TEST_F(DayWorstCase, TheLargestTallyShowsWholeInItsBoxes)
{
    const uint32_t box = 0x101735;
    const uint32_t yellow = 0xFFE23A;
    start();
    g_end_cash = 100000000.0f;
    g_end_shares = 25000;
    g_end_price = 25.0f;
    g_dividends = 100000000.0f;
    g_state = SS_TALLY_ENTER;
    frame();
    ASSERT_EQ(g_state, SS_TALLY_RUN);
    frames(80);
    struct line_case {
        const char* what;
        std::string text;
        int right, y;
    };
    const line_case lines[] = {
        {"cash", "$100,000,000.00", TALLY_LINE_RIGHT, 175},
        {"shares", "$625,000.00", TALLY_LINE_RIGHT, 235},
        {"dividends", "$100,000,000.00", TALLY_LINE_RIGHT, 293},
    };
    for (const line_case& l : lines) {
        SCOPED_TRACE(l.what);
        int x = l.right - si_font_text_width(g_font_finalscore, l.text.c_str());
        EXPECT_EQ(day_text_misses(g_font_finalscore, l.text.c_str(), x, l.y), 0) << l.text;
        expect_room(ink_box({330, l.y - 8, 210, 46}, yellow), box);
    }
    // The total counts up to its cap, 100000 a frame; the frame the tally
    // leaves on still draws.
    for (int i = 0; g_state == SS_TALLY_RUN; i++) {
        ASSERT_LT(i, 2000);
        frame();
    }
    ASSERT_EQ(g_state, SS_TALLY_EXIT);
    const char* cap = "$100,000,000.00";
    int x = TALLY_TOTAL_RIGHT - si_font_text_width(g_font_finalscore, cap);
    EXPECT_EQ(day_text_misses(g_font_finalscore, cap, x, 400), 0);
    expect_room(ink_box({250, 388, 230, 54}, yellow), box);
    // What the day made against the 1,000.00 it started with.
    const char* made = "$99,999,000.00!";
    x = TALLY_LINE_RIGHT - si_font_text_width(g_font_finalscore, made);
    EXPECT_EQ(day_text_misses(g_font_finalscore, made, x, TALLY_VERDICT_TEXT_Y), 0);
    expect_room(ink_box({330, TALLY_VERDICT_Y, 210, TALLY_VERDICT_H}, yellow), box);
}

}  // namespace

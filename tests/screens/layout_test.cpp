// Where the attract loop and the tally draw over their pictures: nothing a
// child must read is covered or crammed against an edge, measured on the
// generated art with the fonts that draw on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game/format.h"
#include "game/highs.h"
#include "platform/headless.h"
#include "screens/attract.h"
#include "screens/final_tally.h"
#include "screens/fonts.h"
#include "screens/table_layout.h"
#include "tests/screens/screen_fixture.h"
#include "si/si_font.h"

namespace {

struct Layout : ScreenTest {
    static int text_width(const si_font* font, const char* text)
    {
        int w = 0;
        for (const char* c = text; *c; c++) {
            w += *c == ' ' ? font->space_width : font->rects[*c - SI_FONT_FIRST_CHAR].width + font->spacing;
        }
        return w;
    }

    // The first and last rows holding a pixel other than the key.
    static void opaque_rows(const art_test_bitmap& bmp, uint32_t key, int* top, int* bottom)
    {
        *top = -1;
        *bottom = -1;
        for (int y = 0; y < bmp.height; y++) {
            for (int x = 0; x < bmp.width; x++) {
                if (bmp.rgb[static_cast<size_t>(y * bmp.width + x)] != key) {
                    *top = *top < 0 ? y : *top;
                    *bottom = y;
                    break;
                }
            }
        }
    }

    // Nothing but key on the picture's outermost rows and columns.
    static bool key_frame(const art_test_bitmap& bmp, uint32_t key)
    {
        for (int y = 0; y < bmp.height; y++) {
            for (int x = 0; x < bmp.width; x++) {
                bool edge = x == 0 || y == 0 || x == bmp.width - 1 || y == bmp.height - 1;
                if (edge && bmp.rgb[static_cast<size_t>(y * bmp.width + x)] != key) {
                    return false;
                }
            }
        }
        return true;
    }
};

// The touch-to-start badge blinks over the game name, whose subtitle's
// panel ends at row 281; the new-high banner over a table, whose header
// starts at row 116. Each is whole, with key all round it.
TEST_F(Layout, BadgesAreWholeAndClearOfWhatTheyCover)
{
    struct badge_case {
        const char* name;
        uint32_t key;
        int y;            // where the screen draws it
        int first_row;    // its opaque rows must start below this screen row
        int last_row;     // and end above this one
    };
    const badge_case cases[] = {
        // Below the game name's subtitle and the tables' panels (to 364).
        {"touch_to_start.bmp", 0x010001, 150, 364, 480},
        {"high_score.bmp", 0x00FF00, 10, 0, 114},
    };
    art_test_bitmap name = screen_art("gamename.bmp");
    ASSERT_NE(name.rgb[static_cast<size_t>(281 * name.width + 320)],
              name.rgb[static_cast<size_t>(284 * name.width + 320)]);
    for (const badge_case& c : cases) {
        SCOPED_TRACE(c.name);
        art_test_bitmap bmp = screen_art(c.name);
        ASSERT_GT(bmp.width, 0);
        EXPECT_TRUE(key_frame(bmp, c.key));
        int top = 0;
        int bottom = 0;
        opaque_rows(bmp, c.key, &top, &bottom);
        EXPECT_GT(c.y + top, c.first_row);
        EXPECT_LT(c.y + bottom, c.last_row);
    }
}

// The widest row the game can write: ten of the widest letter the keyboard
// types (or its blank), and the widest amount a table can hold (the tally
// stops at $100,000,000.00; below that, eight of the widest digit, as the
// nearest float writes it: floats that large hold no cents). Each table is
// drawn with every row that wide, and on the screen each row must come out
// as its place, its name and its amount with at least 4 pixels between
// them and inside the column's panel.
struct widest_row {
    std::string name;
    float score;
};

static widest_row widest_for(const si_font* font)
{
    auto glyph = [font](char c) { return c == ' ' ? font->space_width : font->rects[c - SI_FONT_FIRST_CHAR].width; };
    char letter = ' ';
    for (char c = 'A'; c <= 'Z'; c++) {
        letter = glyph(c) > glyph(letter) ? c : letter;
    }
    char digit = '0';
    for (char c = '0'; c <= '9'; c++) {
        digit = glyph(c) > glyph(digit) ? c : digit;
    }
    widest_row w;
    w.name = std::string(10, letter);
    const std::string eights = std::string(8, digit) + "." + digit + digit;
    w.score = 100000000.0f;
    char top[FORMAT_TEXT_MAX];
    char other[FORMAT_TEXT_MAX];
    format_money(top, sizeof top, w.score, 1);
    float nearest = strtof(eights.c_str(), nullptr);
    format_money(other, sizeof other, nearest, 1);
    if (Layout::text_width(font, other) > Layout::text_width(font, top)) {
        w.score = nearest;
    }
    return w;
}

TEST_F(Layout, TheWidestNameAndAmountFitTheirColumnsInEveryTable)
{
    // Both row fonts: the wider of the two sets the worst case.
    widest_row white = widest_for(g_font_best_trader_white);
    widest_row yellow = widest_for(g_font_best_trader_yellow);
    widest_row worst = text_width(g_font_best_trader_yellow, yellow.name.c_str()) >
                               text_width(g_font_best_trader_white, white.name.c_str())
                           ? yellow
                           : white;
    uint8_t table[HIGHS_FILE_SIZE] = {};
    for (int i = 0; i < HIGHS_RECORDS; i++) {
        highs_make_record(table + i * HIGHS_RECORD_SIZE, worst.name.c_str(), worst.score);
    }
    struct table_case {
        int32_t mode;
        const char* file;
        const char* picture;
    };
    const table_case tables[] = {{3, HIGHS_FILE_ONEDAY, "best_traders_bg.bmp"},
                                 {4, HIGHS_FILE_DIVS, "most_dividends_bg.bmp"},
                                 {5, HIGHS_FILE_BIGPROFIT, "biggest_profits_bg.bmp"}};
    for (const table_case& t : tables) {
        SCOPED_TRACE(t.picture);
        FILE* f = fopen(t.file, "wb");
        ASSERT_NE(f, nullptr);
        fwrite(table, 1, sizeof table, f);
        fclose(f);
        art_test_bitmap bg = screen_art(t.picture);
        ASSERT_GT(bg.width, 0);
        g_state = SS_ATTRACT_ENTER;
        g_attract_mode = t.mode;
        frame();
        frame();
        ASSERT_EQ(g_attract_mode, t.mode);
        int rows_seen = 0;
        for (int i = 0; i < HIGHS_RECORDS; i++) {
            SCOPED_TRACE(testing::Message() << "row " << i);
            int x0 = i < 10 ? TABLE_LEFT_X : TABLE_RIGHT_X;
            int y0 = TABLE_ROW_Y + TABLE_ROW_STEP * (i % 10);
            // The columns the drawn text covers: wherever the screen differs
            // from the table's picture along the row's band.
            std::vector<bool> ink(640, false);
            for (int y = y0; y < y0 + TABLE_ROW_STEP - 2; y++) {
                for (int x = 0; x < 640; x++) {
                    if (headless_pixel(x, y) != bg.rgb[static_cast<size_t>(y * bg.width + x)]) {
                        ink[static_cast<size_t>(x)] = true;
                    }
                }
            }
            // Runs of ink split by gaps of 4 or more: the place, the name
            // and the amount, and nothing else.
            std::vector<std::pair<int, int>> parts;
            int gap = 99;
            for (int x = i < 10 ? 0 : 320; x < (i < 10 ? 320 : 640); x++) {
                if (!ink[static_cast<size_t>(x)]) {
                    gap++;
                    continue;
                }
                if (gap >= 4) {
                    parts.push_back({x, x});
                }
                parts.back().second = x;
                gap = 0;
            }
            if (parts.empty()) {
                continue;  // the row the loop hides for a moment
            }
            rows_seen++;
            std::string seen;
            for (const auto& part : parts) {
                seen += " " + std::to_string(part.first) + "-" + std::to_string(part.second);
            }
            ASSERT_EQ(parts.size(), 3u) << worst.name << " and " << worst.score << " as" << seen;
            EXPECT_EQ(parts[0].first, x0);
            EXPECT_EQ(parts[1].first, x0 + TABLE_NAME_DX);
            EXPECT_EQ(parts[1].second - parts[1].first + 1, text_width(g_font_best_trader_white, worst.name.c_str()) -
                                                                g_font_best_trader_white->spacing);
            EXPECT_EQ(parts[2].second + 1, x0 + TABLE_SCORE_RIGHT_DX);
            // The panel's dark outline on either side, 4 pixels clear.
            int mid = (y0 + 10) * bg.width;
            int left = parts[0].first;
            while (left > 0 && bg.rgb[static_cast<size_t>(mid + left)] != 0x22264B) {
                left--;
            }
            int right = parts[2].second;
            while (right < bg.width - 1 && bg.rgb[static_cast<size_t>(mid + right)] != 0x22264B) {
                right++;
            }
            EXPECT_GT(left, 0);
            EXPECT_LT(right, bg.width - 1);
            EXPECT_GE(parts[0].first - left - 1, 4);
            EXPECT_GE(right - parts[2].second - 1, 4);
        }
        EXPECT_GE(rows_seen, HIGHS_RECORDS - 1);
        attract_exit();
    }
}

// The two panels sit as far from the screen's edges as from each other's
// middle: neither is flush with an edge.
TEST_F(Layout, TheTablePanelsKeepTheirDistanceFromTheScreensEdges)
{
    art_test_bitmap bg = screen_art("best_traders_bg.bmp");
    ASSERT_GT(bg.width, 0);
    int mid = 250 * bg.width;
    int first = 0;
    while (first < bg.width && bg.rgb[static_cast<size_t>(mid + first)] != 0x22264B) {
        first++;
    }
    int last = bg.width - 1;
    while (last > 0 && bg.rgb[static_cast<size_t>(mid + last)] != 0x22264B) {
        last--;
    }
    EXPECT_GE(first, 8);
    EXPECT_GE(bg.width - 1 - last, 8);
    EXPECT_LE(std::abs(first - (bg.width - 1 - last)), 2);
}

// The day's name is centred on x 558, at most 128 pixels wide (ten W's),
// its letters on rows 108 to 127: its purple plate is centred there too,
// holds the widest name 4 pixels clear of its outline, and ends above the
// portrait and its frame, so both its lower corners show.
TEST_F(Layout, TheNamePlateIsCentredOnTheNameAndWhole)
{
    const uint32_t plate = 0x5E3A8C;
    art_test_bitmap bg = screen_art("bg.bmp");
    ASSERT_GT(bg.width, 0);
    auto at = [&bg](int x, int y) { return bg.rgb[static_cast<size_t>(y * bg.width + x)]; };
    int first = 0;
    while (first < bg.width && at(first, 120) != plate) {
        first++;
    }
    int last = bg.width - 1;
    while (last > 0 && at(last, 120) != plate) {
        last--;
    }
    EXPECT_LE(std::abs((first + last) - 2 * 558), 1);
    EXPECT_LE(first, 558 - 128 / 2 - 4);
    EXPECT_GE(last, 558 + 128 / 2 - 1 + 4);
    int top = 120;
    while (top > 0 && at(558, top - 1) == plate) {
        top--;
    }
    int bottom = 120;
    while (bottom < bg.height - 1 && at(558, bottom + 1) == plate) {
        bottom++;
    }
    EXPECT_LE(top, 108 - 4);
    EXPECT_GE(bottom, 127 + 4);
    // Below the plate's outline: the sky, before the frame begins.
    int below = bottom + 1;
    while (below < bg.height && at(558, below) == 0x22264B) {
        below++;
    }
    uint32_t frame_fill = at(558, 200);
    EXPECT_NE(at(558, below), frame_fill);
    // The portraits start below that gap, drawn at (492, 139).
    art_test_bitmap toad = screen_art("toad.bmp");
    ASSERT_GT(toad.width, 0);
    int portrait_top = 0;
    while (portrait_top < toad.height && toad.rgb[static_cast<size_t>(portrait_top * toad.width + 66)] == 0x00FF00) {
        portrait_top++;
    }
    EXPECT_GT(139 + portrait_top, below);
    // Left of the plate, the headline row ends with sky between the two.
    int gap = first;
    while (gap > 0 && at(gap - 1, 120) == 0x22264B) {
        gap--;
    }
    EXPECT_NE(at(gap - 1, 120), 0x22264Bu);
    EXPECT_NE(at(gap - 1, 120), 0x1B2545u);
}

// The high and low glows sit on the graph's side panel (its border on
// columns 399 and 400): each pill 4 pixels inside it, and its yellow arrow
// wholly inside the pill's face, clear of the pill's outline.
TEST_F(Layout, TheGlowsPillsAndArrowsStayInsideTheirOutlines)
{
    struct glow_case {
        const char* name;
        int x;
    };
    for (glow_case g : {glow_case{"high_glow.bmp", 395}, glow_case{"low_glow.bmp", 397}}) {
        SCOPED_TRACE(g.name);
        art_test_bitmap bmp = screen_art(g.name);
        ASSERT_GT(bmp.width, 0);
        auto px = [&bmp](int x, int y) {
            return x < 0 || y < 0 || x >= bmp.width || y >= bmp.height ? 0u
                                                                         : bmp.rgb[static_cast<size_t>(y * bmp.width + x)];
        };
        int first = bmp.width;
        int yellow = 0;
        for (int y = 0; y < bmp.height; y++) {
            for (int x = 0; x < bmp.width; x++) {
                if (px(x, y) != 0) {
                    first = std::min(first, x);
                }
                if (px(x, y) == 0xFFD23F) {
                    yellow++;
                    // Three pixels on every side are still the pill.
                    for (int d : {-3, 3}) {
                        EXPECT_NE(px(x + d, y), 0u) << x << "," << y;
                        EXPECT_NE(px(x, y + d), 0u) << x << "," << y;
                    }
                }
            }
        }
        EXPECT_GT(yellow, 20);
        EXPECT_GE(g.x + first, 401 + 4);
    }
}

// The day writes the cash from x 515 without its dollar sign: the widest
// amount below a million (six of the widest digit) ends 4 pixels inside the
// cash panel, and so does the toad's starting $100,000.00.
TEST_F(Layout, TheDaysCashPanelHoldsAmountsBelowAMillion)
{
    const si_font* font = g_font_impact29_yellow;
    char digit = '0';
    for (char c = '1'; c <= '9'; c++) {
        digit = font->rects[c - SI_FONT_FIRST_CHAR].width > font->rects[digit - SI_FONT_FIRST_CHAR].width ? c : digit;
    }
    std::string widest = std::string(3, digit) + "," + std::string(3, digit) + "." + std::string(2, digit);
    art_test_bitmap bg = screen_art("bg.bmp");
    ASSERT_GT(bg.width, 0);
    int row = (277 + 20) * bg.width;
    int edge = 515;
    while (edge < bg.width && bg.rgb[static_cast<size_t>(row + edge)] != 0x22264B) {
        edge++;
    }
    ASSERT_LT(edge, bg.width);
    for (const std::string& amount : {widest, std::string("100,000.00")}) {
        SCOPED_TRACE(amount);
        int last = 515 + text_width(font, amount.c_str()) - font->spacing - 1;
        EXPECT_GE(edge - last - 1, 4);
    }
}

TEST_F(Layout, TallyBoxesFitTheLargestAmountWithoutDwarfingIt)
{
    art_test_bitmap bmp = screen_art("final_score.bmp");
    ASSERT_GT(bmp.width, 0);
    // Drawn with its glyphs' spacing after each but the last.
    int largest = text_width(g_font_finalscore, "$100,000,000.00") - g_font_finalscore->spacing;
    struct box {
        int right, y;  // where the amount ends, and its band's top
    };
    for (box b : {box{TALLY_LINE_RIGHT, 175}, box{TALLY_LINE_RIGHT, 235}, box{TALLY_LINE_RIGHT, 293},
                  box{TALLY_TOTAL_RIGHT, 400}}) {
        SCOPED_TRACE(testing::Message() << "amount ending at " << b.right << "," << b.y);
        int y = b.y + 14;
        uint32_t inside = bmp.rgb[static_cast<size_t>(y * bmp.width + b.right)];
        int left = b.right;
        while (left > 0 && bmp.rgb[static_cast<size_t>(y * bmp.width + left)] == inside) {
            left--;
        }
        int right = b.right;
        while (right < bmp.width - 1 && bmp.rgb[static_cast<size_t>(y * bmp.width + right)] == inside) {
            right++;
        }
        EXPECT_GE(b.right + 1 - largest - left, 4);
        EXPECT_GE(right - b.right, 4);
        EXPECT_LT(right - left, largest * 5 / 4);
    }
}

}  // namespace

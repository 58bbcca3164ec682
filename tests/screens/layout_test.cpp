// Where the attract loop and the tally draw over their pictures: nothing a
// child must read is covered or crammed against an edge, measured on the
// generated art with the fonts that draw on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/format.h"
#include "game/highs.h"
#include "screen_fixture.h"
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

    static bool key_frame(const art_test_bitmap& bmp, uint32_t key)
    {
        for (int x = 0; x < bmp.width; x++) {
            for (int y : {0, bmp.height - 1}) {
                if (bmp.rgb[static_cast<size_t>(y * bmp.width + x)] != key) {
                    return false;
                }
            }
        }
        for (int y = 0; y < bmp.height; y++) {
            for (int x : {0, bmp.width - 1}) {
                if (bmp.rgb[static_cast<size_t>(y * bmp.width + x)] != key) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(Layout, TouchToStartIsWholeAndBelowTheGameNamesSubtitle)
{
    art_test_bitmap touch = screen_art("touch_to_start.bmp");
    ASSERT_GT(touch.width, 0);
    EXPECT_TRUE(key_frame(touch, 0x010001));
    int top = 0;
    int bottom = 0;
    opaque_rows(touch, 0x010001, &top, &bottom);
    // The subtitle's panel on the game name ends at row 281.
    art_test_bitmap name = screen_art("gamename.bmp");
    uint32_t panel = name.rgb[static_cast<size_t>(281 * name.width + 320)];
    uint32_t below = name.rgb[static_cast<size_t>(284 * name.width + 320)];
    EXPECT_NE(panel, below);
    EXPECT_GT(150 + top, 283);
}

TEST_F(Layout, TheNewHighBannerStaysAboveTheTablesHeader)
{
    art_test_bitmap banner = screen_art("high_score.bmp");
    ASSERT_GT(banner.width, 0);
    EXPECT_TRUE(key_frame(banner, 0x00FF00));
    int top = 0;
    int bottom = 0;
    opaque_rows(banner, 0x00FF00, &top, &bottom);
    // The header's labels start at row 116, the first row at 138.
    EXPECT_LT(10 + bottom, 114);
}

TEST_F(Layout, TheLongestDefaultScoreKeepsItsDistanceFromThePanelEdge)
{
    const char* const tables[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
    int widest = 0;
    for (const char* table : tables) {
        uint8_t bytes[HIGHS_FILE_SIZE];
        ASSERT_TRUE(highs_read(table, bytes));
        for (int i = 0; i < HIGHS_RECORDS; i++) {
            char score[HIGHS_TEXT_FIELD + 1];
            highs_record_score_text(bytes + i * HIGHS_RECORD_SIZE, score, sizeof score);
            widest = std::max(widest, text_width(g_font_best_trader_white, score));
        }
    }
    for (const char* bg : {"best_traders_bg.bmp", "most_dividends_bg.bmp", "biggest_profits_bg.bmp"}) {
        SCOPED_TRACE(bg);
        art_test_bitmap bmp = screen_art(bg);
        ASSERT_GT(bmp.width, 0);
        for (int x0 : {25, 345}) {
            // Along the first row's middle, from where the score ends to the
            // panel's dark outline.
            int y = 149;
            int end = x0 + 170 + widest;
            int edge = end;
            while (edge < bmp.width && bmp.rgb[static_cast<size_t>(y * bmp.width + edge)] != 0x22264B) {
                edge++;
            }
            EXPECT_LT(edge, bmp.width) << "column at " << x0;
            EXPECT_GE(edge - end, 4) << "column at " << x0;
        }
    }
}

TEST_F(Layout, TallyBoxesFitTheLargestAmountWithoutDwarfingIt)
{
    art_test_bitmap bmp = screen_art("final_score.bmp");
    ASSERT_GT(bmp.width, 0);
    int largest = text_width(g_font_finalscore, "$100,000,000.00");
    struct box {
        int x, y;  // where the amount is written
    };
    for (box b : {box{350, 175}, box{350, 235}, box{350, 293}, box{275, 400}}) {
        SCOPED_TRACE(testing::Message() << "amount at " << b.x << "," << b.y);
        int y = b.y + 14;
        uint32_t inside = bmp.rgb[static_cast<size_t>(y * bmp.width + b.x)];
        int left = b.x;
        while (left > 0 && bmp.rgb[static_cast<size_t>(y * bmp.width + left)] == inside) {
            left--;
        }
        int right = b.x;
        while (right < bmp.width - 1 && bmp.rgb[static_cast<size_t>(y * bmp.width + right)] == inside) {
            right++;
        }
        EXPECT_GE(b.x - left, 4);
        EXPECT_GE(right - (b.x + largest), 4);
        EXPECT_LT(right - left, largest * 5 / 4);
    }
}

}  // namespace

// Where the attract loop and the tally draw over their pictures: nothing a
// child must read is covered or crammed against an edge, measured on the
// generated art with the fonts that draw on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/format.h"
#include "game/highs.h"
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
        {"touch_to_start.bmp", 0x010001, 150, 283, 480},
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

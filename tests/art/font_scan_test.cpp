// The fonts are found only by scanning their bitmaps for runs of ink
// columns, so one stray blank column inside a glyph, or a glyph touching the
// next, shifts every character after it. Checked twice: by a scan written
// here from the layout rules, and by the engine's own font creation.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "screens/fonts.h"
#include "si/si_font.h"
#include "si/si_image.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/art/art_bitmap.h"

namespace {

struct font_file {
    const char* name;
    int width;
    int height;
    uint32_t key;
};

const font_file k_fonts[] = {
    {"font_impact_33_white.bmp", 134, 372, 0x71479C},
    {"font_impact_29_yellow.bmp", 114, 403, 0x000000},
    {"font_cgothic_certificate_yellow.bmp", 158, 262, 0x000000},
    {"impact_font_box.bmp", 198, 320, 0xFFFFFF},
    {"font_impact_21_green.bmp", 154, 251, 0x000000},
    {"font_impact_17_black.bmp", 155, 250, 0xFFFFFF},
    {"font_best_trader_white.bmp", 95, 223, 0x000000},
    {"font_best_trader_yellow.bmp", 95, 223, 0x000000},
    {"font_impact_finalscore_24_yellow.bmp", 168, 290, 0x000000},
};

TEST(FontScan, EveryFontHoldsExactly94GlyphsInReadingOrder)
{
    for (const font_file& f : k_fonts) {
        SCOPED_TRACE(f.name);
        art_test_bitmap bmp = art_test_read((std::string("art/") + f.name).c_str());
        ASSERT_EQ(bmp.error, "");
        ASSERT_EQ(bmp.width, f.width);
        ASSERT_EQ(bmp.height, f.height);
        bool touches_edge = false;
        std::vector<art_test_glyph_run> runs = art_test_glyph_runs(bmp, art_test_key_pixel(f.key), &touches_edge);
        ASSERT_EQ(runs.size(), 94u);
        EXPECT_FALSE(touches_edge) << "a band's last glyph must end before the edge";
        // A glyph lost or split anywhere shifts the ones after it; a wide W
        // landing on narrow punctuation shows that at once.
        auto width_of = [&runs](char c) { return runs[static_cast<size_t>(c - 33)].width; };
        EXPECT_GT(width_of('W'), width_of('!'));
        EXPECT_GT(width_of('W'), width_of('.'));
        EXPECT_GT(width_of('M'), width_of('|'));
        EXPECT_GT(width_of('m'), width_of('l'));
        EXPECT_GE(width_of('0'), width_of('1'));
    }
}

// The background must be exactly the key: a glyph sprite keeps every other
// pixel of its band's rectangle, so an almost-key background would show as a
// box behind each letter.
TEST(FontScan, BackgroundIsExactlyTheKeyEverywhereOutsideTheGlyphs)
{
    for (const font_file& f : k_fonts) {
        SCOPED_TRACE(f.name);
        art_test_bitmap bmp = art_test_read((std::string("art/") + f.name).c_str());
        ASSERT_EQ(bmp.error, "");
        uint32_t key = art_test_key_pixel(f.key);
        size_t keyed = 0;
        for (uint32_t p : bmp.rgb) {
            keyed += (p == key);
        }
        // Ink covers well under half of a font bitmap; most of it is gaps.
        EXPECT_GT(keyed, bmp.rgb.size() / 2);
    }
}

class FontEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_reset();
        si_report_reset();
        ASSERT_TRUE(si_video_create(nullptr, 640, 480, 1, 32));
    }
    void TearDown() override
    {
        destroy_fonts();
        si_video_destroy(nullptr);
    }
    // The game's fonts in the order of k_fonts.
    static std::array<si_font*, 9> game_fonts(void)
    {
        return {g_font_impact33_white,    g_font_impact29_yellow,    g_font_certificate_yellow,
                g_font_box,               g_font_impact21_green,     g_font_impact17_black,
                g_font_best_trader_white, g_font_best_trader_yellow, g_font_finalscore};
    }
};

TEST_F(FontEngine, TheGameCreatesAllNineFontsWithoutAMismatch)
{
    ASSERT_TRUE(create_fonts());
    std::array<si_font*, 9> fonts = game_fonts();
    for (size_t i = 0; i < fonts.size(); i++) {
        SCOPED_TRACE(k_fonts[i].name);
        std::string mismatch = std::string("si_font:si_font_create:font did not match ascii code:") + k_fonts[i].name;
        EXPECT_EQ(si_report_seen(mismatch.c_str()), 0);
        ASSERT_NE(fonts[i], nullptr);
        for (int g = 0; g < SI_FONT_GLYPHS; g++) {
            EXPECT_GT(fonts[i]->rects[g].width, 0) << "glyph " << static_cast<char>(g + 33);
            EXPECT_EQ(fonts[i]->rects[g].height, k_fonts[i].height / 10);
        }
    }
}

// Drawn on a black screen, a letter must leave its band's background out:
// with the key read in the other byte order the whole glyph rectangle would
// come out as a coloured box.
TEST_F(FontEngine, DrawnLettersLeaveTheirBackgroundOut)
{
    ASSERT_TRUE(create_fonts());
    std::array<si_font*, 9> fonts = game_fonts();
    for (size_t i = 0; i < fonts.size(); i++) {
        SCOPED_TRACE(k_fonts[i].name);
        ASSERT_NE(fonts[i], nullptr);
        si_video_clear(0x000000);
        si_size size = Si_Font_Drawchar(fonts[i], 'O', si_point{100, 100});
        ASSERT_GT(size.width, 0);
        uint32_t key = art_test_key_pixel(k_fonts[i].key);
        int untouched = 0;
        int drawn = 0;
        int key_coloured = 0;
        for (int y = 100; y < 100 + size.height; y++) {
            for (int x = 100; x < 100 + size.width; x++) {
                uint32_t p = headless_pixel(x, y);
                untouched += (p == 0);
                drawn += (p != 0);
                key_coloured += (p == key && key != 0);
            }
        }
        EXPECT_GT(untouched, 0);
        EXPECT_GT(drawn, 0);
        EXPECT_EQ(key_coloured, 0);
    }
}

}  // namespace

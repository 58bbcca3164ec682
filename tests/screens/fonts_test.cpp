// The game's nine fonts come from their own bitmaps, with their own
// spacing, in their order, and all go again at shut-down.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens/fonts.h"
#include "si/si_image.h"
#include "si/si_util.h"
#include "tests/si/widget_fixture.h"

namespace {

struct set_entry {
    const char* bitmap;
    int width, height;
    uint32_t background;  // the bitmap's background pixel for its key
    int32_t spacing, space_width;
    si_font** global;
};

const set_entry kSet[] = {
    {"font_impact_33_white.bmp", 134, 372, 0x9C4771, 2, 4, &g_font_impact33_white},
    {"font_impact_29_yellow.bmp", 114, 403, 0x000000, 1, 4, &g_font_impact29_yellow},
    {"font_cgothic_certificate_yellow.bmp", 158, 262, 0x000000, 1, 4, &g_font_certificate_yellow},
    {"impact_font_box.bmp", 198, 320, 0xFFFFFF, 3, 10, &g_font_box},
    {"font_impact_21_green.bmp", 154, 251, 0x000000, 1, 4, &g_font_impact21_green},
    {"font_impact_17_black.bmp", 155, 250, 0xFFFFFF, 1, 4, &g_font_impact17_black},
    {"font_best_trader_white.bmp", 95, 223, 0x000000, 1, 2, &g_font_best_trader_white},
    {"font_best_trader_yellow.bmp", 95, 223, 0x000000, 1, 2, &g_font_best_trader_yellow},
    {"font_impact_finalscore_24_yellow.bmp", 168, 290, 0x000000, 1, 2, &g_font_finalscore},
};

class FontSetTest : public SiFixture {
protected:
    // The last glyph of every sheet ends on the last column, so a font
    // loaded at any other width stretches or cuts it and its place changes.
    void write_set(void)
    {
        for (const set_entry& e : kSet) {
            uint32_t ink = e.background == 0xFFFFFF ? 0x000000 : 0xFFFF00;
            sheets_.push_back(widget_sheet94(e.width, e.height, e.background, ink, 9));
            ASSERT_TRUE(widget_write_sheet(e.bitmap, sheets_.back()));
        }
    }
    void TearDown() override
    {
        destroy_fonts();
        SiFixture::TearDown();
    }
    std::vector<widget_sheet> sheets_;
};

TEST_F(FontSetTest, AllNineFontsComeFromTheirBitmaps)
{
    write_set();
    // The set picks its own folder, whatever was current before.
    si_image_set_folder("elsewhere");
    ASSERT_TRUE(create_fonts());
    EXPECT_EQ(si_report_total(), 0u);
    for (size_t i = 0; i < 9; i++) {
        const set_entry& e = kSet[i];
        SCOPED_TRACE(e.bitmap);
        si_font* font = *e.global;
        ASSERT_NE(font, nullptr);
        EXPECT_STREQ(font->name, e.bitmap);
        EXPECT_EQ(font->spacing, e.spacing);
        EXPECT_EQ(font->space_width, e.space_width);
        EXPECT_EQ(font->line_height, 10);
        int wrong = 0;
        for (size_t k = 0; k < 94; k++) {
            const si_font_rect& want = sheets_[i].rects[k];
            const si_font_rect& got = font->rects[k];
            wrong += got.x != want.x || got.y != want.y || got.width != want.width ||
                     got.height != e.height / 10;
        }
        EXPECT_EQ(wrong, 0) << "glyphs not where the bitmap has them";
    }
    destroy_fonts();
    for (const set_entry& e : kSet) {
        EXPECT_EQ(*e.global, nullptr) << e.bitmap;
    }
}

TEST_F(FontSetTest, StopsAtTheFirstMissingBitmap)
{
    // Whichever bitmap is missing, exactly the fonts before it exist: the
    // set is made in its order and gives up at once.
    write_set();
    for (size_t missing = 0; missing < 9; missing++) {
        const std::string bitmap = kSet[missing].bitmap;
        SCOPED_TRACE(bitmap);
        const std::string path = "art/" + bitmap;
        ASSERT_EQ(rename(path.c_str(), "art/away.bmp"), 0);
        si_report_reset();
        EXPECT_FALSE(create_fonts());
        for (size_t i = 0; i < 9; i++) {
            EXPECT_EQ(*kSet[i].global != nullptr, i < missing) << kSet[i].bitmap;
        }
        EXPECT_EQ(si_report_seen(("si_font:si_font_create:unable to create sprite:" + bitmap).c_str()), 1);
        destroy_fonts();
        for (const set_entry& e : kSet) {
            EXPECT_EQ(*e.global, nullptr) << e.bitmap;
        }
        ASSERT_EQ(rename("art/away.bmp", path.c_str()), 0);
    }
}

}  // namespace

/*
 * Exercises a text entry box by drawing it into an in-memory buffer and reading pixels back, and
 * by looking directly at its text and length. The fixture writes the font, caret and background
 * bitmaps to disk before creating the objects that load them. A shared helper clears the buffer,
 * draws the box and returns the caret's column. Each of its draws also moves the blink on, so the
 * number of draws a test has made decides whether a caret can be seen.
 */
#include <cstring>
#include <string>

#include "si/si_textbox.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "widget_fixture.h"

namespace {

const uint32_t kCaret = 0x00FF8000;
const uint32_t kBack = 0x00101080;
const uint32_t kInk = 0x00F0F0F0;

// Name entry's box: (178, 86), ten characters, a 10 x 2 caret.
const si_point kAt = {178, 86};

class TextboxTest : public SiFixture {
protected:
    void SetUp() override
    {
        SiFixture::SetUp();
        // 'A' is 20 columns wide, the band 6 rows high; spacing 1.
        std::vector<int> widths = widget_widths(94);
        // 'A' is glyph 65 - 33 = 32, in band 3. At 20 columns wide it pushes that band's last
        // glyph to column 49, so a 48-column sheet could not hold the layout.
        widths['A' - 33] = 20;
        sheet_ = widget_make_sheet(64, 63, 0x000000, kInk, widget_counts94(), widths);
        ASSERT_TRUE(widget_write_sheet("f.bmp", sheet_));
        font_ = si_font_create("f.bmp", {64, 63}, 1, 4, 10, 0x000000);
        ASSERT_NE(font_, nullptr);
        ASSERT_TRUE(test_write_bmp_fill("art/caret.bmp", 10, 2, kCaret));
        caret_ = Si_Sprite_Create("caret.bmp", {10, 2}, {10, 2}, SI_NO_KEY, nullptr);
        ASSERT_NE(caret_, nullptr);
        ASSERT_TRUE(test_write_bmp_fill("art/back.bmp", 300, 40, kBack));
        back_ = Si_Sprite_Create("back.bmp", {300, 40}, {300, 40}, SI_NO_KEY, nullptr);
        ASSERT_NE(back_, nullptr);
        box_ = si_textbox_create(nullptr, kAt, 10, caret_);
        ASSERT_NE(box_, nullptr);
    }

    void TearDown() override
    {
        si_textbox_destroy(box_);
        si_sprite_destroy(caret_);
        si_sprite_destroy(back_);
        si_font_destroy(font_);
        SiFixture::TearDown();
    }

    // Draws the box on a cleared buffer; where the caret was drawn, or -1.
    int draw(void)
    {
        EXPECT_EQ(si_video_clear(0), 1);
        si_textbox_draw(font_, box_);
        int found = -1;
        int pixels = 0;
        for (int x = 0; x < 640; x++) {
            // Row 95 crosses the caret but lies above the text, which starts at row 96.
            if (headless_pixel(x, kAt.y + 6 + 3) == kCaret) {
                found = found < 0 ? x : found;
                pixels++;
            }
        }
        if (found >= 0) {
            EXPECT_EQ(pixels, 10);
            EXPECT_EQ(headless_pixel(found, kAt.y + 6 + 4), kCaret);
        }
        return found;
    }

    widget_sheet sheet_;
    // The pointers start null because TearDown still runs when an ASSERT ends SetUp early.
    si_font* font_ = nullptr;
    si_sprite* caret_ = nullptr;
    si_sprite* back_ = nullptr;
    si_textbox* box_ = nullptr;
};

TEST_F(TextboxTest, CaretBlinksFiveDrawsInEleven)
{
    // Draws 1 to 5 show the caret, 6 to 11 hide it, and 12 starts the next cycle; 23 draws cover
    // two cycles and the start of a third.
    for (int n = 1; n <= 23; n++) {
        int phase = (n - 1) % 11;
        bool shown = phase < 5;
        EXPECT_EQ(draw() >= 0, shown) << "draw " << n;
    }
}

TEST_F(TextboxTest, CaretFollowsTheText)
{
    EXPECT_EQ(draw(), kAt.x + 45);
    ASSERT_TRUE(si_textbox_add_char(box_, 'A'));
    int caret = draw();
    // 'A' covers columns 223 to 242, column 243 is the spacing, and the caret starts at 244, so it
    // cannot overwrite the glyph checked next.
    EXPECT_EQ(caret, kAt.x + 45 + 20 + 1);
    widget_expect_glyph(sheet_, 'A' - 33, {kAt.x + 45, kAt.y + 10}, 0);
    si_textbox_backspace(box_);
    EXPECT_EQ(draw(), kAt.x + 45);
}

TEST_F(TextboxTest, FullBoxRefusesMoreAndHidesTheCaret)
{
    const char* name = "ABCDEFGHIJ";
    for (const char* p = name; *p; p++) {
        EXPECT_TRUE(si_textbox_add_char(box_, *p));
    }
    EXPECT_FALSE(si_textbox_add_char(box_, 'K'));
    EXPECT_STREQ(box_->text, name);
    EXPECT_EQ(box_->length, 10u);
    EXPECT_EQ(si_report_total(), 0u);
    // Eleven draws span a whole blink cycle, so a caret missing from all of them is hidden by the
    // full box and not by the blink.
    for (int n = 1; n <= 11; n++) {
        EXPECT_LT(draw(), 0) << "draw " << n;
    }
    si_textbox_backspace(box_);
    EXPECT_STREQ(box_->text, "ABCDEFGHI");
    EXPECT_GE(draw(), 0);
}

TEST_F(TextboxTest, ClearingTakesOneRemovalPerCharacter)
{
    for (char c : std::string("TOAD")) {
        ASSERT_TRUE(si_textbox_add_char(box_, c));
    }
    for (int n = 0; n < 4; n++) {
        si_textbox_backspace(box_);
    }
    EXPECT_EQ(box_->length, 0u);
    EXPECT_STREQ(box_->text, "");
    // Removing from an empty box must leave the length at 0, and the next character must still
    // land in the first position.
    si_textbox_backspace(box_);
    EXPECT_EQ(box_->length, 0u);
    EXPECT_TRUE(si_textbox_add_char(box_, 'Z'));
    EXPECT_STREQ(box_->text, "Z");
}

TEST_F(TextboxTest, BackgroundGoesUnderTheText)
{
    si_textbox* box = si_textbox_create(back_, kAt, 10, nullptr);
    ASSERT_TRUE(si_textbox_add_char(box, 'A'));
    ASSERT_EQ(si_video_clear(0), 1);
    si_textbox_draw(font_, box);
    EXPECT_EQ(headless_pixel(kAt.x, kAt.y), kBack);
    EXPECT_EQ(headless_pixel(kAt.x + 299, kAt.y + 39), kBack);
    // The glyph's background pixels must show the box's background sprite, not the font sheet's
    // black.
    widget_expect_glyph(sheet_, 'A' - 33, {kAt.x + 45, kAt.y + 10}, kBack);
    si_textbox_destroy(box);
}

TEST_F(TextboxTest, LimitNeverLeavesTheTerminatorNoRoom)
{
    si_textbox* box = si_textbox_create(nullptr, kAt, 40, nullptr);
    int accepted = 0;
    for (int n = 0; n < 40; n++) {
        accepted += si_textbox_add_char(box, 'x') ? 1 : 0;
    }
    EXPECT_EQ(accepted, 31);
    EXPECT_EQ(strlen(box->text), 31u);
    si_textbox_destroy(box);
}

}  // namespace

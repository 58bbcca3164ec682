#include <cstring>
#include <vector>

#include "si/si_font.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "widget_fixture.h"

namespace {

const uint32_t kBuffer = 0x00203040;  // the back buffer's colour under the text
const uint32_t kInk = 0x00F0E010;

// 48 x 63: bands of 6 rows, with 3 rows below the tenth band.
const int kW = 48;
const int kH = 63;

class FontTest : public SiFixture {
protected:
    si_font* make(const char* name, const widget_sheet& sheet, uint32_t key,
                  int32_t spacing = 1, int32_t space_width = 4)
    {
        EXPECT_TRUE(widget_write_sheet(name, sheet));
        return si_font_create(name, {sheet.width, sheet.height}, spacing,
                              space_width, 10, key);
    }
};

TEST_F(FontTest, ScanFindsEveryGlyphInReadingOrder)
{
    // Band 3's last glyph touches the right edge: it must end with its band
    // and not swallow the first glyph of band 4.
    widget_sheet sheet = widget_sheet94(kW, kH, 0x000000, kInk, 3);
    si_font* font = make("f.bmp", sheet, 0x000000, 2, 4);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(si_report_total(), 0u);
    EXPECT_STREQ(font->name, "f.bmp");
    EXPECT_EQ(font->spacing, 2);
    EXPECT_EQ(font->space_width, 4);
    EXPECT_EQ(font->line_height, 10);
    ASSERT_EQ(sheet.rects.size(), 94u);
    for (size_t k = 0; k < 94; k++) {
        SCOPED_TRACE(testing::Message() << "glyph " << k << " '" << char(33 + k) << "'");
        EXPECT_EQ(font->rects[k].x, sheet.rects[k].x);
        EXPECT_EQ(font->rects[k].y, sheet.rects[k].y);
        EXPECT_EQ(font->rects[k].width, sheet.rects[k].width);
        EXPECT_EQ(font->rects[k].height, 6);
        ASSERT_NE(font->glyphs[k], nullptr);
        EXPECT_EQ(font->glyphs[k]->width, sheet.rects[k].width);
        EXPECT_EQ(font->glyphs[k]->height, 6);
    }
    si_font_destroy(font);
}

TEST_F(FontTest, EveryGlyphDrawsItsOwnPixelsOverAKeyedBackground)
{
    widget_sheet sheet = widget_sheet94(kW, kH, 0xFFFFFF, kInk, 3);
    si_font* font = make("f.bmp", sheet, 0xFFFFFF);
    ASSERT_NE(font, nullptr);
    for (size_t k = 0; k < 94; k++) {
        ASSERT_EQ(si_video_clear(kBuffer), 1);
        si_point at = {200 + static_cast<int>(k), 100 + static_cast<int>(k % 7)};
        si_size size = Si_Font_Drawchar(font, static_cast<char>(33 + k), at);
        EXPECT_EQ(size.width, sheet.rects[k].width);
        EXPECT_EQ(size.height, 6);
        widget_expect_glyph(sheet, k, at, kBuffer);
        EXPECT_EQ(widget_count_drawn(0, 0, 640, 480, kBuffer),
                  widget_count_drawn(at.x, at.y, size.width, size.height, kBuffer));
    }
    EXPECT_EQ(si_report_total(), 0u);
    si_font_destroy(font);
}

// The key is a 0xBBGGRR colour: 0x71479C is the pixel 0x9C4771. Ink drawn in
// the other reading of the same digits must count as ink and show.
TEST_F(FontTest, KeyIsReadAsTheSameColourByScanAndTransparency)
{
    widget_sheet sheet = widget_sheet94(kW, kH, 0x009C4771, 0x0071479C);
    si_font* font = make("purple.bmp", sheet, 0x71479C);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(si_report_seen("si_font:si_font_create:font did not match ascii code:purple.bmp"), 0);
    EXPECT_EQ(font->rects[93].width, sheet.rects[93].width);
    ASSERT_EQ(si_video_clear(kBuffer), 1);
    Si_Font_Drawchar(font, 'A', {300, 200});
    widget_expect_glyph(sheet, 'A' - 33, {300, 200}, kBuffer);
    si_font_destroy(font);
}

TEST_F(FontTest, WrongRunCountIsReportedAndTheFontStillBuilt)
{
    {
        // A fully blank column inside glyph 2 (3 wide) cuts it in two: from
        // there on every glyph is shifted by one and the last run is lost.
        widget_sheet sheet = widget_sheet94(kW, kH, 0x000000, kInk);
        ASSERT_EQ(sheet.rects[2].width, 3);
        sheet.clear_column(sheet.rects[2].x + 1, 0);
        si_font* font = make("split.bmp", sheet, 0x000000);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(si_report_seen("si_font:si_font_create:font did not match ascii code:split.bmp"), 1);
        EXPECT_EQ(font->rects[2].width, 1);
        EXPECT_EQ(font->rects[3].x, sheet.rects[2].x + 2);
        EXPECT_EQ(font->rects[3].width, 1);
        EXPECT_EQ(font->rects[4].x, sheet.rects[3].x);
        EXPECT_EQ(font->rects[93].x, sheet.rects[92].x);
        si_font_destroy(font);
    }
    {
        // One glyph short: '~' has no rectangle and no sprite, draws nothing
        // and moves the pen by the spacing alone.
        widget_sheet sheet = widget_make_sheet(kW, kH, 0x000000, kInk, widget_counts94(),
                                               widget_widths(93));
        si_report_reset();
        si_font* font = make("short.bmp", sheet, 0x000000, 3);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(si_report_seen("si_font:si_font_create:font did not match ascii code:short.bmp"), 1);
        EXPECT_EQ(si_report_total(), 1u) << "a missing glyph is one problem, not two";
        EXPECT_EQ(font->rects[93].width, 0);
        EXPECT_EQ(font->rects[93].height, 0);
        EXPECT_EQ(font->glyphs[93], nullptr);
        ASSERT_EQ(si_video_clear(kBuffer), 1);
        si_report_reset();
        si_point pen = Si_Font_Drawstring(font, "~", {10, 10}, nullptr);
        EXPECT_EQ(pen.x, 13);
        EXPECT_EQ(widget_count_drawn(0, 0, 640, 480, kBuffer), 0);
        EXPECT_EQ(si_report_total(), 0u);
        si_font_destroy(font);
    }
    {
        // Runs past the 94th are counted but kept out of the table.
        std::vector<int> counts = widget_counts94();
        counts[9] = 12;
        widget_sheet sheet = widget_make_sheet(kW, kH, 0x000000, kInk, counts,
                                               widget_widths(97));
        si_font* font = make("long.bmp", sheet, 0x000000);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(si_report_seen("si_font:si_font_create:font did not match ascii code:long.bmp"), 1);
        EXPECT_EQ(font->rects[93].x, sheet.rects[93].x);
        EXPECT_EQ(font->rects[93].width, sheet.rects[93].width);
        si_font_destroy(font);
    }
}

TEST_F(FontTest, MissingBitmapGivesNoFont)
{
    EXPECT_EQ(si_font_create("absent.bmp", {kW, kH}, 1, 4, 10, 0), nullptr);
    EXPECT_EQ(si_report_seen("si_font:si_font_create:unable to create sprite:absent.bmp"), 1);
}

class FontDrawTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        sheet_ = widget_sheet94(kW, kH, 0x000000, kInk);
        font_ = make("f.bmp", sheet_, 0x000000, 2, 5);
        ASSERT_NE(font_, nullptr);
        ASSERT_EQ(si_video_clear(kBuffer), 1);
    }
    void TearDown() override
    {
        si_font_destroy(font_);
        FontTest::TearDown();
    }
    int32_t w(char c) const
    {
        return sheet_.rects[static_cast<size_t>(c - 33)].width;
    }
    widget_sheet sheet_;
    si_font* font_ = nullptr;
};

TEST_F(FontDrawTest, CharactersOutsideTheSetAreReportedAndDrawNothing)
{
    struct bad_char {
        char c;
        const char* report;
    };
    const bad_char cases[] = {
        {'\t', "si_font:Si_Font_Drawchar:Invalid char idx: -24"},
        {' ', "si_font:Si_Font_Drawchar:Invalid char idx: -1"},
        {127, "si_font:Si_Font_Drawchar:Invalid char idx: 94"},
        // Read as signed: a Latin-1 letter is far below the set.
        {static_cast<char>(0xE9), "si_font:Si_Font_Drawchar:Invalid char idx: -56"},
    };
    for (const bad_char& c : cases) {
        SCOPED_TRACE(c.report);
        si_report_reset();
        si_size size = Si_Font_Drawchar(font_, c.c, {50, 50});
        EXPECT_EQ(size.width, 5);
        EXPECT_EQ(size.height, 5);
        EXPECT_EQ(si_report_seen(c.report), 1);
    }
    EXPECT_EQ(widget_count_drawn(0, 0, 640, 480, kBuffer), 0);
}

TEST_F(FontDrawTest, PenAdvancesByGlyphSpacingAndBlanks)
{
    si_point pen = Si_Font_Drawstring(font_, "A B", {100, 40}, nullptr);
    EXPECT_EQ(pen.x, 100 + w('A') + 2 + 5 + w('B') + 2);
    EXPECT_EQ(pen.y, 40);
    widget_expect_glyph(sheet_, 'A' - 33, {100, 40}, kBuffer);
    widget_expect_glyph(sheet_, 'B' - 33, {100 + w('A') + 2 + 5, 40}, kBuffer);

    ASSERT_EQ(si_video_clear(kBuffer), 1);
    pen = Si_Font_Drawstring(font_, "AB\nC", {100, 40}, nullptr);
    EXPECT_EQ(pen.x, 100 + w('C') + 2);
    EXPECT_EQ(pen.y, 50);
    widget_expect_glyph(sheet_, 'C' - 33, {100, 50}, kBuffer);

    // An unknown character still moves the pen, by 5 and the spacing.
    si_report_reset();
    pen = Si_Font_Drawstring(font_, "\tA", {100, 40}, nullptr);
    EXPECT_EQ(pen.x, 100 + 5 + 2 + w('A') + 2);
    EXPECT_EQ(si_report_seen("si_font:Si_Font_Drawchar:Invalid char idx: -24"), 1);

    pen = Si_Font_Drawstring(font_, "", {7, 9}, nullptr);
    EXPECT_EQ(pen.x, 7);
    EXPECT_EQ(pen.y, 9);
}

TEST_F(FontDrawTest, WidthLimitStopsBeforeTheCharacterThatPassesIt)
{
    const int32_t ab = w('A') + 2 + 5 + w('B') + 2;  // "A B" measured whole
    struct limit_case {
        const char* text;
        uint32_t limit;
        int32_t pen_dx;  // the pen's advance: what was drawn
    };
    const limit_case cases[] = {
        {"A B", static_cast<uint32_t>(ab), ab},
        {"A B", static_cast<uint32_t>(ab - 1), w('A') + 2 + 5},
        {"A B", static_cast<uint32_t>(w('A') + 2), w('A') + 2},
        {"A B", static_cast<uint32_t>(w('A') + 1), 0},
        {"A B", 0, 0},
        {"", 0, 0},
        // Each line is measured on its own.
        {"AB\nAB", static_cast<uint32_t>(w('A') + w('B') + 4), w('A') + w('B') + 4},
        // A character outside the set counts what it moves the pen: 5 and
        // the spacing.
        {"\tA", 5 + 2, 5 + 2},
        {"\tA", 5 + 1, 0},
    };
    for (const limit_case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" limit " << c.limit);
        ASSERT_EQ(si_video_clear(kBuffer), 1);
        si_point pen = Si_Font_Drawstring(font_, c.text, {100, 40}, &c.limit);
        EXPECT_EQ(pen.x, 100 + c.pen_dx);
        if (c.pen_dx == 0 && !strchr(c.text, '\n')) {
            EXPECT_EQ(widget_count_drawn(0, 0, 640, 480, kBuffer), 0);
        }
    }
    // The limit decides on the character, not on the pixels drawn so far:
    // the "B" that would pass it leaves no ink at all.
    ASSERT_EQ(si_video_clear(kBuffer), 1);
    uint32_t limit = static_cast<uint32_t>(ab - 1);
    Si_Font_Drawstring(font_, "A B", {100, 40}, &limit);
    EXPECT_EQ(widget_count_drawn(100 + w('A') + 2, 40, 100, 6, kBuffer), 0);
    widget_expect_glyph(sheet_, 'A' - 33, {100, 40}, kBuffer);
}

}  // namespace

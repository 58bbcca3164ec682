/*
 * Checks a ticker that holds its text in a fixed row of cells, padded with blanks, and blanks the
 * row once a countdown runs out. Adding text fills the cells and restarts the countdown, updating
 * counts it down, and drawing only paints the current cells. The tests therefore compare the cell
 * buffer for placement, and the pixels for glyph positions and visibility.
 */
#include <string>

#include "si/si_ticker.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "widget_fixture.h"

namespace {

const uint32_t kInk = 0x0000FF00;

class TickerTest : public SiFixture {
protected:
    void SetUp() override
    {
        SiFixture::SetUp();
        sheet_ = widget_sheet94(48, 63, 0x000000, kInk);
        ASSERT_TRUE(widget_write_sheet("green.bmp", sheet_));
        font_ = si_font_create("green.bmp", {48, 63}, 1, 4, 10, 0x000000);
        ASSERT_NE(font_, nullptr);
        // The trading day's ticker.
        ticker_ = si_ticker_create({100, 97}, {500, 97}, font_, 60, 200);
        ASSERT_NE(ticker_, nullptr);
        ASSERT_EQ(si_video_clear(0), 1);
    }

    void TearDown() override
    {
        si_ticker_destroy(ticker_);
        si_font_destroy(font_);
        SiFixture::TearDown();
    }

    int32_t w(char c) const
    {
        // Valid only for '!' to '~', the 94 glyphs of the sheet; a space would give index -1, so
        // blanks are counted separately as 4 pixels.
        return sheet_.rects[static_cast<size_t>(c - 33)].width;
    }

    // Ink drawn in the ticker's row after a fresh draw.
    int drawn(void)
    {
        EXPECT_EQ(si_video_clear(0), 1);
        si_ticker_draw(ticker_);
        return widget_count_drawn(0, 97, 640, 6, 0);
    }

    std::string cells(const si_ticker* t) const
    {
        // The length comes from the capacity, so the comparison covers every cell and needs no
        // terminator.
        return std::string(t->buffer, t->capacity);
    }

    widget_sheet sheet_;
    si_font* font_ = nullptr;
    si_ticker* ticker_ = nullptr;
};

TEST_F(TickerTest, TextStartsAThirdIntoTheFreeCells)
{
    struct start_case {
        std::string text;
        uint32_t capacity;
        uint32_t start;
    };
    // The start is (capacity - length) / 3 + 1 in whole numbers: 17 characters in 60 cells give 43
    // / 3 + 1 = 15, and 59 characters give 1 / 3 + 1 = 1, which just reaches the last cell.
    const start_case cases[] = {
        {"NEWS HEADLINES...", 60, 15},
        {std::string(59, 'x'), 60, 1},
        {std::string(58, 'x'), 60, 1},
        {"", 60, 21},
        {"AB", 10, 3},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters in " << c.capacity);
        si_ticker* t = si_ticker_create({0, 0}, {0, 0}, font_, c.capacity, 5);
        ASSERT_NE(t, nullptr);
        si_ticker_text_add(t, c.text.c_str());
        std::string want(c.capacity, ' ');
        // Replacing as many blanks as the text has characters keeps the expected string at the
        // full capacity.
        want.replace(c.start, c.text.size(), c.text);
        EXPECT_EQ(cells(t), want);
        EXPECT_EQ(t->remaining, 5);
        si_ticker_destroy(t);
    }
    EXPECT_EQ(si_report_total(), 0u);
}

TEST_F(TickerTest, CellsAreDrawnWithTheFontsAdvances)
{
    si_ticker_text_add(ticker_, "NEWS HEADLINES...");
    ASSERT_GT(drawn(), 0);
    // Fifteen blanks of 4 pixels before the first glyph.
    const int32_t x = 100 + 15 * 4;
    EXPECT_EQ(widget_count_drawn(0, 0, x, 480, 0), 0);
    widget_expect_glyph(sheet_, 'N' - 33, {x, 97}, 0);
    widget_expect_glyph(sheet_, 'E' - 33, {x + w('N') + 1, 97}, 0);
    // The 4 is one column of spacing after each of the four letters; the further 4 before 'H' is
    // the blank, which gets no spacing of its own. The widths 1, 1, 1 and 3 make this 10, so 'H'
    // lands at 160 + 10 + 4 = 174.
    const int32_t news = w('N') + w('E') + w('W') + w('S') + 4;
    widget_expect_glyph(sheet_, 'H' - 33, {x + news + 4, 97}, 0);

    // A cell outside the glyph set is a blank: a Latin-1 letter included.
    si_ticker* t = si_ticker_create({0, 200}, {0, 0}, font_, 7, 1);
    // The literal is split because 'B' is a hex digit and would otherwise be read as part of the
    // escape.
    si_ticker_text_add(t, "A\xE9" "B");  // cells 2 to 4
    ASSERT_EQ(si_video_clear(0), 1);
    si_ticker_draw(t);
    widget_expect_glyph(sheet_, 'A' - 33, {2 * 4, 200}, 0);
    widget_expect_glyph(sheet_, 'B' - 33, {2 * 4 + w('A') + 1 + 4, 200}, 0);
    EXPECT_EQ(si_report_total(), 0u);
    si_ticker_destroy(t);
}

TEST_F(TickerTest, TextStaysForItsDurationThenBlanks)
{
    EXPECT_EQ(drawn(), 0) << "nothing before the first text";
    si_ticker_text_add(ticker_, "CRAZY CARS UP");
    const int full = drawn();
    ASSERT_GT(full, 0);
    // Drawing does not use up the duration of 200; only updates do, so the text survives 199 of
    // them and goes on the next.
    for (int n = 1; n <= 199; n++) {
        si_ticker_update(ticker_);
        ASSERT_EQ(drawn(), full) << "after update " << n;
    }
    si_ticker_update(ticker_);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(cells(ticker_), std::string(60, ' '));
    // A blank ticker's countdown stands still instead of running negative.
    si_ticker_update(ticker_);
    EXPECT_EQ(ticker_->remaining, 0);
    EXPECT_EQ(drawn(), 0);
}

TEST_F(TickerTest, NewTextReplacesTheOldAndRestartsTheCountdown)
{
    // These 38 characters fill cells 8 to 45, around the cell 20 where "B" will go, so any left
    // behind would show in the comparison.
    si_ticker_text_add(ticker_, "A VERY LONG HEADLINE ABOUT GREEDY GOLD");
    for (int n = 0; n < 150; n++) {
        si_ticker_update(ticker_);
    }
    si_ticker_text_add(ticker_, "B");
    EXPECT_EQ(ticker_->remaining, 200);
    std::string want(60, ' ');
    want[59 / 3 + 1] = 'B';
    EXPECT_EQ(cells(ticker_), want);

    // An empty text blanks the row for a whole duration.
    si_ticker_text_add(ticker_, "");
    EXPECT_EQ(ticker_->remaining, 200);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(cells(ticker_), std::string(60, ' '));
}

TEST_F(TickerTest, TextWithoutAFreeCellIsRefused)
{
    si_ticker_text_add(ticker_, "KEEP ME");
    // One update brings the countdown to 199, so a refused text that wrongly restarted it would
    // show as 200.
    si_ticker_update(ticker_);
    const std::string before = cells(ticker_);
    // Sixty characters leave no free cell, and starting at cell 1 they would run one past the end.
    si_ticker_text_add(ticker_, std::string(60, 'x').c_str());
    EXPECT_EQ(si_report_seen("si_ticker:si_ticker_text_add:text len too long"), 1);
    EXPECT_EQ(cells(ticker_), before);
    EXPECT_EQ(ticker_->remaining, 199);
}

TEST_F(TickerTest, CapacityIsCutToThreeHundredCells)
{
    si_ticker* t = si_ticker_create({0, 0}, {1, 2}, font_, 301, 10);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(si_report_seen("si_ticker:si_ticker_create:exceeded max buffer size"), 1);
    EXPECT_EQ(t->capacity, 300u);
    EXPECT_EQ(t->extent.height, 2);
    // With 299 characters the text starts at cell 1 and ends in cell 299, the last one left after
    // the cut.
    si_ticker_text_add(t, std::string(299, 'y').c_str());
    EXPECT_EQ(t->buffer[299], 'y');
    si_ticker_destroy(t);
    si_ticker_destroy(nullptr);
}

}  // namespace

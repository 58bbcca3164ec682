// The words that tell a child how the day went, measured on their generated
// pictures: tall enough, standing out from the panel they are drawn on
// (4.5 : 1, or 3 : 1 from 24 pixels up), and inside it with room to spare.
#include <gtest/gtest.h>

#include <string>

#include "tests/art/contrast.h"

namespace {

enum : uint32_t {
    INK = 0x22264B,
    YELLOW = 0xFFD23F,
    SKY = 0x56C4F5,
};

struct word_case {
    const char* what;
    const char* file;
    contrast_area area;  // the panel's inside, where the words are drawn
    uint32_t ink;
    uint32_t outline;    // 0 for none
    int min_height;
    // A picture drawn over another without a panel of its own is measured
    // on that one, where the screen puts it.
    const char* under = nullptr;
    int at_x = 0, at_y = 0;
    uint32_t key = 0;  // the picture's see-through colour, 0x00RRGGBB
};

const word_case k_words[] = {
    {"TIME'S UP!", "time_up.bmp", {10, 10, 280, 80}, YELLOW, INK, 24},
    // The tab over the headline row, above the row's own outline.
    {"DIVIDENDS", "bg.bmp", {347, 61, 126, 23}, YELLOW, 0, 12},
    // The tally's verdict stands on the tally's background, as its other
    // lines' words do.
    {"YOU MADE", "tally_made.bmp", {50, 0, 204, 48}, YELLOW, INK, 18, "final_score.bmp", 84, 100, 0x0001FF},
    {"YOU LOST", "tally_lost.bmp", {50, 0, 204, 48}, YELLOW, INK, 18, "final_score.bmp", 84, 100, 0x0001FF},
    // In the name box, whose inside begins 4 pixels left of and 2 above
    // the hint's picture.
    {"TOUCH THE LETTERS", "entername_hint.bmp", {0, 0, 288, 44}, SKY, 0, 18, "bg_login.bmp", 176, 84, 0x000000},
};

// The picture as the screen shows it over the one under it, cut to its own
// size.
art_test_bitmap composed(const art_test_bitmap& picture, const word_case& c)
{
    art_test_bitmap under = art_test_read((std::string("art/") + c.under).c_str());
    art_test_bitmap out = picture;
    if (!under.error.empty()) {
        out.error = under.error;
        return out;
    }
    for (int y = 0; y < picture.height; y++) {
        for (int x = 0; x < picture.width; x++) {
            uint32_t& p = out.rgb[static_cast<size_t>(y * picture.width + x)];
            if (p == c.key) {
                p = under.rgb[static_cast<size_t>((c.at_y + y) * under.width + c.at_x + x)];
            }
        }
    }
    return out;
}

TEST(Words, EveryNewWordIsTallStandsOutAndKeepsInsideItsPanel)
{
    for (const word_case& c : k_words) {
        SCOPED_TRACE(c.what);
        art_test_bitmap bmp = art_test_read((std::string("art/") + c.file).c_str());
        ASSERT_TRUE(bmp.error.empty()) << c.file << ": " << bmp.error;
        if (c.under) {
            bmp = composed(bmp, c);
            ASSERT_TRUE(bmp.error.empty()) << c.under << ": " << bmp.error;
        }
        ASSERT_LE(c.area.x + c.area.w, bmp.width);
        ASSERT_LE(c.area.y + c.area.h, bmp.height);
        contrast_measured m = contrast_measure(bmp, c.area, c.ink, c.outline);
        EXPECT_GE(m.height, c.min_height);
        EXPECT_GE(m.worst_ratio, m.height >= 24 ? 3.0 : 4.5) << std::hex << "on 0x" << m.background;
        EXPECT_GE(m.left - c.area.x, 4);
        EXPECT_GE(c.area.x + c.area.w - 1 - m.right, 4);
        EXPECT_GE(m.top - c.area.y, 4);
        EXPECT_GE(c.area.y + c.area.h - 1 - m.bottom, 4);
    }
}

}  // namespace

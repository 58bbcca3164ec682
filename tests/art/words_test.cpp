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
};

struct word_case {
    const char* what;
    const char* file;
    contrast_area area;  // the panel's inside, where the words are drawn
    uint32_t ink;
    uint32_t outline;    // 0 for none
    int min_height;
};

const word_case k_words[] = {
    {"TIME'S UP!", "time_up.bmp", {10, 10, 280, 80}, YELLOW, INK, 24},
};

TEST(Words, EveryNewWordIsTallStandsOutAndKeepsInsideItsPanel)
{
    for (const word_case& c : k_words) {
        SCOPED_TRACE(c.what);
        art_test_bitmap bmp = art_test_read((std::string("art/") + c.file).c_str());
        ASSERT_TRUE(bmp.error.empty()) << c.file << ": " << bmp.error;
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

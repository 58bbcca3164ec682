// The bitmap reader against files the tests' own writer builds byte by
// byte, so a fault in the reader can't hide behind the same fault in the
// game's writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "tests/support/bitmap.h"
#include "tests/support/picture.h"

namespace {

// Reads the image back through a surface of its size.
std::vector<uint32_t> image_pixels(plat_image* image)
{
    plat_surface* s = plat_surface_create(image->width, image->height);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_EQ(plat_image_copy(s, image, 0, 0), PLAT_OK);
    std::vector<uint32_t> out = picture_read(s).px;
    plat_surface_destroy(s);
    return out;
}

// 3 x 2, an odd width so 24-bit rows carry padding.
const std::vector<uint32_t> PICTURE = {
    0x00FF0000, 0x0000FF00, 0x000000FF,
    0x00123456, 0x00FFFFFF, 0x00000000,
};

// One way of storing the same picture. The label also becomes part of the file name and of the
// test name, so it must be unique and keep to letters, digits and underscores.
struct format_case {
    const char* label;
    int bpp;
    bool top_down;
};

// GoogleTest finds this by overload and prints the label in its messages instead of the raw bytes
// of the struct.
void PrintTo(const format_case& c, std::ostream* os)
{
    *os << c.label;
}

class BitmapFormat : public testing::TestWithParam<format_case> {};

// Whatever the depth and row order in the file, the image must come out as PICTURE, top row first.
TEST_P(BitmapFormat, ReadsEveryPixelInPlace)
{
    const format_case& c = GetParam();
    std::vector<uint8_t> bytes;
    if (c.bpp == 8) {
        std::vector<uint32_t> palette = PICTURE;
        std::vector<uint32_t> indices;
        for (size_t i = 0; i < PICTURE.size(); i++) {
            // Pixel i gets index 5 - i, and the reversed palette holds PICTURE[i] at that place.
            // Pixel 0 is stored as index 5, whose entry is red, so a reader that mixes up indices
            // or palette order gives another picture.
            indices.push_back(static_cast<uint32_t>(PICTURE.size() - 1 - i));
        }
        // Reverse the palette so index and colour differ.
        std::vector<uint32_t> reversed(palette.rbegin(), palette.rend());
        bytes = test_bmp_bytes(3, 2, 8, c.top_down, indices, reversed);
    } else {
        bytes = test_bmp_bytes(3, 2, c.bpp, c.top_down, PICTURE);
    }
    std::string path = std::string("fmt_") + c.label + ".bmp";
    ASSERT_TRUE(test_write_bytes(path.c_str(), bytes));
    plat_image* image = plat_image_load(path.c_str(), 3, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image_pixels(image), PICTURE);
    plat_image_free(image);
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapFormat,
                         testing::Values(format_case{"24_bottom_up", 24, false},
                                         format_case{"24_top_down", 24, true},
                                         format_case{"32_bottom_up", 32, false},
                                         format_case{"32_top_down", 32, true},
                                         format_case{"8_palette", 8, false},
                                         format_case{"8_palette_top_down", 8, true}),
                         [](const testing::TestParamInfo<format_case>& i) {
                             return std::string(i.param.label);
                         });

// Each source pixel must become a 2 x 2 block. The file is stored bottom up, so a stretch that
// forgot the row order would put 3 and 4 on top.
TEST(BitmapStretch, DoublingRepeatsEachPixel)
{
    ASSERT_TRUE(test_write_bytes("two.bmp", test_bmp_bytes(2, 2, 24, false, {1, 2, 3, 4})));
    plat_image* image = plat_image_load("two.bmp", 4, 4);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 4);
    std::vector<uint32_t> expected = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
    EXPECT_EQ(image_pixels(image), expected);
    plat_image_free(image);
}

TEST(BitmapStretch, ShrinkingAndZeroSize)
{
    std::vector<uint32_t> px;
    // Each value is its own position, 4 * y + x, so a result tells which source pixel was picked.
    for (uint32_t i = 0; i < 16; i++) {
        px.push_back(i);
    }
    ASSERT_TRUE(test_write_bytes("four.bmp", test_bmp_bytes(4, 4, 24, true, px)));
    plat_image* half = plat_image_load("four.bmp", 2, 2);
    ASSERT_NE(half, nullptr);
    // Halving picks the second pixel of each pair in both directions, as sampling at pixel centres
    // does: output (0, 0) covers columns and rows 0 to 1 and takes (1, 1), which is 5, and output
    // (1, 0) takes (3, 1), which is 7.
    EXPECT_EQ(image_pixels(half), (std::vector<uint32_t>{5, 7, 13, 15}));
    plat_image_free(half);
    // Width only: a stretch in one direction.
    plat_image* wide = plat_image_load("four.bmp", 8, 4);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(image_pixels(wide)[0], 0u);
    EXPECT_EQ(image_pixels(wide)[1], 0u);
    // Eight columns from four: columns 0 and 1 both show source column 0, and column 2 is the
    // first to show source column 1.
    EXPECT_EQ(image_pixels(wide)[2], 1u);
    plat_image_free(wide);
    // A size of 0 x 0 asks for the file's own size, so the pixels come back unstretched.
    plat_image* own = plat_image_load("four.bmp", 0, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(image_pixels(own), px);
    plat_image_free(own);
}

// Overwrites four bytes at an offset in little-endian order, as bitmap headers store numbers:
// 16385, or 0x4001, becomes 01 40 00 00. The vector must already reach past at + 3.
void patch32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        b[at + i] = (v >> (8 * i)) & 0xFF;
    }
}

TEST(BitmapErrors, UnreadableFilesGiveNoImage)
{
    const std::vector<uint8_t> good = test_bmp_bytes(3, 2, 24, false, PICTURE);
    struct bad_file {
        const char* name;
        void (*damage)(std::vector<uint8_t>& b);
    };
    // Each entry spoils one thing in a good file. The offsets are those of the bitmap headers: 10
    // is where the pixels start, 18 the width, 22 the height, 28 the bits per pixel and 30 the
    // compression. Rows here take 12 bytes, 9 of colour and 3 of padding, so cutting 5 bytes from
    // the end loses real colour and not just padding.
    const bad_file cases[] = {
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 5); }},
        {"not_bmp", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"sixteen_bits", [](std::vector<uint8_t>& b) { b[28] = 16; }},
        {"run_length", [](std::vector<uint8_t>& b) { b[30] = 1; }},
        {"zero_width", [](std::vector<uint8_t>& b) { patch32(b, 18, 0); }},
        {"negative_width", [](std::vector<uint8_t>& b) { patch32(b, 18, static_cast<uint32_t>(-3)); }},
        {"zero_height", [](std::vector<uint8_t>& b) { patch32(b, 22, 0); }},
        // Negating this one is undefined; it must be refused before.
        {"most_negative_height", [](std::vector<uint8_t>& b) { patch32(b, 22, 0x80000000u); }},
        {"huge_width", [](std::vector<uint8_t>& b) { patch32(b, 18, 16385); }},
        {"huge_height", [](std::vector<uint8_t>& b) { patch32(b, 22, 16385); }},
        {"huge_top_down", [](std::vector<uint8_t>& b) { patch32(b, 22, static_cast<uint32_t>(-16385)); }},
        {"largest_width", [](std::vector<uint8_t>& b) { patch32(b, 18, 0x7FFFFFFFu); }},
        {"offset_past_end", [](std::vector<uint8_t>& b) { patch32(b, 10, 0xFFFFFFF0u); }},
    };
    for (const bad_file& c : cases) {
        // A fresh copy for each case, so that damage doesn't add up and a refusal can be put down
        // to a single field.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        std::string path = std::string("bad_") + c.name + ".bmp";
        ASSERT_TRUE(test_write_bytes(path.c_str(), bytes)) << c.name;
        // The file's own size too: that path skips the stretch's own checks.
        EXPECT_EQ(plat_image_load(path.c_str(), 3, 2), nullptr) << c.name;
        EXPECT_EQ(plat_image_load(path.c_str(), 0, 0), nullptr) << c.name;
    }
    EXPECT_EQ(plat_image_load("no_such_file.bmp", 3, 2), nullptr);
}

// 32 bits with masks of its own: one channel spread over all 32 bits is
// scaled down to eight without overflowing on the way.
TEST(BitmapMasks, WideChannelsScaleToEightBits)
{
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // The whole file size: 14 bytes of file header, 40 of info header and 12 of masks make 66, and
    // two pixels of 4 bytes add 8.
    test_put32(b, 66 + 8);
    test_put32(b, 0);
    test_put32(b, 66);  // pixels after the three masks
    test_put32(b, 40);
    test_put32(b, 2);
    test_put32(b, static_cast<uint32_t>(-1));  // one row, top down
    test_put16(b, 1);
    test_put16(b, 32);
    test_put32(b, 3);  // bit fields
    test_put32(b, 8);
    test_put32(b, 2835);
    test_put32(b, 2835);
    test_put32(b, 0);
    test_put32(b, 0);
    test_put32(b, 0xFFFFFFFFu);  // red: every bit
    // Green and blue have empty masks and must read as 0.
    test_put32(b, 0);
    test_put32(b, 0);
    test_put32(b, 0xFFFFFFFFu);
    test_put32(b, 0x80000000u);
    ASSERT_TRUE(test_write_bytes("wide_mask.bmp", b));
    plat_image* image = plat_image_load("wide_mask.bmp", 0, 0);
    ASSERT_NE(image, nullptr);
    // Full red gives 0xFF. The second pixel is 0x80000000 * 255 / 0xFFFFFFFF, just over 127.5,
    // which drops to 127 or 0x7F; taking the top eight bits would give 0x80 instead. The product
    // needs 40 bits, so 32-bit arithmetic would spoil it.
    EXPECT_EQ(image_pixels(image), (std::vector<uint32_t>{0x00FF0000, 0x007F0000}));
    plat_image_free(image);
}

TEST(BitmapCopy, RegionAtSourcePositionAndBlackBeyondTheEdge)
{
    ASSERT_TRUE(test_write_bytes("pic.bmp", test_bmp_bytes(3, 2, 24, true, PICTURE)));
    plat_image* image = plat_image_load("pic.bmp", 3, 2);
    ASSERT_NE(image, nullptr);
    plat_surface* s = plat_surface_create(2, 2);
    // Starting at source column 2 leaves one column of the image to copy. It fills column 0 of the
    // surface with blue above PICTURE's own black pixel, while column 1 lies past the image's
    // right edge and must be black.
    ASSERT_EQ(plat_image_copy(s, image, 2, 0), PLAT_OK);
    EXPECT_EQ(plat_surface_get_colorref(s, 0, 0), 0xFF0000u);  // blue 0x0000FF as 0xBBGGRR
    EXPECT_EQ(plat_surface_get_colorref(s, 1, 0), 0u);
    EXPECT_EQ(plat_surface_get_colorref(s, 0, 1), 0u);
    plat_surface_destroy(s);
    plat_image_free(image);
}

}  // namespace

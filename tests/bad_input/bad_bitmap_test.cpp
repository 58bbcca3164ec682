// Damaged and hostile bitmaps, built byte by byte here, each loaded at its
// own size and at another, made into a sprite and a font, and drawn: every
// one gives either an error or a picture, never a crash (this program also
// runs under AddressSanitizer and UndefinedBehaviorSanitizer).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "si/si_font.h"
#include "si/si_sprite.h"
#include "tests/support/bitmap.h"
#include "tests/si/si_fixture.h"

namespace {

// A BMP's fields as a writer would set them, each one free to be wrong.
struct bmp_spec {
    int32_t width = 4;
    int32_t height = 2;
    uint16_t bpp = 24;
    uint32_t compression = 0;
    uint32_t header = 40;
    uint32_t colours = 0;             // as declared in the header
    std::vector<uint32_t> palette;    // as present in the file
    std::vector<uint32_t> masks;      // written after a 40-byte header
    int64_t offset = -1;              // -1: right after what precedes it
    int fill = 0x40;                  // every pixel byte; -1: none at all
    size_t pixel_bytes = 0;           // 0: as many as the size needs, up to 4 KiB
    size_t cut = 0;                   // nonzero: the file ends after this many bytes
};

std::vector<uint8_t> build(const bmp_spec& s)
{
    uint64_t rows = s.height < 0 ? -static_cast<int64_t>(s.height) : s.height;
    uint64_t stride = ((static_cast<uint64_t>(s.width < 0 ? 0 : s.width) * s.bpp / 8) + 3) & ~uint64_t(3);
    uint64_t need = stride * rows;
    size_t pixels = s.pixel_bytes ? s.pixel_bytes : static_cast<size_t>(need < 4096 ? need : 4096);
    if (s.fill < 0) {
        pixels = 0;
    }
    uint32_t before = 54 + static_cast<uint32_t>(4 * (s.masks.size() + s.palette.size()));
    uint32_t offset = s.offset < 0 ? before : static_cast<uint32_t>(s.offset);
    std::vector<uint8_t> b = {'B', 'M'};
    test_put32(b, before + static_cast<uint32_t>(pixels));
    test_put32(b, 0);
    test_put32(b, offset);
    test_put32(b, s.header);
    test_put32(b, static_cast<uint32_t>(s.width));
    test_put32(b, static_cast<uint32_t>(s.height));
    test_put16(b, 1);
    test_put16(b, s.bpp);
    test_put32(b, s.compression);
    test_put32(b, static_cast<uint32_t>(pixels));
    test_put32(b, 2835);
    test_put32(b, 2835);
    test_put32(b, s.colours);
    test_put32(b, 0);
    for (uint32_t m : s.masks) {
        test_put32(b, m);
    }
    for (uint32_t c : s.palette) {
        test_put32(b, c);
    }
    b.insert(b.end(), pixels, static_cast<uint8_t>(s.fill));
    if (s.cut && s.cut < b.size()) {
        b.resize(s.cut);
    }
    return b;
}

enum outcome { ERROR, PICTURE };

struct bmp_case {
    const char* label;
    bmp_spec spec;
    outcome expect;
    // For a picture: the colour every pixel of the 4 x 2 sprite shows.
    uint32_t colour;
};

bmp_spec with(void (*change)(bmp_spec&))
{
    bmp_spec s;
    change(s);
    return s;
}

const uint32_t GREY = 0x404040;

const bmp_case k_cases[] = {
    {"plain_24_bits", bmp_spec{}, PICTURE, GREY},
    {"palette_over_256", with([](bmp_spec& s) { s.bpp = 8; s.colours = 257; s.palette.assign(257, 0xFF); }), ERROR, 0},
    {"palette_past_the_file", with([](bmp_spec& s) { s.bpp = 8; s.colours = 256; s.palette = {1, 2}; s.fill = -1; }),
     ERROR, 0},
    // Index 0x40 of a two-colour palette: no colour, so black.
    {"pixels_past_the_palette", with([](bmp_spec& s) { s.bpp = 8; s.colours = 2; s.palette = {0xFF0000, 0x00FF00}; }),
     PICTURE, 0},
    {"palette_index_in_range", with([](bmp_spec& s) { s.bpp = 8; s.fill = 1; s.colours = 2; s.palette = {0xFF0000, 0x0000FF}; }),
     PICTURE, 0x0000FF},
    {"bits_0", with([](bmp_spec& s) { s.bpp = 0; }), ERROR, 0},
    {"bits_1", with([](bmp_spec& s) { s.bpp = 1; s.colours = 2; s.palette = {0, 0xFFFFFF}; }), ERROR, 0},
    {"bits_2", with([](bmp_spec& s) { s.bpp = 2; }), ERROR, 0},
    {"bits_3", with([](bmp_spec& s) { s.bpp = 3; }), ERROR, 0},
    {"bits_4", with([](bmp_spec& s) { s.bpp = 4; s.colours = 17; s.palette.assign(17, 0); }), ERROR, 0},
    {"bits_5", with([](bmp_spec& s) { s.bpp = 5; }), ERROR, 0},
    {"bits_6", with([](bmp_spec& s) { s.bpp = 6; }), ERROR, 0},
    {"bits_7", with([](bmp_spec& s) { s.bpp = 7; }), ERROR, 0},
    {"bits_16", with([](bmp_spec& s) { s.bpp = 16; }), ERROR, 0},
    {"bits_64", with([](bmp_spec& s) { s.bpp = 64; }), ERROR, 0},
    {"zero_width", with([](bmp_spec& s) { s.width = 0; }), ERROR, 0},
    {"negative_width", with([](bmp_spec& s) { s.width = -4; }), ERROR, 0},
    {"zero_height", with([](bmp_spec& s) { s.height = 0; }), ERROR, 0},
    {"top_down", with([](bmp_spec& s) { s.height = -2; }), PICTURE, GREY},
    {"height_int32_min", with([](bmp_spec& s) { s.height = INT32_MIN; }), ERROR, 0},
    {"height_int32_max", with([](bmp_spec& s) { s.height = INT32_MAX; }), ERROR, 0},
    // Rows of 4 x 0x40000001 bytes wrap to 4 in 32 bits.
    {"row_size_overflows", with([](bmp_spec& s) { s.bpp = 32; s.width = 0x40000001; s.height = 1; }), ERROR, 0},
    {"widest_row", with([](bmp_spec& s) { s.width = INT32_MAX; s.height = 1; }), ERROR, 0},
    {"sixty_three_bytes", with([](bmp_spec& s) { s.cut = 63; }), ERROR, 0},
    {"fields_cut_at_63", with([](bmp_spec& s) { s.bpp = 32; s.compression = 3; s.masks = {0xFF0000, 0xFF00, 0xFF}; s.cut = 63; }),
     ERROR, 0},
    {"header_cut", with([](bmp_spec& s) { s.cut = 40; }), ERROR, 0},
    {"zero_masks", with([](bmp_spec& s) { s.bpp = 32; s.compression = 3; s.masks = {0, 0, 0}; }), PICTURE, 0},
    // Every bit in each channel: 0x40404040 of 0xFFFFFFFF, a quarter up.
    {"over_wide_masks", with([](bmp_spec& s) { s.bpp = 32; s.compression = 3; s.masks = {~0u, ~0u, ~0u}; }),
     PICTURE, GREY},
    {"top_bit_masks", with([](bmp_spec& s) { s.bpp = 32; s.compression = 3; s.masks = {0x80000000u, 0x80000000u, 1}; }),
     PICTURE, 0},
    {"scattered_masks", with([](bmp_spec& s) { s.bpp = 32; s.compression = 3; s.masks = {0x00FF00FF, 0x0000FF00, 0x0F0F0F0F}; }),
     PICTURE, 0x404000},
    {"fields_on_24_bits", with([](bmp_spec& s) { s.compression = 3; s.masks = {0xFF0000, 0xFF00, 0xFF}; }), ERROR, 0},
    // Run-length data whose runs reach past the end of the file.
    {"run_length_8_past_end", with([](bmp_spec& s) { s.bpp = 8; s.compression = 1; s.colours = 2; s.palette = {0, ~0u}; s.fill = 0xFF; s.pixel_bytes = 3; }),
     ERROR, 0},
    {"run_length_4_past_end", with([](bmp_spec& s) { s.bpp = 4; s.compression = 2; s.colours = 2; s.palette = {0, ~0u}; s.fill = 0xFF; s.pixel_bytes = 3; }),
     ERROR, 0},
    {"unknown_compression", with([](bmp_spec& s) { s.compression = 0x7FFFFFFF; }), ERROR, 0},
    {"core_header", with([](bmp_spec& s) { s.header = 12; }), ERROR, 0},
    {"header_past_the_end", with([](bmp_spec& s) { s.header = 0xFFFFFFF0u; }), ERROR, 0},
    {"offset_past_the_end", with([](bmp_spec& s) { s.offset = 0xFFFFFFFFu; }), ERROR, 0},
    // Pixels read from the file's first byte: a picture of its header.
    {"offset_zero", with([](bmp_spec& s) { s.offset = 0; }), PICTURE, SI_NO_KEY},
    {"pixels_cut_short", with([](bmp_spec& s) { s.pixel_bytes = 15; }), ERROR, 0},
    {"no_pixels", with([](bmp_spec& s) { s.fill = -1; }), ERROR, 0},
};

void PrintTo(const bmp_case& c, std::ostream* os)
{
    *os << c.label;
}

class BadBitmap : public SiFixture, public testing::WithParamInterface<bmp_case> {};

TEST_P(BadBitmap, GivesAnErrorOrAPicture)
{
    const bmp_case& c = GetParam();
    std::vector<uint8_t> bytes = build(c.spec);
    std::string name = std::string(c.label) + ".bmp";
    ASSERT_TRUE(test_write_bytes(("art/" + name).c_str(), bytes));

    // Its own size: the reader alone, with no stretch to catch anything.
    plat_image* own = plat_image_load(("art/" + name).c_str(), 0, 0);
    EXPECT_EQ(own != nullptr, c.expect == PICTURE);
    plat_image_free(own);

    // As the game loads it: as a sprite of the stated size, drawn.
    si_video_clear(0x00ABCDEF);
    const uint32_t green = 0x00FF00;  // a key no case's pixels have
    si_sprite* sprite = Si_Sprite_Create(name.c_str(), {4, 2}, {4, 2}, green, nullptr);
    ASSERT_EQ(sprite != nullptr, c.expect == PICTURE);
    si_sprite_display(sprite, {10, 20});
    if (sprite && c.colour != SI_NO_KEY) {
        for (int y = 0; y < 2; y++) {
            for (int x = 0; x < 4; x++) {
                EXPECT_EQ(headless_pixel(10 + x, 20 + y), c.colour) << x << "," << y;
            }
        }
    }
    if (sprite) {
        si_sprite_destroy(sprite);
    }
    // Stretched to another size.
    sprite = Si_Sprite_Create(name.c_str(), {9, 5}, {9, 5}, 0, nullptr);
    EXPECT_EQ(sprite != nullptr, c.expect == PICTURE);
    si_sprite_display(sprite, {600, 400});
    if (sprite) {
        si_sprite_destroy(sprite);
    }
    // As a font: no glyph layout, so a mismatch at best, but no crash.
    si_font* font = si_font_create(name.c_str(), {40, 30}, 1, 4, 10, 0);
    EXPECT_EQ(font != nullptr, c.expect == PICTURE);
    if (font) {
        Si_Font_Drawstring(font, "Ab c!~", {5, 5}, nullptr);
        si_font_destroy(font);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadBitmap, testing::ValuesIn(k_cases),
                         [](const testing::TestParamInfo<bmp_case>& i) { return std::string(i.param.label); });

}  // namespace

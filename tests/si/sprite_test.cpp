#include <malloc.h>

#include <cstring>
#include <string>

#include "si/si_sprite.h"
#include "si_fixture.h"

namespace {

si_size make_size(int w, int h)
{
    return si_size{w, h};
}

// Pixels of the whole back buffer that differ from pixel.
int pixels_other_than(uint32_t pixel)
{
    int count = 0;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            count += headless_pixel(x, y) != pixel;
        }
    }
    return count;
}

// A black-keyed sprite of the whole of art/name and one of its right half,
// the half cut from an image the way the fonts cut their glyphs; either is
// null when it could not be made.
void make_whole_and_right_half(const char* name, int width, int height, si_sprite** whole,
                               si_sprite** half)
{
    *whole = Si_Sprite_Create(name, make_size(width, height), make_size(width, height), 0x000000,
                              nullptr);
    *half = nullptr;
    si_image* image = image_create(name, make_size(width, height));
    if (!image) {
        return;
    }
    si_point right = {width / 2, 0};
    *half = Si_Sprite_CreateFromImage(image, name, make_size(width / 2, height), 0x000000, &right);
    image_destroy(image);
}

class SpriteTest : public SiFixture {};

struct placement_case {
    int x, y;
    bool drawn;
};

TEST_F(SpriteTest, DrawnOnlyWhenWhollyOnTheBuffer)
{
    ASSERT_TRUE(test_write_bmp_fill("art/box.bmp", 30, 30, 0x123456));
    si_sprite* box = Si_Sprite_Create("box.bmp", make_size(30, 30),
                                      make_size(30, 30), 0x000000, nullptr);
    ASSERT_NE(box, nullptr);
    const placement_case cases[] = {
        {610, 450, true}, {0, 0, true}, {611, 450, false},
        {610, 451, false}, {-1, 0, false}, {0, -1, false}, {700, 10, false},
    };
    for (const placement_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        ASSERT_EQ(si_video_clear(0), 1);
        si_sprite_display(box, si_point{c.x, c.y});
        if (c.drawn) {
            EXPECT_EQ(headless_pixel(c.x, c.y), 0x123456u);
            EXPECT_EQ(headless_pixel(c.x + 29, c.y + 29), 0x123456u);
            EXPECT_EQ(pixels_other_than(0), 900);
        } else {
            EXPECT_EQ(pixels_other_than(0), 0);
        }
    }
    // Off-buffer placement is a normal case for the screens, not an error.
    EXPECT_EQ(si_report_total(), 0u);
    si_sprite_destroy(box);
}

struct key_case {
    const char* what;
    uint32_t key;        // 0xBBGGRR, as the screens pass it
    uint32_t left_out;   // picture pixel that must not be drawn
};

// The picture: its corner pixel, then one pixel of each colour the keys
// name; drawn over a green background so black shows as undrawn.
TEST_F(SpriteTest, ColourKeyLeavesOutTheKeysPixelsOnly)
{
    const uint32_t background = 0x00FF00;
    const uint32_t corner = 0x808080;
    const std::vector<uint32_t> picture = {corner, 0xFF0000, 0x000000,
                                           0x0000F4, 0xFFFFFF, 0x9C4771};
    ASSERT_TRUE(test_write_bmp("art/keys.bmp", 6, 1, picture));
    const key_case cases[] = {
        {"red written BGR", 0x0000FF, 0xFF0000},
        {"black", 0x000000, 0x000000},
        {"blue of the toys certificate", 0xF40000, 0x0000F4},
        {"white", 0xFFFFFF, 0xFFFFFF},
        {"mixed colour", 0x71479C, 0x9C4771},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        si_sprite* s = Si_Sprite_Create("keys.bmp", make_size(6, 1),
                                        make_size(6, 1), c.key, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(sprite_color_match(s, c.key), c.left_out);
        ASSERT_EQ(si_video_clear(background), 1);
        si_sprite_display(s, si_point{100, 100});
        for (int x = 0; x < 6; x++) {
            uint32_t want = picture[static_cast<size_t>(x)] == c.left_out
                                ? background
                                : picture[static_cast<size_t>(x)];
            EXPECT_EQ(headless_pixel(100 + x, 100), want) << "pixel " << x;
        }
        si_sprite_destroy(s);
    }
}

TEST_F(SpriteTest, WithoutKeyEveryPixelIsDrawn)
{
    ASSERT_TRUE(test_write_bmp("art/plain.bmp", 2, 1, {0x000000, 0xFF0000}));
    si_sprite* s = Si_Sprite_Create("plain.bmp", make_size(2, 1),
                                    make_size(2, 1), SI_NO_KEY, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->keyed, 0u);
    si_video_clear(0x00FF00);
    si_sprite_display(s, si_point{5, 5});
    EXPECT_EQ(headless_pixel(5, 5), 0x000000u);
    EXPECT_EQ(headless_pixel(6, 5), 0xFF0000u);
    si_sprite_destroy(s);
}

// Four quadrants of different colours, so a picture stretched upside down,
// mirrored or only in one direction lands the wrong colour in a corner.
TEST_F(SpriteTest, BitmapIsStretchedToTheLoadingSize)
{
    const uint32_t top_left = 0x3366CC;
    const uint32_t top_right = 0xCC6633;
    const uint32_t bottom_left = 0x22AA44;
    const uint32_t bottom_right = 0xEEDD11;
    ASSERT_TRUE(test_write_bmp("art/small.bmp", 2, 2,
                                  {top_left, top_right, bottom_left, bottom_right}));
    si_sprite* s = Si_Sprite_Create("small.bmp", make_size(40, 20),
                                    make_size(40, 20), 0x000000, nullptr);
    ASSERT_NE(s, nullptr);
    si_sprite_display(s, si_point{0, 0});
    EXPECT_EQ(headless_pixel(0, 0), top_left);
    EXPECT_EQ(headless_pixel(19, 9), top_left);
    EXPECT_EQ(headless_pixel(20, 0), top_right);
    EXPECT_EQ(headless_pixel(39, 9), top_right);
    EXPECT_EQ(headless_pixel(0, 10), bottom_left);
    EXPECT_EQ(headless_pixel(19, 19), bottom_left);
    EXPECT_EQ(headless_pixel(20, 10), bottom_right);
    EXPECT_EQ(headless_pixel(39, 19), bottom_right);
    EXPECT_EQ(headless_pixel(40, 19), 0u);
    EXPECT_EQ(headless_pixel(39, 20), 0u);
    si_sprite_destroy(s);
}

// Two regions of one loaded image, as the fonts cut their glyphs; the image
// stays the caller's and usable after both cuts.
TEST_F(SpriteTest, SpritesCutFromAnImageShowTheirRegion)
{
    std::vector<uint32_t> pixels(20 * 10);
    for (int y = 0; y < 10; y++) {
        for (int x = 0; x < 20; x++) {
            pixels[static_cast<size_t>(y * 20 + x)] = x < 10 ? 0xFF0000 : 0x0000FF;
        }
    }
    ASSERT_TRUE(test_write_bmp("art/two.bmp", 20, 10, pixels));
    si_image* image = image_create("two.bmp", make_size(20, 10));
    ASSERT_NE(image, nullptr);
    si_point right = {10, 0};
    si_sprite* blue = Si_Sprite_CreateFromImage(image, "two.bmp", make_size(10, 10),
                                                0x000000, &right);
    si_sprite* red = Si_Sprite_CreateFromImage(image, "two.bmp", make_size(10, 10),
                                               0x000000, nullptr);
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_STREQ(blue->name, "two.bmp");
    si_sprite_display(blue, si_point{0, 0});
    si_sprite_display(red, si_point{10, 0});
    EXPECT_EQ(headless_pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(headless_pixel(9, 9), 0x0000FFu);
    EXPECT_EQ(headless_pixel(10, 0), 0xFF0000u);
    EXPECT_EQ(headless_pixel(20, 0), 0u);
    si_sprite_destroy(blue);
    si_sprite_destroy(red);
    image_destroy(image);
}

// Bytes the allocator counts as in use. Freed blocks it keeps in its
// per-thread cache still count, so one attempt alone can seem to leak; after
// a few attempts the cache is in a steady state and a real leak of even the
// smallest block grows the figure by at least 16 bytes per attempt.
size_t heap_in_use()
{
    return mallinfo2().uordblks;
}

struct failure_case {
    const char* what;
    const char* name;
    bool fail_surface;
    const char* report;
};

TEST_F(SpriteTest, FailedCreationReportsAndLeavesNothingAllocated)
{
    ASSERT_TRUE(test_write_bmp_fill("art/ok.bmp", 8, 8, 0x111111));
    // "art/" and a name of 95 characters is the longest path accepted.
    std::string longest(95 - 4, 'n');
    longest += ".bmp";
    std::string too_long = "n" + longest;
    std::string longest_report = "image:image_create:unable to load bmp: art/" + longest;
    const failure_case cases[] = {
        {"missing file", "missing.bmp", false,
         "image:image_create:unable to load bmp: art/missing.bmp"},
        {"path of 100 characters", too_long.c_str(), false,
         "image:image_create:bmp name too long"},
        {"path of 99 characters", longest.c_str(), false, longest_report.c_str()},
        {"no surface", "ok.bmp", true,
         "si_sprite:Si_Sprite_Create:unable to create surface: ok.bmp"},
    };
    const int warm = 10;
    const int measured = 100;
    for (const failure_case& c : cases) {
        SCOPED_TRACE(c.what);
        si_report_reset();
        size_t before = 0;
        for (int attempt = 0; attempt < warm + measured; attempt++) {
            if (attempt == warm) {
                before = heap_in_use();
            }
            headless_fail_surface_create(c.fail_surface);
            si_sprite* s = Si_Sprite_Create(c.name, make_size(8, 8), make_size(8, 8),
                                            0x000000, nullptr);
            headless_fail_surface_create(0);
            ASSERT_EQ(s, nullptr);
        }
        size_t after = heap_in_use();
        EXPECT_LT(after, before + 16 * measured) << "grew by " << after - before;
        EXPECT_EQ(si_report_seen(c.report), warm + measured);
        EXPECT_EQ(si_report_total(), static_cast<uint32_t>(warm + measured));
    }
}

TEST_F(SpriteTest, MisuseIsReportedAndIgnored)
{
    si_sprite_display(nullptr, si_point{0, 0});
    EXPECT_EQ(si_report_seen("si_sprite_display:unable to draw sprite"), 1);
    si_sprite_destroy(nullptr);
    EXPECT_EQ(si_report_seen("si_sprite:si_sprite_destroy:attemping to destroy NULL sprite"), 1);

    ASSERT_TRUE(test_write_bmp_fill("art/ok.bmp", 8, 8, 0x111111));
    si_sprite* s = Si_Sprite_Create("ok.bmp", make_size(8, 8), make_size(8, 8),
                                    0x000000, nullptr);
    ASSERT_NE(s, nullptr);
    si_video_destroy(nullptr);
    si_sprite_display(s, si_point{0, 0});
    EXPECT_EQ(si_report_seen("background buffer in invalid"), 1);
    EXPECT_EQ(si_report_total(), 3u);
    si_sprite_destroy(s);
}

TEST_F(SpriteTest, LargestSpriteIsTheDisplay)
{
    ASSERT_TRUE(test_write_bmp_fill("art/full.bmp", 640, 480, 0x202020));
    si_sprite* s = Si_Sprite_Create("full.bmp", make_size(640, 480),
                                    make_size(640, 480), 0x000000, nullptr);
    ASSERT_NE(s, nullptr);
    si_sprite_display(s, si_point{0, 0});
    EXPECT_EQ(pixels_other_than(0x202020), 0);
    EXPECT_EQ(headless_message_boxes(), 0u);
    si_sprite_destroy(s);
}

using SpriteDeathTest = SpriteTest;

TEST_F(SpriteDeathTest, LargerThanTheDisplayEndsTheProgram)
{
    const si_size sizes[] = {{641, 480}, {640, 481}};
    ASSERT_TRUE(test_write_bmp_fill("art/big.bmp", 641, 481, 0x202020));
    for (si_size size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        // The report, then the box that tells the operator what to change.
        EXPECT_EXIT(Si_Sprite_Create("big.bmp", size, size, 0x000000, nullptr),
                    testing::ExitedWithCode(1),
                    "surface size larger than screen resolution.*"
                    "Error: Color Quality in Display Properties Must be 32 bit\\.");
    }
}

// After a loss the first draw only restores the sprite from its file; the
// present brings the back buffer back; the next frame shows the picture.
TEST_F(SpriteTest, LostSurfacesComeBackAfterOneFrame)
{
    std::vector<uint32_t> pixels(20 * 10);
    for (int i = 0; i < 200; i++) {
        pixels[static_cast<size_t>(i)] = (i % 20) < 10 ? 0x123456 : 0x654321;
    }
    ASSERT_TRUE(test_write_bmp("art/lost.bmp", 20, 10, pixels));
    si_sprite* whole = nullptr;
    si_sprite* glyph = nullptr;
    make_whole_and_right_half("lost.bmp", 20, 10, &whole, &glyph);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(glyph, nullptr);

    headless_lose_surfaces();
    si_video_clear(0);
    si_sprite_display(whole, si_point{0, 0});
    si_sprite_display(glyph, si_point{0, 20});
    si_video_present(nullptr);

    ASSERT_EQ(si_video_clear(0), 1);
    si_sprite_display(whole, si_point{0, 0});
    si_sprite_display(glyph, si_point{0, 20});
    EXPECT_EQ(headless_pixel(0, 0), 0x123456u);
    EXPECT_EQ(headless_pixel(19, 9), 0x654321u);
    EXPECT_EQ(headless_pixel(0, 20), 0x654321u);
    EXPECT_EQ(headless_pixel(9, 29), 0x654321u);
    EXPECT_EQ(pixels_other_than(0), 300);
    EXPECT_EQ(si_report_total(), 0u);
    si_sprite_destroy(whole);
    si_sprite_destroy(glyph);
}

// The display brings its back buffer back at the present, but the sprites
// stay lost until each is drawn: that first draw only reloads the picture,
// and the next shows it with its key still leaving the black pixels out (a
// glyph showing its own region of the bitmap).
TEST_F(SpriteTest, LostSpriteReloadsOnItsFirstDrawAndKeepsItsKey)
{
    const uint32_t background = 0x00FF00;
    const std::vector<uint32_t> picture = {
        0x123456, 0x000000, 0x654321, 0x000000,
        0x000000, 0x123456, 0x000000, 0x654321,
    };
    ASSERT_TRUE(test_write_bmp("art/keyed.bmp", 4, 2, picture));
    si_sprite* whole = nullptr;
    si_sprite* glyph = nullptr;
    make_whole_and_right_half("keyed.bmp", 4, 2, &whole, &glyph);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(glyph, nullptr);

    headless_lose_surfaces();
    si_video_present(nullptr);
    ASSERT_FALSE(plat_surface_is_lost(g_video->backbuffer));

    for (int frame = 0; frame < 2; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(si_video_clear(background), 1);
        si_sprite_display(whole, si_point{100, 100});
        si_sprite_display(glyph, si_point{200, 100});
        if (frame == 0) {
            EXPECT_EQ(pixels_other_than(background), 0);
            continue;
        }
        for (int y = 0; y < 2; y++) {
            for (int x = 0; x < 4; x++) {
                uint32_t p = picture[static_cast<size_t>(y * 4 + x)];
                uint32_t want = p == 0 ? background : p;
                EXPECT_EQ(headless_pixel(100 + x, 100 + y), want) << x << ", " << y;
                if (x >= 2) {
                    EXPECT_EQ(headless_pixel(200 + x - 2, 100 + y), want) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(pixels_other_than(background), 6);
    }
    EXPECT_EQ(si_report_total(), 0u);
    si_sprite_destroy(whole);
    si_sprite_destroy(glyph);
}

}  // namespace

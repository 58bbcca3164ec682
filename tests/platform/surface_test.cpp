// Off-screen surfaces and the back buffer: blits, colour keys, the
// whole-or-nothing rule, and loss and restore.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// Each call locks and unlocks the surface by itself, so it can stand between two blits without
// leaving the surface locked for the second.
uint32_t pixel(plat_surface* s, int x, int y)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    EXPECT_EQ(plat_surface_lock(s, &px, &pitch), PLAT_OK);
    // The pitch counts bytes and a pixel takes four, so a row is pitch / 4 entries: with the
    // source's pitch of 8, pixel (0, 1) is px[2].
    uint32_t v = px[y * (pitch / 4) + x];
    plat_surface_unlock(s);
    return v;
}

// Every test starts with an 8 by 6 target in one grey and a 2 by 2 source whose left column is red
// over green and whose right column is black. Black serves as the key colour, and the grey shows
// which target pixels were left alone.
struct Surfaces : testing::Test {
    plat_surface* dst = nullptr;
    plat_surface* src = nullptr;

    void SetUp() override
    {
        dst = plat_surface_create(8, 6);
        src = plat_surface_create(2, 2);
        ASSERT_NE(dst, nullptr);
        ASSERT_NE(src, nullptr);
        plat_surface_fill(dst, 0x00111111);
        uint32_t* px = nullptr;
        int pitch = 0;
        ASSERT_EQ(plat_surface_lock(src, &px, &pitch), PLAT_OK);
        // The four writes below count on rows without padding: px[2] starts the second row only
        // while a row of two pixels takes 8 bytes.
        EXPECT_EQ(pitch, 8);
        px[0] = 0x00FF0000;
        px[1] = 0x00000000;
        px[2] = 0x0000FF00;
        px[3] = 0x00000000;
        plat_surface_unlock(src);
    }

    void TearDown() override
    {
        plat_surface_destroy(dst);
        plat_surface_destroy(src);
    }
};

TEST_F(Surfaces, KeyedBlitLeavesKeyPixelsOut)
{
    ASSERT_EQ(plat_surface_blit(dst, 3, 2, src, 1, 0x00000000), PLAT_OK);
    EXPECT_EQ(pixel(dst, 3, 2), 0x00FF0000u);
    EXPECT_EQ(pixel(dst, 4, 2), 0x00111111u);
    EXPECT_EQ(pixel(dst, 3, 3), 0x0000FF00u);
    EXPECT_EQ(pixel(dst, 4, 3), 0x00111111u);
    // With the flag at 0 the key is ignored, though it is black again, so the source's black pixel
    // (1, 0) now replaces the grey.
    ASSERT_EQ(plat_surface_blit(dst, 0, 0, src, 0, 0), PLAT_OK);
    EXPECT_EQ(pixel(dst, 1, 0), 0x00000000u);
}

TEST_F(Surfaces, BlitMustLieWhollyOnTheTarget)
{
    struct place {
        int x, y, result;
    };
    // A 2 by 2 source fits the 8 by 6 target up to x = 6 and y = 4. The x of 1 << 30 lies far
    // outside, yet must be refused like a near miss.
    const place cases[] = {
        {6, 4, PLAT_OK},       // flush with the bottom-right corner
        {7, 4, PLAT_INVALID},  // one column over
        {6, 5, PLAT_INVALID},
        {-1, 0, PLAT_INVALID},
        {0, -1, PLAT_INVALID},
        {1 << 30, 0, PLAT_INVALID},
    };
    for (const place& c : cases) {
        // Filled anew for each place, or the pixels of the blit that succeeds would count as drawn
        // by the refused ones after it.
        plat_surface_fill(dst, 0x00111111);
        EXPECT_EQ(plat_surface_blit(dst, c.x, c.y, src, 0, 0), c.result) << c.x << "," << c.y;
        // A refused blit must not be clipped instead: at 7,4 clipping would still change column 7,
        // so the whole target is searched.
        if (c.result != PLAT_OK) {
            for (int y = 0; y < 6; y++) {
                for (int x = 0; x < 8; x++) {
                    ASSERT_EQ(pixel(dst, x, y), 0x00111111u) << "drawn at " << c.x << "," << c.y;
                }
            }
        }
    }
}

TEST_F(Surfaces, ColorrefIsReadAndWrittenThroughThePixelFormat)
{
    // 0xBBGGRR: red in the low byte; the pixel is 0x00RRGGBB.
    ASSERT_EQ(plat_surface_set_colorref(dst, 1, 1, 0x0000FF), PLAT_OK);
    EXPECT_EQ(pixel(dst, 1, 1), 0x00FF0000u);
    // Three different bytes show any swap: blue 0x12, green 0x34 and red 0x56 become the pixel
    // 0x00563412, and reading it back gives 0x123456.
    ASSERT_EQ(plat_surface_set_colorref(dst, 1, 1, 0x123456), PLAT_OK);
    EXPECT_EQ(pixel(dst, 1, 1), 0x00563412u);
    EXPECT_EQ(plat_surface_get_colorref(dst, 1, 1), 0x123456u);
    // Columns run from 0 to 7, so x = 8 is the first one outside. The answer here is PLAT_FAIL,
    // where a blit outside gives PLAT_INVALID.
    EXPECT_EQ(plat_surface_set_colorref(dst, 8, 0, 0), PLAT_FAIL);
}

TEST_F(Surfaces, LostSurfacesRefuseWorkUntilRestored)
{
    // One call loses both surfaces, but each has to be restored on its own.
    headless_lose_surfaces();
    EXPECT_TRUE(plat_surface_is_lost(dst));
    uint32_t* px = nullptr;
    int pitch = 0;
    EXPECT_EQ(plat_surface_lock(dst, &px, &pitch), PLAT_LOST);
    EXPECT_EQ(plat_surface_fill(dst, 0), PLAT_LOST);
    EXPECT_EQ(plat_surface_blit(dst, 0, 0, src, 0, 0), PLAT_LOST);
    ASSERT_EQ(plat_surface_restore(dst), PLAT_OK);
    // Only the target is back: a blit from the lost source still fails.
    EXPECT_EQ(plat_surface_blit(dst, 0, 0, src, 0, 0), PLAT_LOST);
    ASSERT_EQ(plat_surface_restore(src), PLAT_OK);
    EXPECT_EQ(plat_surface_blit(dst, 0, 0, src, 0, 0), PLAT_OK);
}

TEST(Backbuffer, PresentShowsACopyAndFailsWhileLost)
{
    plat_window* w = plat_window_create("t", 640, 480, [](plat_window*, const plat_msg*) { return 0; });
    ASSERT_EQ(plat_video_open(w, 640, 480), PLAT_OK);
    plat_surface* bb = plat_backbuffer();
    ASSERT_NE(bb, nullptr);
    plat_surface_fill(bb, 0x00ABCDEF);
    EXPECT_EQ(plat_present(), PLAT_OK);
    // Drawing after the present tells the two pictures apart: the shown one keeps 0x00ABCDEF while
    // the back buffer already holds the new colour.
    plat_surface_fill(bb, 0x00000001);
    EXPECT_EQ(headless_shown_pixel(639, 479), 0x00ABCDEFu);
    EXPECT_EQ(headless_pixel(639, 479), 0x00000001u);
    EXPECT_EQ(headless_present_count(), 1u);
    headless_lose_surfaces();
    // A present refused for a lost surface is not counted, so the count stays at 1.
    EXPECT_EQ(plat_present(), PLAT_LOST);
    EXPECT_EQ(headless_present_count(), 1u);
    EXPECT_EQ(plat_surface_restore(bb), PLAT_OK);
    EXPECT_EQ(plat_present(), PLAT_OK);
    plat_video_close();
    EXPECT_EQ(plat_backbuffer(), nullptr);
    EXPECT_EQ(headless_video_closes(), 1u);
    plat_window_destroy(w);
}

TEST(Backbuffer, InjectedFailures)
{
    headless_fail_video_open(1);
    EXPECT_EQ(plat_video_open(nullptr, 640, 480), PLAT_FAIL);
    headless_fail_video_open(0);
    headless_fail_surface_create(1);
    EXPECT_EQ(plat_surface_create(4, 4), nullptr);
    headless_fail_surface_create(0);
    // The same size that was just refused now succeeds, so the failure came from the injection and
    // ended with it.
    plat_surface* s = plat_surface_create(4, 4);
    EXPECT_NE(s, nullptr);
    plat_surface_destroy(s);
}

}  // namespace

#include "si_fixture.h"

namespace {

class VideoTest : public SiFixture {};

TEST_F(VideoTest, ClearFillsTheWholeBackBuffer)
{
    ASSERT_EQ(si_video_clear(0x123456), 1);
    EXPECT_EQ(headless_pixel(0, 0), 0x123456u);
    EXPECT_EQ(headless_pixel(639, 479), 0x123456u);
    ASSERT_EQ(si_video_clear(0), 1);
    EXPECT_EQ(headless_pixel(320, 240), 0u);
}

TEST_F(VideoTest, PresentShowsTheBackBuffer)
{
    ASSERT_NE(g_video, nullptr);
    EXPECT_EQ(g_video->width, 640);
    EXPECT_EQ(g_video->height, 480);
    EXPECT_EQ(g_video->bits_per_pixel, 32u);
    EXPECT_EQ(g_video->fullscreen, 1u);
    uint32_t presents = headless_present_count();
    si_video_clear(0xABCDEF);
    si_video_present(nullptr);
    EXPECT_EQ(headless_present_count(), presents + 1);
    EXPECT_EQ(headless_shown_pixel(639, 0), 0xABCDEFu);
}

// A rectangle hanging off the buffer is cut to it: exactly the pixels of the
// cut rectangle change, and nothing is written past an edge.
TEST_F(VideoTest, FillWritesTheRectangleCutToTheBuffer)
{
    struct fill_case {
        const char* label;
        si_point at;
        si_size size;
        int32_t x0, y0, x1, y1;  // the cut rectangle, x1 and y1 exclusive
    };
    const fill_case cases[] = {
        {"inside", {10, 20}, {3, 2}, 10, 20, 13, 22},
        {"off the top left", {-5, -7}, {10, 10}, 0, 0, 5, 3},
        {"off the bottom right", {635, 470}, {20, 20}, 635, 470, 640, 480},
        {"wholly outside", {700, 10}, {5, 5}, 0, 0, 0, 0},
        {"empty", {50, 50}, {0, 4}, 0, 0, 0, 0},
    };
    for (const fill_case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(si_video_clear(0), 1);
        si_video_fill(c.at, c.size, 0xFFFF0000u);
        int32_t changed = 0;
        int32_t outside = 0;
        for (int32_t y = 0; y < 480; y++) {
            for (int32_t x = 0; x < 640; x++) {
                if (headless_pixel(x, y) == 0) {
                    continue;
                }
                changed++;
                bool in = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                outside += in ? 0 : 1;
            }
        }
        EXPECT_EQ(changed, (c.x1 - c.x0) * (c.y1 - c.y0));
        EXPECT_EQ(outside, 0);
    }
}

// The clear tells "not started yet" (1, nothing to do) from "started but
// the display never came up" (0).
TEST_F(VideoTest, ClearWithoutADisplay)
{
    si_video_destroy(nullptr);
    EXPECT_EQ(g_video, nullptr);
    EXPECT_EQ(si_video_clear(0), 1);

    headless_fail_video_open(1);
    EXPECT_EQ(si_video_create(nullptr, 640, 480, 1, 32), 0);
    headless_fail_video_open(0);
    ASSERT_NE(g_video, nullptr);
    EXPECT_EQ(g_video->backbuffer, nullptr);
    EXPECT_EQ(si_video_clear(0), 0);
    si_video_present(nullptr);
    EXPECT_EQ(si_report_total(), 0u);
}

// A frame drawn onto lost surfaces is gone, but the present brings them
// back, so the frame after it is shown whole.
TEST_F(VideoTest, PresentAfterALossRestoresTheSurfaces)
{
    si_video_clear(0);
    si_video_present(nullptr);
    uint32_t presents = headless_present_count();
    headless_lose_surfaces();
    si_video_clear(0x111111);
    si_video_present(nullptr);
    EXPECT_FALSE(plat_surface_is_lost(g_video->backbuffer));
    EXPECT_EQ(headless_present_count(), presents);
    EXPECT_EQ(headless_shown_pixel(10, 10), 0u);

    ASSERT_EQ(si_video_clear(0x222222), 1);
    EXPECT_EQ(headless_pixel(10, 10), 0x222222u);
    si_video_present(nullptr);
    EXPECT_EQ(headless_present_count(), presents + 1);
    EXPECT_EQ(headless_shown_pixel(10, 10), 0x222222u);
}

}  // namespace

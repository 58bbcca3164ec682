// The SDL twin's present as the screen receives it, on SDL's dummy video
// driver told to save every frame it is sent: an unchanged frame is not sent
// again, a changed one is, and what arrives is the picture scaled between
// black bars; a 4K picture, scaled in shares on several threads, arrives
// as one scale on one thread makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_scale.h"
#include "tests/support/scratch.h"
#include "tests/support/sdl_window.h"

namespace {

std::vector<std::string> frames_sent(void)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (entry.path().extension() == ".bmp") {
            names.push_back(entry.path().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

uint32_t picture(int x, int y)
{
    return (static_cast<uint32_t>(x) * 0x000301u + static_cast<uint32_t>(y) * 0x010100u) &
           0x00FFFFFFu;
}

// A scratch folder the dummy driver saves each frame it is sent into, and
// the window at the given size with the back buffer's pixels at hand.
struct SdlPresent : testing::Test {
    test_scratch scratch;
    plat_window* window = nullptr;
    uint32_t* px = nullptr;
    int pitch = 0;

    void open_at(int w, int h)
    {
        ASSERT_TRUE(test_scratch_enter(&scratch, 0));
        setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
        test_dummy_window_open(w, h, &window, &px, &pitch);
    }

    void TearDown() override
    {
        plat_video_close();
        if (window) {
            plat_window_destroy(window);
        }
        EXPECT_TRUE(test_scratch_leave(&scratch));
    }
};

TEST_F(SdlPresent, OnlyChangedFramesAreSentAndTheyArriveScaledBetweenBars)
{
    ASSERT_NO_FATAL_FAILURE(open_at(1280, 1024));
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            px[y * (pitch / 4) + x] = picture(x, y);
        }
    }
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    ASSERT_EQ(frames_sent().size(), 1u);
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    EXPECT_EQ(frames_sent().size(), 1u) << "an unchanged frame was sent again";
    px[300 * (pitch / 4) + 200] ^= 0x00FFFFFFu;
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    std::vector<std::string> sent = frames_sent();
    ASSERT_EQ(sent.size(), 2u) << "a changed frame was not sent";

    int w = 0;
    int h = 0;
    uint32_t* shown = plat_bmp_read(sent.back().c_str(), &w, &h);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 1024);
    // Twice the picture, 32 black rows above and below.
    for (int y : {0, 31, 992, 1023}) {
        EXPECT_EQ(shown[y * w + 640] & 0xFFFFFFu, 0u) << "bar row " << y;
    }
    int wrong = 0;
    for (int y = 0; y < 960; y++) {
        for (int x = 0; x < 1280; x++) {
            uint32_t want = px[(y / 2) * (pitch / 4) + x / 2];
            wrong += (shown[(y + 32) * w + x] & 0xFFFFFFu) != want;
        }
    }
    EXPECT_EQ(wrong, 0);
    free(shown);
}

TEST_F(SdlPresent, AFourKFrameScaledInSharesArrivesAsOneScaleMakesIt)
{
    const int W = 3840;
    const int H = 2160;
    ASSERT_NO_FATAL_FAILURE(open_at(W, H));
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            px[y * (pitch / 4) + x] = picture(x, y) ^ static_cast<uint32_t>((x * 7) ^ (y * 13));
        }
    }
    ASSERT_EQ(plat_present(), PLAT_OK);
    plat_desktop_present_finish();
    std::vector<std::string> sent = frames_sent();
    ASSERT_FALSE(sent.empty());
    int w = 0;
    int h = 0;
    uint32_t* shown = plat_bmp_read(sent.back().c_str(), &w, &h);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(w, W);
    ASSERT_EQ(h, H);

    // 4.5 times the picture (rows and columns blended at the seams),
    // centred between black bars at the sides.
    sdl_scale plan = {};
    ASSERT_TRUE(sdl_scale_plan(&plan, 640, 480, W, H));
    std::vector<uint32_t> want(static_cast<size_t>(W) * H, 0);
    sdl_scale_rows(&plan, px, pitch / 4, want.data() + plan.y * W + plan.x, W, 0, plan.h);
    int wrong = 0;
    for (size_t i = 0; i < want.size(); i++) {
        wrong += (shown[i] & 0xFFFFFFu) != want[i];
    }
    EXPECT_EQ(plan.w, 2880);
    EXPECT_EQ(wrong, 0);
    sdl_scale_free(&plan);
    free(shown);
}

}  // namespace

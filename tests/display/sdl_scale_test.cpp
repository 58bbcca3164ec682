// The SDL twin's scaler: crisp whole multiples, a smooth rest without seams,
// the picture centred between bars, and a band of changed rows that
// rescales to exactly what a whole rescale gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_scale.h"

namespace {

enum { W = 640, H = 480 };

struct scaled {
    sdl_scale plan = {};
    std::vector<uint32_t> out;
    ~scaled() { sdl_scale_free(&plan); }
};

// Scales the whole picture into a buffer of the picture's own size.
void scale_all(scaled* s, const std::vector<uint32_t>& src, int win_w, int win_h)
{
    ASSERT_TRUE(sdl_scale_plan(&s->plan, W, H, win_w, win_h));
    s->out.assign(static_cast<size_t>(s->plan.w) * s->plan.h, 0xDEADBEEFu);
    sdl_scale_rows(&s->plan, src.data(), W, s->out.data(), s->plan.w, 0, s->plan.h);
}

uint32_t channel(uint32_t pixel, int shift)
{
    return (pixel >> shift) & 0xFF;
}

std::vector<uint32_t> busy_picture(void)
{
    std::vector<uint32_t> src(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            src[y * W + x] = (static_cast<uint32_t>(x * 7 + y * 3) * 0x00010307u) & 0xFFFFFFu;
        }
    }
    return src;
}

TEST(SdlScale, PictureCentredWithItsShapeKept)
{
    const struct {
        int win_w, win_h, x, y, w, h;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},
        {1280, 1024, 0, 32, 1280, 960},
        {1920, 1080, 240, 0, 1440, 1080},
        {3840, 2160, 480, 0, 2880, 2160},
        {800, 480, 80, 0, 640, 480},
        {320, 240, 0, 0, 320, 240},
    };
    for (const auto& c : cases) {
        int x, y, w, h;
        sdl_scale_fit(W, H, c.win_w, c.win_h, &x, &y, &w, &h);
        EXPECT_EQ(x, c.x) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(y, c.y) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(w, c.w) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(h, c.h) << c.win_w << "x" << c.win_h;
    }
}

TEST(SdlScale, WholeMultiplesRepeatEachPixelExactly)
{
    std::vector<uint32_t> src = busy_picture();
    for (int k : {1, 2, 3}) {
        scaled s;
        scale_all(&s, src, W * k, H * k);
        ASSERT_EQ(s.plan.w, W * k);
        for (int y = 0; y < s.plan.h; y++) {
            for (int x = 0; x < s.plan.w; x++) {
                ASSERT_EQ(s.out[y * s.plan.w + x], src[(y / k) * W + x / k])
                    << "k " << k << " at " << x << ", " << y;
            }
        }
    }
}

// One colour stays one colour: the blends' weights add up everywhere.
TEST(SdlScale, OneColourHasNoSeams)
{
    std::vector<uint32_t> src(static_cast<size_t>(W) * H, 0x00C08040u);
    for (auto size : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1024, 768}}) {
        scaled s;
        scale_all(&s, src, size.first, size.second);
        for (uint32_t p : s.out) {
            ASSERT_EQ(p, 0x00C08040u) << size.first << "x" << size.second;
        }
    }
}

// A black left half and a white right half at 1920 x 1080 and 3840 x 2160
// (twice and four times, and an eighth more): pure black and pure white up
// to a band of at most two columns, where a plain smooth scale would blur
// four; grey rising across it, and every row the same.
TEST(SdlScale, AnEdgeStaysCrispAfterTheSmoothRest)
{
    std::vector<uint32_t> src(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; y++) {
        for (int x = 0; x < W; x++) {
            src[y * W + x] = x < W / 2 ? 0 : 0x00FFFFFFu;
        }
    }
    for (auto size : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        scaled s;
        scale_all(&s, src, size.first, size.second);
        int grey = 0;
        uint32_t last = 0;
        for (int x = 0; x < s.plan.w; x++) {
            uint32_t p = s.out[x];
            EXPECT_EQ(channel(p, 0), channel(p, 8)) << x;
            EXPECT_EQ(channel(p, 0), channel(p, 16)) << x;
            EXPECT_GE(channel(p, 0), channel(last, 0)) << x;
            grey += p != 0 && p != 0x00FFFFFFu;
            last = p;
        }
        EXPECT_LE(grey, 2);
        EXPECT_EQ(s.out[s.plan.w / 2 - 2], 0u);
        EXPECT_EQ(s.out[s.plan.w / 2 + 1], 0x00FFFFFFu);
        for (int y = 1; y < s.plan.h; y++) {
            for (int x = 0; x < s.plan.w; x++) {
                ASSERT_EQ(s.out[y * s.plan.w + x], s.out[x]) << x << ", " << y;
            }
        }
    }
}

// Every blended pixel lies between the source pixels around it.
TEST(SdlScale, BlendsStayBetweenTheirNeighbours)
{
    std::vector<uint32_t> src = busy_picture();
    scaled s;
    scale_all(&s, src, 1920, 1080);
    for (int y = 0; y < s.plan.h; y++) {
        int sy = y * H / s.plan.h;
        for (int x = 0; x < s.plan.w; x++) {
            int sx = x * W / s.plan.w;
            uint32_t p = s.out[y * s.plan.w + x];
            for (int shift : {0, 8, 16}) {
                uint32_t lo = 255;
                uint32_t hi = 0;
                for (int dy = -1; dy <= 1; dy++) {
                    for (int dx = -1; dx <= 1; dx++) {
                        int ny = std::min(std::max(sy + dy, 0), H - 1);
                        int nx = std::min(std::max(sx + dx, 0), W - 1);
                        uint32_t c = channel(src[ny * W + nx], shift);
                        lo = std::min(lo, c);
                        hi = std::max(hi, c);
                    }
                }
                ASSERT_GE(channel(p, shift), lo) << x << ", " << y;
                ASSERT_LE(channel(p, shift), hi) << x << ", " << y;
            }
        }
    }
}

// The present rescales only the picture rows that read a changed row; the
// result must equal a whole rescale, at the seams between rows too.
TEST(SdlScale, ABandOfChangedRowsRescalesLikeTheWhole)
{
    for (auto size : {std::pair{1920, 1080}, std::pair{1280, 1024}, std::pair{1024, 768}}) {
        std::vector<uint32_t> src = busy_picture();
        scaled band;
        scale_all(&band, src, size.first, size.second);
        for (int y = 200; y <= 203; y++) {
            for (int x = 0; x < W; x++) {
                src[y * W + x] ^= 0x00808080u;
            }
        }
        int y0 = 0;
        int y1 = 0;
        sdl_scale_rows_of(&band.plan, 200, 203, &y0, &y1);
        EXPECT_LT(y0, y1);
        sdl_scale_rows(&band.plan, src.data(), W, band.out.data(), band.plan.w, y0, y1);
        scaled whole;
        scale_all(&whole, src, size.first, size.second);
        ASSERT_EQ(band.out, whole.out) << size.first << "x" << size.second;
    }
}

// Pixels of every byte value in no order, the unused top byte too, so a
// blend that rounds, pairs or drops its bytes differently anywhere shows.
std::vector<uint32_t> noisy_picture(void)
{
    std::vector<uint32_t> src(static_cast<size_t>(W) * H);
    uint32_t state = 12345;
    for (uint32_t& p : src) {
        state = state * 214013u + 2531011u;
        uint32_t high = state >> 16;
        state = state * 214013u + 2531011u;
        p = high << 16 | state >> 16;
    }
    return src;
}

// The processor's own vector paths (16 and 32 bytes at a time) against the
// plain loops a processor without them runs: the same pixels at every
// size, whole multiples, blends, odd sizes and pictures shrunk alike.
TEST(SdlScale, VectorPathsGiveThePlainLoopsPixels)
{
    std::vector<uint32_t> src = noisy_picture();
    const std::pair<int, int> sizes[] = {
        {1920, 1080}, {3840, 2160}, {1280, 1024}, {1366, 768}, {1024, 768}, {1280, 720},
        {2560, 1440}, {800, 600}, {1921, 1083}, {700, 500}, {643, 481}, {500, 400},
    };
    int checked = 0;
    for (int lanes : {16, 32}) {
        for (auto size : sizes) {
            scaled plain;
            ASSERT_TRUE(sdl_scale_plan_lanes(&plain.plan, W, H, size.first, size.second, 0));
            ASSERT_EQ(plain.plan.lanes, 0);
            scaled fast;
            ASSERT_TRUE(
                sdl_scale_plan_lanes(&fast.plan, W, H, size.first, size.second, lanes));
            if (fast.plan.lanes != lanes) {
                continue;  // not on this processor
            }
            checked++;
            for (scaled* s : {&plain, &fast}) {
                s->out.assign(static_cast<size_t>(s->plan.w) * s->plan.h, 0xDEADBEEFu);
                sdl_scale_rows(&s->plan, src.data(), W, s->out.data(), s->plan.w, 0,
                               s->plan.h);
            }
            for (size_t i = 0; i < plain.out.size(); i++) {
                ASSERT_EQ(fast.out[i], plain.out[i])
                    << lanes << " bytes at " << size.first << "x" << size.second << ", pixel "
                    << i % plain.plan.w << ", " << i / plain.plan.w;
            }
        }
    }
    if (!checked) {
        GTEST_SKIP() << "this processor has no vector path of its own";
    }
}

}  // namespace

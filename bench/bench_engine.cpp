// What one trading-day frame costs against the cheapest thing a frame could
// be: one copy of the whole back buffer. Every figure comes from the same
// run, so the ratios hold on whatever machine runs it.
#include <benchmark/benchmark.h>

#include "bench/bench_ratio.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/scratch.h"
#include "si/si_image.h"
#include "si/si_rand.h"
#include "si/si_sprite.h"
#include "si/si_video.h"

namespace {

// BALLS must stay even, as each step of the graph places two of them.
enum { SCREEN_W = 640, SCREEN_H = 480, BALLS = 540, GLYPHS = 100, BIGS = 4,
       BAR_X = 93, BAR_Y = 21, BAR_W = 509, BAR_H = 24 };

// Everything the measurements draw, shared through g_scene. bench_setup fills it before the first
// check or measurement, and bench_teardown releases its sprites and folder.
struct bench_scene {
    plat_scratch dir;
    si_sprite* background;
    si_sprite* background_opaque;
    si_sprite* ball;
    si_sprite* glyph;
    si_sprite* big[BIGS];
    si_point big_at[BIGS];
    si_point ball_at[BALLS];
    si_point glyph_at[GLYPHS];
    std::vector<uint32_t> copy_source;
};

bench_scene g_scene;

// A 1 x 1 bitmap is all a sprite needs to exist; the pictures are then
// painted straight into the surfaces.
bool bench_write_dot(const char* path)
{
    static const uint8_t bmp[58] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
        1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x40, 0x80, 0xC0, 0,
    };
    FILE* file = fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool ok = fwrite(bmp, sizeof bmp, 1, file) == 1;
    // fclose comes first in the expression so the file is closed even after a failed write. A
    // failure while closing counts too, because buffered bytes may only reach the file then.
    return fclose(file) == 0 && ok;
}

// Gives the pixel at x, y of a w x h picture; 0 is the key colour of the sprites made here.
typedef uint32_t (*bench_painter)(int x, int y, int w, int h);

si_sprite* bench_sprite(int w, int h, bench_painter paint)
{
    // The dot file and the display must exist by now, which is why bench_setup makes both before
    // its first sprite.
    si_sprite* s = Si_Sprite_Create("dot.bmp", si_size{w, h}, si_size{w, h},
                                    0x000000, nullptr);
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!s || plat_surface_lock(s->surface, &pixels, &pitch) != PLAT_OK) {
        fprintf(stderr, "bench: no %d x %d sprite\n", w, h);
        exit(1);
    }
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            // The pitch is in bytes and a pixel takes four, so pitch / 4 steps one row down, even
            // where rows are longer than w.
            pixels[y * (pitch / 4) + x] = paint(x, y, w, h);
        }
    }
    plat_surface_unlock(s->surface);
    return s;
}

// The background the trading day ships with has no key-coloured pixel, so
// it hides the clear under it completely.
uint32_t paint_background_opaque(int x, int y, int, int)
{
    // The added part runs from 0 to 63, so the low byte stays between 0x80 and 0xBF and the result
    // is never the key 0. At 1, 2 it adds 5 and gives 0x00204085.
    return 0x00204080u + static_cast<uint32_t>((x * 3 + y) & 0x3F);
}

// A background with a key-coloured graph panel that the clear shows
// through: the frame a see-through background would cost.
uint32_t paint_background(int x, int y, int w, int h)
{
    // The panel spans columns 60 to 349 and rows 130 to 339, 60900 of the 307200 pixels.
    if (x >= 60 && x < 350 && y >= 130 && y < 340) {
        return 0;
    }
    return paint_background_opaque(x, y, w, h);
}

uint32_t paint_ball(int x, int y, int w, int h)
{
    // Doubled coordinates keep the centre of an even-sized ball in whole numbers. At 10 x 10, the
    // corner gives 81 + 81 = 162, above 100, and stays key; pixel 0, 4 gives 81 + 1 = 82 and is
    // painted.
    int dx = 2 * x - (w - 1);
    int dy = 2 * y - (h - 1);
    return dx * dx + dy * dy <= w * h ? 0x00FFD020u : 0;
}

// Strokes of a letter: about half the pixels are ink.
uint32_t paint_glyph(int x, int y, int w, int)
{
    // At 15 x 25 the strokes are three pixels thick: columns 0 to 2 and 12 to 14, rows 0 to 2, 11
    // to 13 and 22 to 24.
    bool stem = x < 3 || x >= w - 3;
    bool bar = y < 3 || (y >= 11 && y < 14) || y >= 22;
    return stem || bar ? 0x00FFFF00u : 0;
}

uint32_t paint_big(int x, int y, int w, int h)
{
    // Inside a solid border of four pixels, bit 3 of x ^ y makes a checkerboard of 8 x 8 squares.
    // At 16, 8 the bit is set and the pixel is painted; at 8, 8 it is clear and stays key, so runs
    // are short.
    bool frame = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
    return frame || ((x ^ y) & 8) ? 0x00C0A060u : 0;
}

void bench_setup()
{
    bench_scene& s = g_scene;
    // The dot's path is relative, so it is written only once the work folder has been entered.
    if (!plat_scratch_enter(&s.dir, "bourselo_bench", PLAT_SCRATCH_ART, nullptr) ||
        !bench_write_dot("art/dot.bmp")) {
        fprintf(stderr, "bench: no work folder\n");
        exit(1);
    }
    headless_reset();
    si_image_set_folder("art");
    if (!si_video_create(nullptr, SCREEN_W, SCREEN_H, 1, 32)) {
        fprintf(stderr, "bench: no display\n");
        exit(1);
    }
    s.background = bench_sprite(SCREEN_W, SCREEN_H, paint_background);
    s.background_opaque = bench_sprite(SCREEN_W, SCREEN_H, paint_background_opaque);
    s.ball = bench_sprite(10, 10, paint_ball);
    s.glyph = bench_sprite(15, 25, paint_glyph);
    const si_size big_size[BIGS] = {{300, 120}, {130, 160}, {200, 90}, {180, 60}};
    const si_point big_at[BIGS] = {{20, 345}, {480, 200}, {230, 200}, {440, 400}};
    for (int i = 0; i < BIGS; i++) {
        s.big[i] = bench_sprite(big_size[i].width, big_size[i].height, paint_big);
        s.big_at[i] = big_at[i];
    }
    // The graph: 270 points and their shadows along a random walk.
    si_srand(12345);
    int y = 230;
    for (int i = 0; i < BALLS / 2; i++) {
        y += (si_rand() % 7) - 3;
        // Held between 140 and 320, the 10-pixel balls cover rows 138 to 329 at most, inside the
        // see-through panel and well within the screen.
        y = y < 140 ? 140 : (y > 320 ? 320 : y);
        // Each step fills two neighbouring entries, drawn in this order. With y at 230, step 0
        // gives 70, 228 and then 68, 230.
        s.ball_at[2 * i] = si_point{70 + i, y - 2};
        s.ball_at[2 * i + 1] = si_point{68 + i, y};
    }
    for (int i = 0; i < GLYPHS; i++) {
        // Four rows of 25. Glyph 26 is second in the second row, at 118, 130; the last ends at
        // column 546 and row 294, still on the screen.
        s.glyph_at[i] = si_point{100 + (i % 25) * 18, 60 + (i / 25) * 70};
    }
    // One word for each screen pixel, 307200 in all, so a copy moves 1228800 bytes.
    s.copy_source.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0x00102030u);
}

void bench_teardown()
{
    bench_scene& s = g_scene;
    // Sprites go before the display they were made under, and the work folder is left last.
    si_sprite_destroy(s.background);
    si_sprite_destroy(s.background_opaque);
    si_sprite_destroy(s.ball);
    si_sprite_destroy(s.glyph);
    for (si_sprite* big : s.big) {
        si_sprite_destroy(big);
    }
    si_video_destroy(nullptr);
    plat_scratch_leave(&s.dir);
}

uint32_t* bench_lock_backbuffer(int* pitch_words)
{
    // On return the buffer is locked, and the caller must unlock it. The pitch is handed back in
    // pixels, so callers don't divide again.
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (plat_surface_lock(g_video->backbuffer, &pixels, &pitch) != PLAT_OK) {
        fprintf(stderr, "bench: back buffer not locked\n");
        exit(1);
    }
    *pitch_words = pitch / 4;
    return pixels;
}

// The time bar goes straight into the locked buffer, row by row.
void bench_time_bar(int width)
{
    int pitch = 0;
    uint32_t* pixels = bench_lock_backbuffer(&pitch);
    for (int y = BAR_Y; y < BAR_Y + BAR_H; y++) {
        uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        for (int x = BAR_X; x < BAR_X + width; x++) {
            // bench_check_frame writes this same value into its reference. The two must change
            // together, because whole 32-bit words are compared.
            row[x] = 0xFFFF0000u;
        }
    }
    plat_surface_unlock(g_video->backbuffer);
}

// ---- the plain rule, drawn by hand ------------------------------------------------
// The figures only count while the engine draws the frame exactly as the
// plain per-pixel rule does: a fast path that skipped a pixel would look
// cheaper than it is.
std::vector<uint32_t> g_reference;

void reference_display(si_sprite* sprite, si_point at)
{
    int pitch = 0;
    uint32_t* src = nullptr;
    if (plat_surface_lock(sprite->surface, &src, &pitch) != PLAT_OK) {
        return;
    }
    for (int y = 0; y < sprite->height; y++) {
        for (int x = 0; x < sprite->width; x++) {
            uint32_t p = src[y * (pitch / 4) + x];
            // A sprite without a key is copied whole; a keyed one leaves what lies beneath
            // wherever its pixel equals the key.
            if (!sprite->keyed || p != sprite->key_pixel) {
                // Nothing is clipped here, so a sprite must lie wholly on the screen. The
                // positions set in bench_setup all do; a new one past an edge would write into
                // another row or outside the vector.
                g_reference[static_cast<size_t>(at.y + y) * SCREEN_W + at.x + x] = p;
            }
        }
    }
    plat_surface_unlock(sprite->surface);
}

void bench_engine_clear(uint32_t pixel)
{
    si_video_clear(pixel);
}

typedef void (*bench_display)(si_sprite* sprite, si_point at);
typedef void (*bench_clear)(uint32_t pixel);

// One frame of the trading day as its draw builds it.
void bench_day_frame(si_sprite* background, bench_clear clear, bench_display display)
{
    const bench_scene& s = g_scene;
    // Later draws cover earlier ones, so this order is part of the result. bench_check_frame
    // builds its reference in the same order and has to follow a change made here.
    clear(0);
    display(background, si_point{0, 0});
    bench_time_bar(BAR_W);
    for (const si_point& at : s.ball_at) {
        display(s.ball, at);
    }
    for (int i = 0; i < BIGS; i++) {
        display(s.big[i], s.big_at[i]);
    }
    for (const si_point& at : s.glyph_at) {
        display(s.glyph, at);
    }
}

void bench_check_frame(si_sprite* background)
{
    const bench_scene& s = g_scene;
    // Starts at 0, the value bench_day_frame clears to, which shows through the panel of the keyed
    // background.
    g_reference.assign(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0);
    reference_display(background, si_point{0, 0});
    for (int y = BAR_Y; y < BAR_Y + BAR_H; y++) {
        for (int x = BAR_X; x < BAR_X + BAR_W; x++) {
            g_reference[static_cast<size_t>(y) * SCREEN_W + x] = 0xFFFF0000u;
        }
    }
    for (const si_point& at : s.ball_at) {
        reference_display(s.ball, at);
    }
    for (int i = 0; i < BIGS; i++) {
        reference_display(s.big[i], s.big_at[i]);
    }
    for (const si_point& at : s.glyph_at) {
        reference_display(s.glyph, at);
    }
    // Twice: the first frame finds the sprites' runs, the second uses them.
    for (int pass = 0; pass < 2; pass++) {
        // White differs from the 0 the reference starts with, so a pixel missed by the frame's own
        // clear is caught, and the second pass can't pass on what the first left behind.
        si_video_clear(0x00FFFFFFu);
        bench_day_frame(background, bench_engine_clear, si_sprite_display);
        for (int y = 0; y < SCREEN_H; y++) {
            for (int x = 0; x < SCREEN_W; x++) {
                if (g_reference[static_cast<size_t>(y) * SCREEN_W + x] != headless_pixel(x, y)) {
                    fprintf(stderr, "bench: the frame differs from the plain rule at %d, %d\n", x, y);
                    // The first differing pixel ends the program with status 1, before anything is
                    // measured.
                    exit(1);
                }
            }
        }
    }
}

// ---- the measurements ---------------------------------------------------------

void BM_CopyWholeBuffer(benchmark::State& state)
{
    for (auto _ : state) {
        int pitch = 0;
        uint32_t* pixels = bench_lock_backbuffer(&pitch);
        // One block for the whole buffer, which needs rows without gaps: 640 * 4 = 2560 bytes from
        // one to the next. Locking and unlocking are part of the measured time.
        memcpy(pixels, g_scene.copy_source.data(), g_scene.copy_source.size() * 4);
        plat_surface_unlock(g_video->backbuffer);
        // Tells the compiler that memory may be read here, so it can't drop the writes as unused.
        // The other measurements end their rounds with it for the same reason.
        benchmark::ClobberMemory();
    }
}

void BM_Clear(benchmark::State& state)
{
    for (auto _ : state) {
        si_video_clear(0);
        benchmark::ClobberMemory();
    }
}

// A clear alone is only noted; this is what it costs once something reads
// or draws part of the buffer and the fill must be written.
void BM_ClearWritten(benchmark::State& state)
{
    for (auto _ : state) {
        si_video_clear(0);
        int pitch = 0;
        bench_lock_backbuffer(&pitch);
        plat_surface_unlock(g_video->backbuffer);
        benchmark::ClobberMemory();
    }
}

void BM_Present(benchmark::State& state)
{
    for (auto _ : state) {
        si_video_present(nullptr);
        benchmark::ClobberMemory();
    }
}

void BM_FullScreenKeyedBlit(benchmark::State& state)
{
    for (auto _ : state) {
        // Uses the background with the panel, so the key test has pixels to skip.
        si_sprite_display(g_scene.background, si_point{0, 0});
        benchmark::ClobberMemory();
    }
}

void BM_BallBlits540(benchmark::State& state)
{
    for (auto _ : state) {
        // 540 sprites of 100 pixels cover 54000 in all, so the cost of starting a blit weighs
        // heavily here.
        for (const si_point& at : g_scene.ball_at) {
            si_sprite_display(g_scene.ball, at);
        }
        benchmark::ClobberMemory();
    }
}

void BM_BigSprites(benchmark::State& state)
{
    for (auto _ : state) {
        // Four sprites with 85600 pixels between them, the counterpart to the many small blits.
        for (int i = 0; i < BIGS; i++) {
            si_sprite_display(g_scene.big[i], g_scene.big_at[i]);
        }
        benchmark::ClobberMemory();
    }
}

void BM_Glyphs100(benchmark::State& state)
{
    for (auto _ : state) {
        for (const si_point& at : g_scene.glyph_at) {
            si_sprite_display(g_scene.glyph, at);
        }
        benchmark::ClobberMemory();
    }
}

void BM_TimeBar(benchmark::State& state)
{
    for (auto _ : state) {
        // The full bar is 509 * 24 = 12216 pixels, and its time includes locking the buffer.
        bench_time_bar(BAR_W);
        benchmark::ClobberMemory();
    }
}

void BM_DayFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // The same call with the same arguments as in bench_check_frame, so the time belongs to a
        // frame whose pixels were compared.
        bench_day_frame(g_scene.background, bench_engine_clear, si_sprite_display);
        benchmark::ClobberMemory();
    }
}

void BM_DayFrameOpaqueBackground(benchmark::State& state)
{
    for (auto _ : state) {
        bench_day_frame(g_scene.background_opaque, bench_engine_clear, si_sprite_display);
        benchmark::ClobberMemory();
    }
}

// main finds the copy and the two day frames by these function names and prints times as us, so a
// new name or unit here needs the same change there.
BENCHMARK(BM_CopyWholeBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScreenKeyedBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BallBlits540)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Glyphs100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimeBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFrameOpaqueBackground)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Takes the library's own flags out of argv; a word left over ends the program before any
    // folder or display is made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    bench_setup();
    // Both backgrounds are checked before the timing starts, as each has a day frame of its own
    // among the measurements.
    bench_check_frame(g_scene.background);
    bench_check_frame(g_scene.background_opaque);
    bench_ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto floor = reporter.times.find("BM_CopyWholeBuffer");
    // A filter on the command line can leave the copy out. Without it, or with a time of 0, there
    // is nothing to divide by and the ratios are skipped.
    if (floor != reporter.times.end() && floor->second > 0) {
        printf("\nIn copies of the whole back buffer (%.1f us each):\n", floor->second);
        for (const auto& [name, us] : reporter.times) {
            printf("  %-34s %7.2f\n", name.c_str(), us / floor->second);
        }
        for (const char* name : {"BM_DayFrame", "BM_DayFrameOpaqueBackground"}) {
            auto frame = reporter.times.find(name);
            if (frame != reporter.times.end()) {
                // With a copy at 50 us, a frame of 125 us comes to 2.50 copies and meets the goal,
                // while one of 160 us comes to 3.20 and doesn't.
                double ratio = frame->second / floor->second;
                printf("%s: %.2f copies (goal at most 3): %s\n", name, ratio,
                       ratio <= 3.0 ? "met" : "not met");
            }
        }
    }
    bench_teardown();
    benchmark::Shutdown();
    // The goal is only printed: a frame above it still ends with status 0.
    return 0;
}

// What the present costs through the program's own SDL twin against one
// copy of the window's own pixels, measured in the same run on the display
// it finds. The two rows the goal is judged by: a frame that differs
// everywhere, and a frame identical to the last one (not sent again), each
// until the presenter has sent it; and the game thread's own part of the
// first, the hand-off.
#include <benchmark/benchmark.h>

#include "bench/bench_ratio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/platform.h"

namespace {

enum { SCREEN_W = 640, SCREEN_H = 480 };

std::vector<uint32_t> g_copy_from;
std::vector<uint32_t> g_copy_to;

const int SIZES[][2] = {{640, 480}, {1280, 1024}, {1920, 1080}, {3840, 2160}};

int32_t bench_proc(plat_window*, const plat_msg*)
{
    return 0;
}

void bench_pump(void)
{
    plat_msg msg;
    while (plat_peek_message(&msg)) {
        plat_get_message(&msg);
        plat_dispatch_message(&msg);
    }
}

uint32_t* bench_backbuffer(void)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (plat_surface_lock(plat_backbuffer(), &pixels, &pitch) != PLAT_OK) {
        fprintf(stderr, "bench: back buffer not locked\n");
        exit(1);
    }
    plat_surface_unlock(plat_backbuffer());
    return pixels;
}

// A picture with detail everywhere, so no blend or copy is cheaper than
// it would be on a real screen.
void bench_paint(void)
{
    uint32_t* px = bench_backbuffer();
    for (int y = 0; y < SCREEN_H; y++) {
        for (int x = 0; x < SCREEN_W; x++) {
            px[y * SCREEN_W + x] = static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010203u & 0xFFFFFFu;
        }
    }
}

// The window at the size the benchmark's arguments give, sent once whole.
void bench_window(const benchmark::State& state)
{
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    plat_desktop_window_resize(w, h);
    bench_pump();
    plat_present();
    plat_desktop_present_finish();
    int got_w = 0;
    int got_h = 0;
    plat_desktop_window_size(&got_w, &got_h);
    if (got_w != w || got_h != h) {
        fprintf(stderr, "bench: the window is %d x %d, not %d x %d\n", got_w, got_h, w, h);
        exit(1);
    }
}

void BM_CopyWindowPixels(benchmark::State& state)
{
    size_t n = static_cast<size_t>(state.range(0)) * state.range(1);
    for (auto _ : state) {
        memcpy(g_copy_to.data(), g_copy_from.data(), n * 4);
        benchmark::ClobberMemory();
    }
}

// The first and the last row change, so the whole picture is scaled and
// sent: the cost of a frame that differs everywhere. Timed with the send,
// or only the game thread's own part of it (the hand-off), which is all a
// frame waits for.
void present_changed(benchmark::State& state, int with_send)
{
    bench_window(state);
    uint32_t* px = bench_backbuffer();
    uint32_t flip = 0x00010101u;
    for (auto _ : state) {
        px[0] ^= flip;
        px[(SCREEN_H - 1) * SCREEN_W] ^= flip;
        plat_present();
        if (!with_send) {
            state.PauseTiming();
        }
        plat_desktop_present_finish();
        if (!with_send) {
            state.ResumeTiming();
        }
    }
}

void BM_PresentChanged(benchmark::State& state)
{
    present_changed(state, 1);
}

void BM_HandOffChanged(benchmark::State& state)
{
    present_changed(state, 0);
}

void BM_PresentUnchanged(benchmark::State& state)
{
    bench_window(state);
    for (auto _ : state) {
        plat_present();
        plat_desktop_present_finish();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    plat_window* window = plat_window_create("Bourselo", SCREEN_W, SCREEN_H, bench_proc);
    if (!window || plat_video_open(window, SCREEN_W, SCREEN_H) != PLAT_OK) {
        fprintf(stderr, "bench: no window\n");
        return 1;
    }
    plat_window_show(window);
    bench_pump();
    bench_paint();
    plat_present();
    g_copy_from.assign(static_cast<size_t>(3840) * 2160, 0x00102030u);
    g_copy_to.assign(g_copy_from.size(), 0);
    for (auto bm : {std::make_pair("BM_CopyWindowPixels", BM_CopyWindowPixels),
                    std::make_pair("BM_PresentChanged", BM_PresentChanged),
                    std::make_pair("BM_HandOffChanged", BM_HandOffChanged),
                    std::make_pair("BM_PresentUnchanged", BM_PresentUnchanged)}) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(bm.first, bm.second);
        for (const auto& size : SIZES) {
            b->Args({size[0], size[1]});
        }
        b->Unit(benchmark::kMicrosecond);
        // Real time: the display server's own copy is part of a present.
        b->UseRealTime();
    }
    bench_ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\nIn copies of the window's own pixels (goal: a present at most 2):\n");
    for (const auto& size : SIZES) {
        char copy_name[64];
        snprintf(copy_name, sizeof copy_name, "BM_CopyWindowPixels/%d/%d", size[0], size[1]);
        double copy = reporter.times[copy_name];
        if (copy <= 0) {
            continue;
        }
        printf("  %4d x %-4d (a copy %.1f us):", size[0], size[1], copy);
        for (const char* name : {"BM_PresentChanged", "BM_HandOffChanged", "BM_PresentUnchanged"}) {
            char run[64];
            snprintf(run, sizeof run, "%s/%d/%d", name, size[0], size[1]);
            printf("  %s %.2f", name + 3, reporter.times[run] / copy);
        }
        printf("\n");
    }
    plat_video_close();
    plat_window_destroy(window);
    benchmark::Shutdown();
    return 0;
}

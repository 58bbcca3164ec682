// A whole frame's scale on its own, through each path the processor has:
// the plain loops (all an arm64 kiosk runs, vectorised by the compiler),
// 16 bytes at a time (SSE) and 32 (AVX2), timed in one run and given as
// ratios of the SSE path. No window: only the scaler's own work.
#include <benchmark/benchmark.h>

#include "bench/bench_ratio.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_scale.h"

namespace {

enum { SRC_W = 640, SRC_H = 480 };

const int SIZES[][2] = {{1280, 1024}, {1920, 1080}, {3840, 2160}};
const int LANES[] = {0, 16, 32};

std::vector<uint32_t> g_src;

// One copy of the scaled picture's own pixels, the yardstick for another
// machine's memory: a scale that costs n copies here costs about n there.
void BM_CopyPicture(benchmark::State& state)
{
    int x, y, w, h;
    sdl_scale_fit(SRC_W, SRC_H, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  &x, &y, &w, &h);
    std::vector<uint32_t> from(static_cast<size_t>(w) * h, 0x00102030u);
    std::vector<uint32_t> to(from.size());
    for (auto _ : state) {
        memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
}

void BM_ScaleFrame(benchmark::State& state)
{
    int w = static_cast<int>(state.range(0));
    int h = static_cast<int>(state.range(1));
    int lanes = static_cast<int>(state.range(2));
    sdl_scale plan = {};
    if (!sdl_scale_plan_lanes(&plan, SRC_W, SRC_H, w, h, lanes) || plan.lanes != lanes) {
        state.SkipWithError("no such path on this processor");
        sdl_scale_free(&plan);
        return;
    }
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    uint32_t* corner = out.data() + static_cast<size_t>(plan.y) * w + plan.x;
    for (auto _ : state) {
        sdl_scale_rows(&plan, g_src.data(), SRC_W, corner, w, 0, plan.h);
        benchmark::ClobberMemory();
    }
    sdl_scale_free(&plan);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // Detail everywhere, so no blend is cheaper than on a real screen.
    g_src.resize(static_cast<size_t>(SRC_W) * SRC_H);
    for (int y = 0; y < SRC_H; y++) {
        for (int x = 0; x < SRC_W; x++) {
            g_src[y * SRC_W + x] = static_cast<uint32_t>((x * 7) ^ (y * 13)) * 0x010203u & 0xFFFFFFu;
        }
    }
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark("BM_ScaleFrame", BM_ScaleFrame);
    for (const auto& size : SIZES) {
        for (int lanes : LANES) {
            b->Args({size[0], size[1], lanes});
        }
    }
    b->Unit(benchmark::kMicrosecond);
    benchmark::internal::Benchmark* copy =
        benchmark::RegisterBenchmark("BM_CopyPicture", BM_CopyPicture);
    for (const auto& size : SIZES) {
        copy->Args({size[0], size[1]});
    }
    copy->Unit(benchmark::kMicrosecond);
    bench_ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\nA frame's scale in SSE scales (plain loops; AVX2), and in copies of the picture:\n");
    for (const auto& size : SIZES) {
        char copy_name[64];
        snprintf(copy_name, sizeof copy_name, "BM_CopyPicture/%d/%d", size[0], size[1]);
        double one_copy = reporter.times[copy_name];
        double t[3] = {};
        for (int i = 0; i < 3; i++) {
            char name[64];
            snprintf(name, sizeof name, "BM_ScaleFrame/%d/%d/%d", size[0], size[1], LANES[i]);
            t[i] = reporter.times[name];
        }
        if (t[1] <= 0) {
            continue;
        }
        printf("  %4d x %-4d (SSE %.0f us): plain %.2f; AVX2 %.2f", size[0], size[1], t[1],
               t[0] / t[1], t[2] / t[1]);
        if (one_copy > 0) {
            printf("  | a copy %.0f us: plain %.2f, SSE %.2f", one_copy, t[0] / one_copy,
                   t[1] / one_copy);
        }
        printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}

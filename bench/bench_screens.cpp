// bourselo_screen_bench: what one frame of each real screen costs, with the
// game's own art, against one copy of the whole back buffer. Stored sessions
// drive the game on the headless twin; the time of each frame's work (step,
// draw and present) is taken on the machine's own clock, sorted by the
// screen it belongs to, and the headless present (itself one copy) is taken
// off, so what is left is the step and the drawing.
//   bourselo_screen_bench [--game DIR] [--repeat N] SESSION...
// The machine is shared, so each session plays N times (5 by default) and
// each frame counts with the least time it took, which leaves out the other
// programs' interruptions; the copy is taken the same way. Frames that load
// a screen's pictures (a screen's first frame, the attract loop's change of
// picture) are few, so the median is the screen's frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/globals.h"
#include "platform/headless.h"
#include "bench/session_play.h"
#include "si/si_video.h"

namespace fs = std::filesystem;

namespace {

typedef std::chrono::steady_clock bench_clock;

enum { SCREEN_W = 640, SCREEN_H = 480, REFERENCE_RUNS = 1000 };

double median_us(std::vector<double> v)
{
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile_us(std::vector<double> v, double p)
{
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// The screen a frame belongs to; empty for a screen's set-up and tear-down.
const char* frame_screen(void)
{
    switch (g_state) {
    case SS_ATTRACT_RUN:
        switch (g_attract_mode) {
        case ATTRACT_MODE_LOGO:
            return "attract: logo";
        case ATTRACT_MODE_NAME:
            return "attract: title";
        case ATTRACT_MODE_DEMO:
            return "attract: demonstration day";
        case ATTRACT_MODE_ONEDAY:
        case ATTRACT_MODE_DIVS:
        case ATTRACT_MODE_BIGPROFIT:
            return "attract: high-score table";
        default:
            return "";
        }
    case SS_NAME_RUN:
        return "name entry";
    case SS_CHARSEL_RUN:
        return "character select";
    case SS_HOWTO_RUN:
        return "how to play";
    case SS_DAY_RUN:
        return "trading day";
    case SS_TALLY_RUN:
        return "tally";
    default:
        return "";
    }
}

double us_between(bench_clock::time_point a, bench_clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// A frame's least times over the plays: its work, a copy, a present.
struct frame_times {
    std::string screen;
    double work;
    double copy;
    double present;
};

std::vector<uint32_t> s_copy_from(static_cast<size_t>(SCREEN_W) * SCREEN_H, 0x00102030u);
std::vector<uint32_t> s_copy_to(static_cast<size_t>(SCREEN_W) * SCREEN_H);
// The frames of the play under way, by frame number.
std::vector<std::pair<uint32_t, frame_times>> s_play;
const char* s_screen;
bench_clock::time_point s_frame_start;

void observe(uint32_t frame, int at_end)
{
    if (!at_end) {
        s_screen = frame_screen();
        s_frame_start = bench_clock::now();
        return;
    }
    auto t1 = bench_clock::now();
    if (!s_screen || !s_screen[0] || !g_video || !g_video->backbuffer) {
        return;
    }
    // The copy and the present are timed beside each frame, so that all
    // three see the same moment of the machine.
    memcpy(s_copy_to.data(), s_copy_from.data(), s_copy_from.size() * 4);
    asm volatile("" : : "r"(s_copy_to.data()) : "memory");
    auto t2 = bench_clock::now();
    si_video_present(nullptr);
    auto t3 = bench_clock::now();
    s_play.push_back({frame, frame_times{s_screen, us_between(s_frame_start, t1), us_between(t1, t2),
                                         us_between(t2, t3)}});
}

}  // namespace

int main(int argc, char** argv)
{
    fs::path game = BOURSELO_GAME_DIR;
    std::vector<std::string> sessions;
    std::error_code ec;
    int repeat = 5;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
        } else if (strcmp(argv[i], "--repeat") == 0 && i + 1 < argc) {
            repeat = std::max(1, atoi(argv[++i]));
        } else {
            sessions.push_back(fs::absolute(argv[i], ec).string());
        }
    }
    game = fs::absolute(game, ec);
    if (sessions.empty()) {
        fprintf(stderr, "usage: bourselo_screen_bench [--game DIR] [--repeat N] SESSION...\n");
        return 2;
    }
    // One session after another in this process: start-up gives the whole
    // game its start values, so each plays as it would alone.
    // (session, frame) -> the screen and the least time of its plays.
    std::map<std::pair<size_t, uint32_t>, frame_times> least;
    for (size_t n = 0; n < sessions.size() * static_cast<size_t>(repeat); n++) {
        const std::string& path = sessions[n % sessions.size()];
        s_play.clear();
        if (!session_play(path.c_str(), game.c_str(), observe)) {
            fprintf(stderr, "bourselo_screen_bench: %s: the session did not play\n", path.c_str());
            return 1;
        }
        for (const auto& [frame, t] : s_play) {
            auto key = std::make_pair(n % sessions.size(), frame);
            auto found = least.find(key);
            if (found == least.end()) {
                least[key] = t;
            } else {
                found->second.work = std::min(found->second.work, t.work);
                found->second.copy = std::min(found->second.copy, t.copy);
                found->second.present = std::min(found->second.present, t.present);
            }
        }
    }
    // Each frame in copies of its own moment's copy, the present taken off.
    std::map<std::string, std::vector<double>> frames;
    std::vector<double> copies;
    std::vector<double> presents;
    for (const auto& [key, t] : least) {
        frames[t.screen].push_back((t.work - t.present) / t.copy);
        copies.push_back(t.copy);
        presents.push_back(t.present);
    }
    printf("One copy of the back buffer %.1f us; the headless present %.1f us (taken off);"
           " medians.\n", median_us(copies), median_us(presents));
    printf("%-28s %7s %9s %9s   %s\n", "Screen's frame, in copies", "frames", "median", "90th %",
           "goal at most 3");
    int all_met = 1;
    for (const auto& [screen, times] : frames) {
        double median = median_us(times);
        double p90 = percentile_us(times, 0.9);
        int met = median <= 3.0;
        all_met = all_met && met;
        printf("%-28s %7zu %9.2f %9.2f   %s\n", screen.c_str(), times.size(), median, p90,
               met ? "met" : "not met");
    }
    printf("Every screen: %s\n", all_met ? "met" : "not met");
    return 0;
}

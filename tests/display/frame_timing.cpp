// Measures the frame loop on the real platform: for each amount of work per
// frame, how long frames last against their class and how much processor
// time the program uses. A tool to run by hand under X (or Xvfb), never
// part of the game: the game itself reads no arguments.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"
#include "screens/attract.h"
#include "si/si_video.h"

namespace {

struct phase {
    double work_ms;
    uint32_t bound_ms;  // the class the frame loop should choose
    std::vector<double> starts;
    double cpu_start = 0;
    double cpu_end = 0;
    double wall_start = 0;
    double wall_end = 0;
    double present_ms = 0;  // total time inside the present
};

std::vector<phase> s_phases;
size_t s_phase;
int s_frames_per_phase = 300;

double now_ms(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double cpu_ms(void)
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

void timed_update(void)
{
    if (s_phase >= s_phases.size()) {
        g_quit_requested = 1;
        return;
    }
    phase& p = s_phases[s_phase];
    double t = now_ms();
    if (p.starts.empty()) {
        p.cpu_start = cpu_ms();
        p.wall_start = t;
    }
    p.starts.push_back(t);
    while (now_ms() - t < p.work_ms) {
    }
}

// The placeholder screen's own picture. It presents the frame itself, as
// the frame loop would, so that the present alone is timed.
int timed_draw(void)
{
    if (s_phase >= s_phases.size()) {
        return 0;
    }
    phase& p = s_phases[s_phase];
    si_video_clear(0x00205060);
    double before = now_ms();
    si_video_present(&g_client_rect);
    p.present_ms += now_ms() - before;
    if (static_cast<int>(p.starts.size()) > s_frames_per_phase) {
        p.cpu_end = cpu_ms();
        p.wall_end = now_ms();
        s_phase++;
    }
    return 0;
}

int enter(void)
{
    g_state = 1;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        s_frames_per_phase = atoi(argv[1]);
    }
    const struct {
        double work;
        uint32_t bound;
    } plan[] = {{0, 17}, {10, 17}, {25, 34}, {40, 50}, {60, 67}};
    for (const auto& p : plan) {
        phase ph;
        ph.work_ms = p.work;
        ph.bound_ms = p.bound;
        s_phases.push_back(ph);
    }
    static const screen_ops timed_screen = {enter, timed_update, timed_draw, nullptr};
    game_frame_use_screen(&attract_screen, &timed_screen);
    int status = WinMain(nullptr, nullptr, "", 1);
    printf("%-8s %-6s %7s %7s %7s %7s %7s %9s %6s %8s\n", "work ms", "class", "frames", "mean",
           "min", "max", "p99", "|dev|>1ms", "cpu%", "present");
    for (const phase& p : s_phases) {
        std::vector<double> len;
        // The first frame of a phase still carries the last phase's wait.
        for (size_t i = 2; i < p.starts.size(); i++) {
            len.push_back(p.starts[i] - p.starts[i - 1]);
        }
        if (len.empty()) {
            continue;
        }
        std::vector<double> sorted = len;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        int off = 0;
        for (double l : len) {
            sum += l;
            off += std::fabs(l - p.bound_ms) > 1.0;
        }
        double p99 = sorted[static_cast<size_t>(0.99 * (sorted.size() - 1))];
        double cpu = 100.0 * (p.cpu_end - p.cpu_start) / (p.wall_end - p.wall_start);
        printf("%-8.0f %-6u %7zu %7.2f %7.2f %7.2f %7.2f %9d %6.1f %8.2f\n", p.work_ms,
               p.bound_ms, len.size(), sum / len.size(), sorted.front(), sorted.back(), p99, off,
               cpu, p.present_ms / p.starts.size());
    }
    return status;
}

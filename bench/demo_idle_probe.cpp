// Processor use of the attract loop's demonstration day in the real
// program: the game's own time (every thread, sound included) and, when
// XVFB_PID names the X server, the server's, over the frames the
// demonstration runs, until SECONDS of them have passed (60 by default).
// The day runs 9 s of each 30 s round of the loop, so a minute of it takes
// a few rounds. The frame loop is the program's own; only the attract
// loop's frame is watched. Prints one line.
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"

namespace {

enum { MODE_DEMO = 2 };

double clock_s(clockid_t id)
{
    timespec ts;
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The X server's processor time so far, in seconds; 0 without one.
double server_s(void)
{
    static const char* pid = getenv("XVFB_PID");
    if (!pid) {
        return 0;
    }
    char path[64];
    snprintf(path, sizeof path, "/proc/%s/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) {
        return 0;
    }
    // utime and stime are the 14th and 15th fields; the 2nd, the name in
    // parentheses, holds no space for an X server.
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    int n = fscanf(f, "%*d %*s %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime,
                   &stime);
    fclose(f);
    return n == 2 ? static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK))
                  : 0;
}

double s_limit = 60;
double s_wall, s_cpu, s_server;           // totals over demonstration frames
double s_last_wall, s_last_cpu;           // the last attract frame's start
double s_stretch_server;                  // the server's time when a stretch began
int s_last_demo;
game_frame_ops s_ops;

void watched_update(void)
{
    double wall = clock_s(CLOCK_MONOTONIC);
    double cpu = clock_s(CLOCK_PROCESS_CPUTIME_ID);
    int demo = g_attract_mode == MODE_DEMO;
    if (s_last_demo) {
        s_wall += wall - s_last_wall;
        s_cpu += cpu - s_last_cpu;
    }
    if (demo && !s_last_demo) {
        s_stretch_server = server_s();
    } else if (!demo && s_last_demo) {
        s_server += server_s() - s_stretch_server;
    }
    s_last_wall = wall;
    s_last_cpu = cpu;
    s_last_demo = demo;
    if (s_wall >= s_limit) {
        if (demo) {
            s_server += server_s() - s_stretch_server;
        }
        g_quit_requested = 1;
        return;
    }
    game_frame_default_ops.attract_update();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        s_limit = atof(argv[1]);
    }
    s_ops = game_frame_default_ops;
    s_ops.attract_update = watched_update;
    game_frame_use_ops(&s_ops);
    int status = WinMain(nullptr, nullptr, "", 1);
    if (s_wall < s_limit) {
        fprintf(stderr, "demo_idle_probe: the demonstration day ran only %.1f s\n", s_wall);
        return 1;
    }
    printf("demo_seconds %.1f game_percent %.1f server_percent %.1f\n", s_wall, 100 * s_cpu / s_wall,
           100 * s_server / s_wall);
    return status;
}

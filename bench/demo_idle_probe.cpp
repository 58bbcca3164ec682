// Processor use of the attract loop's screens in the real program: the
// game's own time (every thread, sound and presenter included) and, when
// XVFB_PID names the X server, the server's, over the frames each screen of
// the loop runs, until SECONDS of the demonstration day have passed (60 by
// default). The day runs 9 s of each 33 s round of the loop, so a minute of
// it takes a few rounds, and the title (3 s a round) gets a fifth of that.
// The frame loop is the program's own; only the attract loop's frame is
// watched. Prints a line for the demonstration day, then one for the title.
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"
#include "screens/attract.h"

namespace {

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

struct mode_use {
    double wall, cpu, server;
};

double s_limit = 60;
mode_use s_use[ATTRACT_MODE_END];
double s_last_wall, s_last_cpu;  // the last attract frame's start
double s_stretch_server;         // the server's time when the screen began
int s_last_mode = -1;
const screen_ops& s_attract = attract_screen;
screen_ops s_watched;

// Each frame's time goes to the screen that ran it, the frames that change
// the screen (and load its pictures) to none. The server is read only when
// the screen changes: a read a frame would add to the game's own time.
void watched_update(void)
{
    double wall = clock_s(CLOCK_MONOTONIC);
    double cpu = clock_s(CLOCK_PROCESS_CPUTIME_ID);
    int mode = g_attract_mode >= 0 && g_attract_mode < ATTRACT_MODE_END ? g_attract_mode : -1;
    if (s_last_mode >= 0 && s_last_mode == mode) {
        s_use[mode].wall += wall - s_last_wall;
        s_use[mode].cpu += cpu - s_last_cpu;
    }
    int done = s_use[ATTRACT_MODE_DEMO].wall >= s_limit;
    if (mode != s_last_mode || done) {
        double server = server_s();
        if (s_last_mode >= 0) {
            s_use[s_last_mode].server += server - s_stretch_server;
        }
        s_stretch_server = server;
    }
    s_last_wall = wall;
    s_last_cpu = cpu;
    s_last_mode = mode;
    if (done) {
        g_quit_requested = 1;
        return;
    }
    s_attract.update();
}

void print_use(const char* name, const mode_use& u)
{
    printf("%s_seconds %.1f game_percent %.1f server_percent %.1f\n", name, u.wall,
           u.wall > 0 ? 100 * u.cpu / u.wall : 0, u.wall > 0 ? 100 * u.server / u.wall : 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        s_limit = atof(argv[1]);
    }
    s_watched = s_attract;
    s_watched.update = watched_update;
    game_frame_use_screen(&attract_screen, &s_watched);
    int status = WinMain(nullptr, nullptr, "", 1);
    if (s_use[ATTRACT_MODE_DEMO].wall < s_limit) {
        fprintf(stderr, "demo_idle_probe: the demonstration day ran only %.1f s\n",
                s_use[ATTRACT_MODE_DEMO].wall);
        return 1;
    }
    print_use("demo", s_use[ATTRACT_MODE_DEMO]);
    print_use("title", s_use[ATTRACT_MODE_NAME]);
    return status;
}

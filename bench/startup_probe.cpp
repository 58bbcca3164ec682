// Times the program's start on the real SDL twin: SDL's own start and a
// hidden window first, then from there to the first presented frame, and
// reading every file of art/ and sound/ for comparison. The title is drawn
// in the frame after the one that loads it, and the frame loop holds that
// first frame to its 16.7 ms, so the wait between the two is printed too.
// Run in the game's folder (tools/measure_performance.sh does it on Xvfb);
// prints one line.
#include <dirent.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"

namespace {

double now_ms(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double s_first_frame = 0;
double s_entered = 0;
double s_paced = -1;
game_frame_ops s_ops;

int first_enter(void)
{
    int entered = game_frame_default_ops.attract_enter();
    s_entered = now_ms();
    return entered;
}

// The title screen's own frame, then the program ends after that first
// present.
void first_update(void)
{
    if (s_paced < 0) {
        s_paced = now_ms() - s_entered;
    }
    game_frame_default_ops.attract_update();
    if (s_first_frame == 0) {
        s_first_frame = now_ms();
        g_quit_requested = 1;
    }
}

int32_t probe_proc(plat_window*, const plat_msg*)
{
    return 0;
}

double read_folder(const char* folder, long* bytes)
{
    double t = now_ms();
    DIR* dir = opendir(folder);
    if (!dir) {
        return -1;
    }
    std::vector<char> buf(1 << 20);
    while (dirent* e = readdir(dir)) {
        std::string path = std::string(folder) + "/" + e->d_name;
        FILE* f = e->d_name[0] == '.' ? nullptr : fopen(path.c_str(), "rb");
        if (!f) {
            continue;
        }
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) {
            *bytes += static_cast<long>(n);
        }
        fclose(f);
    }
    closedir(dir);
    return now_ms() - t;
}

}  // namespace

int main(void)
{
    double t0 = now_ms();
    // SDL's own start: once made, the program's own window comes at once.
    plat_window* probe = plat_window_create("probe", 640, 480, probe_proc);
    if (!probe) {
        return 1;
    }
    plat_window_destroy(probe);
    double sdl = now_ms() - t0;

    s_ops = game_frame_default_ops;
    s_ops.attract_enter = first_enter;
    s_ops.attract_update = first_update;
    game_frame_use_ops(&s_ops);
    double t1 = now_ms();
    int status = WinMain(nullptr, nullptr, "", 1);
    if (s_first_frame == 0) {
        return status ? status : 1;
    }
    long bytes = 0;
    double files = read_folder("art", &bytes) + read_folder("sound", &bytes);
    double first = s_first_frame - t1;
    printf("sdl_init_ms %.1f first_frame_ms %.1f read_files_ms %.1f bytes %ld ratio %.2f"
           " paced_ms %.1f unpaced_ratio %.2f\n",
           sdl, first, files, bytes, first / files, s_paced, (first - s_paced) / files);
    return status;
}

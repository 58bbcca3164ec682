// Times the program's start on the real SDL twin, from the exec (started
// through exec_clock; from main otherwise) to the title's first picture on
// the screen, to set beside sdl_first_picture, a plain SDL program that
// opens the same window and sends one frame. The title is drawn in the
// frame after the one that loads it, and the frame loop holds that first
// frame to its 16.7 ms, so that hold is printed too. Run in the game's
// folder (tools/measure_performance.sh does it on Xvfb); prints one line.
#include <cstdio>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/globals.h"
#include "platform/desktop.h"
#include "platform/sdl/yardstick/exec_since.h"

namespace {

double s_first_frame = 0;
double s_entered = 0;
double s_paced = -1;
game_frame_ops s_ops;

int first_enter(void)
{
    int entered = game_frame_default_ops.attract_enter();
    s_entered = exec_since_now_ms();
    return entered;
}

// The title screen's own frame, then the program ends after that first
// present.
void first_update(void)
{
    if (s_paced < 0) {
        s_paced = exec_since_now_ms() - s_entered;
    }
    game_frame_default_ops.attract_update();
    if (s_first_frame == 0) {
        // The present hands the frame over; the picture is on the screen
        // once the presenter has sent it.
        plat_desktop_present_finish();
        s_first_frame = exec_since_now_ms();
        g_quit_requested = 1;
    }
}

}  // namespace

int main(void)
{
    double main_at = exec_since_now_ms();
    double exec_at = exec_since_exec_ms();
    s_ops = game_frame_default_ops;
    s_ops.attract_enter = first_enter;
    s_ops.attract_update = first_update;
    game_frame_use_ops(&s_ops);
    int status = WinMain(nullptr, nullptr, "", 1);
    if (s_first_frame == 0) {
        return status ? status : 1;
    }
    printf("exec_to_main_ms %.1f first_picture_ms %.1f paced_ms %.1f\n",
           exec_at < 0 ? 0 : main_at - exec_at, s_first_frame - (exec_at < 0 ? main_at : exec_at),
           s_paced);
    return status;
}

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
#include "screens/attract.h"
#include "si/si_video.h"

namespace {

double s_first_frame = 0;
double s_entered = 0;
double s_paced = -1;
const screen_ops& s_attract = attract_screen;
screen_ops s_watched;

int first_enter(void)
{
    int entered = s_attract.enter();
    s_entered = exec_since_now_ms();
    return entered;
}

void first_update(void)
{
    if (s_paced < 0) {
        s_paced = exec_since_now_ms() - s_entered;
    }
    s_attract.update();
}

// The title screen's first picture is shown here, as the frame loop would
// show it, so that the time it reaches the screen is read; the program ends
// after that frame.
int first_draw(void)
{
    if (!s_attract.draw()) {
        return 0;
    }
    if (s_first_frame == 0) {
        si_video_present(&g_client_rect);
        // The present hands the frame over; the picture is on the screen
        // once the presenter has sent it.
        plat_desktop_present_finish();
        s_first_frame = exec_since_now_ms();
        g_quit_requested = 1;
    }
    return 0;
}

}  // namespace

int main(void)
{
    double main_at = exec_since_now_ms();
    double exec_at = exec_since_exec_ms();
    s_watched = {first_enter, first_update, first_draw, s_attract.exit};
    game_frame_use_screen(&attract_screen, &s_watched);
    int status = WinMain(nullptr, nullptr, "", 1);
    if (s_first_frame == 0) {
        return status ? status : 1;
    }
    printf("exec_to_main_ms %.1f first_picture_ms %.1f paced_ms %.1f\n",
           exec_at < 0 ? 0 : main_at - exec_at, s_first_frame - (exec_at < 0 ? main_at : exec_at),
           s_paced);
    return status;
}

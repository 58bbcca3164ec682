#include "winmain.h"

#include <cstring>

#include "app/game_frame.h"
#include "app/game_init.h"
#include "game/globals.h"
#include "platform/session.h"
#include "si/input.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "si/si_wait.h"

// A frame lasts 16.67, 33.33, 50 or 66.67 ms, the shortest its own work
// allows. On a clock of whole milliseconds a target is met by the first
// reading at or past it, hence the rounded-up bounds; each threshold is
// strictly greater-than and a later one overrides an earlier one.
struct pacing_class {
    double above;     // work longer than this
    uint32_t bound;   // ends the frame at this many ms after its start
};

static const pacing_class PACING[] = {
    {17.5035, 34},     // 33.33 ms
    {34.9965, 50},     // 50 ms
    {52.499996, 67},   // 66.67 ms
};
static const uint32_t PACING_FIRST = 17;  // 16.67 ms

uint32_t frame_pacing_bound(uint32_t work_ms)
{
    uint32_t bound = PACING_FIRST;
    for (const pacing_class& c : PACING) {
        if (work_ms > c.above) {
            bound = c.bound;
        }
    }
    return bound;
}

void* g_hinstance;
plat_window* g_hwnd;
plat_rect g_client_rect;
// 1 while frames run; the window's size messages set it.
static int32_t s_active;

int init_window(void* instance, plat_window** window)
{
    (void)instance;
    *window = plat_window_create("Bourselo", 640, 480, WindowProc);
    return *window != nullptr;
}

void update_client_rect(plat_window* window)
{
    if (!window) {
        return;
    }
    plat_window_client_rect(window, &g_client_rect);
}

// Blank until the frame loop draws again; before the first size is known
// there is nowhere to present.
static void window_repaint(void)
{
    si_video_clear(0);
    if (g_client_rect.left || g_client_rect.top || g_client_rect.right || g_client_rect.bottom) {
        si_video_present(&g_client_rect);
    }
}

static void window_press(const plat_msg* msg)
{
    // The first press of a frame is the one the frame sees.
    if (!g_input.primary_press) {
        g_input.press_placed = 1;
        g_input.press_x = msg->x;
        g_input.press_y = msg->y;
    }
    g_input.primary_press = 1;
    g_input.primary_held = 1;
    // On a kiosk the drawn cursor would sit under the finger.
    g_input.cursor_hidden = msg->type == PLAT_WM_TOUCHDOWN && g_kiosk ? 1 : 0;
}

int32_t WindowProc(plat_window* window, const plat_msg* msg)
{
    (void)window;
    switch (msg->type) {
    case PLAT_WM_CREATE:
    case PLAT_WM_MOVE:
        // During creation g_hwnd is still null and the rectangle stays.
        update_client_rect(g_hwnd);
        break;
    case PLAT_WM_DESTROY:
        game_shutdown();
        plat_post_quit(0);
        break;
    case PLAT_WM_SIZE:
        s_active = (msg->wparam == PLAT_SIZE_MINIMIZED || msg->wparam == PLAT_SIZE_MAXHIDE) ? 0 : 1;
        break;
    case PLAT_WM_ACTIVATE:
    case PLAT_WM_PAINT:
        window_repaint();
        break;
    case PLAT_WM_LBUTTONDOWN:
    case PLAT_WM_TOUCHDOWN:
        window_press(msg);
        break;
    case PLAT_WM_LBUTTONUP:
        g_input.primary_held = 0;
        break;
    case PLAT_WM_RBUTTONDOWN:
        g_input.secondary_press = 1;
        g_input.cursor_hidden = 0;
        break;
    case PLAT_WM_MOUSEMOVE:
        g_input.cursor_hidden = 0;
        break;
    default:
        break;
    }
    return 0;
}

int frame_show(void)
{
    if (!game_frame_screen(g_state)->draw()) {
        return 0;
    }
    si_video_present(&g_client_rect);
    return 1;
}

uint32_t frame_step(void)
{
    // A recording or replay of the session sees where each frame begins.
    plat_session_frame_begin();
    uint32_t t0 = timeGetTime();
    game_frame();
    frame_show();
    g_input.primary_press = 0;
    g_input.secondary_press = 0;
    g_input.press_placed = 0;
    plat_session_frame_end();
    // The frame is on the screen: a watching supervisor hears the loop turn.
    plat_frame_done();
    return t0;
}

void frame_pace(uint32_t start)
{
    si_wait_until(start, frame_pacing_bound(timeGetTime() - start));
}

// One frame; 1 when the program ends after it.
static int run_frame(void)
{
    uint32_t t0 = frame_step();
    if (g_quit_requested) {
        game_shutdown();
        return 1;
    }
    frame_pace(t0);
    return 0;
}

static int message_loop(void)
{
    for (;;) {
        plat_msg msg;
        if (plat_peek_message(&msg)) {
            plat_get_message(&msg);
            if (msg.type == PLAT_WM_QUIT) {
                return static_cast<int>(msg.wparam);
            }
            plat_dispatch_message(&msg);
        } else if (s_active == 1) {
            if (run_frame()) {
                return g_exit_status;
            }
        } else {
            plat_wait_message();
        }
    }
}

int WinMain(void* instance, void* prev_instance, const char* command_line,
            int show_command)
{
    (void)prev_instance;
    (void)command_line;
    (void)show_command;
    plat_window* window = nullptr;
    // Frames wait for the window's first size message, as in a new process.
    s_active = 0;
    // A kiosk that fails to start must say why in its log and let its
    // supervisor see a failure status.
    // The platform's own line says why there is no window (no display).
    if (!init_window(instance, &window)) {
        return 1;
    }
    g_hinstance = instance;
    g_hwnd = window;
    if (!game_init()) {
        const char* step = game_init_failure();
        // Fonts fail only with their pictures, whose line named the file.
        if (step && strcmp(step, "fonts") == 0) {
            si_report_quietly("winmain:WinMain:start-up failed: %s", step);
        } else {
            si_report("winmain:WinMain:start-up failed: %s", step ? step : "start-up");
        }
        return 1;
    }
    update_client_rect(g_hwnd);
    plat_window_show(g_hwnd);
    return message_loop();
}

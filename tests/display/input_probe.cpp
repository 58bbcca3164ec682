// Opens the SDL twin's window and answers questions on standard input, so a
// script can press keys and move the pointer with an X tool and check what
// the game would read: "keys" prints the codes held, "pointer" the pointer
// on the 640 x 480 picture, "presses" the button presses (L, R, T for a
// touch), lifts (U) and mouse returns (M) seen so far, "quit" ends.
// "push EVENT ..." puts events into SDL's queue as a touch screen makes
// them, all before the twin reads any: "fd ID X Y", "fm ID X Y" and
// "fu ID X Y" a finger down, moving and up at window pixels (X, Y), and
// "td X Y", "tm X Y", "tu X Y" the mouse events SDL makes of a touch
// (which is SDL_TOUCH_MOUSEID). A test tool only; the game reads no input
// stream.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_push.h"

namespace {

char s_presses[1024];

int32_t proc(plat_window*, const plat_msg* msg)
{
    char one[64] = "";
    if (msg->type == PLAT_WM_LBUTTONDOWN || msg->type == PLAT_WM_RBUTTONDOWN ||
        msg->type == PLAT_WM_TOUCHDOWN) {
        const char* kind = msg->type == PLAT_WM_LBUTTONDOWN ? "L" : msg->type == PLAT_WM_TOUCHDOWN ? "T" : "R";
        snprintf(one, sizeof one, "%s%s %d %d", s_presses[0] ? " " : "", kind, msg->x, msg->y);
    } else if (msg->type == PLAT_WM_LBUTTONUP || msg->type == PLAT_WM_MOUSEMOVE) {
        snprintf(one, sizeof one, "%s%s", s_presses[0] ? " " : "", msg->type == PLAT_WM_LBUTTONUP ? "U" : "M");
    }
    strncat(s_presses, one, sizeof s_presses - strlen(s_presses) - 1);
    return 0;
}

// One pushed event: "fd 1 800 500" and the like.
int push(const char* kind, int id, int x, int y)
{
    int phase = kind[1] == 'd' ? SDL_PUSH_DOWN : kind[1] == 'm' ? SDL_PUSH_MOVE : SDL_PUSH_UP;
    if (kind[0] != 'f') {
        return sdl_push_touch_mouse(phase, x, y);
    }
    int w = 0;
    int h = 0;
    sdl_push_window_size(&w, &h);
    w = w > 0 ? w : 1;
    h = h > 0 ? h : 1;
    return sdl_push_finger(phase, 7, id, static_cast<float>(x) / static_cast<float>(w),
                           static_cast<float>(y) / static_cast<float>(h), 1.0f);
}

// "push fd 1 800 500 td 800 500 ...": every event in the line, in order.
void push_line(const char* line)
{
    char kind[4];
    int used = 0;
    const char* p = line;
    while (sscanf(p, " %3s%n", kind, &used) == 1) {
        p += used;
        int id = 0;
        int x = 0;
        int y = 0;
        int ok = kind[0] == 'f' ? sscanf(p, " %d %d %d%n", &id, &x, &y, &used) == 3
                                : sscanf(p, " %d %d%n", &x, &y, &used) == 2;
        if (!ok || !push(kind, id, x, y)) {
            printf("?\n");
            return;
        }
        p += used;
    }
    printf("pushed\n");
}

void answer(const char* line)
{
    if (strncmp(line, "keys", 4) == 0) {
        uint8_t state[256];
        if (plat_keyboard_state(state) != PLAT_OK) {
            printf("nofocus\n");
            return;
        }
        int any = 0;
        for (int i = 0; i < 256; i++) {
            if (state[i] & 0x80) {
                printf("%s%d", any ? " " : "", i);
                any = 1;
            }
        }
        printf("%s\n", any ? "" : "none");
    } else if (strncmp(line, "pointer", 7) == 0) {
        int32_t x = 0;
        int32_t y = 0;
        plat_pointer_pos(&x, &y);
        printf("%d %d\n", x, y);
    } else if (strncmp(line, "presses", 7) == 0) {
        printf("%s\n", s_presses[0] ? s_presses : "none");
        s_presses[0] = 0;
    } else {
        printf("?\n");
    }
}

}  // namespace

int main(void)
{
    plat_window* window = plat_window_create("Bourselo probe", 640, 480, proc);
    if (!window || plat_video_open(window, 640, 480) != PLAT_OK) {
        fprintf(stderr, "probe: no window\n");
        return 1;
    }
    plat_window_show(window);
    plat_surface_fill(plat_backbuffer(), 0x00205060);
    plat_present();
    setvbuf(stdout, nullptr, _IOLBF, 0);
    printf("ready\n");
    char line[128];
    size_t have = 0;
    for (;;) {
        plat_msg msg;
        while (plat_peek_message(&msg)) {
            plat_get_message(&msg);
            if (msg.type == PLAT_WM_QUIT) {
                return 0;
            }
            plat_dispatch_message(&msg);
        }
        pollfd in = {0, POLLIN, 0};
        if (poll(&in, 1, 10) <= 0) {
            continue;
        }
        char c;
        if (read(0, &c, 1) != 1) {
            return 0;
        }
        if (c != '\n') {
            if (have < sizeof line - 1) {
                line[have++] = c;
            }
            continue;
        }
        line[have] = 0;
        have = 0;
        if (strcmp(line, "quit") == 0) {
            return 0;
        }
        // Pushed at once, so the twin reads them in one go, as the events
        // of a touch shorter than a frame.
        if (strncmp(line, "push ", 5) == 0) {
            push_line(line + 5);
            continue;
        }
        // Events of the last moments first, as a frame would see them.
        plat_sleep_ms(50);
        while (plat_peek_message(&msg)) {
            plat_get_message(&msg);
            plat_dispatch_message(&msg);
        }
        answer(line);
    }
}

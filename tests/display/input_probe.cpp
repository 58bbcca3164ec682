// Opens the SDL twin's window and answers questions on standard input, so a
// script can press keys and move the pointer with an X tool and check what
// the game would read: "keys" prints the codes held, "pointer" the pointer
// on the 640 x 480 picture, "presses" the button presses seen so far, "quit"
// ends. A test tool only; the game reads no input stream.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

char s_presses[1024];

int32_t proc(plat_window*, const plat_msg* msg)
{
    if (msg->type == PLAT_WM_LBUTTONDOWN || msg->type == PLAT_WM_RBUTTONDOWN) {
        char one[64];
        snprintf(one, sizeof one, "%s%s %d %d", s_presses[0] ? " " : "",
                 msg->type == PLAT_WM_LBUTTONDOWN ? "L" : "R", msg->x, msg->y);
        strncat(s_presses, one, sizeof s_presses - strlen(s_presses) - 1);
    }
    return 0;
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
        // Events of the last moments first, as a frame would see them.
        plat_sleep_ms(50);
        while (plat_peek_message(&msg)) {
            plat_get_message(&msg);
            plat_dispatch_message(&msg);
        }
        answer(line);
    }
}

/*
 * Keeps window messages in a fixed ring, filled at the tail and emptied at the head, and carries
 * them to window procedures. The show and quit functions push into the ring; once a message has
 * been taken out, plat_dispatch_message routes it to its window. plat_send skips the ring and
 * calls the procedure at once, which is how a retiring window hears of its end while it still
 * counts as alive.
 */
#include "plat_internal.h"
#include "platform/session.h"

// Room for far more than arrives between two frames: a touch, a few window
// messages, a close request.
enum { QUEUE_SIZE = 256 };

static plat_msg s_queue[QUEUE_SIZE];
static int s_head;
static int s_count;
static plat_window* s_main_window;

int plat_queue_push(const plat_msg* msg)
{
    if (s_count == QUEUE_SIZE) {
        return 0;
    }
    // The tail is worked out from head and count: head 250 with 10 waiting puts the next message
    // in slot 260 % 256 = 4.
    s_queue[(s_head + s_count) % QUEUE_SIZE] = *msg;
    s_count++;
    return 1;
}

int plat_queue_length(void)
{
    return s_count;
}

void plat_queue_clear(void)
{
    s_head = 0;
    s_count = 0;
}

int plat_queue_peek(plat_msg* out)
{
    if (s_count == 0) {
        return 0;
    }
    *out = s_queue[s_head];
    return 1;
}

int plat_queue_take(plat_msg* out)
{
    if (!plat_queue_peek(out)) {
        return 0;
    }
    s_head = (s_head + 1) % QUEUE_SIZE;
    s_count--;
    return 1;
}

plat_window* plat_main_window(void)
{
    return s_main_window;
}

void plat_set_main_window(plat_window* window)
{
    s_main_window = window;
}

int32_t plat_send(plat_window* window, int type, uint32_t wparam, int32_t x,
                  int32_t y)
{
    if (!window || !window->proc) {
        return 0;
    }
    plat_msg msg = {window, type, wparam, x, y};
    return window->proc(window, &msg);
}

void plat_window_queue_shown(plat_window* window)
{
    const plat_msg shown[] = {
        {window, PLAT_WM_SIZE, PLAT_SIZE_RESTORED, 0, 0},
        {window, PLAT_WM_ACTIVATE, 1, 0, 0},
        {window, PLAT_WM_PAINT, 0, 0, 0},
    };
    for (const plat_msg& msg : shown) {
        plat_queue_push(&msg);
    }
}

int plat_window_retire(plat_window* window)
{
    if (!window || !window->alive) {
        return 0;
    }
    plat_send(window, PLAT_WM_DESTROY, 0, 0, 0);
    // Cleared after the procedure has run; from here a second retire returns 0 and messages still
    // queued for the window are dropped.
    window->alive = 0;
    if (plat_main_window() == window) {
        plat_set_main_window(nullptr);
    }
    return 1;
}

void plat_post_quit(int status)
{
    // A quit belongs to no window, so dispatching it does nothing: the code that takes it must
    // check the type and read the status from wparam.
    plat_msg msg = {nullptr, PLAT_WM_QUIT, static_cast<uint32_t>(status), 0, 0};
    plat_queue_push(&msg);
}

int32_t plat_dispatch_message(const plat_msg* msg)
{
    if (!msg->window || !msg->window->alive) {
        return 0;
    }
    plat_tap_message(msg->type, msg->x, msg->y);
    // A close request travels as a queued destroy: the window goes away the
    // way an explicit destroy takes it, procedure first.
    if (msg->type == PLAT_WM_DESTROY) {
        plat_window_destroy(msg->window);
        return 0;
    }
    return msg->window->proc(msg->window, msg);
}

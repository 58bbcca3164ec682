// The headless twin: no window system and no clock of its own. Everything
// the system would do is done by the test through platform/headless.h.
#include "platform/headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/plat_internal.h"
#include "platform/session.h"

// The simulated clock in milliseconds, which every timed part of the twin shares: sound channels
// measure their age against it too, so moving it also ends sounds. At 32 bits it wraps past
// 4294967295 to 0.
static uint32_t s_time;
static uint32_t s_step;
static int64_t s_calendar;
static uint32_t s_sleep_calls;
static uint64_t s_slept_ms;
static uint32_t s_yield_calls;

// One byte per key code, 0x80 while down and 0 while up. Losing the focus leaves the bytes alone,
// so a key held before is still down when the focus returns.
static uint8_t s_keys[256];
static int s_focus = 1;
static int32_t s_pointer_x;
static int32_t s_pointer_y;
static int s_pointer_shown = 1;

// The only window record: plat_window_create fills it and returns its address each time, so a
// second window reuses the first one's memory and no caller may free it.
static plat_window s_window;
static int s_closable = 1;
static headless_idle_fn s_idle;
static uint32_t s_wait_calls;

// The back buffer and s_shown live and die together: both are set after a successful
// plat_video_open and both are null otherwise. That is why plat_present tests only the first.
static plat_surface* s_backbuffer;
static uint32_t* s_shown;
static int s_shown_w;
static int s_shown_h;
static uint32_t s_present_count;
static uint32_t s_video_closes;
static int s_fail_video_open;
static int s_fail_surface_create;

static uint32_t s_message_boxes;
static char s_last_message_box[256];
static char s_last_message_box_caption[128];

void headless_reset(void)
{
    s_time = 0;
    s_step = 0;
    s_calendar = 0;
    s_sleep_calls = 0;
    s_slept_ms = 0;
    s_yield_calls = 0;
    memset(s_keys, 0, sizeof s_keys);
    s_focus = 1;
    s_pointer_x = 0;
    s_pointer_y = 0;
    s_pointer_shown = 1;
    plat_queue_clear();
    s_closable = 1;
    s_idle = nullptr;
    s_wait_calls = 0;
    // Surfaces stay: a suite may keep its display open across tests.
    plat_surface_mark_all(0);
    s_present_count = 0;
    s_video_closes = 0;
    s_fail_video_open = 0;
    s_fail_surface_create = 0;
    s_message_boxes = 0;
    s_last_message_box[0] = 0;
    s_last_message_box_caption[0] = 0;
    headless_clear_sound_events();
    plat_mix_forget();
    // Channels must not outlive the clock they were started on: with the time back at 0, a start
    // of 5000 would give an elapsed time wrapped to nearly 2^32.
    mixdrv_close();
    plat_session_reset();
}

// ---- clocks -----------------------------------------------------------------

uint32_t timeGetTime(void)
{
    // The session tap may answer with another time than the clock's, and the clock then carries on
    // from that answer. With the clock at 100, a step of 5 and an unchanged reading, the caller
    // gets 100 and the next reading starts from 105.
    uint32_t now = plat_tap_time(s_time);
    s_time = now + s_step;
    return now;
}

void plat_sleep_ms(uint32_t ms)
{
    // No real time passes. A sleep of 0 still counts as a call, though it moves nothing.
    s_sleep_calls++;
    s_slept_ms += ms;
    s_time += ms;
}

void plat_yield(void)
{
    s_yield_calls++;
    s_time += 1;
}

int64_t plat_calendar_seconds(void)
{
    return plat_tap_calendar(s_calendar);
}

void headless_set_time(uint32_t ms)
{
    s_time = ms;
}

void headless_advance(uint32_t ms)
{
    s_time += ms;
}

void headless_set_time_step(uint32_t ms)
{
    s_step = ms;
}

void headless_set_calendar(int64_t seconds)
{
    s_calendar = seconds;
}

uint32_t headless_sleep_calls(void)
{
    return s_sleep_calls;
}

uint64_t headless_slept_ms(void)
{
    return s_slept_ms;
}

uint32_t headless_yield_calls(void)
{
    return s_yield_calls;
}

// ---- window and messages ----------------------------------------------------

plat_window* plat_window_create(const char* title, int width, int height,
                                plat_wndproc proc)
{
    (void)title;
    (void)width;
    (void)height;
    if (!proc) {
        return nullptr;
    }
    s_window.proc = proc;
    s_window.native = nullptr;
    s_window.alive = 1;
    // The record is complete and registered before the create message goes out, so a window
    // procedure handling that message already finds a live main window.
    plat_set_main_window(&s_window);
    plat_send(&s_window, PLAT_WM_CREATE, 0, 0, 0);
    return &s_window;
}

void plat_window_show(plat_window* window)
{
    if (!window || !window->alive) {
        return;
    }
    plat_window_queue_shown(window);
}

void plat_window_destroy(plat_window* window)
{
    plat_window_retire(window);
}

// The size is fixed at 640 x 480 whatever plat_window_create was asked for; a null or destroyed
// window gets an empty rectangle.
void plat_window_client_rect(plat_window* window, plat_rect* out)
{
    *out = {0, 0, 0, 0};
    if (window && window->alive) {
        *out = {0, 0, 640, 480};
    }
}

int plat_peek_message(plat_msg* out)
{
    // The tap runs only on an empty queue and before the peek, so a message queued meanwhile is
    // seen by this same call.
    if (plat_queue_length() == 0) {
        plat_tap_idle();
    }
    return plat_queue_peek(out);
}

// Gives the test its chance to act, then makes sure the wait ends.
static void idle(void)
{
    // Counts only the waits that found the queue empty; a wait with a message ready never gets
    // here.
    s_wait_calls++;
    if (s_idle) {
        s_idle();
    }
    if (plat_queue_length() == 0) {
        plat_post_quit(HEADLESS_STUCK);
    }
}

void plat_get_message(plat_msg* out)
{
    if (plat_queue_length() == 0) {
        idle();
    }
    plat_queue_take(out);
}

// Unlike plat_get_message, this leaves the message in the queue for a later peek or get.
void plat_wait_message(void)
{
    if (plat_queue_length() == 0) {
        idle();
    }
}

void headless_post(int type, uint32_t wparam, int32_t x, int32_t y)
{
    plat_msg msg = {plat_main_window(), type, wparam, x, y};
    plat_queue_push(&msg);
}

void plat_window_set_closable(int closable)
{
    s_closable = closable;
}

void headless_request_close(void)
{
    // The flag is read when the request is made, not when the message is delivered: a close
    // already queued stays queued if the window turns unclosable afterwards.
    if (s_closable) {
        headless_post(PLAT_WM_DESTROY, 0, 0, 0);
    }
}

void headless_signal_quit(void)
{
    headless_post(PLAT_WM_DESTROY, 0, 0, 0);
}

int headless_queue_length(void)
{
    return plat_queue_length();
}

void headless_set_idle(headless_idle_fn fn)
{
    s_idle = fn;
}

uint32_t headless_wait_calls(void)
{
    return s_wait_calls;
}

// ---- keyboard and pointer ---------------------------------------------------

int plat_keyboard_state(uint8_t state[256])
{
    // Without the focus the key bytes are not copied out. Both outcomes pass through the tap,
    // whose result is what the caller sees.
    if (!s_focus) {
        return plat_tap_keys(PLAT_FAIL, state);
    }
    memcpy(state, s_keys, sizeof s_keys);
    return plat_tap_keys(PLAT_OK, state);
}

void plat_pointer_pos(int32_t* x, int32_t* y)
{
    *x = s_pointer_x;
    *y = s_pointer_y;
    // The tap gets the addresses after they are filled, so it can take note of the position or
    // replace it.
    plat_tap_pointer(x, y);
}

void plat_show_pointer(int show)
{
    s_pointer_shown = show ? 1 : 0;
}

void headless_set_key(uint8_t code, int down)
{
    s_keys[code] = down ? 0x80 : 0;
}

void headless_set_focus(int focused)
{
    s_focus = focused ? 1 : 0;
}

void headless_set_pointer(int32_t x, int32_t y)
{
    s_pointer_x = x;
    s_pointer_y = y;
}

int headless_pointer_shown(void)
{
    return s_pointer_shown;
}

// ---- video ------------------------------------------------------------------

int plat_twin_surface_allowed(void)
{
    return !s_fail_surface_create;
}

int plat_video_open(plat_window* window, int width, int height)
{
    (void)window;
    // A refused open does not clear the flag: opens keep failing until it is set to 0 or
    // headless_reset runs. The surface flag behaves the same way.
    if (s_fail_video_open) {
        return PLAT_FAIL;
    }
    if (s_backbuffer) {
        // Reopening counts as a close, so two opens in a row leave headless_video_closes at 1.
        plat_video_close();
    }
    s_backbuffer = plat_surface_make(width, height);
    // Each side counts as at least 1, since calloc may return null for 0 bytes and that would pass
    // for a failed allocation. The zeroed memory makes the shown picture black until the first
    // present.
    s_shown = static_cast<uint32_t*>(
        calloc(static_cast<size_t>(width > 0 ? width : 1) * (height > 0 ? height : 1), 4));
    if (!s_backbuffer || !s_shown) {
        plat_surface_destroy(s_backbuffer);
        s_backbuffer = nullptr;
        free(s_shown);
        s_shown = nullptr;
        return PLAT_FAIL;
    }
    s_shown_w = width;
    s_shown_h = height;
    return PLAT_OK;
}

void plat_video_close(void)
{
    // Counted even when nothing is open.
    s_video_closes++;
    plat_surface_destroy(s_backbuffer);
    s_backbuffer = nullptr;
    free(s_shown);
    s_shown = nullptr;
    s_shown_w = 0;
    s_shown_h = 0;
}

plat_surface* plat_backbuffer(void)
{
    return s_backbuffer;
}

int plat_present(void)
{
    if (!s_backbuffer) {
        return PLAT_FAIL;
    }
    // A lost back buffer leaves the shown picture and the present count as they were.
    if (s_backbuffer->lost) {
        return PLAT_LOST;
    }
    plat_surface_materialise(s_backbuffer);
    // Rows are packed with no gap, 4 bytes a pixel, so one copy takes the whole picture: 640 x 480
    // is 1228800 bytes.
    memcpy(s_shown, s_backbuffer->pixels, static_cast<size_t>(s_shown_w) * s_shown_h * 4);
    s_present_count++;
    return PLAT_OK;
}

void headless_lose_surfaces(void)
{
    plat_surface_mark_all(1);
}

uint32_t headless_pixel(int x, int y)
{
    if (!s_backbuffer || x < 0 || y < 0 || x >= s_backbuffer->width || y >= s_backbuffer->height) {
        return 0;
    }
    plat_surface_materialise(s_backbuffer);
    // Row by row: at a width of 640, pixel (3, 2) is entry 1283.
    return s_backbuffer->pixels[static_cast<size_t>(y) * s_backbuffer->width + x];
}

uint32_t headless_shown_pixel(int x, int y)
{
    if (!s_shown || x < 0 || y < 0 || x >= s_shown_w || y >= s_shown_h) {
        return 0;
    }
    return s_shown[static_cast<size_t>(y) * s_shown_w + x];
}

uint32_t headless_present_count(void)
{
    return s_present_count;
}

uint32_t headless_video_closes(void)
{
    return s_video_closes;
}

void headless_fail_video_open(int fail)
{
    s_fail_video_open = fail;
}

void headless_fail_surface_create(int fail)
{
    s_fail_surface_create = fail;
}

int headless_write_backbuffer(const char* path)
{
    if (!s_backbuffer) {
        return PLAT_FAIL;
    }
    plat_surface_materialise(s_backbuffer);
    return plat_bmp_write(path, s_backbuffer->pixels, s_backbuffer->width,
                          s_backbuffer->height, s_backbuffer->width);
}

// ---- the supervisor ---------------------------------------------------------

void plat_frame_done(void)
{
    // No service manager watches a test; a replay must stay what it was.
}

// ---- message box and exit ---------------------------------------------------

void plat_message_box(plat_window* owner, const char* text, const char* caption)
{
    (void)owner;
    // Also on stderr, as the program writes it: a box shown just before
    // plat_exit leaves nothing else a death test could read.
    fprintf(stderr, "bourselo: %s: %s\n", caption ? caption : "", text ? text : "");
    s_message_boxes++;
    // Null texts become empty ones and long ones are cut, to 255 characters here and 127 for the
    // caption. The getters return these same buffers, so the next box overwrites what an earlier
    // pointer shows.
    snprintf(s_last_message_box, sizeof s_last_message_box, "%s", text ? text : "");
    snprintf(s_last_message_box_caption, sizeof s_last_message_box_caption, "%s",
             caption ? caption : "");
}

uint32_t headless_message_boxes(void)
{
    return s_message_boxes;
}

const char* headless_last_message_box(void)
{
    return s_last_message_box;
}

const char* headless_last_message_box_caption(void)
{
    return s_last_message_box_caption;
}

void plat_exit(int status)
{
    // _Exit runs no exit handlers and need not flush the streams, so text still buffered would be
    // lost without these two calls.
    fflush(stdout);
    fflush(stderr);
    _Exit(status);
}

// ---- sound: the channel driver ------------------------------------------------
// Nothing sounds; every operation is recorded, and an instance plays for its
// wave data's length (repeats included) on the headless clock.

struct sim_channel {
    // Cleared lazily: a channel whose time has run out stays marked until mixdrv_busy next looks
    // at it.
    int used;
    uint32_t start;
    uint64_t total_ms;
};

enum { MAX_CHANNELS = 64, MAX_EVENTS = 4096 };

static sim_channel s_channels[MAX_CHANNELS];
static headless_sound_event s_events[MAX_EVENTS];
static uint32_t s_nevents;
// Every loaded sound shares this stand-in for its sample data.
static char s_sample;

int mixdrv_open(void)
{
    return PLAT_OK;
}

void mixdrv_close(void)
{
    memset(s_channels, 0, sizeof s_channels);
}

void* mixdrv_load(const char* path)
{
    (void)path;
    // Not null, so each load succeeds without a file being opened. The address is static, which is
    // why mixdrv_free has nothing to release.
    return &s_sample;
}

void mixdrv_free(void* sample)
{
    (void)sample;
}

int mixdrv_busy(int channel)
{
    if (channel < 0 || channel >= MAX_CHANNELS || !s_channels[channel].used) {
        return 0;
    }
    // Read without timeGetTime, which would move a stepping clock.
    uint32_t elapsed = s_time - s_channels[channel].start;
    // The unsigned subtraction survives a wrap of the clock: a start of 4294967000 read at 200
    // gives 496 ms. A sound of length 0 is over at its first check.
    if (elapsed >= s_channels[channel].total_ms) {
        s_channels[channel].used = 0;
        return 0;
    }
    return 1;
}

int mixdrv_start(void* sample, uint32_t length_ms, int loops)
{
    (void)sample;
    for (int i = 0; i < MAX_CHANNELS; i++) {
        // The test also frees channels whose sound has ended, so the lowest idle one is reused; -1
        // means all 64 are playing.
        if (!mixdrv_busy(i)) {
            s_channels[i].used = 1;
            s_channels[i].start = s_time;
            // Loops are repeats after the first pass: 1500 ms with 2 loops lasts 4500 ms. The
            // product is taken in 64 bits because long sounds with many loops exceed 32.
            s_channels[i].total_ms = static_cast<uint64_t>(length_ms) * (static_cast<uint64_t>(loops) + 1);
            return i;
        }
    }
    return -1;
}

void mixdrv_halt(int channel)
{
    // The range check lets a caller pass on the -1 of a failed mixdrv_start without effect.
    if (channel >= 0 && channel < MAX_CHANNELS) {
        s_channels[channel].used = 0;
    }
}

void mixdrv_note(int op, const char* name, int primary, int loops)
{
    // Once the record is full, later events are dropped and the first 4096 kept, so the count
    // stays at 4096 until cleared.
    if (s_nevents == MAX_EVENTS) {
        return;
    }
    headless_sound_event* e = &s_events[s_nevents++];
    e->op = op;
    // The name is copied, cut to 63 characters, so the event does not depend on the caller's
    // string.
    snprintf(e->name, sizeof e->name, "%s", name);
    e->primary = primary;
    e->loops = loops;
}

uint32_t headless_sound_event_count(void)
{
    return s_nevents;
}

const headless_sound_event* headless_sound_event_at(uint32_t index)
{
    return index < s_nevents ? &s_events[index] : nullptr;
}

int headless_sound_playing(const char* name)
{
    return plat_mix_playing(name);
}

void headless_clear_sound_events(void)
{
    // Only the count goes back: old entries stay in memory, and a pointer from
    // headless_sound_event_at will show new events as they overwrite them.
    s_nevents = 0;
}

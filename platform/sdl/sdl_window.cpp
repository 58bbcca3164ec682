// The SDL twin's window, messages, clocks, keyboard, pointer, message box
// and exit.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <dlfcn.h>
#include <unistd.h>

#include <SDL_syswm.h>

#include "platform/common/plat_internal.h"
#include "platform/desktop.h"
#include "platform/session.h"
#include "sdl_mixer_lib.h"
#include "sdl_twin.h"

static plat_window s_window;
static SDL_Window* s_sdl_window;
static int s_close_queued;
static int s_close_wanted;
static int s_windowed;
static int s_closable = 1;

// A touch screen: one finger counts at a time, from its touch to its lift;
// others that come meanwhile are ignored. While a finger was the last to
// move the pointer, the pointer is where that finger was last seen.
static int s_finger_down;
static SDL_TouchID s_finger_touch;
static SDL_FingerID s_finger_id;
static int s_touch_last;
static int s_finger_wx;
static int s_finger_wy;

void plat_window_set_closable(int closable)
{
    s_closable = closable;
}

void plat_desktop_windowed(int windowed)
{
    s_windowed = windowed;
}

void plat_desktop_present_finish(void)
{
    sdl_twin_present_finish();
}

void plat_desktop_window_resize(int width, int height)
{
    // The window's pixels are the presenter's while it sends.
    sdl_twin_present_finish();
    if (s_sdl_window) {
        SDL_SetWindowFullscreen(s_sdl_window, 0);
        SDL_SetWindowSize(s_sdl_window, width, height);
        sdl_twin_window_changed();
    }
}

void plat_desktop_window_size(int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (s_sdl_window) {
        SDL_GetWindowSize(s_sdl_window, width, height);
    }
}

SDL_Window* sdl_twin_window(void)
{
    return s_sdl_window;
}

// ---- clocks -----------------------------------------------------------------

static uint64_t monotonic_ns(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

uint32_t timeGetTime(void)
{
    return plat_tap_time(static_cast<uint32_t>(monotonic_ns() / 1000000u));
}

static void sleep_ns(uint64_t ns)
{
    timespec ts;
    ts.tv_sec = static_cast<time_t>(ns / 1000000000u);
    ts.tv_nsec = static_cast<long>(ns % 1000000000u);
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

void plat_sleep_ms(uint32_t ms)
{
    sleep_ns(static_cast<uint64_t>(ms) * 1000000u);
}

void plat_yield(void)
{
    // A fifth of a millisecond: a wait ends that little after its tick
    // while the processor stays almost idle.
    sleep_ns(200000u);
}

int64_t plat_calendar_seconds(void)
{
    return plat_tap_calendar(static_cast<int64_t>(time(nullptr)));
}

// ---- the display, missing or lost ------------------------------------------

// SDL's stand-ins for a display: a game on them runs where nobody sees it,
// so they are used only when SDL_VIDEODRIVER names them.
static const char* const NOT_A_DISPLAY[] = {"offscreen", "dummy", "evdev"};

static int init_video(void)
{
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

static const char* env_or(const char* name, const char* otherwise)
{
    const char* value = getenv(name);
    return value && *value ? value : otherwise;
}

// 1 with SDL's video up on a real display; else 0 after one line saying why.
static int open_display(void)
{
    // The Wayland library writes its own complaint when it finds no
    // compositor; the operator gets one line from us instead.
    if (sdl_quietly(init_video) != 0) {
        fprintf(stderr, "bourselo: display: %s\n", SDL_GetError());
        return 0;
    }
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!asked || !*asked) {
        for (const char* stand_in : NOT_A_DISPLAY) {
            if (driver && SDL_strcmp(driver, stand_in) == 0) {
                SDL_Quit();
                fprintf(stderr,
                        "bourselo: display: none to show the game on (DISPLAY %s, "
                        "WAYLAND_DISPLAY %s)\n",
                        env_or("DISPLAY", "not set"), env_or("WAYLAND_DISPLAY", "not set"));
                return 0;
            }
        }
    }
    return 1;
}

// The display has gone: one line, a recording in progress finished (so the
// run that lost its display can be replayed), and status 1 at once, for
// the supervisor to start the game again.
[[noreturn]] static void display_lost(const char* what)
{
    // The presenter's thread may find the loss at the same moment as the
    // game's: the first one says it and ends the program, the other waits.
    static std::atomic<int> s_lost{0};
    if (s_lost.exchange(1)) {
        for (;;) {
            pause();
        }
    }
    fprintf(stderr, "bourselo: display: the connection to %s was lost\n", what);
    plat_session_record_close();
    fflush(nullptr);
    _exit(1);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib calls this when the server has gone (killed, or the compositor that
// ran it ended). Left to itself Xlib would end the program through exit(),
// whose SDL_Quit then waits for the dead server forever at full speed.
static int on_x_lost(Display* display)
{
    char what[160];
    snprintf(what, sizeof what, "the X server %s", DisplayString(display));
    display_lost(what);
}
#endif

// Under a Wayland compositor SDL turns a lost connection into a quit
// request, which would end the game with status 0 as SIGTERM does; the
// connection's own error tells the two apart. Asked of the library SDL
// already loaded, so the program needs no Wayland library of its own.
static int wayland_lost(void)
{
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!s_sdl_window || !SDL_GetWindowWMInfo(s_sdl_window, &info) ||
        info.subsystem != SDL_SYSWM_WAYLAND) {
        return 0;
    }
    void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) {
        return 0;
    }
    typedef int (*get_error_fn)(struct wl_display*);
    get_error_fn get_error = reinterpret_cast<get_error_fn>(dlsym(library, "wl_display_get_error"));
    int lost = get_error && get_error(info.info.wl.display) != 0;
    dlclose(library);
    return lost;
#else
    return 0;
#endif
}

static void watch_x_connection(void)
{
    // A write to a server that has just gone would end the program by
    // SIGPIPE, with no line and no finished recording; ignored, the write
    // fails and Xlib reports the loss through on_x_lost like any other.
    signal(SIGPIPE, SIG_IGN);
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        XSetIOErrorHandler(on_x_lost);
    }
#endif
}

// ---- window -----------------------------------------------------------------

// Under Cage 0.1.4 (wlroots 0.15, Debian 12) the picture is the compositor's
// and it cannot be trusted with anything a present leaves out. Xwayland's
// own copy of the window is right throughout, and its commits carry the
// damage they should. But while our full-screen window is the output's
// size Cage shows Xwayland's buffer itself (direct scan-out); whenever it
// can't for a frame (grim's screen copy forbids it, for one) it paints only
// the damage it tracked into its own buffers, which missed every frame
// scanned out meanwhile. So a band sent alone shows as bands of rows from
// several frames over a stale picture, and a still screen, whose unchanged
// frames are not sent, shows some older frame. With the window over two
// outputs, never scanned out, bands show right. Only whole frames, every
// frame, show right in both ways, so under a Wayland compositor (through
// Xwayland, or natively) every present sends the whole window. On a plain
// X server (Xvfb, a desktop's X) a band, or nothing, is enough.
// Whole frames are not all: the damage Cage paints after a scanned-out
// spell is only that of the commits since its last output frame, over a
// buffer of its own last painted before the spell (black, the first time).
// An output frame with no commit in it, one of every two while the trading
// day runs its 30 frames a second, paints nothing. So there the window is
// also sent again, whole, whenever 10 ms pass without a frame: Xwayland
// then always holds damage when the compositor's frame comes, and commits
// once in every frame of a 60 Hz output.
static int s_partial_trusted = 1;

int sdl_twin_partial_presents_trusted(void)
{
    return s_partial_trusted;
}

// Xwayland 22 names itself nowhere an X client can ask (no extension of
// its own); the compositor that runs it hands its own socket down to its
// clients in WAYLAND_DISPLAY.
static int on_wayland(void)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* socket = getenv("WAYLAND_DISPLAY");
    if (!driver) {
        return 0;
    }
    return SDL_strcmp(driver, "wayland") == 0 ||
           (SDL_strcmp(driver, "x11") == 0 && socket && socket[0]);
}

plat_window* plat_window_create(const char* title, int width, int height,
                                plat_wndproc proc)
{
    (void)width;
    (void)height;
    if (!proc) {
        return nullptr;
    }
    // The sound library loads beside SDL's start and the window's making.
    sdl_mixer_preload();
    // A kiosk keeps its picture when something else takes the focus, and a
    // touch must arrive as the press of the left button.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A quit event then means a signal only; the window's own close comes
    // as its close event, which a kiosk drops.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The game reads keys, never composed text, yet at its start the X
    // library (and xkbcommon under Wayland) would parse the locale's whole
    // Compose table, some 10 ms, and look for an input method server. An
    // operator's own setting is kept.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    setenv("XMODIFIERS", "@im=none", 0);
    if (!open_display()) {
        return nullptr;
    }
    // On X the window's own pixels go to the server through shared memory
    // as they are, never through a GL texture that may be rasterised in
    // software. Other systems (Wayland) have no such pixels and need SDL's
    // texture behind the window surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    s_partial_trusted = !on_wayland();
    static int s_atexit;
    if (!s_atexit) {
        atexit(SDL_Quit);
        s_atexit = 1;
    }
    // Without a window manager a full-screen request is only a wish; a
    // borderless window as large as the desktop at its corner fills the
    // screen either way, and the display's mode is never changed.
    SDL_DisplayMode mode;
    int w = 640;
    int h = 480;
    int have_mode = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (have_mode) {
        w = mode.w;
        h = mode.h;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    int x = 0;
    int y = 0;
    if (s_windowed) {
        // The largest whole multiple of the picture that leaves room for the
        // desktop's own panels.
        int k = have_mode ? SDL_min((mode.w - 100) / 640, (mode.h - 100) / 480) : 1;
        k = k < 1 ? 1 : k;
        w = 640 * k;
        h = 480 * k;
        x = SDL_WINDOWPOS_CENTERED;
        y = SDL_WINDOWPOS_CENTERED;
        flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    }
    s_sdl_window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (!s_sdl_window) {
        fprintf(stderr, "bourselo: display: the window can't be made: %s\n", SDL_GetError());
        return nullptr;
    }
    watch_x_connection();
    SDL_Surface* icon = sdl_twin_make_icon();
    if (icon) {
        SDL_SetWindowIcon(s_sdl_window, icon);
        SDL_FreeSurface(icon);
    }
    s_window.proc = proc;
    s_window.native = s_sdl_window;
    s_window.alive = 1;
    s_close_queued = 0;
    s_close_wanted = 0;
    s_finger_down = 0;
    s_touch_last = 0;
    plat_set_main_window(&s_window);
    plat_send(&s_window, PLAT_WM_CREATE, 0, 0, 0);
    return &s_window;
}

static int post(int type, uint32_t wparam, int32_t x, int32_t y)
{
    plat_msg msg = {plat_main_window(), type, wparam, x, y};
    return plat_queue_push(&msg);
}

// Whether an X window manager looks after the screen. Without one, SDL waits
// a tenth of a second for an answer to the full-screen request that never
// comes; the borderless window already covers the screen.
static int x11_has_window_manager(void)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(s_sdl_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 1;
    }
    Display* display = info.info.x11.display;
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return 0;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    int found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   AnyPropertyType, &type, &format, &count, &left,
                                   &data) == Success &&
                count == 1;
    if (data) {
        XFree(data);
    }
    return found;
#else
    return 1;
#endif
}

void plat_window_show(plat_window* window)
{
    if (!window || !window->alive) {
        return;
    }
    SDL_ShowWindow(s_sdl_window);
    if (!s_windowed && x11_has_window_manager()) {
        SDL_SetWindowFullscreen(s_sdl_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_RaiseWindow(s_sdl_window);
    plat_window_queue_shown(window);
}

void plat_window_destroy(plat_window* window)
{
    if (!plat_window_retire(window)) {
        return;
    }
    if (s_sdl_window) {
        sdl_twin_present_finish();
        SDL_DestroyWindow(s_sdl_window);
        s_sdl_window = nullptr;
    }
}

void plat_window_client_rect(plat_window* window, plat_rect* out)
{
    *out = {0, 0, 0, 0};
    if (window && window->alive) {
        *out = {0, 0, 640, 480};
    }
}

// ---- events into messages ---------------------------------------------------

// Keys that went down since the keyboard was last read. The game reads the
// state once a frame, so a tap that goes down and up between two frames (a
// quick Escape, or a kiosk's macro keypad) must still be seen once.
static uint8_t s_tapped[SDL_NUM_SCANCODES];



static int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// The finger's place in the window's pixels: SDL gives it as a fraction.
static void finger_at(const SDL_TouchFingerEvent* f)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s_sdl_window, &w, &h);
    // The pixel the point lies on; a hundredth more, so a fraction that
    // float rounding put just below a pixel's edge stays on that pixel.
    s_finger_wx = clamp(static_cast<int32_t>(SDL_floorf(f->x * static_cast<float>(w) + 0.01f)), 0, w - 1);
    s_finger_wy = clamp(static_cast<int32_t>(SDL_floorf(f->y * static_cast<float>(h) + 0.01f)), 0, h - 1);
}

static int is_counted_finger(const SDL_TouchFingerEvent* f)
{
    return s_finger_down && f->touchId == s_finger_touch && f->fingerId == s_finger_id;
}

static void translate_finger(const SDL_Event* e)
{
    const SDL_TouchFingerEvent* f = &e->tfinger;
    // A mouse that SDL turns into touches is read as the mouse it is.
    if (f->touchId == SDL_MOUSE_TOUCHID || !s_sdl_window) {
        return;
    }
    if (e->type == SDL_FINGERDOWN) {
        if (s_finger_down) {
            return;
        }
        s_finger_down = 1;
        s_finger_touch = f->touchId;
        s_finger_id = f->fingerId;
        s_touch_last = 1;
        finger_at(f);
        // On the black bars it presses nothing, as a click there does not.
        int32_t x = 0;
        int32_t y = 0;
        if (sdl_twin_to_picture(s_finger_wx, s_finger_wy, &x, &y)) {
            post(PLAT_WM_TOUCHDOWN, 0, x, y);
        }
    } else if (is_counted_finger(f)) {
        finger_at(f);
        s_touch_last = 1;
        if (e->type == SDL_FINGERUP) {
            s_finger_down = 0;
            post(PLAT_WM_LBUTTONUP, 0, 0, 0);
        }
    }
}

// A real mouse moves or clicks: the pointer is the mouse's again, and the
// game hears of it once.
static void mouse_came_back(void)
{
    if (s_touch_last) {
        s_touch_last = 0;
        post(PLAT_WM_MOUSEMOVE, 0, 0, 0);
    }
}

// What the window manager did to the window, as the messages the game knows.
static void translate_window(const SDL_Event* e)
{
    switch (e->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        sdl_twin_window_changed();
        post(PLAT_WM_SIZE, PLAT_SIZE_RESTORED, 0, 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        post(PLAT_WM_SIZE, PLAT_SIZE_MINIMIZED, 0, 0);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        post(PLAT_WM_SIZE, PLAT_SIZE_MAXHIDE, 0, 0);
        break;
    case SDL_WINDOWEVENT_MOVED:
        post(PLAT_WM_MOVE, 0, 0, 0);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        sdl_twin_window_changed();
        post(PLAT_WM_PAINT, 0, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        post(PLAT_WM_ACTIVATE, 1, 0, 0);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        if (s_closable) {
            s_close_wanted = 1;
        }
        break;
    default:
        break;
    }
}

static void translate_mouse_down(const SDL_Event* e)
{
    if (e->button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    mouse_came_back();
    // A touch on the black bars presses nothing: clamped onto the edge
    // it could press a button the child never touched.
    int32_t x = 0;
    int32_t y = 0;
    if (!sdl_twin_to_picture(e->button.x, e->button.y, &x, &y)) {
        return;
    }
    if (e->button.button == SDL_BUTTON_LEFT) {
        post(PLAT_WM_LBUTTONDOWN, 0, x, y);
    } else if (e->button.button == SDL_BUTTON_RIGHT) {
        post(PLAT_WM_RBUTTONDOWN, 0, x, y);
    }
}

static void translate(const SDL_Event* e)
{
    switch (e->type) {
    case SDL_QUIT:
        if (wayland_lost()) {
            display_lost("the Wayland compositor");
        }
        // A SIGTERM or SIGINT ends the program, a kiosk's too.
        s_close_wanted = 1;
        break;
    case SDL_WINDOWEVENT:
        translate_window(e);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        translate_finger(e);
        break;
    case SDL_MOUSEMOTION:
        // The mouse that SDL makes of a touch is left out: the finger's own
        // events tell where it is.
        if (e->motion.which != SDL_TOUCH_MOUSEID) {
            mouse_came_back();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        translate_mouse_down(e);
        break;
    case SDL_MOUSEBUTTONUP:
        // Lifted anywhere, the black bars too: a hold ends with the finger.
        if (e->button.button == SDL_BUTTON_LEFT && e->button.which != SDL_TOUCH_MOUSEID) {
            post(PLAT_WM_LBUTTONUP, 0, 0, 0);
        }
        break;
    case SDL_KEYDOWN:
        if (!e->key.repeat && e->key.keysym.scancode < SDL_NUM_SCANCODES) {
            s_tapped[e->key.keysym.scancode] = 1;
        }
        break;
    default:
        break;
    }
}

static void pump(void)
{
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(&e);
    }
    // The system asks once; a queue too full to take the request now takes
    // it at a later pump, so the kiosk's supervisor is never ignored.
    if (s_close_wanted && !s_close_queued && plat_main_window()) {
        s_close_queued = post(PLAT_WM_DESTROY, 0, 0, 0);
    }
}

int plat_peek_message(plat_msg* out)
{
    pump();
    if (plat_queue_length() == 0) {
        plat_tap_idle();
    }
    return plat_queue_peek(out);
}

void plat_wait_message(void)
{
    pump();
    while (plat_queue_length() == 0) {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) {
            plat_sleep_ms(100);
            continue;
        }
        // A minimised game runs no frames but is not hung.
        sdl_notify_alive();
        // The timeout only lets a signal's quit through on systems whose
        // wait doesn't wake for it; it costs nothing while minimised.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 100)) {
            translate(&e);
        }
        pump();
    }
}

void plat_get_message(plat_msg* out)
{
    plat_wait_message();
    plat_queue_take(out);
}

// ---- keyboard and pointer ---------------------------------------------------

// SDL scancodes to the key codes the game reads. Every other key of a
// keyboard sets the spare byte, so the any-key test still sees it.
enum { SPARE_KEY = 0xFF };

struct key_map {
    SDL_Scancode scancode;
    uint8_t code;
};

static const key_map KEYS[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D}, {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49}, {SDL_SCANCODE_KP_MINUS, 0x4A}, {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D}, {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58}, {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66}, {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3}, {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

int plat_keyboard_state(uint8_t state[256])
{
    if (!s_sdl_window || SDL_GetKeyboardFocus() != s_sdl_window) {
        return plat_tap_keys(PLAT_FAIL, state);
    }
    static uint8_t s_code[SDL_NUM_SCANCODES];
    static int s_mapped;
    if (!s_mapped) {
        for (int i = 0; i < SDL_NUM_SCANCODES; i++) {
            s_code[i] = SPARE_KEY;
        }
        for (const key_map& k : KEYS) {
            s_code[k.scancode] = k.code;
        }
        s_mapped = 1;
    }
    pump();
    int n = 0;
    const Uint8* keys = SDL_GetKeyboardState(&n);
    for (int i = 0; i < 256; i++) {
        state[i] = 0;
    }
    for (int i = 0; i < SDL_NUM_SCANCODES; i++) {
        if ((i < n && keys[i]) || s_tapped[i]) {
            state[s_code[i]] = 0x80;
        }
        s_tapped[i] = 0;
    }
    return plat_tap_keys(PLAT_OK, state);
}

static void read_pointer(int32_t* x, int32_t* y)
{
    int wx = s_finger_wx;
    int wy = s_finger_wy;
    if (!s_touch_last) {
        SDL_GetMouseState(&wx, &wy);
    }
    sdl_twin_to_picture(wx, wy, x, y);
    *x = clamp(*x, 0, 639);
    *y = clamp(*y, 0, 479);
}

void plat_pointer_pos(int32_t* x, int32_t* y)
{
    read_pointer(x, y);
    plat_tap_pointer(x, y);
}

void plat_show_pointer(int show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

// ---- message box and exit ---------------------------------------------------

void plat_message_box(plat_window* owner, const char* text, const char* caption)
{
    fprintf(stderr, "bourselo: %s: %s\n", caption ? caption : "", text ? text : "");
    SDL_Window* parent = owner && owner->alive ? static_cast<SDL_Window*>(owner->native) : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "", text ? text : "", parent);
}

void plat_exit(int status)
{
    fflush(stdout);
    fflush(stderr);
    exit(status);
}

#pragma once
// The system services the engine and the game run on: one window with its
// message queue, the millisecond and calendar clocks, the 640 x 480 back
// buffer and off-screen surfaces, bitmap files, the keyboard and pointer,
// wave playback and a message box. Two implementations exist behind this one
// header, chosen at link time: SDL2 for the program, headless for tests.
#include <cstdint>

// ---- results --------------------------------------------------------------
enum {
    PLAT_OK = 0,
    PLAT_FAIL = -1,
    PLAT_LOST = -2,    // the surface's memory was lost; restore it and redraw
    PLAT_INVALID = -3  // a rectangle that does not lie wholly on the surface
};

// ---- window and messages --------------------------------------------------
// Win32's WM_ names behind PLAT_, kept: the window procedure and its documents use them.
enum plat_msg_type {
    PLAT_WM_NONE = 0,
    PLAT_WM_CREATE,
    PLAT_WM_MOVE,
    PLAT_WM_SIZE,        // wparam: PLAT_SIZE_RESTORED, _MINIMIZED or _MAXHIDE
    PLAT_WM_ACTIVATE,
    PLAT_WM_PAINT,
    PLAT_WM_DESTROY,
    PLAT_WM_LBUTTONDOWN, // a touch or the left button; x, y in 640 x 480 pixels
    PLAT_WM_RBUTTONDOWN,
    PLAT_WM_QUIT,        // wparam: the exit status given to plat_post_quit
    PLAT_WM_LBUTTONUP,   // the touch or the left button lifted, wherever it is
    PLAT_WM_TOUCHDOWN,   // a finger came down, the first while none was; x, y
                         // as for PLAT_WM_LBUTTONDOWN, which it stands for
    PLAT_WM_MOUSEMOVE    // a real mouse moved for the first time since a touch
};

enum {
    PLAT_SIZE_RESTORED = 0,
    PLAT_SIZE_MINIMIZED = 1,
    PLAT_SIZE_MAXHIDE = 4
};

struct plat_window;

struct plat_msg {
    plat_window* window;
    int type;
    uint32_t wparam;
    int32_t x, y;
};

struct plat_rect {
    int32_t left, top, right, bottom;
};

typedef int32_t (*plat_wndproc)(plat_window* window, const plat_msg* msg);

// Creates the hidden window; the procedure receives PLAT_WM_CREATE before
// this returns. Null on failure.
plat_window* plat_window_create(const char* title, int width, int height,
                                plat_wndproc proc);
// Shows the window full screen; queues size, activate and paint messages.
void plat_window_show(plat_window* window);
// Sends PLAT_WM_DESTROY to the procedure at once, then frees the window.
void plat_window_destroy(plat_window* window);
// The client area in screen coordinates of the 640 x 480 picture.
void plat_window_client_rect(plat_window* window, plat_rect* out);
// 0: the user's request to close the window (its close button, a window
// manager's close) is dropped, as a kiosk needs; a SIGTERM or SIGINT still
// destroys the window. 1 at start.
void plat_window_set_closable(int closable);

// Nonzero when a message waits; the message is copied but stays queued.
int plat_peek_message(plat_msg* out);
// Takes the next message, blocking until there is one.
void plat_get_message(plat_msg* out);
// Hands a message to its window's procedure; returns the procedure's result.
int32_t plat_dispatch_message(const plat_msg* msg);
// Blocks until a message arrives.
void plat_wait_message(void);
// Queues PLAT_WM_QUIT with the exit status.
void plat_post_quit(int status);

// ---- clocks -----------------------------------------------------------------
// Milliseconds since some start, unsigned 32-bit, wrapping.
// Win32's name, kept: the clock the game's timings and its documents are written against.
uint32_t timeGetTime(void);
// Gives up the processor for about ms milliseconds.
void plat_sleep_ms(uint32_t ms);
// Gives up the processor for a moment far shorter than a millisecond, so a
// wait can watch the millisecond clock for its last tick without spinning.
void plat_yield(void);
// Calendar time in whole seconds.
int64_t plat_calendar_seconds(void);

// ---- surfaces ---------------------------------------------------------------
// Pixels are 32-bit words 0x00RRGGBB; pitch is in bytes.
struct plat_surface;

// Opens the display with its back buffer; PLAT_OK or PLAT_FAIL.
int plat_video_open(plat_window* window, int width, int height);
void plat_video_close(void);
// The back buffer, or null while the display is closed.
plat_surface* plat_backbuffer(void);
// Shows the back buffer; PLAT_LOST when the surfaces were lost.
int plat_present(void);

plat_surface* plat_surface_create(int width, int height);
void plat_surface_destroy(plat_surface* surface);
void plat_surface_size(const plat_surface* surface, int* width, int* height);
// PLAT_OK and the memory, PLAT_LOST or PLAT_FAIL.
int plat_surface_lock(plat_surface* surface, uint32_t** pixels, int* pitch);
void plat_surface_unlock(plat_surface* surface);
// Fills the whole surface; PLAT_OK or PLAT_LOST. The pixels are written at
// the next access, or never when a whole opaque picture covers them first.
int plat_surface_fill(plat_surface* surface, uint32_t pixel);
// Copies the whole of src onto dst at (x, y), leaving out pixels equal to key
// when keyed. Nothing is drawn and PLAT_INVALID returned unless src lies
// wholly on dst; PLAT_LOST when either surface was lost.
int plat_surface_blit(plat_surface* dst, int x, int y, plat_surface* src,
                      int keyed, uint32_t key);
// After a loss: the memory is back, its content is undefined. PLAT_OK or
// PLAT_FAIL.
int plat_surface_restore(plat_surface* surface);
int plat_surface_is_lost(const plat_surface* surface);
// One pixel as a 0xBBGGRR colour, the way a drawing context reads and
// writes it; the colour is converted through the surface's pixel format.
uint32_t plat_surface_get_colorref(plat_surface* surface, int x, int y);
int plat_surface_set_colorref(plat_surface* surface, int x, int y,
                              uint32_t colorref);

// ---- bitmap files -----------------------------------------------------------
struct plat_image;

// Reads a BMP file (24 or 32 bits per pixel, and 8-bit palette files),
// stretched to width x height when its own size differs. Null on failure.
plat_image* plat_image_load(const char* path, int width, int height);
void plat_image_free(plat_image* image);
// Copies the region of the surface's size at (sx, sy) of the image onto the
// surface, without scaling. PLAT_OK, PLAT_LOST or PLAT_FAIL.
int plat_image_copy(plat_surface* dst, const plat_image* image, int sx, int sy);

// ---- keyboard and pointer ---------------------------------------------------
// Copies the 256-byte key state indexed by DirectInput key codes (bit 7 set
// while down). PLAT_FAIL while the window does not have the focus.
int plat_keyboard_state(uint8_t state[256]);
// The pointer in display pixels of the 640 x 480 picture.
void plat_pointer_pos(int32_t* x, int32_t* y);
void plat_show_pointer(int show);

// ---- sound ------------------------------------------------------------------
struct plat_sound;

// Opens the audio device. Without a device the game runs silent: every
// other sound call still works and plays nothing. Returns PLAT_OK.
int plat_audio_open(void);
void plat_audio_close(void);
// Loads a wave file; null when it can't be read.
plat_sound* plat_sound_load(const char* path);
void plat_sound_free(plat_sound* sound);
// Starts an instance. A primary instance cuts off the primary instance that
// plays, if any; a secondary one mixes with everything. loops is the number
// of repeats after the first play (a looping sound is always secondary).
void plat_sound_play(plat_sound* sound, int primary, int loops);
// Stops every playing instance of the sound.
void plat_sound_stop(plat_sound* sound);
void plat_sound_stop_all(void);

// ---- the supervisor ---------------------------------------------------------
// Called by the frame loop after each frame it ran: the first tells a
// service manager watching the program (systemd's NOTIFY_SOCKET) that it is
// up, every one that it still runs, so a hung loop gets restarted. Does
// nothing where no service manager watches, and on the headless twin.
void plat_frame_done(void);

// ---- message box --------------------------------------------------------------
// Shows text with an OK button and waits until it is closed.
void plat_message_box(plat_window* owner, const char* text, const char* caption);

// Ends the process at once with the status, without any shut-down.
[[noreturn]] void plat_exit(int status);

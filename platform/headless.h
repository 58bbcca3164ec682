#pragma once
// Test controls of the headless twin: a clock that moves only when the test
// moves it, scripted keys, pointer and messages, a readable back buffer, and
// a record of every sound operation.
#include <cstdint>

#include "platform.h"

// Back to a fresh state: clocks at 0, no keys, focus held, pointer at (0, 0),
// empty queue and sound record, no lost surfaces, no message boxes, and no
// session recording or replaying (platform/session.h).
void headless_reset(void);

// ---- clocks -----------------------------------------------------------------
void headless_set_time(uint32_t ms);
void headless_advance(uint32_t ms);
// Milliseconds added to the clock by every timeGetTime reading (0 by default),
// so busy waits end without a test driving them.
void headless_set_time_step(uint32_t ms);
void headless_set_calendar(int64_t seconds);
// Calls to plat_sleep_ms and the milliseconds they asked for, since reset.
uint32_t headless_sleep_calls(void);
uint64_t headless_slept_ms(void);
// The clock has no unit below a millisecond, so each plat_yield moves it by
// one; the count of yields since reset.
uint32_t headless_yield_calls(void);

// ---- input --------------------------------------------------------------------
void headless_set_key(uint8_t code, int down);
void headless_set_focus(int focused);
void headless_set_pointer(int32_t x, int32_t y);
int headless_pointer_shown(void);
// Queues a message for the game window as the system would send it.
void headless_post(int type, uint32_t wparam, int32_t x, int32_t y);
// The user closes the window: queues what makes the window procedure see
// PLAT_WM_DESTROY, unless plat_window_set_closable(0) dropped such requests.
void headless_request_close(void);
// A SIGTERM or SIGINT: the window is destroyed whether closable or not.
void headless_signal_quit(void);
int headless_queue_length(void);
// Runs when the program waits for a message on an empty queue, so a test
// can deliver what the system would (the restore after a minimise). When the
// queue is still empty afterwards, PLAT_WM_QUIT with HEADLESS_STUCK as its
// status ends the loop instead of hanging the test.
enum { HEADLESS_STUCK = 0x57C4 };
typedef void (*headless_idle_fn)(void);
void headless_set_idle(headless_idle_fn fn);
uint32_t headless_wait_calls(void);

// ---- video ----------------------------------------------------------------------
// Every surface (back buffer included) is lost until restored.
void headless_lose_surfaces(void);
// The back buffer's pixel at (x, y), 0x00RRGGBB; 0 outside or while closed.
uint32_t headless_pixel(int x, int y);
// The picture shown by the last present (a copy taken at present time).
uint32_t headless_shown_pixel(int x, int y);
uint32_t headless_present_count(void);
// Calls of plat_video_close since reset.
uint32_t headless_video_closes(void);
// Makes the next plat_video_open or plat_surface_create fail when set.
// plat_audio_open has no such control: it always succeeds, a missing device
// only leaves the game silent.
void headless_fail_video_open(int fail);
void headless_fail_surface_create(int fail);
// Writes the back buffer as a 24-bit BMP; PLAT_OK or PLAT_FAIL.
int headless_write_backbuffer(const char* path);
// Boxes shown since reset, and the last one's text and caption. Each box is
// also written to stderr as "bourselo: caption: text", which outlives a
// plat_exit.
uint32_t headless_message_boxes(void);
const char* headless_last_message_box(void);
const char* headless_last_message_box_caption(void);

// ---- sound ---------------------------------------------------------------------
enum { HEADLESS_SND_PLAY = 1, HEADLESS_SND_STOP = 2, HEADLESS_SND_CUT = 3 };

struct headless_sound_event {
    int op;          // HEADLESS_SND_PLAY, _STOP, or _CUT (a primary cut off)
    char name[64];   // the file name without its folder
    int primary;
    int loops;
};

uint32_t headless_sound_event_count(void);
const headless_sound_event* headless_sound_event_at(uint32_t index);
// Instances of the sound file (name without folder) playing now. An instance
// plays until stopped or cut off, or until its length has passed on the
// headless clock (loops included).
int headless_sound_playing(const char* name);
void headless_clear_sound_events(void);

#pragma once
// What the two twins share below the platform interface: the window record
// and its message queue, surfaces in plain memory, the bitmap and wave file
// readers, and the channel driver that the mixing rules sit on.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/platform.h"

// ---- window and queue -------------------------------------------------------
struct plat_window {
    plat_wndproc proc;
    void* native;  // the twin's own window, if it has one
    int alive;
};

// Messages wait here until the loop takes them; a full queue drops the
// newest, which only a flood of input between two frames can cause.
// 0 when the queue is full and the message was dropped.
int plat_queue_push(const plat_msg* msg);
int plat_queue_length(void);
void plat_queue_clear(void);
// Shared halves of peek and get: the twins first pull the system's events.
int plat_queue_peek(plat_msg* out);
int plat_queue_take(plat_msg* out);
// The one game window, so that system events have somewhere to go.
plat_window* plat_main_window(void);
void plat_set_main_window(plat_window* window);
// Sends a message straight to the window's procedure.
int32_t plat_send(plat_window* window, int type, uint32_t wparam, int32_t x,
                  int32_t y);
// The messages both twins give a window: once shown, a restored size, the
// activation and a paint, in that order; when destroyed, PLAT_WM_DESTROY
// at once, after which it takes no more. The second returns 0 for a window
// already gone.
void plat_window_queue_shown(plat_window* window);
int plat_window_retire(plat_window* window);

// ---- surfaces ---------------------------------------------------------------
// A stretch of one row that a keyed blit draws: opaque ones are copied
// whole; a mixed one holds key pixels too close together to be worth
// skipping one by one, so it is drawn with the per-pixel rule. Both ends'
// places are kept as offsets from the corner, so a blit walks one flat list
// with no row bookkeeping: tiny sprites are drawn by the hundred, and a
// row's own loop cost as much as its pixels.
struct plat_span {
    int32_t from;    // in the source
    int32_t to;      // in a destination of the remembered pitch
    int32_t length;  // negative for a mixed stretch
};

// What a keyed blit needs to know about a surface's pixels for one key,
// worked out at the first keyed blit after the pixels last changed.
struct plat_key_spans {
    int valid;
    uint32_t key;
    int32_t pitch;  // in pixels, of the destination the offsets are for
    plat_span* spans;
    int count;
    int capacity;
    // Every row is mixed: the spans would only add work to the rule.
    int rule_only;
    // Every row is one opaque run: a blit of the surface's own size hides
    // all that was under it.
    int opaque;
};

struct plat_surface {
    int width;
    int height;
    uint32_t* pixels;  // width x height words, rows packed
    int lost;
    // Held locks: whoever holds one may write the pixels at any moment, so
    // no key spans are kept or trusted meanwhile.
    int locks;
    plat_key_spans key_spans;
    // A fill of the whole surface not yet written: a frame's clear is
    // usually covered at once by a background that hides all of it, and
    // writing it would cost half a copy of the screen for nothing.
    int fill_pending;
    uint32_t fill_pixel;
    plat_surface* next;  // every surface, so a loss can reach them all
};

// Writes a pending fill. Whatever reads or writes surface->pixels calls it
// first, or it sees what was there before the fill.
void plat_surface_materialise(plat_surface* surface);
// Makes a surface whatever a twin's creation rules say (the back buffer).
plat_surface* plat_surface_make(int width, int height);
// Marks every surface lost (1) or found again without restoring (0).
void plat_surface_mark_all(int lost);
// The twin decides whether plat_surface_create may make a surface.
int plat_twin_surface_allowed(void);

// ---- bitmap files -----------------------------------------------------------
struct plat_image {
    int width;
    int height;
    uint32_t* pixels;  // 0x00RRGGBB, top row first
};

// Reads a BMP into top-down 0x00RRGGBB words at the file's own size.
// Null on anything it can't read; *width and *height receive the size.
uint32_t* plat_bmp_read(const char* path, int* width, int* height);

// ---- files ------------------------------------------------------------------
// A picture's, a sound's or a font's file opened for reading, only when it
// is a regular file: opened without blocking (a FIFO in its place would
// wait for a writer for good) and checked on the open descriptor. Null for
// anything else, as for a missing file, which the caller then reports.
FILE* plat_open_regular(const char* path);
// The same for a file's bytes already in memory.
uint32_t* plat_bmp_decode(const uint8_t* data, size_t size, int* width, int* height);
// Nearest-neighbour resampling of src into a new width x height block.
uint32_t* plat_bmp_stretch(const uint32_t* src, int sw, int sh, int dw, int dh);
// Writes top-down 0x00RRGGBB words (pitch in words) as a 24-bit BMP.
int plat_bmp_write(const char* path, const uint32_t* pixels, int width,
                   int height, int pitch_words);

// ---- wave files -------------------------------------------------------------
struct plat_wav_info {
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    uint16_t block_align;  // bytes of one frame, every channel's sample
    uint64_t data_offset;  // where the samples start in the file
    uint32_t data_bytes;   // whole frames only, as many as the file holds
    uint32_t frames;
    uint32_t length_ms;    // one play of the data
};

// Reads a wave's header from the start of f: PLAT_OK when it is integer PCM
// of a rate, channel count, sample size and block alignment a real sound
// file has (8000 to 192000 Hz, 1 to 8 channels, 8, 16, 24 or 32 bits), with
// its format chunk once and before its data chunk. f is left at the
// samples. A file cut short counts the frames it holds; a data chunk
// stating samples of which none are there is refused. Every reader of
// wave files goes through this one, so all of them refuse the same files.
int plat_wav_read_header(FILE* f, plat_wav_info* info);
// The same for a file by name.
int plat_wav_read_info(const char* path, plat_wav_info* info);
// The plain header of a checked wave: the format the reader accepted and a
// data chunk of exactly its whole frames, nothing else.
enum { PLAT_WAV_HEAD = 44 };
void plat_wav_plain_head(const plat_wav_info* info, uint8_t head[PLAT_WAV_HEAD]);
// The checked wave rewritten plain: a 44-byte header of the format the
// reader accepted and exactly the whole frames the file holds, in memory
// from malloc (*size bytes). A mixer given this never sees a size field or
// a chunk the reader did not check. Null when the reader refuses the file.
uint8_t* plat_wav_read_plain(FILE* f, plat_wav_info* info, size_t* size);
uint8_t* plat_wav_load_plain(const char* path, plat_wav_info* info, size_t* size);

// ---- the channel driver under the mixing rules ----------------------------
// Each twin provides these; the rules in plat_mix.cpp call nothing else.
// PLAT_OK when a device plays; PLAT_FAIL leaves the game silent.
int mixdrv_open(void);
void mixdrv_close(void);
// The twin's sample for the file, or null (silent mode, unreadable data).
void* mixdrv_load(const char* path);
void mixdrv_free(void* sample);
// Starts one instance; the channel, or -1 when nothing plays.
int mixdrv_start(void* sample, uint32_t length_ms, int loops);
void mixdrv_halt(int channel);
int mixdrv_busy(int channel);
// Every operation of the rules as it happens (the headless record).
enum { PLAT_MIX_PLAY = 1, PLAT_MIX_STOP = 2, PLAT_MIX_CUT = 3 };
void mixdrv_note(int op, const char* name, int primary, int loops);

// Instances of the named file that play now (the headless record reads it).
int plat_mix_playing(const char* name);
// Forgets every instance without touching the driver (headless reset).
void plat_mix_forget(void);

#pragma once
// Session files: everything a run of the program took from the system (the
// clock readings, the pointer, the keys, the presses and close requests),
// frame by frame, so the run can be played again exactly. The file format,
// its reader and writer, and the taps through which either twin records a
// run or plays one back.
//
// The format, version 1, is text, one line a frame:
//   bourselo-session 1
//   seed S          the first calendar reading, which start-up seeds si_rand from
//   clock T         the millisecond clock before the first reading
//   hash F F ...    frames after which the replay hashes the back buffer
//   sounds          the replay lists the sounds played
//   start TEXT      how the replayer sets the game up before the first frame
//                   (kept as text here; an authored session may start in a
//                   screen directly instead of at the kiosk's first one)
//   options TEXT    the program's options that change what it does (kept
//                   as text here: the words of its command line, such as
//                   --kiosk); none in a session of a run without them
//   input N         the rules the game read the pointer and keys by (a
//                   number the game gives meaning to); 1 when absent
//   N token ...     frame N (0: start-up, before the first frame)
//   end N           the session's last frame (frame N + 1's line may hold
//                   the close request that came after it)
// Tokens of a frame, in this order of meaning:
//   L x,y  R x,y  X     a left or right press, a close request, before the frame
//   T x,y               a finger came down (the left press of a touch)
//   U                   the left button or touch lifted, before the frame
//   M                   a real mouse moved, the first time since a touch
//   t d,d*n,...         every millisecond reading the frame made, as steps
//                       from the reading before (n times d); without it the
//                       frame runs on the simulated clock: waits move it
//   c d,...             every calendar reading, as steps (signed); without
//                       it the calendar follows the clock
//   k[r:]+code,-code,+f,-f   key bytes that changed (f: the focus), seen
//                       from the frame's r-th keyboard read on (0 if absent)
//   p[r:]x,y            the pointer from the frame's r-th pointer read on
// Frames without a line took nothing but the simulated clock.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---- the session in memory --------------------------------------------------
enum {
    SESSION_VERSION = 1,
    SESSION_MAX_BYTES = 64 * 1024 * 1024,
    SESSION_MAX_FRAME = 100000000,
    SESSION_MAX_HASHES = 256,
    SESSION_MAX_COORD = 100000,
    SESSION_MAX_READ = 65535,
    SESSION_MAX_RUN = 1000000,
    SESSION_START_TEXT = 64,
    // What a session may ask of a replay is bounded by what it holds: it
    // runs at most SESSION_FREE_FRAMES frames, or one frame for every
    // SESSION_BYTES_PER_FRAME bytes of frame lines (as the writer writes
    // them: comments back nothing) when it holds more; a recording writes
    // more than that a frame, and a session of 1 MiB replays in seconds.
    // Its clock and calendar readings are bounded the same way, since a
    // run such as 0*1000000 claims a million readings in nine bytes.
    SESSION_FREE_FRAMES = 50000,
    SESSION_BYTES_PER_FRAME = 16,
    SESSION_FREE_READINGS = 1 << 24,
    SESSION_READINGS_PER_BYTE = 16,
    // No line of a recording comes near this.
    SESSION_MAX_LINE = 64 * 1024,
    // A session read from text holds about this much of it as frames at a
    // time, so its memory is the text and a window of fixed size.
    SESSION_WINDOW_BYTES = 64 * 1024
};

enum session_msg_type {
    SESSION_LEFT = 1,
    SESSION_RIGHT = 2,
    SESSION_CLOSE = 3,
    SESSION_LIFT = 4,
    SESSION_TOUCH = 5,
    SESSION_MOUSE = 6
};

// The input rules a session may name.
enum { SESSION_INPUT_FIRST = 1, SESSION_INPUT_LAST = 100 };

struct session_msg {
    uint8_t type;
    int32_t x, y;
};

// n readings, each d after the one before (a clock step fits in 33 bits,
// a calendar step in 42, a count in 20).
struct session_run {
    int64_t delta : 44;
    uint64_t count : 20;
};

// A key byte (code 0 to 255) or the focus (code 256) changing at a read.
enum { SESSION_FOCUS = 256 };

struct session_key {
    uint16_t read;
    uint16_t code;
    uint8_t down;
};

struct session_pointer {
    uint16_t read;
    int32_t x, y;
};

struct session_frame {
    uint32_t number;
    uint32_t first_msg, nmsgs;
    // nothing recorded when both counts are 0: the frame runs simulated
    uint32_t first_time, ntimes;
    uint32_t first_cal, ncals;
    uint8_t timed, calendared;
    uint32_t first_key, nkeys;
    uint32_t first_pointer, npointers;
};

struct session {
    int64_t seed;
    uint32_t clock;
    uint32_t end;  // the last frame
    int sounds;
    char start[SESSION_START_TEXT];  // empty, or printable text without the word start
    char options[SESSION_START_TEXT];  // empty, or printable text without the word options
    uint32_t input;  // SESSION_INPUT_FIRST to _LAST; 0 for none said (the first)
    uint32_t nhashes;
    uint32_t hashes[SESSION_MAX_HASHES];
    session_frame* frames;
    uint32_t nframes, frames_cap;
    session_msg* msgs;
    uint32_t nmsgs, msgs_cap;
    session_run* times;  // the clock's runs, then the calendar's, by frame
    uint32_t ntimes, times_cap;
    session_run* cals;
    uint32_t ncals, cals_cap;
    session_key* keys;
    uint32_t nkeys, keys_cap;
    session_pointer* pointers;
    uint32_t npointers, pointers_cap;
    // A session read from text that holds more frames than one window:
    // the text (owned), where the line after the window begins, and where
    // the window's last frame line begins, with their line numbers.
    char* text;
    size_t text_size, window_bytes;
    size_t next_at, last_at;
    uint32_t next_line, last_line;
    uint32_t windows;  // counts the windows read, so a reader sees a new one
    uint64_t readings;  // every clock and calendar reading the session holds
};

// Reads a session from memory. Damaged input of any kind, or a session
// that asks for more than it holds, gives 0 and a one-line reason in err
// (with its line number); *out is then empty. The frames come a window at
// a time (the first one now): window_bytes of text, SESSION_WINDOW_BYTES
// in session_parse.
int session_parse(const char* data, size_t size, session* out, char* err, size_t err_size);
int session_parse_window(const char* data, size_t size, size_t window_bytes, session* out, char* err,
                         size_t err_size);
// Reads a whole file, which must be a regular one (a pipe or a device is
// refused without waiting); 0 with the reason when it can't be read or
// parsed.
int session_load(const char* path, session* out, char* err, size_t err_size);
// The same for a session its operator vouches for (a long soak's, a long
// recording): it may run up to frames frames whatever its size.
int session_load_frames(const char* path, uint32_t frames, session* out, char* err, size_t err_size);
void session_free(session* s);
// The largest frame number and reading count that size bytes of frame
// lines back.
uint32_t session_frame_budget(size_t size);
uint64_t session_reading_budget(size_t size);
// Makes the window hold frame's line, if it has one, and the next line
// after it; 0 when memory runs out.
int session_window(session* s, uint32_t frame);
// Moves the window to the lines after it, for a writer that walks every
// frame; 0 when there are none.
int session_next_window(session* s);

// Writing: the header, one frame's line, the end line. 0 on a write error.
int session_write_header(FILE* out, const session* s);
int session_write_frame(FILE* out, const session* s, const session_frame* f);
int session_write_end(FILE* out, uint32_t last_frame);

// Building a session: a new frame, and its parts in the order of the file.
// 0 when memory runs out.
int session_add_frame(session* s, uint32_t number);
int session_add_msg(session* s, int type, int32_t x, int32_t y);
int session_add_time(session* s, int64_t delta);
int session_add_cal(session* s, int64_t delta);
int session_add_key(session* s, uint32_t read, int code, int down);
int session_add_pointer(session* s, uint32_t read, int32_t x, int32_t y);
// Forgets the frames (kept: header), so a recorder holds one frame at a time.
void session_clear_frames(session* s);

// ---- the taps ---------------------------------------------------------------
// Both twins pass what the system gave through these; while nothing records
// or replays they hand it back untouched.
uint32_t plat_tap_time(uint32_t now);
int64_t plat_tap_calendar(int64_t now);
// The keyboard read's result and state; a replay replaces both.
int plat_tap_keys(int result, uint8_t state[256]);
void plat_tap_pointer(int32_t* x, int32_t* y);
// A message about to be dispatched.
void plat_tap_message(int type, int32_t x, int32_t y);
// The loop found no message waiting: a replay or an author puts in those
// that come before the next frame.
void plat_tap_idle(void);

// The frame loop marks where each frame begins (before its first clock
// reading) and where its work ends (before the program may end after it).
void plat_session_frame_begin(void);
void plat_session_frame_end(void);
// The frame running now (0 before the first).
uint32_t plat_session_frame(void);

// Recording into a file, written a frame at a time and flushed, so a crash
// keeps all but its last frame. simulated: no clock readings are written
// (an authored session on the headless twin's clock). 0 when the file can't
// be made.
int plat_session_record(const char* path, int simulated);
// The recording's options line (see the format above), set after
// plat_session_record and before the first frame; empty for none.
void plat_session_record_options(const char* text);
// The recording's input line: the rules the game reads input by now.
void plat_session_record_input(uint32_t rule);
// Writes what is left and closes the file; also runs at exit.
void plat_session_record_close(void);
int plat_session_recording(void);

// Replaying: the session stays the caller's until replay ends (its window
// moves as the frames go by). A replay lasts to the session's end frame,
// then closes the window.
void plat_session_replay(session* s);
int plat_session_replaying(void);
// 1 when a replay read more or less than was recorded (or a recording
// failed to write), with the first such frame and what happened.
int plat_session_diverged(uint32_t* frame, char* what, size_t size);

// Called as every frame begins (at_end 0, before its first clock reading)
// and once its work is done (at_end 1), with the frame's number.
typedef void (*plat_session_observer)(uint32_t frame, int at_end);
void plat_session_set_observer(plat_session_observer fn);
typedef void (*plat_session_fn)(uint32_t frame);
// An author drives a recording: called when no message waits before each
// frame, it posts presses, sets keys and pointer, or ends the session.
void plat_session_set_author(plat_session_fn before_frame);
// Ends a recording or replay after the frame that ran last: the recording
// gets its end line, and the window is asked to close.
void plat_session_finish(void);
// Ends all recording and replaying and forgets the callbacks.
void plat_session_reset(void);

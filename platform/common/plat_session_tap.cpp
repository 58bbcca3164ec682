// Recording and replaying through the taps. A recording holds one frame in
// memory and writes it when the next begins; a replay walks the session's
// frames as the program's frames go by and hands out what they recorded.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "plat_internal.h"
#include "platform/session.h"

// Clock, calendar, key and pointer readings pass through the tap functions, which note them while
// recording and answer from the session while replaying. Both modes start from the same known
// state and keep only steps and changes against what the program last saw. plat_tap_idle handles
// the messages of the coming frame, then plat_session_frame_begin closes off the old frame and
// opens that one. All of this lives in shared statics, so starting either mode goes through
// plat_session_reset first.
enum tap_mode { TAP_OFF, TAP_RECORD, TAP_REPLAY };
enum { MAX_PENDING = 64 };

static tap_mode s_mode;
// 0 until the first plat_session_frame_begin; what is read before then belongs to frame 0.
static uint32_t s_frame;
static uint32_t s_delivered;  // the frame whose messages went in (idle)
// Reads made so far in this frame. A recorded change carries the index of the read that first
// showed it.
static uint32_t s_key_reads;
static uint32_t s_pointer_reads;
static plat_session_observer s_observer;
static plat_session_fn s_author;

// What the program last saw, for steps and changes.
static uint32_t s_last_time;
static int64_t s_last_cal;
static int s_seen_time;
static int s_seen_cal;
// Held as 0x80 or 0 per key code, so states compare equal whatever nonzero value the platform
// gave.
static uint8_t s_keys[256];
static int s_focus;
static int32_t s_px;
static int32_t s_py;
static int s_seen_pointer;
// The calendar of a simulated frame follows the clock from here.
static int64_t s_cal_base;
static uint32_t s_time_base;

// ---- recording state ----
static FILE* s_out;
// When set, clock and calendar steps are not stored, and the calendar is worked out from the
// clock.
static int s_simulated;
static int s_header_written;
// Holds at most one frame at a time, plus the header fields until they are written.
static session s_rec;
static session_msg s_pending[MAX_PENDING];
static int s_npending;

// ---- replay state ----
static session* s_play;
static uint32_t s_window;     // the session's window the indices below are in
static uint32_t s_fi;         // index of the frame entry at or after s_frame
static const session_frame* s_cur;
static uint32_t s_run;        // clock: run index within the frame, use count
static uint32_t s_run_used;
static uint32_t s_cal_run;
static uint32_t s_cal_used;
// How many of the current frame's key changes have been applied; s_pointer_at does the same for
// the pointer.
static uint32_t s_key_at;
static uint32_t s_pointer_at;
// First frame that diverged, 0 for none, and 0xFFFFFFFF for frame 0.
static uint32_t s_diverged;
static char s_divergence[160];
static int s_close_posted;

// Recording and replay must both begin from this state, because only differences from it are
// stored. Focus starts as held, so a session that never loses it has no focus entry.
static void reset_seen(void)
{
    s_last_time = 0;
    s_last_cal = 0;
    s_seen_time = 0;
    s_seen_cal = 0;
    memset(s_keys, 0, sizeof s_keys);
    s_focus = 1;
    s_px = 0;
    s_py = 0;
    s_seen_pointer = 0;
    s_key_reads = 0;
    s_pointer_reads = 0;
    s_frame = 0;
    s_delivered = 0;
}

// Only the first divergence is kept, since later ones may just follow from it. Frame 0 is stored
// as 0xFFFFFFFF because 0 means no divergence.
static void diverge(const char* what)
{
    if (!s_diverged) {
        s_diverged = s_frame ? s_frame : 0xFFFFFFFFu;
        snprintf(s_divergence, sizeof s_divergence, "%s", what);
    }
}

int plat_session_diverged(uint32_t* frame, char* what, size_t size)
{
    if (what && size) {
        snprintf(what, size, "%s", s_divergence);
    }
    if (frame) {
        *frame = s_diverged == 0xFFFFFFFFu ? 0 : s_diverged;
    }
    return s_diverged != 0;
}

// Whole seconds of clock time added to the base: base 100 with the clock 2600 ms past s_time_base
// gives 102. The unsigned subtraction stays right when the clock wraps.
static int64_t simulated_calendar(void)
{
    return s_cal_base + static_cast<int64_t>((s_last_time - s_time_base) / 1000u);
}

// ---- the replay's frame cursor ----------------------------------------------

static void apply_key(const session_key* k)
{
    // Focus changes travel in the key list under a code of their own, so their order among key
    // changes is kept.
    if (k->code == SESSION_FOCUS) {
        s_focus = k->down;
    } else {
        s_keys[k->code] = k->down ? 0x80 : 0;
    }
}

static void apply_pointer(const session_pointer* p)
{
    s_px = p->x;
    s_py = p->y;
}

// Changes the frame recorded for reads it did not make take effect now.
static void finish_replay_frame(void)
{
    // Must run before s_frame moves on, so that a divergence names the frame that read too little.
    if (!s_cur) {
        return;
    }
    while (s_key_at < s_cur->nkeys) {
        apply_key(&s_play->keys[s_cur->first_key + s_key_at++]);
    }
    while (s_pointer_at < s_cur->npointers) {
        apply_pointer(&s_play->pointers[s_cur->first_pointer + s_pointer_at++]);
    }
    if (s_cur->timed && s_run < s_cur->ntimes) {
        diverge("the frame read the clock fewer times than recorded");
    }
    if (s_cur->calendared && s_cal_run < s_cur->ncals) {
        diverge("the frame read the calendar fewer times than recorded");
    }
}

static void enter_replay_frame(void)
{
    // Cleared first, so a frame without an entry replays with s_cur null: input stays as it was
    // and no recorded step is used.
    s_cur = nullptr;
    // A long session is read a window at a time; the window moves here,
    // once the frame before is done with it.
    if (!session_window(s_play, s_frame)) {
        diverge("out of memory");
    }
    if (s_play->windows != s_window) {
        // A moved window holds other entries, so the index starts over; within one window it only
        // goes forward.
        s_window = s_play->windows;
        s_fi = 0;
    }
    while (s_fi < s_play->nframes && s_play->frames[s_fi].number < s_frame) {
        s_fi++;
    }
    if (s_fi < s_play->nframes && s_play->frames[s_fi].number == s_frame) {
        s_cur = &s_play->frames[s_fi];
    }
    s_run = 0;
    s_run_used = 0;
    s_cal_run = 0;
    s_cal_used = 0;
    s_key_at = 0;
    s_pointer_at = 0;
}

// The next recorded step of the clock or calendar; 0 when the frame has none.
static int next_step(const session_run* runs, uint32_t n, uint32_t* run, uint32_t* used,
                     int64_t* delta)
{
    // Steps are stored as runs of equal deltas. Runs of 16 three times and 17 once yield 16, 16,
    // 16, 17, and then 0 is returned with delta untouched.
    if (*run >= n) {
        return 0;
    }
    *delta = runs[*run].delta;
    if (++*used >= runs[*run].count) {
        (*run)++;
        *used = 0;
    }
    return 1;
}

static void post_close(void)
{
    // A failed push, or no window yet, leaves s_close_posted at 0, so a later call tries again.
    // Once posted, further calls do nothing.
    if (s_close_posted || !plat_main_window()) {
        return;
    }
    plat_msg msg = {plat_main_window(), PLAT_WM_DESTROY, 0, 0, 0};
    s_close_posted = plat_queue_push(&msg);
}

// ---- the taps ------------------------------------------------------------------

uint32_t plat_tap_time(uint32_t now)
{
    // A timed frame answers from its recorded steps. Other frames let the caller's clock through,
    // except that the very first reading is the session's starting clock.
    if (s_mode == TAP_REPLAY && s_cur && s_cur->timed) {
        int64_t delta = 0;
        if (next_step(s_play->times + s_cur->first_time, s_cur->ntimes, &s_run, &s_run_used, &delta)) {
            now = s_last_time + static_cast<uint32_t>(delta);
        } else {
            // Past the recording the frame runs on: waits still end.
            diverge("the frame read the clock more times than recorded");
        }
    } else if (s_mode == TAP_REPLAY && !s_seen_time) {
        now = s_play->clock;
    }
    if (s_mode == TAP_RECORD) {
        if (!s_seen_time) {
            // Once the header is out, the first step counts from its clock.
            if (!s_header_written) {
                s_rec.clock = now;
            }
            s_last_time = s_rec.clock;
            s_time_base = s_rec.clock;
        }
        // The difference is taken in 32 bits, so a wrapping clock still gives a small step: from
        // 0xFFFFFFF0 to 0x10 is 32. Replay adds it back the same way.
        if (!s_simulated && !session_add_time(&s_rec, static_cast<uint32_t>(now - s_last_time))) {
            diverge("out of memory");
        }
    }
    s_last_time = now;
    s_seen_time = 1;
    return now;
}

int64_t plat_tap_calendar(int64_t now)
{
    if (s_mode == TAP_REPLAY) {
        int64_t delta = 0;
        if (s_cur && s_cur->calendared &&
            next_step(s_play->cals + s_cur->first_cal, s_cur->ncals, &s_cal_run, &s_cal_used, &delta)) {
            // Steps of a hostile file could add up past the range: they wrap.
            now = static_cast<int64_t>(static_cast<uint64_t>(s_last_cal) + static_cast<uint64_t>(delta));
            // Moves the base to this reading, so a later frame without calendar steps carries on
            // from here by the clock.
            s_cal_base = now;
            s_time_base = s_last_time;
        } else {
            // A frame that recorded its clock recorded its calendar too.
            if (s_cur && s_cur->timed) {
                diverge("the frame read the calendar more times than recorded");
            }
            now = simulated_calendar();
        }
    } else if (s_mode == TAP_RECORD) {
        if (!s_seen_cal) {
            if (!s_header_written) {
                s_rec.seed = now;
            }
            s_last_cal = s_rec.seed;
            s_cal_base = s_rec.seed;
        }
        // Returns the derived calendar to the program, and replay works out the same value from
        // the same clock and seed.
        if (s_simulated) {
            now = simulated_calendar();
        } else if (!session_add_cal(&s_rec, now - s_last_cal)) {
            diverge("out of memory");
        }
    }
    s_last_cal = now;
    s_seen_cal = 1;
    return now;
}

int plat_tap_keys(int result, uint8_t state[256])
{
    uint32_t read = s_key_reads++;
    if (s_mode == TAP_REPLAY) {
        // Applies what is due by this read. With changes marked 0 and 2, the second read (index 1)
        // applies only the first, and the other waits for the third read.
        while (s_cur && s_key_at < s_cur->nkeys &&
               s_play->keys[s_cur->first_key + s_key_at].read <= read) {
            apply_key(&s_play->keys[s_cur->first_key + s_key_at++]);
        }
        // As with a failed live read, the caller gets PLAT_FAIL; its buffer is not written.
        if (!s_focus) {
            return PLAT_FAIL;
        }
        memcpy(state, s_keys, sizeof s_keys);
        return PLAT_OK;
    }
    // A read past the limit is not compared, so s_keys and s_focus keep their old values and the
    // change is noted at the next read within the limit.
    if (s_mode != TAP_RECORD || read > SESSION_MAX_READ) {
        return result;
    }
    int focus = result == PLAT_OK;
    if (focus != s_focus) {
        session_add_key(&s_rec, read, SESSION_FOCUS, focus);
        s_focus = focus;
    }
    // Keys are not compared while focus is lost. What changed meanwhile is noted at the read that
    // regains it.
    if (focus) {
        for (int code = 0; code < 256; code++) {
            uint8_t down = state[code] ? 0x80 : 0;
            if (down != s_keys[code]) {
                session_add_key(&s_rec, read, code, down != 0);
                s_keys[code] = down;
            }
        }
    }
    return result;
}

void plat_tap_pointer(int32_t* x, int32_t* y)
{
    uint32_t read = s_pointer_reads++;
    if (s_mode == TAP_REPLAY) {
        while (s_cur && s_pointer_at < s_cur->npointers &&
               s_play->pointers[s_cur->first_pointer + s_pointer_at].read <= read) {
            apply_pointer(&s_play->pointers[s_cur->first_pointer + s_pointer_at++]);
        }
        *x = s_px;
        *y = s_py;
        return;
    }
    if (s_mode != TAP_RECORD || read > SESSION_MAX_READ) {
        return;
    }
    // The limits apply to the recorded copy; the caller's x and y are left alone.
    int32_t cx = *x < -SESSION_MAX_COORD ? -SESSION_MAX_COORD : *x > SESSION_MAX_COORD ? SESSION_MAX_COORD : *x;
    int32_t cy = *y < -SESSION_MAX_COORD ? -SESSION_MAX_COORD : *y > SESSION_MAX_COORD ? SESSION_MAX_COORD : *y;
    // The first reading is stored even at 0,0, where it would otherwise look unchanged.
    if (!s_seen_pointer || cx != s_px || cy != s_py) {
        session_add_pointer(&s_rec, read, cx, cy);
        s_px = cx;
        s_py = cy;
        s_seen_pointer = 1;
    }
}

// Messages wait here until the next frame begins and are stored under its number: one arriving
// during frame 7 belongs to frame 8. Past MAX_PENDING they are left out of the recording.
void plat_tap_message(int type, int32_t x, int32_t y)
{
    if (s_mode != TAP_RECORD || s_npending == MAX_PENDING) {
        return;
    }
    int kind = type == PLAT_WM_LBUTTONDOWN ? SESSION_LEFT
             : type == PLAT_WM_RBUTTONDOWN ? SESSION_RIGHT
             : type == PLAT_WM_LBUTTONUP ? SESSION_LIFT
             : type == PLAT_WM_TOUCHDOWN ? SESSION_TOUCH
             : type == PLAT_WM_MOUSEMOVE ? SESSION_MOUSE
             : type == PLAT_WM_DESTROY ? SESSION_CLOSE : 0;
    // Kind 0 marks a message type that sessions do not keep.
    if (!kind) {
        return;
    }
    s_pending[s_npending++] = {static_cast<uint8_t>(kind), x, y};
}

void plat_tap_idle(void)
{
    uint32_t next = s_frame + 1;
    if (s_mode == TAP_OFF || s_delivered == next) {
        return;
    }
    // Marked before the author is called, so further calls before the next frame begins return at
    // once and messages go in a single time.
    s_delivered = next;
    if (s_mode == TAP_RECORD) {
        if (s_author) {
            s_author(next);
        }
        return;
    }
    // Searches with a copy of s_fi, because the current frame is still being replayed and its
    // cursor must stay put.
    uint32_t i = s_fi;
    while (i < s_play->nframes && s_play->frames[i].number < next) {
        i++;
    }
    if (i < s_play->nframes && s_play->frames[i].number == next) {
        const session_frame* f = &s_play->frames[i];
        for (uint32_t m = 0; m < f->nmsgs; m++) {
            const session_msg* msg = &s_play->msgs[f->first_msg + m];
            int type = msg->type == SESSION_LEFT ? PLAT_WM_LBUTTONDOWN
                     : msg->type == SESSION_RIGHT ? PLAT_WM_RBUTTONDOWN
                     : msg->type == SESSION_LIFT ? PLAT_WM_LBUTTONUP
                     : msg->type == SESSION_TOUCH ? PLAT_WM_TOUCHDOWN
                     : msg->type == SESSION_MOUSE ? PLAT_WM_MOUSEMOVE : PLAT_WM_DESTROY;
            plat_msg pm = {plat_main_window(), type, 0, msg->x, msg->y};
            plat_queue_push(&pm);
        }
    }
    // Past the session's last frame the program is asked to close.
    if (next > s_play->end) {
        post_close();
    }
}

// ---- frames ----------------------------------------------------------------------

static int write_header(void)
{
    // The header waits for the first flush, normally when frame 1 begins, so that the first clock
    // and calendar readings, the options and the input rule can still go into it. It is tried
    // once; a failure shows in that call's result.
    if (s_header_written) {
        return 1;
    }
    s_header_written = 1;
    return session_write_header(s_out, &s_rec);
}

// Writes the frame held, unless a simulated one took nothing.
static void flush_frame(void)
{
    if (!s_out || !s_rec.nframes) {
        return;
    }
    const session_frame* f = &s_rec.frames[0];
    int empty = !f->nmsgs && !f->timed && !f->calendared && !f->nkeys && !f->npointers;
    int ok = write_header();
    // Leaving out an empty frame is harmless to replay, which finds frames by number and accepts
    // gaps.
    if (!empty) {
        ok = ok && session_write_frame(s_out, &s_rec, f);
    }
    // Flushed each frame, so a crash of the program loses little more than the frame still in
    // memory.
    if (!ok || fflush(s_out) != 0) {
        diverge("the session file could not be written");
    }
    session_clear_frames(&s_rec);
}

// Opens the frame with the messages that came in before it, then empties the waiting list.
static void hold_frame(uint32_t number)
{
    session_add_frame(&s_rec, number);
    for (int i = 0; i < s_npending; i++) {
        session_add_msg(&s_rec, s_pending[i].type, s_pending[i].x, s_pending[i].y);
    }
    s_npending = 0;
}

void plat_session_frame_begin(void)
{
    if (s_mode == TAP_RECORD) {
        // The old frame must be written first, as flush_frame writes only the first entry of s_rec
        // and then clears it.
        flush_frame();
        hold_frame(s_frame + 1);
    } else if (s_mode == TAP_REPLAY) {
        finish_replay_frame();
    }
    // Reads are numbered from 0 within each frame, so both counters restart along with the new
    // number.
    s_frame++;
    s_key_reads = 0;
    s_pointer_reads = 0;
    if (s_mode == TAP_REPLAY) {
        enter_replay_frame();
    }
    if (s_observer) {
        s_observer(s_frame, 0);
    }
}

void plat_session_frame_end(void)
{
    if (s_observer) {
        s_observer(s_frame, 1);
    }
}

uint32_t plat_session_frame(void)
{
    return s_frame;
}

// ---- starting and ending -------------------------------------------------------

int plat_session_record(const char* path, int simulated)
{
    // Ends a recording still open and drops the observer and author, so those must be set after
    // this call. That holds even when the open below fails.
    plat_session_reset();
    // Opened without blocking: a FIFO nobody reads would hold the start for
    // good, and is refused instead. What opens is then written as usual.
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return 0;
    }
    int flags = fcntl(fd, F_GETFL);
    // Blocking is restored before use, so a slow reader delays writes instead of failing them.
    // From here s_out owns the descriptor; if fdopen fails, it must still be closed by hand.
    s_out = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : fdopen(fd, "wb");
    if (!s_out) {
        close(fd);
        return 0;
    }
    // Registered once per process, however many recordings are made. The handler returns at once
    // when none is open.
    static int s_at_exit;
    if (!s_at_exit) {
        atexit(plat_session_record_close);
        s_at_exit = 1;
    }
    s_mode = TAP_RECORD;
    s_simulated = simulated;
    // Frame 0 collects whatever is read before the first frame begins.
    hold_frame(0);
    return 1;
}

void plat_session_record_options(const char* text)
{
    // Takes effect only before the header is out; later calls are ignored.
    if (s_mode == TAP_RECORD && !s_header_written) {
        snprintf(s_rec.options, sizeof s_rec.options, "%s", text ? text : "");
    }
}

void plat_session_record_input(uint32_t rule)
{
    if (s_mode == TAP_RECORD && !s_header_written) {
        s_rec.input = rule;
    }
}

void plat_session_record_close(void)
{
    if (!s_out) {
        return;
    }
    flush_frame();
    // A close request after the last frame still goes into the file.
    if (s_npending) {
        hold_frame(s_frame + 1);
        flush_frame();
    }
    // Each result is combined so that the later steps run even after a failure: the stream is
    // always closed, and its error flag is read before that.
    int ok = write_header();
    ok = session_write_end(s_out, s_frame) && ok;
    ok = !ferror(s_out) && ok;
    ok = fclose(s_out) == 0 && ok;
    if (!ok) {
        diverge("the session file could not be written");
    }
    s_out = nullptr;
    session_free(&s_rec);
    s_mode = TAP_OFF;
}

int plat_session_recording(void)
{
    return s_mode == TAP_RECORD;
}

// The session is used in place, not copied, so it must outlive the replay. Reset comes first
// because it clears the fields set here.
void plat_session_replay(session* s)
{
    plat_session_reset();
    s_mode = TAP_REPLAY;
    s_play = s;
    // Noted before the first frame is entered, so that a window move there is noticed.
    s_window = s->windows;
    s_cal_base = s->seed;
    s_last_cal = s->seed;
    s_time_base = s->clock;
    s_last_time = s->clock;
    enter_replay_frame();
}

int plat_session_replaying(void)
{
    return s_mode == TAP_REPLAY;
}

void plat_session_set_observer(plat_session_observer fn)
{
    s_observer = fn;
}

void plat_session_set_author(plat_session_fn before_frame)
{
    s_author = before_frame;
}

// Ends either mode, completing a recording's file first, and then asks the main window to close
// unless that was already done.
void plat_session_finish(void)
{
    if (s_mode == TAP_RECORD) {
        plat_session_record_close();
    }
    s_mode = TAP_OFF;
    post_close();
}

void plat_session_reset(void)
{
    // Closing comes before the clearing below, since it still needs the held frame, the waiting
    // messages and s_frame for the end mark.
    if (s_out) {
        plat_session_record_close();
    }
    session_free(&s_rec);
    s_mode = TAP_OFF;
    s_play = nullptr;
    s_cur = nullptr;
    s_fi = 0;
    s_simulated = 0;
    s_header_written = 0;
    s_npending = 0;
    s_diverged = 0;
    s_divergence[0] = 0;
    s_close_posted = 0;
    s_cal_base = 0;
    s_time_base = 0;
    s_observer = nullptr;
    s_author = nullptr;
    reset_seen();
}

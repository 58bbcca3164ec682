// The session file's reader and writer. The reader trusts nothing: every
// number is bounded, every line must be complete, and a damaged file is
// refused as a whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/session.h"

// ---- growing arrays -----------------------------------------------------------

template <typename T>
static T* grow(T* items, uint32_t* cap, uint32_t need)
{
    if (need <= *cap) {
        return items;
    }
    // Capacity doubles from 64, so a need of 65 with 64 held gives 128. Above 0x7FFFFFFF another
    // doubling would wrap in 32 bits, and that is treated like running out of memory.
    uint32_t next = *cap ? *cap : 64;
    while (next < need) {
        if (next > 0x7FFFFFFFu) {
            return nullptr;
        }
        next *= 2;
    }
    // A failed realloc leaves the old block alive, and append then leaves the pointer and count
    // untouched, so session_free can still release everything.
    T* more = static_cast<T*>(realloc(items, static_cast<size_t>(next) * sizeof(T)));
    if (more) {
        *cap = next;
    }
    return more;
}

// 0 when memory runs out.
template <typename T>
static int append(T** items, uint32_t* count, uint32_t* cap, const T& item)
{
    T* grown = grow(*items, cap, *count + 1);
    if (!grown) {
        return 0;
    }
    *items = grown;
    (*items)[(*count)++] = item;
    return 1;
}

// Null before the first frame, which the session_add_ functions turn into a refusal. The pointer
// is good only until another frame is added, as the array may move.
static session_frame* last_frame(session* s)
{
    return s->nframes ? &s->frames[s->nframes - 1] : nullptr;
}

// Notes where the frame's entries will start in each shared array. Those arrays only grow at their
// end, so all that belongs to a frame has to be added before the next frame is.
int session_add_frame(session* s, uint32_t number)
{
    session_frame f = {};
    f.number = number;
    f.first_msg = s->nmsgs;
    f.first_time = s->ntimes;
    f.first_cal = s->ncals;
    f.first_key = s->nkeys;
    f.first_pointer = s->npointers;
    return append(&s->frames, &s->nframes, &s->frames_cap, f);
}

int session_add_msg(session* s, int type, int32_t x, int32_t y)
{
    session_frame* f = last_frame(s);
    if (!f) {
        return 0;
    }
    session_msg m = {static_cast<uint8_t>(type), x, y};
    if (!append(&s->msgs, &s->nmsgs, &s->msgs_cap, m)) {
        return 0;
    }
    f->nmsgs++;
    return 1;
}

// Equal steps in a row share one run.
static int add_run(session_run** runs, uint32_t* n, uint32_t* cap, uint32_t* count, int64_t delta)
{
    // count is the number of runs in this frame, not in the session, so a new frame starts a run
    // of its own even when the step is the same. Within one frame the steps 16, 16, 17 are kept as
    // 16 twice and 17 once.
    if (*count > 0 && (*runs)[*n - 1].delta == delta && (*runs)[*n - 1].count < SESSION_MAX_RUN) {
        (*runs)[*n - 1].count++;
        return 1;
    }
    if (!append(runs, n, cap, session_run{delta, 1})) {
        return 0;
    }
    (*count)++;
    return 1;
}

int session_add_time(session* s, int64_t delta)
{
    session_frame* f = last_frame(s);
    if (!f) {
        return 0;
    }
    // Set apart from the run count because frame_token uses it to refuse a second clock token in
    // one frame.
    f->timed = 1;
    return add_run(&s->times, &s->ntimes, &s->times_cap, &f->ntimes, delta);
}

int session_add_cal(session* s, int64_t delta)
{
    session_frame* f = last_frame(s);
    if (!f) {
        return 0;
    }
    f->calendared = 1;
    return add_run(&s->cals, &s->ncals, &s->cals_cap, &f->ncals, delta);
}

int session_add_key(session* s, uint32_t read, int code, int down)
{
    session_frame* f = last_frame(s);
    if (!f) {
        return 0;
    }
    // The read and the code are narrowed to 16 bits here without a check, so the caller has to
    // keep them in range.
    session_key k = {static_cast<uint16_t>(read), static_cast<uint16_t>(code),
                     static_cast<uint8_t>(down ? 1 : 0)};
    if (!append(&s->keys, &s->nkeys, &s->keys_cap, k)) {
        return 0;
    }
    f->nkeys++;
    return 1;
}

int session_add_pointer(session* s, uint32_t read, int32_t x, int32_t y)
{
    session_frame* f = last_frame(s);
    if (!f) {
        return 0;
    }
    session_pointer p = {static_cast<uint16_t>(read), x, y};
    if (!append(&s->pointers, &s->npointers, &s->pointers_cap, p)) {
        return 0;
    }
    f->npointers++;
    return 1;
}

// Forgets the frames but keeps the arrays and their capacity for the next window to fill. The
// header values, the text and the running total of readings stay.
void session_clear_frames(session* s)
{
    s->nframes = 0;
    s->nmsgs = 0;
    s->ntimes = 0;
    s->ncals = 0;
    s->nkeys = 0;
    s->npointers = 0;
}

// Leaves an empty session behind, so a second call frees only null pointers and the session can be
// filled anew. It must have been initialised before the first call.
void session_free(session* s)
{
    free(s->text);
    free(s->frames);
    free(s->msgs);
    free(s->times);
    free(s->cals);
    free(s->keys);
    free(s->pointers);
    *s = session{};
}

// ---- reading ------------------------------------------------------------------

struct cursor {
    // The next character to read. A line has no terminator of its own inside the text, so p has to
    // be compared with end before it is followed.
    const char* p;
    const char* end;  // of the line
};

static int at(const cursor* c, char ch)
{
    return c->p < c->end && *c->p == ch;
}

// Moves on only when the character matches, so a caller can try one and then another at the same
// place.
static int take(cursor* c, char ch)
{
    if (!at(c, ch)) {
        return 0;
    }
    c->p++;
    return 1;
}

// A decimal number no larger than max; a sign only when allowed.
static int number(cursor* c, int64_t min, int64_t max, int64_t* out)
{
    int negative = 0;
    if (min < 0 && at(c, '-')) {
        negative = 1;
        c->p++;
    }
    // At least one digit is required. Reading stops at the first character that isn't one, so what
    // follows the number is for the caller to check.
    if (c->p >= c->end || *c->p < '0' || *c->p > '9') {
        return 0;
    }
    uint64_t v = 0;
    int digits = 0;
    while (c->p < c->end && *c->p >= '0' && *c->p <= '9') {
        v = v * 10 + static_cast<uint64_t>(*c->p - '0');
        c->p++;
        // Eighteen digits fit a signed 64-bit value, and a nineteenth still fits v before it is
        // refused here. Leading zeros count as digits too.
        if (++digits > 18) {
            return 0;
        }
    }
    int64_t value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    if (value < min || value > max) {
        return 0;
    }
    *out = value;
    return 1;
}

static int token_end(const cursor* c)
{
    return c->p == c->end || *c->p == ' ';
}

static int coords(cursor* c, int32_t* x, int32_t* y)
{
    int64_t vx = 0;
    int64_t vy = 0;
    if (!number(c, -SESSION_MAX_COORD, SESSION_MAX_COORD, &vx) || !take(c, ',') ||
        !number(c, -SESSION_MAX_COORD, SESSION_MAX_COORD, &vy)) {
        return 0;
    }
    *x = static_cast<int32_t>(vx);
    *y = static_cast<int32_t>(vy);
    return 1;
}

// "d" or "d*n", comma-separated; each step into the frame's runs.
static int steps(cursor* c, session* s, int calendar)
{
    do {
        int64_t delta = 0;
        int64_t count = 1;
        // Calendar steps may go backwards, by up to 2^40 either way. Clock steps are never
        // negative and fit 32 bits.
        int64_t lo = calendar ? -(INT64_C(1) << 40) : 0;
        int64_t hi = calendar ? (INT64_C(1) << 40) : 0xFFFFFFFF;
        if (!number(c, lo, hi, &delta)) {
            return 0;
        }
        if (take(c, '*') && !number(c, 1, SESSION_MAX_RUN, &count)) {
            return 0;
        }
        session_run** runs = calendar ? &s->cals : &s->times;
        uint32_t* n = calendar ? &s->ncals : &s->ntimes;
        uint32_t* cap = calendar ? &s->cals_cap : &s->times_cap;
        session_frame* f = last_frame(s);
        // Each item becomes a run as it is written, without joining equal neighbours: "16*3,17"
        // gives one run of 3 and one of 1. A '*' must be followed by a count of at least 1.
        if (!append(runs, n, cap, session_run{delta, static_cast<uint32_t>(count)})) {
            return 0;
        }
        if (calendar) {
            f->ncals++;
            f->calendared = 1;
        } else {
            f->ntimes++;
            f->timed = 1;
        }
    } while (take(c, ','));
    return 1;
}

// "r:" before a key or pointer change: the read it is seen from.
static int read_index(cursor* c, uint32_t* read)
{
    *read = 0;
    // A colon counts only when it comes before the next space, otherwise it belongs to a later
    // token. So "k3:+65" gives read 3, while in "k+65 p2:5,5" the key has no index and gets read
    // 0.
    const char* colon = static_cast<const char*>(memchr(c->p, ':', c->end - c->p));
    const char* space = static_cast<const char*>(memchr(c->p, ' ', c->end - c->p));
    if (!colon || (space && space < colon)) {
        return 1;
    }
    int64_t r = 0;
    if (!number(c, 0, SESSION_MAX_READ, &r) || !take(c, ':')) {
        return 0;
    }
    *read = static_cast<uint32_t>(r);
    return 1;
}

// Changes within a frame come in the order of the reads that saw them.
static int in_order(uint32_t read, uint32_t count, const uint16_t* previous)
{
    // Several changes may share a read. With a count of 0 previous is null and isn't followed.
    return count == 0 || *previous <= read;
}

static int keys(cursor* c, session* s)
{
    uint32_t read = 0;
    const session_frame* f = last_frame(s);
    // With nkeys above 0, the newest key in the shared array is this frame's own, as frames are
    // filled one at a time.
    if (!read_index(c, &read) || !in_order(read, f->nkeys, f->nkeys ? &s->keys[s->nkeys - 1].read : nullptr)) {
        return 0;
    }
    do {
        int down = 0;
        if (take(c, '+')) {
            down = 1;
        } else if (!take(c, '-')) {
            return 0;
        }
        // The code stands unless a number replaces it: "+f" and "-f" carry SESSION_FOCUS, "+65"
        // carries 65. One index covers the whole list, so "k3:+65,-66" adds two changes at read 3.
        int64_t code = SESSION_FOCUS;
        if (!take(c, 'f') && !number(c, 0, 255, &code)) {
            return 0;
        }
        if (!session_add_key(s, read, static_cast<int>(code), down)) {
            return 0;
        }
    } while (take(c, ','));
    return 1;
}

// Reads one token into the last frame. The caller makes sure that a frame exists and that a
// character is left; what follows the token is checked by the caller too.
static int frame_token(cursor* c, session* s)
{
    int32_t x = 0;
    int32_t y = 0;
    char kind = *c->p++;
    switch (kind) {
    case 'L':
    case 'R':
    case 'T':
        return coords(c, &x, &y) &&
               session_add_msg(s, kind == 'L' ? SESSION_LEFT : kind == 'R' ? SESSION_RIGHT : SESSION_TOUCH, x, y);
    case 'X':
        return session_add_msg(s, SESSION_CLOSE, 0, 0);
    case 'U':
        return session_add_msg(s, SESSION_LIFT, 0, 0);
    case 'M':
        return session_add_msg(s, SESSION_MOUSE, 0, 0);
    case 't':
        // A frame takes one clock token and one calendar token at most, as a second would be taken
        // for more readings of the same frame.
        return !last_frame(s)->timed && steps(c, s, 0);
    case 'c':
        return !last_frame(s)->calendared && steps(c, s, 1);
    case 'k':
        return keys(c, s);
    case 'p': {
        uint32_t read = 0;
        const session_frame* f = last_frame(s);
        return read_index(c, &read) &&
               in_order(read, f->npointers, f->npointers ? &s->pointers[s->npointers - 1].read : nullptr) &&
               coords(c, &x, &y) && session_add_pointer(s, read, x, y);
    }
    default:
        return 0;
    }
}

// *last: the number of the frame line before (-1 for none). A line that
// holds nothing is a frame that took only the simulated clock, as one
// without a line: it takes no room.
static int frame_line(cursor* c, session* s, int64_t* last)
{
    int64_t n = 0;
    // Frame numbers must rise strictly but may leave gaps: after 7, both 8 and 20 are accepted and
    // another 7 is refused.
    if (!number(c, 0, SESSION_MAX_FRAME, &n) || !token_end(c) || n <= *last) {
        return 0;
    }
    // Added before its tokens are read, because the session_add_ functions attach to the last
    // frame.
    if (!session_add_frame(s, static_cast<uint32_t>(n))) {
        return 0;
    }
    *last = n;
    if (c->p == c->end) {
        // Nothing has been attached to it yet, so dropping the count is enough to undo the frame.
        // Its number still counts in *last, for the order of the lines and the end of the session.
        s->nframes--;
        return 1;
    }
    while (take(c, ' ')) {
        // A space must be followed by a token, so a trailing or doubled space makes the line
        // damaged.
        if (c->p == c->end || !frame_token(c, s) || !token_end(c)) {
            return 0;
        }
    }
    return c->p == c->end;
}

// Matches a whole word only, up to a space or the end of the line. On a mismatch the cursor stays
// put, which lets header_line try one word after another.
static int word(cursor* c, const char* w)
{
    size_t n = strlen(w);
    if (static_cast<size_t>(c->end - c->p) < n || memcmp(c->p, w, n) != 0) {
        return 0;
    }
    const char* after = c->p + n;
    if (after != c->end && *after != ' ') {
        return 0;
    }
    c->p = after;
    return 1;
}

// The printable text after a header word, once per session.
static int header_text(cursor* c, char (&out)[SESSION_START_TEXT])
{
    size_t n = static_cast<size_t>(c->end - c->p);
    // n counts the space as well as the text, and the space's place is taken by the final zero:
    // "start abc" leaves n at 4, for three characters and the zero. A filled out[0] means the word
    // came before.
    if (!take(c, ' ') || n < 2 || n > SESSION_START_TEXT || out[0]) {
        return 0;
    }
    for (const char* q = c->p; q < c->end; q++) {
        if (*q < ' ' || *q > '~') {
            return 0;
        }
    }
    memcpy(out, c->p, n - 1);
    out[n - 1] = 0;
    return 1;
}

static int header_line(cursor* c, session* s)
{
    int64_t v = 0;
    if (word(c, "seed")) {
        // The comma makes the result 1 whatever is stored; without it a seed of 0 would read as a
        // failure. The value is stored only once the whole line has been checked.
        return take(c, ' ') && number(c, -(INT64_C(1) << 40), INT64_C(1) << 40, &v) &&
               c->p == c->end && ((s->seed = v), 1);
    }
    if (word(c, "clock")) {
        return take(c, ' ') && number(c, 0, 0xFFFFFFFF, &v) && c->p == c->end &&
               ((s->clock = static_cast<uint32_t>(v)), 1);
    }
    if (word(c, "start")) {
        return header_text(c, s->start);
    }
    if (word(c, "options")) {
        return header_text(c, s->options);
    }
    if (word(c, "input")) {
        return take(c, ' ') && !s->input && number(c, SESSION_INPUT_FIRST, SESSION_INPUT_LAST, &v) &&
               c->p == c->end && ((s->input = static_cast<uint32_t>(v)), 1);
    }
    if (word(c, "sounds")) {
        s->sounds = 1;
        return c->p == c->end;
    }
    if (word(c, "hash")) {
        // Frame numbers pile up over repeated hash lines until the array is full, and one more
        // refuses the file.
        while (take(c, ' ')) {
            if (s->nhashes == SESSION_MAX_HASHES || !number(c, 0, SESSION_MAX_FRAME, &v)) {
                return 0;
            }
            s->hashes[s->nhashes++] = static_cast<uint32_t>(v);
        }
        return c->p == c->end;
    }
    return 0;
}

// Returns 0 in every case, so a caller can report and refuse in one statement. The message is cut
// to fit the buffer, and a null or empty buffer is left alone.
static int fail(char* err, size_t size, uint32_t line, const char* what)
{
    if (err && size) {
        snprintf(err, size, "line %u: %s", line, what);
    }
    return 0;
}

uint32_t session_frame_budget(size_t size)
{
    const size_t free_frames = SESSION_FREE_FRAMES;
    const size_t max_frame = SESSION_MAX_FRAME;
    // The file's size backs a number of frames, small files get the free allowance instead, and
    // SESSION_MAX_FRAME caps both.
    size_t backed = size / SESSION_BYTES_PER_FRAME;
    size_t most = backed > free_frames ? backed : free_frames;
    return static_cast<uint32_t>(most < max_frame ? most : max_frame);
}

uint64_t session_reading_budget(size_t size)
{
    const uint64_t free_readings = SESSION_FREE_READINGS;
    uint64_t backed = static_cast<uint64_t>(size) * SESSION_READINGS_PER_BYTE;
    return backed > free_readings ? backed : free_readings;
}

// Adds up the readings behind the runs from the two given places to the end. Called with the
// counts taken before a line, it gives that line's readings alone: runs of 3 and 1 make 4.
static uint64_t readings_from(const session* s, uint32_t first_time, uint32_t first_cal)
{
    uint64_t n = 0;
    for (uint32_t i = first_time; i < s->ntimes; i++) {
        n += s->times[i].count;
    }
    for (uint32_t i = first_cal; i < s->ncals; i++) {
        n += s->cals[i].count;
    }
    return n;
}

// The end of the line that begins at p (checked whole by the first pass).
static const char* line_end(const session* s, const char* p)
{
    // Can't come back null for text that passed read_text, which refuses a last line without a
    // newline.
    return static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(s->text + s->text_size - p)));
}

// Reads the frame lines from at into the window: window_bytes of text, and
// never fewer than two frame lines while there are any. 0 when memory runs out.
static int fill(session* s, size_t at, uint32_t line)
{
    session_clear_frames(s);
    s->windows++;
    const char* begin = s->text + at;
    const char* p = begin;
    const char* end = s->text + s->text_size;
    // The order starts afresh with each window, since read_text has already checked it across the
    // whole text.
    int64_t last = -1;
    while (p < end) {
        const char* eol = line_end(s, p);
        cursor c = {p, eol};
        if (c.p != c.end && *c.p != '#') {
            if (word(&c, "end")) {
                break;
            }
            // Two frames are the least for a reason: session_window may start again at the last
            // frame it holds, and a window of that frame alone would never get further.
            if (s->nframes >= 2 && static_cast<size_t>(p - begin) >= s->window_bytes) {
                s->next_at = static_cast<size_t>(p - s->text);
                s->next_line = line;
                return 1;
            }
            c.p = p;
            uint32_t before = s->nframes;
            if (!frame_line(&c, s, &last)) {
                return 0;
            }
            if (s->nframes > before) {
                // Remembers the line of the last frame kept, not of one that held nothing, so that
                // session_window can start from it again.
                s->last_at = static_cast<size_t>(p - s->text);
                s->last_line = line;
            }
        }
        line++;
        p = eol + 1;
    }
    // A next_at equal to text_size is the sign that no window follows, also when an end line
    // stopped the reading before the text ran out.
    s->next_at = s->text_size;
    s->next_line = line;
    return 1;
}

// Moves forward until the window reaches past the frame, or the text is used up. It never goes
// back to an earlier window. A session without kept text has all its frames already and returns at
// once. Each move overwrites the arrays, so pointers to frames or their entries must not be held
// across the call.
int session_window(session* s, uint32_t frame)
{
    while (s->text && s->next_at < s->text_size &&
           (!s->nframes || s->frames[s->nframes - 1].number <= frame)) {
        // The window's last frame may be the one asked for: read it again.
        int again = s->nframes && s->frames[s->nframes - 1].number == frame;
        if (!fill(s, again ? s->last_at : s->next_at, again ? s->last_line : s->next_line)) {
            return 0;
        }
    }
    return 1;
}

int session_next_window(session* s)
{
    // The result is 0 both when no window is left and when fill fails, so the two look alike to
    // the caller.
    if (!s->text || s->next_at >= s->text_size) {
        return 0;
    }
    return fill(s, s->next_at, s->next_line);
}

// What a reading of the text may accept, and what it found.
struct limits {
    uint32_t frames;    // the largest frame number
    uint64_t readings;
    size_t held;        // the bytes of its frame lines, as the writer writes them
    FILE* counter;      // counts them (null: not counted)
    const char* first;  // the first frame line, and the lines before it
    uint32_t first_line;
    int one_window;     // every frame fits the first window
};

// The write half of a stream that stores nothing. It has to report all n bytes as taken, or the
// stream would count as failed.
static ssize_t count_bytes(void* held, const char*, size_t n)
{
    *static_cast<size_t*>(held) += n;
    return static_cast<ssize_t>(n);
}

// Reads the whole text, checking the frames and readings it claims against
// lim, a window of frames at a time (the last one is left in *out). 0 with
// the reason, *out empty, on anything wrong.
static int read_text(const char* data, size_t size, size_t window_bytes, limits* lim, session* out,
                     char* err, size_t err_size)
{
    *out = session{};
    const char* p = data;
    const char* end = data + size;
    uint32_t line = 0;
    int header = 0;
    int64_t last = -1;
    int ended = 0;
    const char* window = nullptr;
    const char* why = nullptr;
    lim->first = nullptr;
    lim->one_window = 1;
    while (p < end) {
        const char* eol = static_cast<const char*>(memchr(p, '\n', end - p));
        // Without the newline the line may have been cut in the middle of a number and still look
        // valid. The later windows also rely on every line having one.
        if (!eol) {
            session_free(out);
            return fail(err, err_size, line + 1, "the last line has no end");
        }
        line++;
        cursor c = {p, eol};
        const char* here = p;
        p = eol + 1;
        // Blank lines and comments are allowed anywhere, even before the header and after the end
        // line, and they escape the length check.
        if (c.p == c.end || *c.p == '#') {
            continue;
        }
        int ok = 0;
        if (c.end - c.p > SESSION_MAX_LINE) {
            why = "a line longer than any recording writes";
        } else if (ended) {
            ok = 0;
        } else if (!header) {
            // The first line that counts must be the format's name and version. A wrong version
            // gets its own message, since such a file isn't damaged.
            ok = word(&c, "bourselo-session") && take(&c, ' ');
            int64_t version = 0;
            ok = ok && number(&c, 0, 1000, &version) && c.p == c.end;
            if (ok && version != SESSION_VERSION) {
                session_free(out);
                return fail(err, err_size, line, "a session of another version");
            }
            header = ok;
        } else if (word(&c, "end")) {
            int64_t n = 0;
            // The stated end may lie one below the last frame's number but no lower: after frame
            // 120, 119 is accepted and 118 refused.
            ok = take(&c, ' ') && number(&c, 0, SESSION_MAX_FRAME, &n) && c.p == c.end && n + 1 >= last;
            if (ok && n > lim->frames) {
                ok = 0;
                why = "more frames than the session holds";
            }
            out->end = static_cast<uint32_t>(n);
            ended = ok;
        } else if (*c.p >= '0' && *c.p <= '9') {
            // Kept so that parse can start filling windows here without going through the header
            // again.
            if (!lim->first) {
                lim->first = here;
                lim->first_line = line - 1;
                window = here;
            } else if (static_cast<size_t>(here - window) >= window_bytes && out->nframes >= 2) {
                // Checked frames are forgotten as the reading goes on.
                session_clear_frames(out);
                window = here;
                lim->one_window = 0;
            }
            // Taken after a possible clearing, so that the difference after frame_line is what
            // this one line added.
            uint32_t frames = out->nframes;
            uint32_t times = out->ntimes;
            uint32_t cals = out->ncals;
            ok = frame_line(&c, out, &last);
            if (ok && last > lim->frames) {
                ok = 0;
                why = "more frames than the session holds";
            }
            // The total grows over the whole text, since clearing a window doesn't touch it. It is
            // checked line by line so that the message can name the line that went over.
            out->readings += ok ? readings_from(out, times, cals) : 0;
            if (ok && out->readings > lim->readings) {
                ok = 0;
                why = "more clock readings than the session holds";
            }
            // Written out in the writer's own form just to be measured. A frame line that held
            // nothing wasn't kept and so backs nothing.
            if (ok && lim->counter && out->nframes > frames) {
                ok = session_write_frame(lim->counter, out, &out->frames[frames]);
            }
        } else {
            // Header lines are accepted only before the first frame line.
            ok = last < 0 && header_line(&c, out);
        }
        if (!ok) {
            session_free(out);
            return fail(err, err_size, line, why ? why : header ? "damaged line" : "not a session file");
        }
    }
    // Reached by an empty text, or one of nothing but blank lines and comments.
    if (!header) {
        session_free(out);
        return fail(err, err_size, line, "not a session file");
    }
    if (!ended) {
        // A recording cut short by a crash still replays to its last frame.
        out->end = last >= 0 ? static_cast<uint32_t>(last) : 0;
    }
    return 1;
}

// Reads data (owned: kept for the windows after the first, or freed);
// frames: the most it may run, 0 for what its frame lines back. What they
// back is counted in the bytes the writer would write for them, so neither
// comments nor a longer way of writing the same frames back more, and what
// the writer writes of a session reads back.
static int parse(char* owned, const char* data, size_t size, size_t window_bytes, uint32_t frames,
                 session* out, char* err, size_t err_size)
{
    *out = session{};
    if (err && err_size) {
        err[0] = 0;
    }
    if (!data || size > SESSION_MAX_BYTES) {
        free(owned);
        return fail(err, err_size, 0, "no session or too large");
    }
    // The first reading runs with the loosest limits, because what the frames back is known only
    // after all of them have been measured.
    limits lim = {SESSION_MAX_FRAME, UINT64_MAX, 0, nullptr, nullptr, 0, 1};
    lim.counter = fopencookie(&lim.held, "w", cookie_io_functions_t{nullptr, count_bytes, nullptr, nullptr});
    int ok = lim.counter && read_text(data, size, window_bytes, &lim, out, err, err_size);
    // The stream buffers, so held is complete only once it is closed; the budgets below must not
    // be worked out before.
    if (lim.counter && fclose(lim.counter) != 0) {
        ok = 0;
    }
    if (!lim.counter) {
        fail(err, err_size, 0, "too large for the memory");
    }
    lim.counter = nullptr;
    uint32_t frame_budget = frames ? frames : session_frame_budget(lim.held);
    uint64_t reading_budget = session_reading_budget(lim.held);
    uint32_t last = out->nframes ? out->frames[out->nframes - 1].number : 0;
    if (ok && (out->end > frame_budget || last > frame_budget || out->readings > reading_budget)) {
        // Read again against the budgets, to name the line that asks too much.
        session_free(out);
        lim.frames = frame_budget;
        lim.readings = reading_budget;
        // Refused either way: should the second reading find no single line to blame, a general
        // message stands in for it.
        if (read_text(data, size, window_bytes, &lim, out, err, err_size)) {
            session_free(out);
            fail(err, err_size, 0, "more than the session holds");
        }
        ok = 0;
    }
    // When all the frames fit one window they are already in out, and the text isn't needed again.
    // The missing text is what tells session_window and session_next_window that nothing more is
    // to be read.
    if (!ok || lim.one_window) {
        free(owned);
        return ok;
    }
    out->text = owned;
    if (!out->text) {
        // The text came from a caller who keeps its own block, so the later windows need a copy
        // that lives as long as the session.
        out->text = static_cast<char*>(malloc(size));
        if (!out->text) {
            session_free(out);
            return fail(err, err_size, 0, "too large for the memory");
        }
        memcpy(out->text, data, size);
    }
    out->text_size = size;
    out->window_bytes = window_bytes;
    // read_text left the last window in place, so the session is turned back to the first. The
    // start is given as an offset because the text may now be the copy.
    if (!fill(out, static_cast<size_t>(lim.first - data), lim.first_line)) {
        session_free(out);
        return fail(err, err_size, 0, "too large for the memory");
    }
    return 1;
}

// The caller keeps data and may free it after the call.
int session_parse(const char* data, size_t size, session* out, char* err, size_t err_size)
{
    return parse(nullptr, data, size, SESSION_WINDOW_BYTES, 0, out, err, err_size);
}

int session_parse_window(const char* data, size_t size, size_t window_bytes, session* out, char* err,
                         size_t err_size)
{
    return parse(nullptr, data, size, window_bytes, 0, out, err, err_size);
}

int session_load(const char* path, session* out, char* err, size_t err_size)
{
    return session_load_frames(path, 0, out, err, err_size);
}

int session_load_frames(const char* path, uint32_t frames, session* out, char* err, size_t err_size)
{
    *out = session{};
    // Without blocking: a pipe named like a session must not hang the reader.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail(err, err_size, 0, "can't be opened");
    }
    struct stat st;
    // Checked on the open descriptor, so the file looked at is the one that is read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail(err, err_size, 0, "not a regular file");
    }
    if (st.st_size > SESSION_MAX_BYTES) {
        close(fd);
        return fail(err, err_size, 0, "no session or too large");
    }
    size_t size = static_cast<size_t>(st.st_size);
    // malloc may give null for 0 bytes, which would pass for lack of memory. An empty file goes on
    // to parse and is refused there as no session.
    char* data = static_cast<char*>(malloc(size ? size : 1));
    size_t n = 0;
    int read_error = !data;
    while (data && n < size) {
        ssize_t got = read(fd, data + n, size - n);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A file that shrank meanwhile ends the loop early without an error, and parse gets the n
        // bytes that did arrive.
        if (got <= 0) {
            read_error = got < 0;
            break;
        }
        n += static_cast<size_t>(got);
    }
    close(fd);
    if (read_error) {
        free(data);
        return fail(err, err_size, 0, "can't be read");
    }
    // From here parse owns data and frees it or keeps it in the session, so it must not be freed
    // again.
    return parse(data, data, n, SESSION_WINDOW_BYTES, frames, out, err, err_size);
}

// ---- writing --------------------------------------------------------------------

int session_write_header(FILE* out, const session* s)
{
    // Each step runs only while ok holds, so one failed write stops the rest and shows in the
    // result.
    int ok = fprintf(out, "bourselo-session %d\nseed %lld\nclock %u\n", SESSION_VERSION,
                     static_cast<long long>(s->seed), s->clock) > 0;
    if (s->sounds) {
        ok = ok && fprintf(out, "sounds\n") > 0;
    }
    if (s->start[0]) {
        ok = ok && fprintf(out, "start %.*s\n", SESSION_START_TEXT - 1, s->start) > 0;
    }
    if (s->options[0]) {
        ok = ok && fprintf(out, "options %.*s\n", SESSION_START_TEXT - 1, s->options) > 0;
    }
    // Absent means the first rules: a session authored under them is
    // written as it always was.
    if (s->input > SESSION_INPUT_FIRST) {
        ok = ok && fprintf(out, "input %u\n", s->input) > 0;
    }
    if (s->nhashes) {
        ok = ok && fprintf(out, "hash") > 0;
        for (uint32_t i = 0; i < s->nhashes; i++) {
            ok = ok && fprintf(out, " %u", s->hashes[i]) > 0;
        }
        ok = ok && fprintf(out, "\n") > 0;
    }
    return ok;
}

static int write_runs(FILE* out, char tag, const session_run* runs, uint32_t n)
{
    int ok = fprintf(out, " %c", tag) > 0;
    for (uint32_t i = 0; i < n && ok; i++) {
        ok = fprintf(out, "%s%lld", i ? "," : "", static_cast<long long>(runs[i].delta)) > 0;
        // A count of 1 is left out, as steps assumes it: 16 twice and then 17 comes out as
        // "t16*2,17".
        if (ok && runs[i].count > 1) {
            ok = fprintf(out, "*%u", static_cast<unsigned>(runs[i].count)) > 0;
        }
    }
    return ok;
}

// Must stay in step with frame_token, which reads these lines back. The length of a line matters
// too: parse measures frames through this function, so a change in its form shifts how many frames
// and readings a file may claim.
int session_write_frame(FILE* out, const session* s, const session_frame* f)
{
    int ok = fprintf(out, "%u", f->number) > 0;
    for (uint32_t i = 0; i < f->nmsgs && ok; i++) {
        const session_msg* m = &s->msgs[f->first_msg + i];
        if (m->type == SESSION_CLOSE) {
            ok = fprintf(out, " X") > 0;
        } else if (m->type == SESSION_LIFT) {
            ok = fprintf(out, " U") > 0;
        } else if (m->type == SESSION_MOUSE) {
            ok = fprintf(out, " M") > 0;
        } else {
            char kind = m->type == SESSION_LEFT ? 'L' : m->type == SESSION_TOUCH ? 'T' : 'R';
            ok = fprintf(out, " %c%d,%d", kind, m->x, m->y) > 0;
        }
    }
    if (f->timed && ok) {
        ok = write_runs(out, 't', s->times + f->first_time, f->ntimes);
    }
    if (f->calendared && ok) {
        ok = write_runs(out, 'c', s->cals + f->first_cal, f->ncals);
    }
    // Key changes seen at one read share a token.
    for (uint32_t i = 0; i < f->nkeys && ok; i++) {
        const session_key* k = &s->keys[f->first_key + i];
        // A change of read opens a new token, and read 0 goes without its index because read_index
        // assumes it. Keys at reads 0, 3 and 3 come out as "k+65 k3:+66,-65".
        int first = i == 0 || s->keys[f->first_key + i - 1].read != k->read;
        if (first) {
            ok = fprintf(out, " k") > 0;
            if (ok && k->read) {
                ok = fprintf(out, "%u:", k->read) > 0;
            }
        }
        if (ok) {
            ok = k->code == SESSION_FOCUS
                     ? fprintf(out, "%s%cf", first ? "" : ",", k->down ? '+' : '-') > 0
                     : fprintf(out, "%s%c%u", first ? "" : ",", k->down ? '+' : '-', k->code) > 0;
        }
    }
    // Unlike keys, each pointer change gets a token of its own, as the reader takes one position
    // for each.
    for (uint32_t i = 0; i < f->npointers && ok; i++) {
        const session_pointer* p = &s->pointers[f->first_pointer + i];
        ok = (p->read ? fprintf(out, " p%u:%d,%d", p->read, p->x, p->y)
                      : fprintf(out, " p%d,%d", p->x, p->y)) > 0;
    }
    return ok && fprintf(out, "\n") > 0;
}

int session_write_end(FILE* out, uint32_t last_frame)
{
    return fprintf(out, "end %u\n", last_frame) > 0;
}

// Watches the game's globals at every frame's edges and keeps one line per
// event, in the order they happened.
#include "summary.h"

#include <cstdarg>
#include <cstring>
#include <string>

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/highs.h"
#include "game/trader.h"
#include "platform/platform.h"
#include "platform/session.h"

// The whole summary gathers here as text and is written out by summary_write at the end.
static std::string s_lines;
static uint32_t s_hashes[SESSION_MAX_HASHES];
static uint32_t s_nhashes;
static uint32_t s_every;
static summary_sound_fn s_sounds;
// How many sounds have been taken so far, which is also the index to ask s_sounds for next.
static uint32_t s_nsounds;
static int32_t s_ran;  // the state the current frame runs
static int s_started;
static uint32_t s_last_frame;
static int s_quit_seen;

static const char* const TABLE_FILES[3] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
static const char* const TABLE_NAMES[3] = {"one-day", "dividends", "big profit"};
// The score tables as they stood at the first frame, against which table_rows finds the new rows.
// Where s_have_before is 0 there is nothing to compare with, and every row counts as gained.
static uint8_t s_tables_before[3][HIGHS_FILE_SIZE];
static int s_have_before[3];

static const char* state_name(int32_t state)
{
    switch (state) {
    case SS_ATTRACT_ENTER: return "attract enter";
    case SS_ATTRACT_RUN: return "attract";
    case SS_ATTRACT_EXIT: return "attract exit";
    case SS_NAME_ENTER: return "name entry enter";
    case SS_NAME_RUN: return "name entry";
    case SS_NAME_EXIT: return "name entry exit";
    case SS_CHARSEL_ENTER: return "character select enter";
    case SS_CHARSEL_RUN: return "character select";
    case SS_CHARSEL_EXIT: return "character select exit";
    case SS_DAY_ENTER: return "day enter";
    case SS_DAY_RUN: return "day";
    case SS_DAY_EXIT: return "day exit";
    case SS_TALLY_ENTER: return "tally enter";
    case SS_TALLY_RUN: return "tally";
    case SS_TALLY_EXIT: return "tally exit";
    case SS_HOWTO_ENTER: return "how to play enter";
    case SS_HOWTO_RUN: return "how to play";
    case SS_HOWTO_EXIT: return "how to play exit";
    default: return "runs the day";
    }
}

// A sound repeated at one steady pace with nothing else between (a
// flasher's beat, a held key's repeat) is one line that keeps its timing.
struct sound_run {
    char name[64];
    int op;
    int loops;
    uint32_t first, last, count;
    uint32_t gap;  // frames between two of them
};
static sound_run s_sound_run;

static void flush_sounds(void);
// Set while flush_sounds writes its own line, because line calls flush_sounds first and the two
// would otherwise call each other without end.
static int s_flushing;

static void line(uint32_t frame, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines stay in the order of their frames: a pending run of sounds goes first.
static void line(uint32_t frame, const char* format, ...)
{
    if (!s_flushing) {
        flush_sounds();
    }
    char text[256];
    int n = snprintf(text, sizeof text, "%6u  ", frame);
    va_list args;
    va_start(args, format);
    vsnprintf(text + n, sizeof text - n, format, args);
    va_end(args);
    s_lines += text;
    s_lines += '\n';
}

// Must come before the first frame is observed. Clearing s_started makes that frame read the score
// tables afresh, and a count of 0 is enough to drop a pending run of sounds.
void summary_start(summary_sound_fn sounds)
{
    s_lines.clear();
    s_nhashes = 0;
    s_every = 0;
    s_sounds = sounds;
    s_nsounds = 0;
    s_sound_run.count = 0;
    // Differs from the states named above, so the first frame gets its state line.
    s_ran = -1000;
    s_started = 0;
    s_last_frame = 0;
    s_quit_seen = 0;
}

void summary_add_hash(uint32_t frame)
{
    // Frames beyond the table's size are dropped without a word.
    if (s_nhashes < SESSION_MAX_HASHES) {
        s_hashes[s_nhashes++] = frame;
    }
}

void summary_hash_every(uint32_t every)
{
    s_every = every;
}

int summary_hashes_frame(uint32_t frame)
{
    // Zero turns the regular hashes off and must be tested first, as it can't be a divisor. With
    // 50, frames 0, 50 and 100 are hashed.
    if (s_every && frame % s_every == 0) {
        return 1;
    }
    for (uint32_t i = 0; i < s_nhashes; i++) {
        if (s_hashes[i] == frame) {
            return 1;
        }
    }
    return 0;
}

// FNV-1a over the back buffer's pixels, row by row.
static void hash_backbuffer(uint32_t frame)
{
    plat_surface* back = plat_backbuffer();
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int w = 0;
    int h = 0;
    if (!back || plat_surface_lock(back, &pixels, &pitch) != PLAT_OK) {
        line(frame, "hash: no back buffer");
        return;
    }
    plat_surface_size(back, &w, &h);
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int y = 0; y < h; y++) {
        // pitch is in bytes and may be wider than w pixels, so the row is found by byte offset and
        // any padding stays out of the hash.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < w; x++) {
            for (int b = 0; b < 4; b++) {
                // The bytes are taken by shifts, lowest first, so the hash doesn't depend on the
                // machine's byte order. FNV-1a needs the exclusive or before the multiplication.
                hash = (hash ^ ((row[x] >> (8 * b)) & 0xFF)) * 0x100000001b3ull;
            }
        }
    }
    plat_surface_unlock(back);
    line(frame, "hash %016llx", static_cast<unsigned long long>(hash));
}

static void flush_sounds(void)
{
    const sound_run& r = s_sound_run;
    if (!r.count) {
        return;
    }
    s_flushing = 1;
    const char* op = r.op == 1 ? "play" : r.op == 2 ? "stop" : "cut off";
    if (r.count == 1) {
        line(r.first, "sound %s %s%s", op, r.name, r.op == 1 && r.loops ? " (looping)" : "");
    } else if (r.gap == 0) {
        // A gap of 0 means that the repeats all fell in one frame, so there is no pace to report.
        line(r.first, "sound %s %s %u times", op, r.name, r.count);
    } else {
        line(r.first, "sound %s %s %u times, every %u frames to frame %u", op, r.name, r.count, r.gap,
             r.last);
    }
    // Cleared after the line is written, since r refers to this same run.
    s_sound_run.count = 0;
    s_flushing = 0;
}

static void new_sounds(uint32_t frame)
{
    summary_sound snd;
    // Takes the sounds added since the last frame, until the callback returns 0. Without a
    // callback none are listed.
    while (s_sounds && s_sounds(s_nsounds, &snd)) {
        s_nsounds++;
        sound_run& r = s_sound_run;
        // The second sound sets the pace and later ones must keep it. Plays at frames 10, 20 and
        // 30 make one run of three with a gap of 10; one at 45 is 15 later, so it ends that run
        // and starts another.
        if (r.count && r.op == snd.op && r.loops == snd.loops && strcmp(r.name, snd.name) == 0 &&
            (r.count == 1 || frame - r.last == r.gap)) {
            // The gap has to be worked out before last moves on to this frame.
            r.gap = frame - r.last;
            r.count++;
            r.last = frame;
            continue;
        }
        flush_sounds();
        snprintf(r.name, sizeof r.name, "%s", snd.name);
        r.op = snd.op;
        r.loops = snd.loops;
        r.first = frame;
        r.last = frame;
        r.count = 1;
        r.gap = 0;
    }
}

// What the day looked like at the last frame's end, to see what changed.
struct day_watch {
    int32_t corp;
    int32_t holding;
    int32_t clock;
    int32_t balloon;
};
static day_watch s_day;

static const char* corp_name(int32_t index)
{
    return index == CORP_GOLD ? "Gold" : index == CORP_TOYS ? "Toys" : index == CORP_CARS ? "Cars" : "none";
}

static uint32_t shares_held(void)
{
    const trader* t = g_day.wi.player;
    if (!t || g_day.selected_corp < 0 || static_cast<uint32_t>(g_day.selected_corp) >= t->nholdings) {
        return 0;
    }
    return t->holdings[g_day.selected_corp].shares;
}

// The player's picks, purchases and sales, with the clock's moves.
static void day_events(uint32_t frame)
{
    // s_ran is the state this frame ran, even if g_state has moved on since, so the day's last
    // frame still reports its events.
    if (s_ran != SS_DAY_RUN || !g_day.wi.player) {
        // Outside the day the watch goes back to nothing picked, nothing held and a full clock, so
        // the next day isn't compared with the one before.
        s_day = {-1, 0, DAY_TICKS, 0};
        return;
    }
    const trader* t = g_day.wi.player;
    if (g_day.selected_corp != s_day.corp) {
        line(frame, "pick %s", corp_name(g_day.selected_corp));
    }
    // Purchases and sales show as a change of holding between two frame ends. A sale and a
    // purchase within one frame would leave it the same and give no line.
    if (g_day.holding && !s_day.holding) {
        float paid = g_day.selected_corp >= 0 && static_cast<uint32_t>(g_day.selected_corp) < t->nholdings
                         ? t->holdings[g_day.selected_corp].paid : 0.0f;
        line(frame, "buy %u %s at %.2f: cash %.2f, clock %d", shares_held(), corp_name(g_day.selected_corp),
             paid, t->cash, g_day.clock);
    }
    if (!g_day.holding && s_day.holding) {
        // s_day still has the clock from before the sale, so the line shows how far the sale's
        // frame moved it.
        line(frame, "sell %s: profit %.2f, cash %.2f, clock %d to %d, balloon %+d",
             corp_name(g_day.selected_corp), g_last_profit, t->cash, s_day.clock, g_day.clock, g_day.balloon);
    }
    // Written once a day, on the frame where the clock passes below zero.
    if (g_day.clock < 0 && s_day.clock >= 0) {
        line(frame, "clock out: cash %.2f, holding %u", t->cash, shares_held());
    }
    s_day = {g_day.selected_corp, g_day.holding, g_day.clock, g_day.balloon};
}

static void day_results(uint32_t frame)
{
    line(frame, "day end: cash %.2f, holding %u at %.2f, dividends %.2f, best profit %.2f",
         g_end_cash, g_end_shares, g_end_price, g_dividends, g_best_profit);
}

// Called twice a frame: first with at_end 0 to note the state about to run, then with at_end 1 to
// report what the frame did. The second call relies on the s_ran set by the first.
void summary_observe(uint32_t frame, int at_end)
{
    s_last_frame = frame;
    if (!at_end) {
        if (!s_started) {
            // Start-up has written any missing tables by now.
            for (int t = 0; t < 3; t++) {
                s_have_before[t] = highs_read(TABLE_FILES[t], s_tables_before[t]);
            }
            s_started = 1;
        }
        if (g_state != s_ran) {
            line(frame, "state %d %s", g_state, state_name(g_state));
            s_ran = g_state;
        }
        return;
    }
    new_sounds(frame);
    day_events(frame);
    // A day left because of a quit gets no result line.
    if (s_ran == SS_DAY_RUN && g_state == SS_DAY_EXIT && !g_quit_requested) {
        day_results(frame);
    }
    if (s_ran == SS_TALLY_RUN && g_state == SS_TALLY_EXIT) {
        line(frame, "tally: score %.2f", g_day_score);
    }
    if (g_quit_requested && !s_quit_seen) {
        line(frame, "quit requested");
        s_quit_seen = 1;
    }
    if (summary_hashes_frame(frame)) {
        hash_backbuffer(frame);
    }
}

// Rows of the table now that were not in it before, by their bytes.
static void table_rows(int t)
{
    uint8_t now[HIGHS_FILE_SIZE] = {};
    if (!highs_read(TABLE_FILES[t], now)) {
        s_lines += "table ";
        s_lines += TABLE_NAMES[t];
        s_lines += ": missing\n";
        return;
    }
    // Marks old rows already matched, so each accounts for one row now. If a row stood once before
    // and stands twice now, the second copy is reported as gained.
    int used[HIGHS_RECORDS] = {};
    for (int r = 0; r < HIGHS_RECORDS; r++) {
        const uint8_t* row = now + r * HIGHS_RECORD_SIZE;
        int found = 0;
        for (int b = 0; b < HIGHS_RECORDS && s_have_before[t] && !found; b++) {
            if (!used[b] && memcmp(row, s_tables_before[t] + b * HIGHS_RECORD_SIZE, HIGHS_RECORD_SIZE) == 0) {
                used[b] = 1;
                found = 1;
            }
        }
        if (found) {
            continue;
        }
        // Room for a full record and its terminator.
        char name[HIGHS_RECORD_SIZE + 1];
        char score[HIGHS_RECORD_SIZE + 1];
        highs_record_name(row, name, sizeof name);
        highs_record_score_text(row, score, sizeof score);
        char text[160];
        snprintf(text, sizeof text, "table %s: row %d gained: %s %s\n", TABLE_NAMES[t], r, name, score);
        s_lines += text;
    }
}

void summary_write(FILE* out, const char* ending)
{
    // table_rows adds to s_lines directly, not through line, so a pending run of sounds must be
    // written out first to keep its place.
    flush_sounds();
    // The rows gained join the lines before they are written.
    if (s_started) {
        for (int t = 0; t < 3; t++) {
            table_rows(t);
        }
    }
    fputs(s_lines.c_str(), out);
    uint32_t at = 0;
    char what[160];
    if (plat_session_diverged(&at, what, sizeof what)) {
        fprintf(out, "diverged at frame %u: %s\n", at, what);
    }
    // The caller may name the ending; with null it is taken from whether the game asked to quit.
    if (!ending) {
        ending = g_quit_requested ? "quit" : "window closed";
    }
    fprintf(out, "end after frame %u: %s\n", s_last_frame, ending);
}

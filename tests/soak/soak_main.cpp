// bourselo_soak: the real game on the headless twin under a long run of
// random touches, clicks and keys, built with the sanitizers. After every
// table write, and after every frame, the three high-score files are read,
// and each one that changed must still be a valid table: the defaults, or
// the table before with one entry more. The run is recorded as a session
// file as it goes; when anything goes wrong (a sanitizer report, an invalid
// table, the game ending or waiting by itself) the file is kept and replays
// the fault exactly with bourselo_replay, or with --replay here under the
// sanitizers.
//   bourselo_soak [--frames N] [--seed S] [--game DIR] [--session FILE] [--keep 1]
//   bourselo_soak --replay SESSION [--game DIR]
// --keep 1 keeps the session of a clean run too. --fault-at F writes past a
// heap block in frame F, so a test can see a fault keep its session.
#include <sanitizer/lsan_interface.h>

#include <chrono>
#include <csignal>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/winmain.h"
#include "game/globals.h"
#include "game/highs.h"
#include "game/highs_file.h"
#include "platform/headless.h"
#include "platform/session.h"
#include "si/input.h"
#include "soak_input.h"
#include "soak_tables.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

struct options {
    uint64_t frames;
    uint64_t seed;
    const char* game;
    const char* session;
    const char* replay;
    int keep;
    uint32_t fault_at;
};

static options s_opt;
static std::string s_session_path;
static const char* const TABLES[3] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
static uint8_t s_seen[3][HIGHS_FILE_SIZE + 1];
static size_t s_seen_size[3];
// The tables start-up wrote into the empty folder: the defaults, which the
// name entry's Reset writes again.
static uint8_t s_defaults[3][HIGHS_FILE_SIZE];
static int s_have_defaults[3];
static uint64_t s_writes;
static int s_bad_table;
static uint32_t s_last_frame;
// Frames run in each screen state, and how often each was entered.
static uint64_t s_frames_in[32];
static uint64_t s_entered[32];
static int32_t s_prev_state = -1;
// Real days begun, by animal (the last slot: none chosen).
static uint64_t s_days_by_animal[8];

static int usage(void)
{
    fprintf(stderr,
            "usage: bourselo_soak [--frames N] [--seed S] [--game DIR] [--session FILE] [--keep 1]\n"
            "       bourselo_soak --replay SESSION [--game DIR]\n");
    return 2;
}

static int parse_options(int argc, char** argv, options* o)
{
    *o = options{};
    o->frames = 50000;
    o->seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    o->game = BOURSELO_GAME_DIR;
    o->session = "soak.session";
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* a = argv[i];
        const char* v = argv[i + 1];
        if (strcmp(a, "--frames") == 0) {
            o->frames = strtoull(v, nullptr, 10);
        } else if (strcmp(a, "--seed") == 0) {
            o->seed = strtoull(v, nullptr, 10);
        } else if (strcmp(a, "--game") == 0) {
            o->game = v;
        } else if (strcmp(a, "--session") == 0) {
            o->session = v;
        } else if (strcmp(a, "--replay") == 0) {
            o->replay = v;
        } else if (strcmp(a, "--keep") == 0) {
            o->keep = atoi(v);
        } else if (strcmp(a, "--fault-at") == 0) {
            o->fault_at = static_cast<uint32_t>(strtoul(v, nullptr, 10));
        } else {
            return 0;
        }
    }
    return argc % 2 == 1 && o->frames > 0 && o->frames <= SESSION_MAX_FRAME;
}

// Reads the table as it is on disk, every byte of it.
static size_t read_file(const char* name, uint8_t* out, size_t room)
{
    FILE* f = fopen(name, "rb");
    if (!f) {
        return 0;
    }
    size_t n = fread(out, 1, room, f);
    fclose(f);
    return n;
}

static void keep_session(const char* why)
{
    plat_session_record_close();
    fprintf(stderr, "bourselo_soak: %s at frame %u (seed %" PRIu64 "); the session is kept: %s\n"
                    "  replay it: bourselo_replay --frames %u %s   or, under the sanitizers: bourselo_soak --replay %s\n",
            why, s_last_frame, s_opt.seed, s_session_path.c_str(), s_last_frame + 1, s_session_path.c_str(),
            s_session_path.c_str());
}

// Every sanitizer report ends in abort() (the options below), and so does
// a crash the address sanitizer caught: the frame running then goes into
// the session too, before the program dies as it would have.
extern "C" const char* __asan_default_options(void)
{
    return "abort_on_error=1:detect_leaks=1";
}

extern "C" const char* __ubsan_default_options(void)
{
    return "abort_on_error=1:halt_on_error=1:print_stacktrace=1";
}

static void on_abort(int)
{
    keep_session("a sanitizer report or a crash");
    signal(SIGABRT, SIG_DFL);
    raise(SIGABRT);
}

// Reads table t as it is on disk; when it changed since the last look it
// must be valid, and the defaults or the table before with one entry more.
static void check_table(int t)
{
    uint8_t now[HIGHS_FILE_SIZE + 1];
    size_t n = read_file(TABLES[t], now, sizeof now);
    if (n == s_seen_size[t] && memcmp(now, s_seen[t], n) == 0) {
        return;
    }
    char why[120];
    if (!soak_table_valid(now, n, why, sizeof why)) {
        fprintf(stderr, "bourselo_soak: %s after a write: %s\n", TABLES[t], why);
        s_bad_table = 1;
    } else if (!s_have_defaults[t]) {
        memcpy(s_defaults[t], now, HIGHS_FILE_SIZE);
        s_have_defaults[t] = 1;
    } else if (memcmp(now, s_defaults[t], HIGHS_FILE_SIZE) != 0 &&
               (s_seen_size[t] != HIGHS_FILE_SIZE || !soak_table_follows(s_seen[t], now))) {
        fprintf(stderr, "bourselo_soak: %s after a write: neither the defaults nor the table before "
                        "with one entry more\n", TABLES[t]);
        s_bad_table = 1;
    }
    memcpy(s_seen[t], now, n);
    s_seen_size[t] = n;
}

static void stop_if_bad(void)
{
    if (s_bad_table) {
        keep_session("an invalid high-score table");
        exit(1);
    }
}

// Every table write ends in the rename of its new file over the old one:
// the table is checked right there, before anything else can touch it.
static int checked_rename(const char* from, const char* to)
{
    int ok = highs_file_posix.rename(from, to);
    const char* base = strrchr(to, '/');
    base = base ? base + 1 : to;
    for (int t = 0; t < 3; t++) {
        if (strcmp(base, TABLES[t]) == 0) {
            s_writes++;
            check_table(t);
            stop_if_bad();
        }
    }
    return ok;
}

static void observe(uint32_t frame, int at_end)
{
    s_last_frame = frame;
    if (!at_end) {
        uint32_t slot = static_cast<uint32_t>(g_state) & 31u;
        s_frames_in[slot]++;
        if (g_state != s_prev_state) {
            s_entered[slot]++;
            if (g_state == SS_DAY_ENTER) {
                s_days_by_animal[g_character >= 0 && g_character < 7 ? g_character : 7]++;
            }
            s_prev_state = g_state;
        }
        if (frame == s_opt.fault_at) {
            volatile char* block = static_cast<volatile char*>(malloc(8));
            block[8] = 1;
            free(const_cast<char*>(block));
        }
        return;
    }
    // A change that came another way than a write is checked as well.
    for (int t = 0; t < 3; t++) {
        check_table(t);
    }
    stop_if_bad();
    if (!s_opt.replay && frame >= s_opt.frames) {
        plat_session_finish();
    }
}

static void before_frame(uint32_t frame)
{
    soak_input_before_frame(frame);
}

static void report(double seconds)
{
    static const struct {
        int32_t state;
        const char* name;
    } SCREENS[] = {
        {SS_ATTRACT_RUN, "attract"}, {SS_NAME_RUN, "name entry"}, {SS_CHARSEL_RUN, "character select"},
        {SS_HOWTO_RUN, "how to play"}, {SS_DAY_RUN, "trading day"}, {SS_TALLY_RUN, "tally"},
    };
    printf("soak: %u frames in %.1f s, seed %" PRIu64 ", %" PRIu64 " touches, %" PRIu64 " keys\n",
           s_last_frame, seconds, s_opt.seed, soak_input_touches(), soak_input_keys());
    printf("  %" PRIu64 " table writes checked\n", s_writes);
    for (const auto& s : SCREENS) {
        printf("  %-16s entered %6" PRIu64 " times, %8" PRIu64 " frames\n", s.name,
               s_entered[s.state], s_frames_in[s.state]);
    }
    printf("  days by animal:");
    for (uint64_t n : s_days_by_animal) {
        printf(" %" PRIu64, n);
    }
    printf("\n");
}

static int every_screen_seen(void)
{
    static const int32_t WANTED[] = {SS_ATTRACT_RUN, SS_NAME_RUN, SS_CHARSEL_RUN, SS_HOWTO_RUN,
                                     SS_DAY_RUN, SS_TALLY_RUN};
    for (int32_t s : WANTED) {
        if (!s_entered[s]) {
            return 0;
        }
    }
    return 1;
}

int main(int argc, char** argv)
{
    if (!parse_options(argc, argv, &s_opt)) {
        return usage();
    }
    std::error_code ec;
    s_session_path = fs::absolute(s_opt.replay ? s_opt.replay : s_opt.session, ec).string();
    std::string game = fs::absolute(s_opt.game, ec).string();
    session played = {};
    char err[200] = "";
    // A soak's own session runs as long as the soak did, whatever its size.
    if (s_opt.replay && !session_load_frames(s_session_path.c_str(), SESSION_MAX_FRAME, &played, err, sizeof err)) {
        fprintf(stderr, "bourselo_soak: %s: %s\n", s_opt.replay, err);
        return 2;
    }
    test_scratch scratch;
    if (!test_scratch_enter(&scratch, TEST_SCRATCH_GAME_ART | TEST_SCRATCH_GAME_SOUND, game.c_str())) {
        fprintf(stderr, "bourselo_soak: no scratch folder for %s\n", game.c_str());
        return 2;
    }
    headless_reset();
    if (s_opt.replay) {
        si_input_rule_use(played.input);
        plat_session_replay(&played);
    } else {
        // The game's own seed follows from the soak's, so one number names the run.
        headless_set_calendar(static_cast<int64_t>(1700000000 + s_opt.seed % 100000000));
        soak_input_seed(s_opt.seed);
        if (!plat_session_record(s_session_path.c_str(), 1)) {
            fprintf(stderr, "bourselo_soak: %s: can't be written\n", s_session_path.c_str());
            test_scratch_leave(&scratch);
            return 2;
        }
        g_input_rule = INPUT_RULE_NOW;
        plat_session_record_input(INPUT_RULE_NOW);
        plat_session_set_author(before_frame);
        signal(SIGABRT, on_abort);
        printf("soak: seed %" PRIu64 ", %" PRIu64 " frames, session %s\n", s_opt.seed, s_opt.frames,
               s_session_path.c_str());
        fflush(stdout);
    }
    plat_session_set_observer(observe);
    static highs_file_ops ops = highs_file_posix;
    ops.rename = checked_rename;
    highs_file_set_ops(&ops);

    auto began = std::chrono::steady_clock::now();
    int status = WinMain(nullptr, nullptr, "", 1);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    int ended_early = g_quit_requested || status == HEADLESS_STUCK;
    plat_session_record_close();
    plat_session_reset();
    session_free(&played);
    test_scratch_leave(&scratch);
    report(seconds);
    if (s_opt.replay) {
        return 0;
    }
    if (ended_early || status != 0) {
        fprintf(stderr, "bourselo_soak: the game ended by itself (status %d%s) at frame %u; "
                        "the session is kept: %s\n",
                status, g_quit_requested ? ", a quit request" : "", s_last_frame, s_session_path.c_str());
        return 1;
    }
    // Leaks are looked for now, while the session can still be kept.
    if (__lsan_do_recoverable_leak_check()) {
        fprintf(stderr, "bourselo_soak: memory leaked; the session is kept: %s\n", s_session_path.c_str());
        return 1;
    }
    if (!every_screen_seen()) {
        fprintf(stderr, "bourselo_soak: some screen was never reached; the session is kept: %s\n",
                s_session_path.c_str());
        return 1;
    }
    if (!s_opt.keep) {
        fs::remove(s_session_path, ec);
    }
    return 0;
}

// bourselo_replay: runs the game headlessly from a session file, or from a
// script that authors one, and prints a short summary of what happened.
//   bourselo_replay SESSION [--hash F,F...] [--hash-every N] [--sounds]
//                           [--game DIR] [--dir DIR] [--pictures DIR] [--progress N]
//                           [--frames N]
//   bourselo_replay --author SCRIPT SESSION [--game DIR] [--dir DIR]
// The game runs in a scratch folder that sees the ready-to-run folder's art/
// and sound/ (--game, build/game by default) and is removed afterwards, so
// no high-score file is left behind; --dir runs it in the given folder as it is,
// which must hold art/.
// --pictures writes the back buffer at every hashed frame as FRAME.bmp there.
// A long replay says how far it got on stderr every N frames (65536 unless
// given, some ten seconds; 0: never), so stdout keeps only the summary.
// A session runs no more frames than its size backs (platform/session.h)
// unless --frames allows up to N, for a long one its operator vouches for.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/winmain.h"
#include "platform/headless.h"
#include "platform/scratch.h"
#include "platform/session.h"
#include "si/input.h"
#include "script.h"
#include "start.h"
#include "summary.h"

namespace fs = std::filesystem;

struct options {
    const char* session;
    const char* author;  // the script, when authoring
    const char* game;
    const char* dir;
    const char* pictures;
    int sounds;
    uint32_t every;
    uint32_t progress;
    uint32_t frames;
    uint32_t hashes[SESSION_MAX_HASHES];
    uint32_t nhashes;
};

static int usage(void)
{
    fprintf(stderr,
            "usage: bourselo_replay SESSION [--hash F,F...] [--hash-every N] [--sounds]"
            " [--game DIR] [--dir DIR] [--pictures DIR] [--progress N] [--frames N]\n"
            "       bourselo_replay --author SCRIPT SESSION [--game DIR] [--dir DIR]\n");
    return 2;
}

static int frame_list(const char* text, options* o)
{
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        unsigned long v = strtoul(p, &end, 10);
        if (end == p || v > SESSION_MAX_FRAME || o->nhashes == SESSION_MAX_HASHES ||
            (*end && *end != ',')) {
            return 0;
        }
        o->hashes[o->nhashes++] = static_cast<uint32_t>(v);
        p = *end ? end + 1 : end;
    }
    return 1;
}

// An installed replayer plays with the installed pictures and sounds, found
// from its own place; one in the build tree with the build's.
static std::string s_installed_game;

static const char* default_game(void)
{
#ifdef BOURSELO_SHARE_FROM_BIN
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path share = self.parent_path() / BOURSELO_SHARE_FROM_BIN;
        if (fs::is_directory(share / "art", ec)) {
            s_installed_game = share.lexically_normal().string();
            return s_installed_game.c_str();
        }
    }
#endif
    return BOURSELO_GAME_DIR;
}

static int parse_options(int argc, char** argv, options* o)
{
    *o = options{};
    o->game = default_game();
    o->progress = 65536;
    for (int i = 1; i < argc; i++) {
        const char* a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (strcmp(a, "--sounds") == 0) {
            o->sounds = 1;
        } else if (strcmp(a, "--hash") == 0 && next) {
            if (!frame_list(argv[++i], o)) {
                return 0;
            }
        } else if (strcmp(a, "--hash-every") == 0 && next) {
            o->every = static_cast<uint32_t>(strtoul(argv[++i], nullptr, 10));
        } else if (strcmp(a, "--progress") == 0 && next) {
            o->progress = static_cast<uint32_t>(strtoul(argv[++i], nullptr, 10));
        } else if (strcmp(a, "--frames") == 0 && next) {
            o->frames = static_cast<uint32_t>(strtoul(argv[++i], nullptr, 10));
            if (o->frames == 0 || o->frames > SESSION_MAX_FRAME) {
                return 0;
            }
        } else if (strcmp(a, "--game") == 0 && next) {
            o->game = argv[++i];
        } else if (strcmp(a, "--dir") == 0 && next) {
            o->dir = argv[++i];
        } else if (strcmp(a, "--pictures") == 0 && next) {
            o->pictures = argv[++i];
        } else if (strcmp(a, "--author") == 0 && next) {
            o->author = argv[++i];
        } else if (a[0] != '-' && !o->session) {
            o->session = a;
        } else {
            return 0;
        }
    }
    return o->session != nullptr;
}

static int headless_sounds(uint32_t index, summary_sound* out)
{
    const headless_sound_event* e = headless_sound_event_at(index);
    if (!e) {
        return 0;
    }
    out->name = e->name;
    out->op = e->op;
    out->loops = e->loops;
    return 1;
}

// The folder the game runs in: the given one, or a scratch one that links
// the ready-to-run folder's art and sound.
static int enter_folder(const options* o, plat_scratch* scratch)
{
    if (o->dir) {
        return chdir(o->dir) == 0;
    }
    return plat_scratch_enter(scratch, "bourselo_replay", PLAT_SCRATCH_GAME_ART | PLAT_SCRATCH_GAME_SOUND,
                              o->game);
}

static void leave_folder(const std::string& home, plat_scratch* scratch)
{
    std::error_code ec;
    fs::current_path(home, ec);
    plat_scratch_leave(scratch);
}

static script* s_script;
static const char* s_start;  // the session's start line, or empty
static std::string s_pictures;  // where hashed frames are written, or empty
static const char* s_name;  // the session as the operator named it
static uint32_t s_progress;
static uint32_t s_end;  // the replayed session's last frame

// The start line takes effect just before the first frame runs.
static void observe(uint32_t frame, int at_end)
{
    if (frame == 1 && !at_end && s_start && s_start[0]) {
        start_apply(s_start);
    }
    summary_observe(frame, at_end);
    if (at_end && s_progress && frame % s_progress == 0 && frame < s_end) {
        fprintf(stderr, "bourselo_replay: %s: frame %u of %u\n", s_name, frame, s_end);
    }
    if (at_end && !s_pictures.empty() && summary_hashes_frame(frame)) {
        std::string path = s_pictures + "/" + std::to_string(frame) + ".bmp";
        headless_write_backbuffer(path.c_str());
    }
}

static void author_before_frame(uint32_t frame)
{
    const uint32_t* hashes = nullptr;
    uint32_t before = script_hashes(&hashes);
    script_before_frame(frame);
    uint32_t after = script_hashes(&hashes);
    for (uint32_t i = before; i < after; i++) {
        summary_add_hash(hashes[i]);
    }
}

// Puts the script's hash frames and sound listing into the authored file.
static int finish_authored(const char* path, char* err, size_t err_size)
{
    session s;
    // The script's own session, however long it waits.
    if (!session_load_frames(path, SESSION_MAX_FRAME, &s, err, err_size)) {
        return 0;
    }
    const uint32_t* hashes = nullptr;
    uint32_t n = script_hashes(&hashes);
    for (uint32_t i = 0; i < n && s.nhashes < SESSION_MAX_HASHES; i++) {
        s.hashes[s.nhashes++] = hashes[i];
    }
    s.sounds = script_sounds(s_script);
    snprintf(s.start, sizeof s.start, "%s", script_start_text(s_script));
    snprintf(s.options, sizeof s.options, "%s", script_options_text(s_script));
    s.input = static_cast<uint32_t>(script_input_rule(s_script));
    FILE* out = fopen(path, "wb");
    int ok = out && session_write_header(out, &s);
    do {
        for (uint32_t i = 0; ok && i < s.nframes; i++) {
            ok = session_write_frame(out, &s, &s.frames[i]);
        }
    } while (ok && session_next_window(&s));
    ok = ok && session_write_end(out, s.end);
    if (out && fclose(out) != 0) {
        ok = 0;
    }
    session_free(&s);
    if (!ok) {
        snprintf(err, err_size, "can't be written");
    }
    return ok;
}

// Loads the script to author from, or the session to replay; says why not.
static int load_input(const options* o, const std::string& session_path, session* played)
{
    char err[200] = "";
    if (o->author) {
        s_script = script_load(o->author, err, sizeof err);
        if (!s_script) {
            fprintf(stderr, "bourselo_replay: %s\n", err);
            return 0;
        }
    } else if (!session_load_frames(session_path.c_str(), o->frames, played, err, sizeof err)) {
        int frames = strstr(err, "more frames") != nullptr && !o->frames;
        fprintf(stderr, "bourselo_replay: %s: %s%s\n", o->session, err,
                frames ? " (--frames N plays up to N of a session you trust)" : "");
        return 0;
    }
    return 1;
}

// The options and input rules the session was made under; says which it
// does not know.
static int apply_session_rules(const options* o, const session* played, uint32_t* rule)
{
    // A kiosk's session replays as a kiosk: its options go in before start-up.
    app_options game_options;
    const char* options_text = s_script ? script_options_text(s_script) : played->options;
    if (!app_options_from_session_text(options_text, &game_options)) {
        fprintf(stderr, "bourselo_replay: %s: options this replayer does not know\n", o->session);
        return 0;
    }
    app_options_apply(&game_options);
    // A session replays under the input rules it was recorded under.
    *rule = s_script ? static_cast<uint32_t>(script_input_rule(s_script)) : played->input;
    if (!si_input_rule_use(*rule)) {
        fprintf(stderr, "bourselo_replay: %s: input rules this replayer does not know\n", o->session);
        return 0;
    }
    return 1;
}

// The script plays the game and its input is recorded into the session file.
static int start_authoring(const options* o, const std::string& session_path, uint32_t rule)
{
    headless_set_calendar(script_seed(s_script));
    script_start(s_script);
    if (!plat_session_record(session_path.c_str(), 1)) {
        fprintf(stderr, "bourselo_replay: %s: can't be written\n", o->session);
        return 0;
    }
    plat_session_record_input(rule);
    plat_session_set_author(author_before_frame);
    s_start = script_start_text(s_script);
    return 1;
}

static int start_replaying(const options* o, session* played)
{
    if (played->start[0] && !start_valid(played->start)) {
        fprintf(stderr, "bourselo_replay: %s: a start this replayer does not know\n", o->session);
        return 0;
    }
    plat_session_replay(played);
    s_start = played->start;
    s_name = o->session;
    s_progress = o->progress;
    s_end = played->end;
    for (uint32_t i = 0; i < played->nhashes; i++) {
        summary_add_hash(played->hashes[i]);
    }
    return 1;
}

// Sets the game up in its folder for the session; says why it can't.
static int prepare_run(const options* o, const std::string& session_path, session* played)
{
    headless_reset();
    uint32_t rule = 0;
    if (!apply_session_rules(o, played, &rule)) {
        return 0;
    }
    summary_start(o->sounds || played->sounds || (s_script && script_sounds(s_script)) ? headless_sounds
                                                                                          : nullptr);
    if (s_script ? !start_authoring(o, session_path, rule) : !start_replaying(o, played)) {
        return 0;
    }
    for (uint32_t i = 0; i < o->nhashes; i++) {
        summary_add_hash(o->hashes[i]);
    }
    summary_hash_every(o->every);
    plat_session_set_observer(observe);
    return 1;
}

// An authored session is good only when its script's checks held and it
// could be finished.
static int finish_script(const options* o, const std::string& session_path)
{
    int ok = 1;
    char why[160];
    char err[200] = "";
    if (!script_ok(why, sizeof why)) {
        fprintf(stderr, "bourselo_replay: %s: %s\n", o->author, why);
        ok = 0;
    } else if (!finish_authored(session_path.c_str(), err, sizeof err)) {
        fprintf(stderr, "bourselo_replay: %s: %s\n", o->session, err);
        ok = 0;
    }
    script_free(s_script);
    return ok;
}

int main(int argc, char** argv)
{
    options o;
    if (!parse_options(argc, argv, &o)) {
        return usage();
    }
    std::error_code ec;
    // Without pictures every screen would fail to start and the game would
    // write its tables into a folder that was never a game's.
    if (o.dir && !fs::is_directory(fs::path(o.dir) / "art", ec)) {
        fprintf(stderr, "bourselo_replay: %s: no art folder in it to play with\n", o.dir);
        return 2;
    }
    std::string session_path = fs::absolute(o.session, ec).string();
    std::string home = fs::current_path(ec).string();
    if (o.pictures) {
        s_pictures = fs::absolute(o.pictures, ec).string();
        fs::create_directories(s_pictures, ec);
    }
    session played = {};
    if (!load_input(&o, session_path, &played)) {
        return 2;
    }
    plat_scratch scratch;
    if (!enter_folder(&o, &scratch)) {
        fprintf(stderr, "bourselo_replay: the folder to run in can't be made\n");
        leave_folder(home, &scratch);
        return 2;
    }
    if (!prepare_run(&o, session_path, &played)) {
        leave_folder(home, &scratch);
        return 2;
    }

    int status = WinMain(nullptr, nullptr, "", 1);
    plat_session_record_close();
    summary_write(stdout, status == HEADLESS_STUCK ? "stuck waiting for a message" : nullptr);
    plat_session_reset();

    int ok = !s_script || finish_script(&o, session_path);
    session_free(&played);
    leave_folder(home, &scratch);
    return ok ? 0 : 1;
}

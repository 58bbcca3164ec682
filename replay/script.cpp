// The script reader and the author that plays a script into the game.
#include "script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "app/options.h"
#include "game/trader.h"
#include "platform/headless.h"
#include "platform/session.h"
#include "si/input.h"
#include "start.h"

// One value per way of playing a command: parse_command picks it and run acts on it. The settings
// have none, since parse_setting stores them in the script and they are never played.
enum op { OP_WAIT, OP_UNTIL, OP_UNTIL_CLOCK, OP_UNTIL_ABOVE, OP_UNTIL_BELOW, OP_TOUCH, OP_RIGHT, OP_MOVE, OP_HOLD, OP_LIFT, OP_KEY, OP_DOWN, OP_UP, OP_HASH, OP_CLOSE, OP_SIGNAL, OP_FINGER, OP_FINGER_HOLD };

// One parsed command. a and b hold what its verb needs: x and y for the pointer, a frame count for
// a wait, a key code for a key, or the target and the frame limit for an until.
struct command {
    op what;
    int64_t a, b;
    // The line number in the script, so that a failed until can name it.
    int line;
};

// What script_load builds. start and options keep their words as text, checked while reading, and
// stay empty when no line gives them.
struct script {
    std::vector<command> commands;
    int64_t seed;
    int sounds;
    char start[SESSION_START_TEXT];
    char options[SESSION_START_TEXT];
    int32_t input;
};

struct named {
    const char* name;
    int value;
};

static const named KEY_NAMES[] = {
    {"space", 57}, {"backspace", 14}, {"return", 28}, {"enter", 28}, {"escape", 1},
    {"esc", 1},    {"plus", 78},      {"equals", 13}, {"left", 203}, {"right", 205},
    {"up", 200},   {"down", 208},     {"f11", 87},
};

// Letters A to Z by their key codes, then the digits 0 to 9.
static const uint8_t LETTERS[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
static const uint8_t DIGITS[10] = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};

static const named STATE_NAMES[] = {
    {"attract_enter", SS_ATTRACT_ENTER}, {"attract", SS_ATTRACT_RUN},
    {"attract_exit", SS_ATTRACT_EXIT},   {"name_entry_enter", SS_NAME_ENTER},
    {"name_entry", SS_NAME_RUN},         {"name_entry_exit", SS_NAME_EXIT},
    {"character_select_enter", SS_CHARSEL_ENTER}, {"character_select", SS_CHARSEL_RUN},
    {"character_select_exit", SS_CHARSEL_EXIT},   {"day_enter", SS_DAY_ENTER},
    {"day", SS_DAY_RUN},                 {"day_exit", SS_DAY_EXIT},
    {"tally_enter", SS_TALLY_ENTER},     {"tally", SS_TALLY_RUN},
    {"tally_exit", SS_TALLY_EXIT},       {"how_to_play_enter", SS_HOWTO_ENTER},
    {"how_to_play", SS_HOWTO_RUN},       {"how_to_play_exit", SS_HOWTO_EXIT},
};

// Takes a decimal number that fills the whole text and lies within lo to hi. Otherwise it returns
// 0 and leaves out alone, so a caller may put a default there first. 12x is refused because end
// stops on the x.
static int whole(const char* text, int64_t lo, int64_t hi, int64_t* out)
{
    if (!text || !*text) {
        return 0;
    }
    char* end = nullptr;
    long long v = strtoll(text, &end, 10);
    if (*end || v < lo || v > hi) {
        return 0;
    }
    *out = v;
    return 1;
}

static int key_code(const char* text, int64_t* out)
{
    // A single character is tried as a letter or digit before it can count as a code: "key 7" is
    // the digit 7, code 8, while "key 07" falls through to whole and is code 7.
    if (text && strlen(text) == 1) {
        char c = text[0];
        // Setting bit 0x20 folds a capital to its small letter: Q (0x51) becomes q (0x71), index
        // 16 in LETTERS.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            *out = LETTERS[(c | 0x20) - 'a'];
            return 1;
        }
        if (c >= '0' && c <= '9') {
            *out = DIGITS[c - '0'];
            return 1;
        }
    }
    for (const named& k : KEY_NAMES) {
        if (text && strcasecmp(text, k.name) == 0) {
            *out = k.value;
            return 1;
        }
    }
    return whole(text, 0, 255, out);
}

static int state_code(const char* text, int64_t* out)
{
    for (const named& s : STATE_NAMES) {
        if (text && strcasecmp(text, s.name) == 0) {
            *out = s.value;
            return 1;
        }
    }
    return whole(text, -1000, 1000, out);
}

// Up to four words, in place; -1 for a fifth.
static int split_words(char* text, char* words[4])
{
    int n = 0;
    // strtok cuts the text itself, so the words point into the caller's line and last no longer
    // than it does. A carriage return separates words too, so a CR LF line ending leaves nothing
    // behind.
    for (char* w = strtok(text, " \t\r"); w; w = strtok(nullptr, " \t\r")) {
        if (n == 4) {
            return -1;
        }
        words[n++] = w;
    }
    return n;
}

// The words after the verb, one space between them.
static void join_arguments(char* out, size_t size, char* const words[4], int n)
{
    // "start day toad BOB" has n = 4 and gives "day toad BOB". Text beyond size is cut, with its
    // terminator kept.
    snprintf(out, size, "%s%s%s%s%s", n > 1 ? words[1] : "", n > 2 ? " " : "", n > 2 ? words[2] : "",
             n > 3 ? " " : "", n > 3 ? words[3] : "");
}

// A line that sets the session up: 1 when it does, 0 when it is wrong, -1
// when its verb is no setting. seed, start, options and input come before
// every command.
static int parse_setting(char* const words[4], int n, int first, script* s)
{
    // A verb known here answers 0 or 1, which leaves -1 free to tell parse_line to try the line as
    // a command.
    const char* verb = words[0];
    if (strcmp(verb, "seed") == 0) {
        return first && n == 2 && whole(words[1], 0, INT64_C(1) << 40, &s->seed);
    } else if (strcmp(verb, "start") == 0) {
        // The text is stored before it is checked. A refused line makes script_load delete the
        // whole script, so a bad text never reaches a caller.
        join_arguments(s->start, sizeof s->start, words, n);
        return first && n >= 3 && start_valid(s->start);
    } else if (strcmp(verb, "options") == 0) {
        join_arguments(s->options, sizeof s->options, words, n);
        // Parsed just to check the words. The result is dropped and the text itself is what the
        // script keeps.
        app_options parsed;
        return first && n >= 2 && app_options_from_session_text(s->options, &parsed);
    } else if (strcmp(verb, "input") == 0) {
        int64_t rule = 0;
        int ok = first && n == 2 && whole(words[1], INPUT_RULE_SHIFTED, INPUT_RULE_NOW, &rule);
        s->input = static_cast<int32_t>(rule);
        return ok;
    } else if (strcmp(verb, "sounds") == 0) {
        s->sounds = 1;
        return n == 1;
    }
    return -1;
}

// until STATE [FRAMES], until clock TICK [FRAMES], until above|below PERCENT [FRAMES].
static int parse_until(char* const words[4], int n, command* c)
{
    // The frame limit when the line gives none; whole overwrites it when one is there.
    c->b = 10000;
    // A bare "until clock" has two words, so it drops to the state lookup below, which knows no
    // such name and refuses it.
    if (n >= 3 && strcmp(words[1], "clock") == 0) {
        c->what = OP_UNTIL_CLOCK;
        // A target of -1 is allowed, which waits until the clock has gone below zero.
        return whole(words[2], -1, DAY_TICKS, &c->a) && (n == 3 || whole(words[3], 1, SESSION_MAX_FRAME, &c->b));
    }
    if (n >= 3 && (strcmp(words[1], "above") == 0 || strcmp(words[1], "below") == 0)) {
        c->what = words[1][0] == 'a' ? OP_UNTIL_ABOVE : OP_UNTIL_BELOW;
        return whole(words[2], 0, 1000, &c->a) && (n == 3 || whole(words[3], 1, SESSION_MAX_FRAME, &c->b));
    }
    c->what = OP_UNTIL;
    return (n == 2 || n == 3) && state_code(words[1], &c->a) &&
           (n == 2 || whole(words[2], 1, SESSION_MAX_FRAME, &c->b));
}

static int point(const char* x, const char* y, command* c)
{
    return whole(x, -SESSION_MAX_COORD, SESSION_MAX_COORD, &c->a) &&
           whole(y, -SESSION_MAX_COORD, SESSION_MAX_COORD, &c->b);
}

// A command the author plays; 0 when it is not one.
static int parse_command(char* const words[4], int n, command* c)
{
    const char* verb = words[0];
    if (strcmp(verb, "finger") == 0) {
        // held is 1 or 0 and also serves as an offset: "finger hold 10 20" has four words with the
        // point at words 2 and 3, "finger 10 20" has three with it at 1 and 2.
        int held = n == 4 && strcmp(words[1], "hold") == 0;
        c->what = held ? OP_FINGER_HOLD : OP_FINGER;
        return n == 3 + held && point(words[1 + held], words[2 + held], c);
    } else if (strcmp(verb, "wait") == 0) {
        // what is not set here, because parse_line starts every command as OP_WAIT.
        return n == 2 && whole(words[1], 0, SESSION_MAX_FRAME, &c->a);
    } else if (strcmp(verb, "until") == 0) {
        return parse_until(words, n, c);
    } else if (strcmp(verb, "touch") == 0 || strcmp(verb, "right") == 0 || strcmp(verb, "move") == 0 ||
               strcmp(verb, "hold") == 0) {
        // The comparisons above admit just these four verbs, so the first letter tells them apart.
        // A new verb sharing a letter would need a fuller test.
        c->what = verb[0] == 't' ? OP_TOUCH : verb[0] == 'r' ? OP_RIGHT : verb[0] == 'h' ? OP_HOLD : OP_MOVE;
        return n == 3 && point(words[1], words[2], c);
    } else if (strcmp(verb, "key") == 0 || strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0) {
        c->what = verb[0] == 'k' ? OP_KEY : verb[0] == 'd' ? OP_DOWN : OP_UP;
        return n == 2 && key_code(words[1], &c->a);
    } else if (strcmp(verb, "hash") == 0 || strcmp(verb, "close") == 0 || strcmp(verb, "lift") == 0 ||
               strcmp(verb, "signal") == 0) {
        c->what = verb[0] == 'h' ? OP_HASH : verb[0] == 'c' ? OP_CLOSE : verb[0] == 'l' ? OP_LIFT : OP_SIGNAL;
        return n == 1;
    }
    return 0;
}

// One line's command; 0 when it is not one.
static int parse_line(char* text, int number, script* s)
{
    // Settings add no command, so they may follow one another in any order until the first command
    // is stored.
    int first = s->commands.empty();
    char* words[4] = {};
    int n = split_words(text, words);
    // A blank or comment-only line has no words and is accepted; a fifth word gives -1 and the
    // line is refused.
    if (n <= 0) {
        return n == 0;
    }
    int setting = parse_setting(words, n, first, s);
    if (setting >= 0) {
        return setting;
    }
    command c = {OP_WAIT, 0, 0, number};
    if (!parse_command(words, n, &c)) {
        return 0;
    }
    s->commands.push_back(c);
    return 1;
}

// The caller owns the script returned and hands it to script_free. The first bad line stops the
// reading, and nothing read before it is kept.
script* script_load(const char* path, char* err, unsigned long err_size)
{
    FILE* f = fopen(path, "r");
    if (!f) {
        snprintf(err, err_size, "%s: can't be opened", path);
        return nullptr;
    }
    script* s = new script{};
    s->seed = 1000000;
    s->input = INPUT_RULE_NOW;
    char text[512];
    int number = 0;
    while (fgets(text, sizeof text, f)) {
        number++;
        // A full buffer without a newline means that the line goes on, and its rest would
        // otherwise be read as a line of its own. The last line may end without a newline, which
        // feof allows.
        if (!strchr(text, '\n') && !feof(f)) {
            snprintf(err, err_size, "%s:%d: line too long", path, number);
            break;
        }
        // The comment is cut off before the words are split, so its words don't count towards the
        // four.
        char* hash = strchr(text, '#');
        if (hash) {
            *hash = 0;
        }
        text[strcspn(text, "\n")] = 0;
        if (!parse_line(text, number, s)) {
            snprintf(err, err_size, "%s:%d: not a command", path, number);
            break;
        }
        err[0] = 0;
    }
    fclose(f);
    if (err[0]) {
        delete s;
        return nullptr;
    }
    return s;
}

void script_free(script* s)
{
    delete s;
}

int64_t script_seed(const script* s)
{
    return s->seed;
}

int script_sounds(const script* s)
{
    return s->sounds;
}

const char* script_start_text(const script* s)
{
    return s->start;
}

const char* script_options_text(const script* s)
{
    return s->options;
}

int32_t script_input_rule(const script* s)
{
    return s->input;
}

// ---- the author ----------------------------------------------------------------

static script* s_script;
// The command to carry out next. It stays on a wait or until that isn't over, which is then run
// again before the next frame.
static size_t s_next;
static uint32_t s_wait_until;  // no command runs before this frame
// The frame the current until began at, or 0 when none is under way.
static uint32_t s_until_started;
static std::vector<uint32_t> s_hashes;
static std::vector<uint8_t> s_release;  // keys that go up before the next frame
static char s_failure[160];
static uint32_t s_done_at;  // the last frame, once the commands ran out
static int s_finished;
static int s_fingered;  // a finger touched since the mouse last moved

// Resets the author for a new session. The script is borrowed, not copied, so it must outlive the
// last script_before_frame that plays it.
void script_start(script* s)
{
    s_script = s;
    s_next = 0;
    s_wait_until = 0;
    s_until_started = 0;
    s_hashes.clear();
    s_release.clear();
    s_failure[0] = 0;
    s_done_at = 0;
    s_finished = 0;
    s_fingered = 0;
}

static void finish(void)
{
    s_finished = 1;
    plat_session_finish();
}

// The selected company's price against what the player paid for it, in
// percent (0 while nothing is held).
static double price_change(void)
{
    // selected_corp indexes both the holdings and the companies, so it is checked against both
    // counts before either is read.
    const trader* t = g_day.wi.player;
    if (!t || g_day.selected_corp < 0 || static_cast<uint32_t>(g_day.selected_corp) >= t->nholdings ||
        static_cast<uint32_t>(g_day.selected_corp) >= g_day.wi.ncorps || !g_day.wi.corps[g_day.selected_corp]) {
        return 0.0;
    }
    double paid = t->holdings[g_day.selected_corp].paid;
    // Bought at 40 and now at 50, this gives (50 - 40) * 100 / 40 = 25. The test on paid keeps the
    // division from running on zero.
    return paid > 0.0 ? (g_day.wi.corps[g_day.selected_corp]->price - paid) * 100.0 / paid : 0.0;
}

static int condition(const command& c)
{
    switch (c.what) {
    case OP_UNTIL:
        return g_state == c.a;
    case OP_UNTIL_CLOCK:
        // The clock counts only while the day runs, so a value left in g_day in another state
        // can't end the wait.
        return g_state == SS_DAY_RUN && g_day.clock <= c.a;
    case OP_UNTIL_ABOVE:
        return price_change() >= static_cast<double>(c.a);
    case OP_UNTIL_BELOW:
        // The script gives a fall as a positive number: "until below 10" is met at -10 percent or
        // lower. With nothing held the change is 0, so a target of 0 is met at once, above or
        // below.
        return price_change() <= -static_cast<double>(c.a);
    default:
        return 1;
    }
}

static int run_wait(const command& c, uint32_t frame)
{
    // Zero means that this wait hasn't begun. A wait of 3 begun at frame 10 sets 13: frames 10, 11
    // and 12 run, and the next command is carried out before frame 13. A wait of 0 passes at once.
    if (!s_wait_until) {
        s_wait_until = frame + static_cast<uint32_t>(c.a);
    }
    if (frame < s_wait_until) {
        return 0;
    }
    s_wait_until = 0;
    return 1;
}

// Waits for its condition; one not met in time fails the script and ends
// the session.
static int run_until(const command& c, uint32_t frame)
{
    if (!s_until_started) {
        s_until_started = frame;
    }
    // The condition is tested before the limit, so one met on the very last check still counts.
    // With a limit of 5 begun at frame 20, the checks run from 20 to 25 and the one at 25 fails
    // the script.
    if (condition(c)) {
        s_until_started = 0;
        return 1;
    }
    if (frame - s_until_started >= c.b) {
        snprintf(s_failure, sizeof s_failure, "line %d: not reached within %lld frames", c.line,
                 static_cast<long long>(c.b));
        finish();
    }
    return 0;
}

// A touch, click, move or hold by mouse or finger at the command's point.
static void run_pointer(const command& c)
{
    // The pointer moves before any message is posted, so it is already at the point when the press
    // is handled.
    headless_set_pointer(static_cast<int32_t>(c.a), static_cast<int32_t>(c.b));
    int finger = c.what == OP_FINGER || c.what == OP_FINGER_HOLD;
    if (c.what == OP_MOVE && s_fingered) {
        // As the SDL twin says it: the mouse's first move after a touch.
        headless_post(PLAT_WM_MOUSEMOVE, 0, 0, 0);
    } else if (c.what != OP_MOVE) {
        int type = finger ? PLAT_WM_TOUCHDOWN : c.what == OP_RIGHT ? PLAT_WM_RBUTTONDOWN : PLAT_WM_LBUTTONDOWN;
        headless_post(type, 0, static_cast<int32_t>(c.a), static_cast<int32_t>(c.b));
    }
    s_fingered = finger;
    // A touch is over before the frame sees it; a hold lasts to its lift.
    if (c.what == OP_TOUCH || c.what == OP_FINGER) {
        headless_post(PLAT_WM_LBUTTONUP, 0, 0, 0);
    }
}

// Carries out one command; 0 when it waits and the frame should run.
static int run(const command& c, uint32_t frame)
{
    switch (c.what) {
    case OP_WAIT:
        return run_wait(c, frame);
    case OP_UNTIL:
    case OP_UNTIL_CLOCK:
    case OP_UNTIL_ABOVE:
    case OP_UNTIL_BELOW:
        return run_until(c, frame);
    case OP_TOUCH:
    case OP_RIGHT:
    case OP_MOVE:
    case OP_HOLD:
    case OP_FINGER:
    case OP_FINGER_HOLD:
        run_pointer(c);
        return 1;
    case OP_LIFT:
        headless_post(PLAT_WM_LBUTTONUP, 0, 0, 0);
        return 1;
    case OP_KEY:
        // The key is noted for script_before_frame to let go before the next frame, so the coming
        // frame sees it down.
        s_release.push_back(static_cast<uint8_t>(c.a));
        headless_set_key(static_cast<uint8_t>(c.a), 1);
        return 1;
    case OP_DOWN:
    case OP_UP:
        headless_set_key(static_cast<uint8_t>(c.a), c.what == OP_DOWN);
        return 1;
    case OP_HASH:
        s_hashes.push_back(frame);
        return 1;
    case OP_CLOSE:
        headless_request_close();
        return 1;
    case OP_SIGNAL:
        headless_signal_quit();
        return 1;
    }
    return 1;
}

void script_before_frame(uint32_t frame)
{
    if (!s_script || s_finished) {
        return;
    }
    // Keys go up before new commands run, so a key pressed again after "wait 1" gets its up before
    // its second down.
    for (uint8_t code : s_release) {
        headless_set_key(code, 0);
    }
    s_release.clear();
    // The commands ran out before the previous frame, which has now run, so the session can end.
    if (s_done_at) {
        finish();
        return;
    }
    // Commands are carried out back to back before the same frame until one has to wait. Pointer
    // and key commands take no frame of their own.
    while (s_next < s_script->commands.size()) {
        if (!run(s_script->commands[s_next], frame)) {
            return;
        }
        s_next++;
    }
    // Out of commands: this frame is the session's last.
    s_done_at = frame;
}

// The frames belong to the author: the pointer holds until another hash command or script_start
// changes the list.
uint32_t script_hashes(const uint32_t** frames)
{
    *frames = s_hashes.data();
    return static_cast<uint32_t>(s_hashes.size());
}

int script_ok(char* why, unsigned long size)
{
    snprintf(why, size, "%s", s_failure);
    return s_failure[0] == 0;
}

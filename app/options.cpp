/*
 * Turns command-line words into an app_options record, and that record into the game's settings or
 * a short text for a recorded session. The parser resets the record, walks the words once and
 * stops at the first that is wrong or ends the program. Text read back from a session is split and
 * sent through the same parser, so both share one spelling. The idle time stays marked as not
 * given until app_options_idle_seconds resolves it for the session text or the settings.
 */
#include "options.h"

#include <cstdlib>
#include <cstring>

#include "game/globals.h"
#include "platform/platform.h"

#ifndef BOURSELO_VERSION
// Used when the build defines no version of its own.
#define BOURSELO_VERSION "unknown"
#endif

static const char USAGE[] =
    "Usage: bourselo [--kiosk] [--idle-return SECONDS] [--windowed] [--record FILE]\n"
    "       bourselo --reset-tables | --help | --version\n"
    "A stock-trading game for children on a touch-screen kiosk.\n"
    "\n"
    "  --kiosk     for an unattended kiosk: Escape, Q, F11 and closing the\n"
    "              window do nothing (SIGTERM or SIGINT end it), RESET SCORES\n"
    "              must be held 5 seconds, and every player sees how to play\n"
    "  --idle-return SECONDS\n"
    "              name entry, character select and how to play go back to\n"
    "              the attract loop after SECONDS without a touch or key\n"
    "              (0: never; 60 with --kiosk, never without)\n"
    "  --windowed  play in a window on a desktop instead of the whole screen\n"
    "  --record FILE\n"
    "              record the run into FILE, so bourselo_replay can play it\n"
    "              again exactly (to reproduce a fault seen on the kiosk)\n"
    "  --reset-tables\n"
    "              write the default high-score tables, as RESET SCORES does,\n"
    "              and end\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "\n"
    "The game runs in the current folder when it holds art/, otherwise in\n"
    "the program's own folder, and keeps its high-score tables there.\n"
    "Escape or Q ends it, unless it runs as a kiosk.\n";

// Longer than any option; a longer word is shown cut to this.
enum { OPTION_MAX = 64 };

// Seconds as a plain whole number, no sign, no more than the maximum.
static int parse_seconds(const char* text, int* out)
{
    // Six digits reach 999999 at most, so the sum below can't overflow an int.
    if (!text || !*text || strlen(text) > 6) {
        return 0;
    }
    int value = 0;
    for (const char* c = text; *c; c++) {
        if (*c < '0' || *c > '9') {
            return 0;
        }
        // "90" goes from 0 to 9, then to 9 * 10 + 0 = 90.
        value = value * 10 + (*c - '0');
    }
    if (value > APP_IDLE_MAX_SECONDS) {
        // 86400 passes and 86401 doesn't. A refusal at any point leaves *out as it was.
        return 0;
    }
    *out = value;
    return 1;
}

int app_options_parse(int argc, const char* const* argv, app_options* options, FILE* out,
                      FILE* err)
{
    memset(options, 0, sizeof *options);
    // The marker is -1, which parse_seconds can't produce, so an explicit 0 stays distinct from an
    // option that was not given.
    options->idle_return = APP_IDLE_DEFAULT;
    for (int i = 1; i < argc && argv[i]; i++) {
        const char* arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // Counting stops at 65, enough to tell that a word is too long to be an option. Such a
        // word skips the comparisons and ends in the last branch.
        size_t n = strnlen(arg, OPTION_MAX + 1);
        int known = n <= OPTION_MAX;
        if (known && strcmp(arg, "--windowed") == 0) {
            options->windowed = 1;
        } else if (known && strcmp(arg, "--kiosk") == 0) {
            options->kiosk = 1;
        } else if (known && strcmp(arg, "--reset-tables") == 0) {
            options->reset_tables = 1;
        } else if (known && strcmp(arg, "--idle-return") == 0) {
            // As the last word, --idle-return has a null next, which parse_seconds refuses and the
            // message shows as ''.
            if (!parse_seconds(next, &options->idle_return)) {
                if (err) {
                    fprintf(err, "bourselo: --idle-return wants whole seconds from 0 to %d, not '%.*s'\n",
                            APP_IDLE_MAX_SECONDS, OPTION_MAX, next ? next : "");
                }
                return 2;
            }
            // Steps over the value, which would otherwise be read as an option itself.
            i++;
        } else if (known && strcmp(arg, "--record") == 0 && next && next[0]) {
            // Only the pointer is kept, so argv must outlive the options.
            options->record = argv[++i];
        } else if (known && (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)) {
            if (out) {
                fputs(USAGE, out);
            }
            // Words after this one are not looked at, even wrong ones.
            return 0;
        } else if (known && strcmp(arg, "--version") == 0) {
            if (out) {
                fprintf(out, "bourselo %s\n", BOURSELO_VERSION);
            }
            return 0;
        } else {
            if (err) {
                fprintf(err, "bourselo: unknown option '%.*s' (bourselo --help lists them)\n",
                        OPTION_MAX, arg);
            }
            return 2;
        }
    }
    return APP_OPTIONS_RUN;
}

unsigned app_options_idle_seconds(const app_options* options)
{
    // A given value wins over the kiosk's default, so --kiosk --idle-return 0 yields 0.
    if (options->idle_return != APP_IDLE_DEFAULT) {
        return static_cast<unsigned>(options->idle_return);
    }
    return options->kiosk ? APP_IDLE_KIOSK_SECONDS : 0;
}

void app_options_session_text(const app_options* options, char* out, size_t size)
{
    unsigned idle = app_options_idle_seconds(options);
    // The idle return is written out even at its default, so a session
    // keeps meaning what it did if the default ever changes.
    snprintf(out, size, "%s", "");
    // A kiosk's 0 has to be written, since reading "--kiosk" alone would bring back 60. Outside a
    // kiosk 0 is the default, and the text stays empty.
    if (options->kiosk) {
        snprintf(out, size, "--kiosk --idle-return %u", idle);
    } else if (idle) {
        snprintf(out, size, "--idle-return %u", idle);
    }
}

int app_options_from_session_text(const char* text, app_options* options)
{
    enum { MAX_WORDS = 8, TEXT_MAX = 128 };
    char copy[TEXT_MAX];
    // At most 127 characters fit with the terminator. The copy is needed because strtok_r writes
    // into the text it splits.
    if (!text || strlen(text) >= sizeof copy) {
        return 0;
    }
    snprintf(copy, sizeof copy, "%s", text);
    // The parser starts at index 1, so the first entry stands in for the program's name.
    const char* words[MAX_WORDS + 1] = {"bourselo"};
    int n = 1;
    char* rest = nullptr;
    for (char* word = strtok_r(copy, " ", &rest); word; word = strtok_r(nullptr, " ", &rest)) {
        // Eight words fill the array up to index 8 and leave n at 9; a ninth word is refused.
        if (n > MAX_WORDS) {
            return 0;
        }
        words[n++] = word;
    }
    if (app_options_parse(n, words, options, nullptr, nullptr) != APP_OPTIONS_RUN) {
        return 0;
    }
    // Only what changes the game's behaviour belongs in a session.
    return !options->windowed && !options->record && !options->reset_tables;
}

void app_options_apply(const app_options* options)
{
    g_kiosk = options->kiosk ? 1 : 0;
    // The game gets the resolved seconds, never the -1 marker.
    g_idle_return_s = app_options_idle_seconds(options);
    plat_window_set_closable(!options->kiosk);
}

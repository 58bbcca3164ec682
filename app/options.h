#pragma once
// The program's few options: for a kiosk, for trying the game on a desktop
// and for an operator's questions.
#include <cstddef>
#include <cstdio>

struct app_options {
    int windowed;        // a window on a desktop instead of the whole screen
    const char* record;  // the session file to record the run into, or null
    int kiosk;           // no quit keys or window close, a guarded reset
    int idle_return;     // seconds; APP_IDLE_DEFAULT when not given
    int reset_tables;    // write the default tables and end
};

enum {
    APP_OPTIONS_RUN = -1,
    APP_IDLE_DEFAULT = -1,
    // The idle return of a kiosk started without --idle-return.
    APP_IDLE_KIOSK_SECONDS = 60,
    APP_IDLE_MAX_SECONDS = 86400
};

// Reads argv into *options. APP_OPTIONS_RUN when the game should start;
// otherwise the exit status, after the help or version went to out or one
// line about a wrong option to err (either may be null: nothing is written).
int app_options_parse(int argc, const char* const* argv, app_options* options, FILE* out,
                      FILE* err);
// The idle return in seconds: as given, else 60 in a kiosk and 0 (never)
// elsewhere.
unsigned app_options_idle_seconds(const app_options* options);
// The options that change what the game does, as the words of a command
// line ("--kiosk --idle-return 60"), for a recorded session; empty when the
// game runs as it does without options.
void app_options_session_text(const app_options* options, char* out, size_t size);
// Reads such words back; 0 for anything else (a word that is not one of
// those options, or one that only shows or ends the program).
int app_options_from_session_text(const char* text, app_options* options);
// Hands the options to the game and the window before start-up.
void app_options_apply(const app_options* options);

#pragma once
// The program's few options, for trying the game on a desktop and for an
// operator's questions; a kiosk starts it with none.
#include <cstdio>

struct app_options {
    int windowed;        // a window on a desktop instead of the whole screen
    const char* record;  // the session file to record the run into, or null
};

enum { APP_OPTIONS_RUN = -1 };

// Reads argv into *options. APP_OPTIONS_RUN when the game should start;
// otherwise the exit status, after the help or version went to out or one
// line about a wrong option to err.
int app_options_parse(int argc, const char* const* argv, app_options* options, FILE* out,
                      FILE* err);

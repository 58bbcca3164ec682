#include "options.h"

#include <cstring>

#ifndef BOURSELO_VERSION
#define BOURSELO_VERSION "unknown"
#endif

static const char USAGE[] =
    "Usage: bourselo [--windowed] [--record FILE] [--help] [--version]\n"
    "A stock-trading game for children on a touch-screen kiosk.\n"
    "\n"
    "  --windowed  play in a window on a desktop instead of the whole screen\n"
    "  --record FILE\n"
    "              record the run into FILE, so bourselo_replay can play it\n"
    "              again exactly (to reproduce a fault seen on the kiosk)\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "\n"
    "The game runs in the current folder when it holds art/, otherwise in\n"
    "the program's own folder, and keeps its high-score tables there.\n"
    "Escape or Q ends it.\n";

// Longer than any option; a longer word is shown cut to this.
enum { OPTION_MAX = 64 };

int app_options_parse(int argc, const char* const* argv, app_options* options, FILE* out,
                      FILE* err)
{
    memset(options, 0, sizeof *options);
    for (int i = 1; i < argc && argv[i]; i++) {
        const char* arg = argv[i];
        size_t n = strnlen(arg, OPTION_MAX + 1);
        if (n <= OPTION_MAX && strcmp(arg, "--windowed") == 0) {
            options->windowed = 1;
        } else if (n <= OPTION_MAX && strcmp(arg, "--record") == 0 && i + 1 < argc && argv[i + 1] &&
                   argv[i + 1][0]) {
            options->record = argv[++i];
        } else if (n <= OPTION_MAX && (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)) {
            fputs(USAGE, out);
            return 0;
        } else if (n <= OPTION_MAX && strcmp(arg, "--version") == 0) {
            fprintf(out, "bourselo %s\n", BOURSELO_VERSION);
            return 0;
        } else {
            fprintf(err, "bourselo: unknown option '%.*s' (bourselo --help lists them)\n",
                    OPTION_MAX, arg);
            return 2;
        }
    }
    return APP_OPTIONS_RUN;
}

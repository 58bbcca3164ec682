#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_folder.h"
#include "app/options.h"
#include "app/winmain.h"
#include "game/highs.h"
#include "platform/desktop.h"
#include "platform/session.h"
#include "si/input.h"
#include "si/si_util.h"

// The tables' reset for an operator, through the same writing as the RESET
// SCORES button; a running game shows them the next time it reads a table.
static int reset_tables(void)
{
    // The writing says what befell each file; an operator's command answers
    // in one line at most, so those lines are held back while it writes.
    fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && quiet >= 0) {
        dup2(quiet, STDERR_FILENO);
    }
    bool ok = highs_write_defaults();
    fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (quiet >= 0) {
        close(quiet);
    }
    if (ok) {
        return 0;
    }
    char here[PATH_MAX];
    si_report("main:reset_tables:the default high-score tables could not be written in %s",
              getcwd(here, sizeof here) ? here : ".");
    return 1;
}

// The launcher asks first, silently, whether these options start the game,
// and makes the game's folder only then: --help, --version and a wrong
// option leave nothing behind.
static int check_options(int argc, char** argv)
{
    app_options options;
    FILE* null = fopen("/dev/null", "w");
    int status = null ? app_options_parse(argc, argv, &options, null, null) : 0;
    if (null) {
        fclose(null);
    }
    return status == APP_OPTIONS_RUN ? 0 : 1;
}

// The game may move to its own folder; a session named relative to where
// the operator stood must still land there.
static int record_path(const char* name, char* out, size_t size)
{
    char here[PATH_MAX];
    int n = name[0] == '/' || !getcwd(here, sizeof here) ? snprintf(out, size, "%s", name)
                                                          : snprintf(out, size, "%s/%s", here, name);
    if (n < 0 || n >= (int)size) {
        si_report("main:main:%.120s: the session file's name is too long", name);
        return 0;
    }
    return 1;
}

// An operator reproduces a kiosk's fault by recording the run that shows
// it; the options that change the game go into the session with it.
static int start_recording(const app_options* options, const char* record)
{
    if (!plat_session_record(record, 0)) {
        si_report("main:main:%.120s: the session file can't be written (%s)", record,
                  errno == ENXIO ? "a FIFO that nobody reads" : strerror(errno));
        return 0;
    }
    char text[SESSION_START_TEXT];
    app_options_session_text(options, text, sizeof text);
    plat_session_record_options(text);
    plat_session_record_input(static_cast<uint32_t>(g_input_rule));
    return 1;
}

// A kiosk starts the program with --kiosk; the other options help an
// operator or someone trying the game on a desktop.
int main(int argc, char** argv)
{
    if (getenv("BOURSELO_CHECK_OPTIONS")) {
        return check_options(argc, argv);
    }
    app_options options;
    int status = app_options_parse(argc, argv, &options, stdout, stderr);
    if (status != APP_OPTIONS_RUN) {
        return status;
    }
    char record[PATH_MAX];
    if (options.record && !record_path(options.record, record, sizeof record)) {
        return 1;
    }
    if (!game_folder_enter(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    if (options.reset_tables) {
        return reset_tables();
    }
    plat_desktop_windowed(options.windowed);
    app_options_apply(&options);
    if (options.record && !start_recording(&options, record)) {
        return 1;
    }
    status = WinMain(nullptr, nullptr, "", 1);
    plat_session_record_close();
    // A recording lost on the way (a full disk) must not pass for a whole
    // one: the run ends failing.
    char why[96];
    if (options.record && plat_session_diverged(nullptr, why, sizeof why)) {
        si_report("main:main:%.120s: %s; the recording is not whole", record, why);
        status = status ? status : 1;
    }
    return status;
}

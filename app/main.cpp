#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/game_folder.h"
#include "app/options.h"
#include "app/winmain.h"
#include "platform/desktop.h"
#include "platform/session.h"
#include "si/si_util.h"

// A kiosk starts the program with no options; the few there are help an
// operator or someone trying the game on a desktop.
int main(int argc, char** argv)
{
    app_options options;
    // The launcher asks first, silently, whether these options start the
    // game, and makes the game's folder only then: --help, --version and a
    // wrong option leave nothing behind.
    if (getenv("BOURSELO_CHECK_OPTIONS")) {
        FILE* null = fopen("/dev/null", "w");
        int status = null ? app_options_parse(argc, argv, &options, null, null) : 0;
        if (null) {
            fclose(null);
        }
        return status == APP_OPTIONS_RUN ? 0 : 1;
    }
    int status = app_options_parse(argc, argv, &options, stdout, stderr);
    if (status != APP_OPTIONS_RUN) {
        return status;
    }
    // The game may move to its own folder; a session named relative to
    // where the operator stood must still land there.
    char record[PATH_MAX];
    if (options.record) {
        char here[PATH_MAX];
        int n = options.record[0] == '/' || !getcwd(here, sizeof here)
                    ? snprintf(record, sizeof record, "%s", options.record)
                    : snprintf(record, sizeof record, "%s/%s", here, options.record);
        if (n < 0 || n >= (int)sizeof record) {
            si_report("main:main:%.120s: the session file's name is too long", options.record);
            return 1;
        }
    }
    if (!game_folder_enter(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    plat_desktop_windowed(options.windowed);
    // An operator reproduces a kiosk's fault by recording the run that shows it.
    if (options.record && !plat_session_record(record, 0)) {
        si_report("main:main:%.120s: the session file can't be written", record);
        return 1;
    }
    status = WinMain(nullptr, nullptr, "", 1);
    plat_session_record_close();
    return status;
}

#include "app/game_folder.h"
#include "app/options.h"
#include "app/winmain.h"
#include "platform/desktop.h"

// A kiosk starts the program with no options; the few there are help an
// operator or someone trying the game on a desktop.
int main(int argc, char** argv)
{
    app_options options;
    int status = app_options_parse(argc, argv, &options, stdout, stderr);
    if (status != APP_OPTIONS_RUN) {
        return status;
    }
    if (!game_folder_enter(argc > 0 ? argv[0] : nullptr)) {
        return 1;
    }
    plat_desktop_windowed(options.windowed);
    return WinMain(nullptr, nullptr, "", 1);
}

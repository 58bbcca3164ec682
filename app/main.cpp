#include <cstring>

#include "app/winmain.h"
#include "platform/session.h"
#include "si/si_util.h"

// What the command line may ask for. A kiosk is configured by what it
// ships; these are for its operator.
struct options {
    const char* record;  // the session file to record into, or null
};

// 1 when every argument was understood; otherwise one line on stderr names
// the first that was not.
static int parse_options(int argc, char** argv, options* out)
{
    *out = options{};
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        if (strcmp(arg, "--record") == 0 && i + 1 < argc && argv[i + 1][0]) {
            out->record = argv[++i];
        } else {
            si_report("main:parse_options:%.64s: not understood (usage: bourselo [--record FILE])", arg);
            return 0;
        }
    }
    return 1;
}

int main(int argc, char** argv)
{
    options opt;
    if (!parse_options(argc, argv, &opt)) {
        return 2;
    }
    // An operator reproduces a kiosk's fault by recording the run that shows it.
    if (opt.record && !plat_session_record(opt.record, 0)) {
        si_report("main:main:%.120s: the session file can't be written", opt.record);
        return 1;
    }
    int status = WinMain(nullptr, nullptr, "", 1);
    plat_session_record_close();
    return status;
}

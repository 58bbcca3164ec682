#pragma once
// The real program's run for a display test that records it: the frame
// loop watched by the summary, the recording closed, the summary written.
#include <cstdio>

#include "app/winmain.h"
#include "platform/session.h"
#include "replay/summary.h"
#include "si/input.h"

// Call after plat_session_record; the recording names the input rules.
// The program's exit status, or 1 when the summary can't be written.
inline int watched_run(const char* summary)
{
    plat_session_record_input(static_cast<uint32_t>(g_input_rule));
    plat_session_set_observer(summary_observe);
    int status = WinMain(nullptr, nullptr, "", 1);
    plat_session_record_close();
    FILE* out = fopen(summary, "w");
    if (!out) {
        return 1;
    }
    summary_write(out, nullptr);
    fclose(out);
    return status;
}

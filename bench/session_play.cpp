/*
 * Loads a session, enters a scratch folder and runs the game's WinMain there with the session
 * replayed into it. The caller's observer and the start line sit in file statics, so plays must
 * follow one another, never overlap.
 */
#include "session_play.h"

#include <cstdio>

#include "app/options.h"
#include "app/winmain.h"
#include "platform/headless.h"
#include "platform/scratch.h"
#include "replay/start.h"
#include "si/input.h"

static const char* s_start;
static plat_session_observer s_observer;

static void observe(uint32_t frame, int at_end)
{
    // Applied inside the first frame because start-up, run by WinMain, would overwrite anything
    // set earlier.
    if (frame == 1 && !at_end && s_start && s_start[0]) {
        start_apply(s_start);
    }
    s_observer(frame, at_end);
}

int session_play(const char* path, const char* game_dir, plat_session_observer observer,
                 void (*finished)(void))
{
    char err[200] = "";
    session played = {};
    // Loaded before the scratch folder is entered, so a relative path still counts from the
    // caller's folder.
    if (!session_load(path, &played, err, sizeof err)) {
        fprintf(stderr, "%s: %s\n", path, err);
        return 0;
    }
    // A kiosk's session plays as a kiosk.
    app_options options;
    int known = app_options_from_session_text(played.options, &options) && si_input_rule_use(played.input);
    plat_scratch scratch;
    int ok = known && plat_scratch_enter(&scratch, "bourselo_session_play",
                                         PLAT_SCRATCH_GAME_ART | PLAT_SCRATCH_GAME_SOUND, game_dir);
    if (ok) {
        headless_reset();
        app_options_apply(&options);
        plat_session_replay(&played);
        s_start = played.start;
        s_observer = observer;
        plat_session_set_observer(observe);
        WinMain(nullptr, nullptr, "", 1);
        if (finished) {
            finished();
        }
        plat_session_reset();
    } else if (!known) {
        fprintf(stderr, "%s: options or input rules this player does not know\n", path);
    } else {
        fprintf(stderr, "%s: the folder to play in can't be made\n", path);
    }
    // Also reached when the folder was never entered, as with unknown options.
    plat_scratch_leave(&scratch);
    // Freed only after the play, since s_start refers to this session's text.
    session_free(&played);
    // WinMain's status is dropped: 1 says the session was played, not how the game ended.
    return ok;
}

#pragma once
// Plays a stored session through the real game on the headless twin, in a
// scratch folder that sees the game's art and sound, for the tools that
// watch the real screens at work (the screens' benchmark, the screenshots).
#include "platform/session.h"

// The observer sees each frame begin and end as the replayer's does; the
// session's start line has already taken effect when it sees frame 1 begin.
// finished, if given, runs once the game has ended, still in its folder
// (where the high-score tables are). 0 when the session can't be read or
// the folder made (said on stderr). Start-up gives the whole game its start
// values, so sessions may play one after another in one process.
int session_play(const char* path, const char* game_dir, plat_session_observer observer,
                 void (*finished)(void) = nullptr);

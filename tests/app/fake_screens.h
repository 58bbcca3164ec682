#pragma once
// Recording stand-ins for the six screens, so the dispatcher and the frame
// loop can be watched without any screen's own behaviour.
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "tests/support/scratch.h"

// A folder to start the game in: the generated art linked in for the fonts,
// sound/ empty for the waves a test writes, the high-score files left there.
const unsigned APP_SCRATCH = TEST_SCRATCH_GAME_ART | TEST_SCRATCH_SOUND;

// Every step called, in order, by name: "attract_enter", "name_entry_draw",
// "day_update" and so on.
extern std::vector<std::string> g_fake_calls;
// Called by the stand-in attract_update, the one step that runs while
// g_state stays 1; a test puts a frame's work and events there.
extern void (*g_fake_frame)(void);
// What every stand-in draw returns: 0 (nothing to show) while it is null.
extern int (*g_fake_shows)(void);
// A stand-in and the screen it stands in for.
struct fake_screen {
    const screen_ops* real;
    const screen_ops* fake;
};
enum { FAKE_SCREENS = 6 };
extern const fake_screen g_fake_screens[FAKE_SCREENS];
// The stand-ins one by one, for a test to copy and change one step of.
extern const screen_ops g_fake_attract, g_fake_day;

// Fresh globals, the stand-ins in place, a scratch folder entered.
void fake_screens_begin(void);
// The game's own screens back.
void fake_screens_end(void);

#pragma once
// Recording stand-ins for the screen operations, so the dispatcher and the
// frame loop can be watched without any screen's own behaviour.
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "tests/support/scratch.h"

// A folder to start the game in: the generated art linked in for the fonts,
// sound/ empty for the waves a test writes, the high-score files left there.
const unsigned APP_SCRATCH = TEST_SCRATCH_GAME_ART | TEST_SCRATCH_SOUND;

// Every operation called, in order, by name.
extern std::vector<std::string> g_fake_calls;
// Called by the fake attract_update, the one operation that runs while
// g_state stays 1; a test puts a frame's work and events there.
extern void (*g_fake_frame)(void);
extern const game_frame_ops g_fake_ops;

// Fresh globals, fake operations in place, a scratch folder entered.
void fake_ops_begin(void);
// The game's own operations back.
void fake_ops_end(void);

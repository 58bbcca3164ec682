#pragma once
// The screen state machine: every value of g_state names a screen and one
// of its steps; the dispatcher runs that step once per frame, and the frame
// loop then asks the screen the new value belongs to for its picture.
#include <cstdint>

#include "screens/screen.h"

// The screens the states belong to, in the order of a screen table.
enum game_screen : int32_t {
    GAME_SCREEN_ATTRACT,
    GAME_SCREEN_NAME_ENTRY,
    GAME_SCREEN_CHARACTER_SELECT,
    GAME_SCREEN_HOW_TO_PLAY,
    GAME_SCREEN_TRADING_DAY,
    GAME_SCREEN_FINAL_TALLY,
    GAME_SCREENS
};

// Runs one frame's worth of the current screen.
void game_frame(void);
// The screen whose state state is; a number no screen uses keeps the
// trading day running, so it is the day's.
const screen_ops* game_frame_screen(int32_t state);

// The game's own screens, by game_screen.
extern const screen_ops* const game_frame_default_screens[GAME_SCREENS];
// Tests and probes put stand-ins in the screens' place: screens holds
// GAME_SCREENS tables, by game_screen; null puts the game's own back.
void game_frame_use_screens(const screen_ops* const* screens);
// One screen's stand-in, the others as they are; null puts its own back.
void game_frame_use_screen(game_screen screen, const screen_ops* ops);

// Callers that still put the game's own screens back, or end an attract
// visit, through the dispatcher's old record of operations.
struct game_frame_ops {
    void (*attract_exit)(void);
};
// Only null is taken: it puts the game's own screens back.
void game_frame_use_ops(const game_frame_ops* ops);
const game_frame_ops* game_frame_current_ops(void);

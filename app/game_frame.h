#pragma once
// The screen state machine: every value of g_state names a screen and one
// of its steps; the dispatcher runs that step once per frame, and the frame
// loop then asks the screen the new value belongs to for its picture.
#include <cstdint>

#include "screens/screen.h"

// Runs one frame's worth of the current screen.
void game_frame(void);
// The screen whose state state is; a number no screen uses keeps the
// trading day running, so it is the day's.
const screen_ops* game_frame_screen(int32_t state);

// Tests and probes put a stand-in in a screen's place: every state of
// screen runs the stand-in's steps and draw instead. Null puts the screen
// itself back.
void game_frame_use_screen(const screen_ops* screen, const screen_ops* stand_in);
// Every screen itself again.
void game_frame_own_screens(void);

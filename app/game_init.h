#pragma once
// Start-up and shut-down: brings up the display and the shared state before
// the first frame, and takes them down after the last.
#include <cstdint>

// 1 on success, 0 on failure; called once, before the window is shown. Its
// first step gives every global of the game, and the attract loop's carried
// blink, their start values, so a start after another in the same process
// (the tests, the screens' benchmark) begins as the first one did.
int game_init(void);
// Called once, after a quit request or when the window is destroyed.
void game_shutdown(void);
// The step that made game_init fail, for the one line the program writes
// before it exits with status 1; null after a success.
const char* game_init_failure(void);

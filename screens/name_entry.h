#pragma once
// Name entry: the player types a name of up to ten letters on the on-screen
// keyboard (or a real one); OK leads to character select, Reset rewrites the
// three high-score files with their default tables: at one touch, or in a
// kiosk only after it has been held down for NAME_RESET_HOLD_MS.

#include "screens/screen.h"

enum { NAME_RESET_HOLD_MS = 5000 };

extern const screen_ops name_entry_screen;

// True once the screen is up. False when something it needs could not be
// made: everything made is released and the kiosk goes back to the attract
// loop instead of trying again every frame.
int name_entry_enter(void);
// One frame: reads the keys and the pointer, and types.
void name_entry_update(void);
// 1 when the frame is for showing: the screen is up and did not end in it.
int name_entry_draw(void);
// Stores the typed text in g_player_name and leads to character select.
void name_entry_exit(void);

#pragma once
// The wait for a player's input on a kiosk: every screen that waits for a
// player (name entry, character select, how to play, the trading day's
// first pick) gives the kiosk back to the attract loop after
// g_idle_return_s seconds without a touch, a lift, a key or a pointer move.
#include <cstdint>

// The wait starts as the screen is entered.
void idle_begin(void);
// Once a frame, after the pointer's read, with the key read this frame:
// true when the wait has run out.
bool idle_ran_out(int32_t key);
// What a player who walked away had begun: the name, the animal and what
// the animal set for the day. The next player starts as the first did.
void idle_forget_player(void);

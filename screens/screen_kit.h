#pragma once
// Small pieces every screen of the kiosk cycle repeats: a sprite made at its
// own size, releases that null the pointer, and the pointer-driven cursor.
#include <cstdint>

#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"

// A sprite loaded and kept at size, keyed by a 0xBBGGRR colour.
si_sprite* screen_sprite(const char* file, si_size size, uint32_t key);
// Each frees what it is given, if anything, and leaves null behind, so a
// screen's one release serves both its exit and a failed enter.
void screen_free_sprite(si_sprite** sprite);
void screen_free_sound(si_snd** sound);
void screen_free_button(si_button** button);
void screen_free_cursor(si_cursor** cursor);
// A screen that could not be entered reports the problem and hands the kiosk
// back to the attract loop, which shows something and starts the set-up music
// afresh (so the copy playing now is stopped), instead of trying again every
// frame with nothing on the screen.
void screen_hand_back(const char* problem);
// The idle return of the player screens (name entry, character select, how
// to play): the wait for input starts as the screen is entered.
void screen_idle_begin(void);
// Once a frame, with the key read this frame: true when no touch, lift, key
// or pointer move came for g_idle_return_s seconds of the frames' clock. The
// screen's release has then run and the kiosk goes back to the attract loop
// without the screen's exit step, the player's name and animal forgotten, so
// nothing the player began is kept.
bool screen_idle_return(int32_t key, void (*release)(void));
// Moves the cursor to the pointer last read into g_input, kept wholly on the
// display by its sprite's size.
void screen_place_cursor(si_cursor* cursor);

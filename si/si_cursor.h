#pragma once
// The drawn pointer: a sprite drawn over the point buttons test against,
// left out on a kiosk while a finger is the pointer.
#include "si_sprite.h"
#include "si_types.h"

struct si_cursor {
    si_sprite* sprite;  // not owned
    si_point position;  // top-left of the sprite
    si_point hot;       // the point buttons test, where si_cursor_place put it
};

// The hot spot starts at the sprite's centre.
si_cursor* si_cursor_create(si_sprite* sprite, si_point position);
// Accepts null. Draws nothing while g_input.cursor_hidden is set.
void si_cursor_display(si_cursor* cursor);
void si_cursor_destroy(si_cursor* cursor);
// The point buttons test. Under INPUT_RULE_SHIFTED the sprite's centre,
// (x + width / 2, y + height / 2) with halves rounded toward zero; else the
// point the cursor was last placed at.
si_point si_cursor_hot_spot(const si_cursor* cursor);
// Moves the cursor to the pointer at. The sprite is kept wholly on the
// display by its size (a cursor without a sprite counts as a point;
// unclamped before the display exists): under INPUT_RULE_SHIFTED with its
// corner at at, else centred on at, which stays the hot spot even where
// the sprite is kept off an edge.
void si_cursor_place(si_cursor* cursor, si_point at);

#pragma once
// The drawn pointer: a sprite whose centre, not its corner, is the point
// buttons test against.
#include "si_sprite.h"
#include "si_types.h"

struct si_cursor {
    si_sprite* sprite;  // not owned
    si_point position;  // top-left of the sprite; screens copy the pointer here
};

si_cursor* si_cursor_create(si_sprite* sprite, si_point position);
// Accepts null.
void si_cursor_display(si_cursor* cursor);
void si_cursor_destroy(si_cursor* cursor);
// (x + width / 2, y + height / 2), halves rounded toward zero.
si_point si_cursor_hot_spot(const si_cursor* cursor);
// Moves the cursor to at, kept wholly on the display by its sprite's size
// (a cursor without a sprite counts as a point); unclamped before the
// display exists.
void si_cursor_place(si_cursor* cursor, si_point at);

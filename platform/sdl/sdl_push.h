#pragma once
// Touch events put on the SDL twin's queue the way a touch screen's driver
// puts them there, for the programs that test the real window by finger.
#include <cstdint>

enum sdl_push_kind { SDL_PUSH_DOWN = 1, SDL_PUSH_MOVE = 2, SDL_PUSH_UP = 3 };

// The twin's window size in its own pixels; 0 x 0 before there is one.
void sdl_push_window_size(int* w, int* h);
// A finger event at (x, y) in fractions of the window, as SDL reports a
// touch screen mapped to it; 1 when queued.
int sdl_push_finger(int kind, int64_t touch, int64_t finger, float x, float y, float pressure);
// What SDL makes of the first finger for mouse programs (its `which` is
// SDL_TOUCH_MOUSEID), at a window pixel: a move for SDL_PUSH_MOVE, the left
// button going down or up for the others; 1 when queued.
int sdl_push_touch_mouse(int kind, int wx, int wy);

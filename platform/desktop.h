#pragma once
// What only the program's own twin offers: trying the game in a window on a
// desktop instead of on the whole screen. Set before the window is made.
void plat_desktop_windowed(int windowed);
// The window's size on the screen, in the screen's pixels (0 x 0 before it
// exists).
void plat_desktop_window_size(int* width, int* height);
// Gives the window another size, as a desktop's user or a benchmark would.
void plat_desktop_window_resize(int width, int height);
// Returns once the frame presented last has reached the screen: a present
// itself only hands the frame over (a probe's or a benchmark's measure).
void plat_desktop_present_finish(void);

#pragma once
// What the SDL twin's files share: the one SDL window and where the picture
// lies in it.
#include <SDL.h>

#include <cstdint>

SDL_Window* sdl_twin_window(void);
// The window was resized or its content lost: the next present sends all of
// it, bars included.
void sdl_twin_window_changed(void);
// 0 where the screen cannot be trusted to keep what a present left out
// (a band sent alone, or an unchanged frame not sent at all): under a
// Wayland compositor, through Xwayland or natively.
int sdl_twin_partial_presents_trusted(void);
// Returns once the frame presented last has been sent.
void sdl_twin_present_finish(void);
// A window point on the picture: 1 and its pixel, or 0 on the bars.
int sdl_twin_to_picture(int wx, int wy, int32_t* x, int32_t* y);
// Runs fn with stderr sent to /dev/null, for the libraries under SDL that
// write their own complaints there; fn's result.
int sdl_quietly(int (*fn)(void));
// Names the audio drivers SDL may try, so none writes into the home folder.
void sdl_audio_drivers_for_session(void);
// Tells a watching service manager the program still runs, at most twice a
// second; for loops that wait rather than run frames.
void sdl_notify_alive(void);
// The picture of the program: a gold coin with a green arrow going up.
SDL_Surface* sdl_twin_make_icon(void);

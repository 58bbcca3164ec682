#pragma once
// What the SDL twin's files share: the one SDL window and renderer.
#include <SDL.h>

SDL_Window* sdl_twin_window(void);
SDL_Renderer* sdl_twin_renderer(void);
// The picture of the program: a gold coin with a green arrow going up.
SDL_Surface* sdl_twin_make_icon(void);
// Called when the renderer's device was reset and its textures are gone.
void sdl_twin_device_reset(void);

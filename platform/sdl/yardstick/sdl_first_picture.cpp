// sdl_first_picture: the yardstick of the game's start-up. A program that
// does nothing but what any SDL program showing a picture must: SDL's start,
// the game's own window (borderless, the desktop's size, made hidden and
// then shown), one frame drawn into the window's pixels and sent. Plain SDL
// on purpose, without the game's layers, so it is the floor the game's
// start is measured against. Started through exec_clock it counts from the
// exec; prints one line.
#include <SDL.h>

#include <cstdio>

#include "exec_since.h"

int main(int, char**)
{
    double main_at = exec_since_now_ms();
    double exec_at = exec_since_exec_ms();
    double zero = exec_at < 0 ? main_at : exec_at;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "sdl_first_picture: %s\n", SDL_GetError());
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_DisplayMode mode;
    int w = 640;
    int h = 480;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
    SDL_Window* window =
        SDL_CreateWindow("probe", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!window) {
        fprintf(stderr, "sdl_first_picture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        fprintf(stderr, "sdl_first_picture: %s\n", SDL_GetError());
        return 1;
    }
    // A picture with something in every row, written pixel by pixel as a
    // game's scale would.
    for (int y = 0; y < surface->h; y++) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; x++) {
            row[x] = static_cast<Uint32>((x ^ y) & 0xFF) * 0x010101u;
        }
    }
    SDL_UpdateWindowSurface(window);
    double done = exec_since_now_ms();
    printf("exec_to_main_ms %.1f first_picture_ms %.1f\n", exec_at < 0 ? 0 : main_at - exec_at,
           done - zero);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

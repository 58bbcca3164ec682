/*
 * Forwards stream calls straight to SDL, and plays a wave as music by polling the mixer until it
 * stops or time runs out.
 */
#include "sdl_wave_probe.h"

#include <SDL.h>

#include "sdl_mixer_lib.h"
#include "sdl_wave.h"

int64_t sdl_wave_probe_size(SDL_RWops* rw)
{
    return SDL_RWsize(rw);
}

size_t sdl_wave_probe_read(SDL_RWops* rw, void* out, size_t size, size_t maxnum)
{
    return SDL_RWread(rw, out, size, maxnum);
}

int64_t sdl_wave_probe_seek(SDL_RWops* rw, int64_t offset)
{
    return SDL_RWseek(rw, offset, RW_SEEK_SET);
}

void sdl_wave_probe_close(SDL_RWops* rw)
{
    SDL_RWclose(rw);
}

sdl_wave_probe_play sdl_wave_probe_play_through(const char* path, int times, uint32_t limit_ms)
{
    Mix_Music* music = sdl_stream_wave(path);
    if (!music) {
        return SDL_WAVE_PROBE_NO_MUSIC;
    }
    sdl_wave_probe_play result = SDL_WAVE_PROBE_PLAYED;
    // A count of -1 loops forever in SDL_mixer, so then the limit ends the wait.
    if (sdl_mixer()->PlayMusic(music, times) != 0) {
        result = SDL_WAVE_PROBE_NOT_STARTED;
    }
    Uint64 until = SDL_GetTicks64() + limit_ms;
    // A failed start skips the wait but still reaches the free below.
    while (result == SDL_WAVE_PROBE_PLAYED && sdl_mixer()->PlayingMusic()) {
        // With limit_ms 0, music still playing is halted on the first pass.
        if (SDL_GetTicks64() >= until) {
            sdl_mixer()->HaltMusic();
            result = SDL_WAVE_PROBE_STILL_PLAYING;
        }
        SDL_Delay(0);
    }
    sdl_mixer()->FreeMusic(music);
    return result;
}

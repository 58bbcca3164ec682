#pragma once
// The SDL twin's wave stream and streamed music in plain numbers, for the
// tests that hold them to the shared reader without including SDL.
#include <cstddef>
#include <cstdint>

struct SDL_RWops;  // from sdl_wave_stream_open

// The stream's size in bytes, as the mixer asks for it.
int64_t sdl_wave_probe_size(SDL_RWops* rw);
// Up to maxnum items of size bytes from where the stream stands: how many
// whole items it gave.
size_t sdl_wave_probe_read(SDL_RWops* rw, void* out, size_t size, size_t maxnum);
// The stream moved to offset from its start: where it says it now stands,
// or -1.
int64_t sdl_wave_probe_seek(SDL_RWops* rw, int64_t offset);
void sdl_wave_probe_close(SDL_RWops* rw);

enum sdl_wave_probe_play {
    SDL_WAVE_PROBE_PLAYED,         // through and stopped within the limit
    SDL_WAVE_PROBE_NO_MUSIC,       // sdl_stream_wave gave none
    SDL_WAVE_PROBE_NOT_STARTED,    // the mixer would not play it
    SDL_WAVE_PROBE_STILL_PLAYING,  // at the limit; halted there
};
// The file streamed as music `times` times through on the open device,
// waited on for at most limit_ms.
sdl_wave_probe_play sdl_wave_probe_play_through(const char* path, int times, uint32_t limit_ms);

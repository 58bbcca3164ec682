#pragma once
// Wave files into SDL_mixer through the shared reader's checks.
#include <cstdint>

struct Mix_Chunk;

// The wave decoded whole for the device, or null. SDL_mixer reads the
// samples the shared reader checked, under a header of that reader's
// writing: given the file itself, it believes a cut file's data size and
// asks for gigabytes, and it could take a chunk the reader never checked.
Mix_Chunk* sdl_load_wave(const char* path);

// How many frames of the open device's own format sdl_load_wave makes of
// the file, or -1 when it refuses it or the audio is closed. Lets the tests
// hold the mixer to the reader's count without knowing the backend.
int64_t sdl_wave_device_frames(const char* path);

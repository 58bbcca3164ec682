#pragma once
// Wave files into SDL_mixer through the shared reader's checks.
#include <SDL_mixer.h>

// The wave decoded whole for the device, or null. SDL_mixer reads the
// samples the shared reader checked, under a header of that reader's
// writing: given the file itself, it believes a cut file's data size and
// asks for gigabytes, and it could take a chunk the reader never checked.
Mix_Chunk* sdl_load_wave(const char* path);

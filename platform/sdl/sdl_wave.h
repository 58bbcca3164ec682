#pragma once
// Wave files into SDL_mixer through the shared reader's checks.
#include <cstdint>

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

// The wave decoded whole for the device, or null. SDL_mixer reads the
// samples the shared reader checked, under a header of that reader's
// writing: given the file itself, it believes a cut file's data size and
// asks for gigabytes, and it could take a chunk the reader never checked.
Mix_Chunk* sdl_load_wave(const char* path);

// The same wave as SDL_mixer's music, played from the file: the mixer reads
// a stream of the plain header and the checked frames, never the file, so
// no chunk the reader skipped (a second format, loop points, text) reaches
// its own parser. Null when the reader refuses the file.
_Mix_Music* sdl_stream_wave(const char* path);
// That stream itself (closed with SDL_RWclose), or null.
SDL_RWops* sdl_wave_stream_open(const char* path);

// How many frames of the open device's own format sdl_load_wave makes of
// the file, or -1 when it refuses it or the audio is closed. Lets the tests
// hold the mixer to the reader's count without knowing the backend.
int64_t sdl_wave_device_frames(const char* path);
// How many of the file's frames SDL_mixer counts in its stream, or -1 when
// it is refused.
int64_t sdl_wave_stream_frames(const char* path);

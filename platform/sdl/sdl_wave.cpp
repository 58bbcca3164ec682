#include "sdl_wave.h"

#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/common/plat_internal.h"

Mix_Chunk* sdl_load_wave(const char* path)
{
    plat_wav_info info;
    size_t size = 0;
    uint8_t* wave = plat_wav_load_plain(path, &info, &size);
    if (!wave || size > INT32_MAX) {
        free(wave);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave, static_cast<int>(size)), 1);
    free(wave);
    return chunk;
}

int64_t sdl_wave_device_frames(const char* path)
{
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels) || channels <= 0) {
        return -1;
    }
    Mix_Chunk* chunk = sdl_load_wave(path);
    if (!chunk) {
        return -1;
    }
    int64_t frame_bytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    int64_t frames = frame_bytes > 0 ? chunk->alen / frame_bytes : -1;
    Mix_FreeChunk(chunk);
    return frames;
}

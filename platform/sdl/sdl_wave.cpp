#include "sdl_wave.h"

#include <cstdint>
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

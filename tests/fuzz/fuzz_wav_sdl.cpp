// The SDL twin's way of loading a wave: every file the shared reader
// accepts, rewritten plain, SDL_mixer loads, at the length the reader
// counted, within the memory that length needs.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/common/plat_internal.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FUZZ_CHECK(SDL_Init(SDL_INIT_AUDIO) == 0);
        FUZZ_CHECK(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0);
        return 1;
    }();
    FUZZ_CHECK(ready);
    if (size == 0) {
        return 0;
    }
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    FUZZ_CHECK(f != nullptr);
    plat_wav_info info;
    size_t plain_size = 0;
    uint8_t* plain = plat_wav_read_plain(f, &info, &plain_size);
    fclose(f);
    if (!plain) {
        return 0;
    }
    FUZZ_CHECK(plain_size == 44 + static_cast<size_t>(info.data_bytes));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(plain, static_cast<int>(plain_size)), 1);
    free(plain);
    if (info.frames == 0) {
        Mix_FreeChunk(chunk);
        return 0;
    }
    if (!chunk) {
        fprintf(stderr, "SDL_mixer refused: %s\n", Mix_GetError());
    }
    FUZZ_CHECK(chunk != nullptr);
    // The device's frames (16-bit stereo) the mixer made of the samples.
    double made = chunk->alen / 4.0;
    double expected = static_cast<double>(info.frames) * 44100.0 / info.rate;
    if (made > expected * 1.01 + 64 || made < expected * 0.99 - 64) {
        fprintf(stderr, "frames %u at %u Hz: expected %.0f device frames, SDL_mixer made %.0f\n", info.frames,
                info.rate, expected, made);
        abort();
    }
    Mix_FreeChunk(chunk);
    return 0;
}

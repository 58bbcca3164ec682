// The SDL twin's way of loading a wave over arbitrary files: every file
// the shared reader accepts SDL_mixer loads, at the length the reader
// counted, within the memory that length needs; every file it refuses
// never reaches SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/common/plat_internal.h"
#include "platform/sdl/sdl_wave.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FUZZ_CHECK(SDL_Init(SDL_INIT_AUDIO) == 0);
        FUZZ_CHECK(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0);
        return 1;
    }();
    FUZZ_CHECK(ready);
    FILE* f = fopen("sound.wav", "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, f) == size);
    fclose(f);
    plat_wav_info info;
    int accepted = plat_wav_read_info("sound.wav", &info) == PLAT_OK;
    Mix_Chunk* chunk = sdl_load_wave("sound.wav");
    FUZZ_CHECK(accepted || !chunk);
    if (!accepted || info.frames == 0) {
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
    if (made > expected + 2 || made < expected - 2) {
        fprintf(stderr, "frames %u at %u Hz: expected %.0f device frames, SDL_mixer made %.0f\n", info.frames,
                info.rate, expected, made);
        abort();
    }
    Mix_FreeChunk(chunk);
    return 0;
}

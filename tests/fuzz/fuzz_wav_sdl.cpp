// The SDL twin's way of loading a wave over arbitrary files: every file
// the shared reader accepts SDL_mixer loads, at the length the reader
// counted, within the memory that length needs; every file it refuses
// never reaches SDL_mixer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/common/plat_internal.h"
#include "platform/sdl/sdl_wave.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FUZZ_CHECK(plat_audio_open() == PLAT_OK);
        // A device that did not open would leave the game silent and every
        // input below unchecked: a known wave must reach the mixer first.
        FUZZ_CHECK(test_write_wave("known.wav", 100));
        int64_t known = sdl_wave_device_frames("known.wav");
        FUZZ_CHECK(known >= 4408 && known <= 4412);
        FUZZ_CHECK(sdl_wave_device_frames("missing.wav") == -1);
        return 1;
    }();
    FUZZ_CHECK(ready);
    FILE* f = fopen("sound.wav", "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, f) == size);
    fclose(f);
    plat_wav_info info;
    int accepted = plat_wav_read_info("sound.wav", &info) == PLAT_OK;
    int64_t made = sdl_wave_device_frames("sound.wav");
    FUZZ_CHECK(accepted || made < 0);
    if (!accepted || info.frames == 0) {
        return 0;
    }
    FUZZ_CHECK(made >= 0);
    // The device's frames (44100 Hz) the mixer made of the samples.
    double expected = static_cast<double>(info.frames) * 44100.0 / info.rate;
    if (made > expected + 2 || made < expected - 2) {
        fprintf(stderr, "frames %u at %u Hz: expected %.0f device frames, SDL_mixer made %lld\n", info.frames,
                info.rate, expected, static_cast<long long>(made));
        abort();
    }
    return 0;
}

// The SDL twin's ways of playing a wave over arbitrary files. Every file
// the shared reader accepts SDL_mixer loads whole at the length the reader
// counted, within the memory that length needs, and streams as music: the
// stream holds the plain header and exactly the checked frames, SDL_mixer
// counts those frames, and playing it twice through ends. Every file the
// reader refuses reaches SDL_mixer by neither way.
//
// The device is SDL's disk driver writing to /dev/null with no delay, so
// the mixer plays as fast as it can and each stream is played through in
// the run of its input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_wave.h"
#include "platform/sdl/sdl_wave_probe.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/wave_file.h"

// The stream read in pieces of the sizes the input's own bytes give, then
// again from a point within it: the same bytes as the plain rewrite.
static void check_stream_bytes(const uint8_t* data, size_t size)
{
    plat_wav_info info;
    size_t plain_size = 0;
    uint8_t* plain = plat_wav_load_plain("sound.wav", &info, &plain_size);
    SDL_RWops* rw = sdl_wave_stream_open("sound.wav");
    FUZZ_CHECK((plain != nullptr) == (rw != nullptr));
    if (!rw) {
        return;
    }
    FUZZ_CHECK(sdl_wave_probe_size(rw) == static_cast<int64_t>(plain_size));
    uint8_t* got = static_cast<uint8_t*>(malloc(plain_size + 1));
    FUZZ_CHECK(got != nullptr);
    size_t at = 0;
    for (size_t i = 0; at < plain_size; i++) {
        size_t piece = 1 + (size ? data[i % size] : 0) * 37;
        size_t n = sdl_wave_probe_read(rw, got + at, 1, std::min(piece, plain_size - at));
        FUZZ_CHECK(n > 0);
        at += n;
    }
    FUZZ_CHECK(sdl_wave_probe_read(rw, got, 1, 1) == 0);
    FUZZ_CHECK(memcmp(got, plain, plain_size) == 0);
    int64_t middle = static_cast<int64_t>(size ? plain_size * data[0] / 256 : 0);
    FUZZ_CHECK(sdl_wave_probe_seek(rw, middle) == middle);
    size_t rest = plain_size - static_cast<size_t>(middle);
    FUZZ_CHECK(sdl_wave_probe_read(rw, got, 1, rest + 1) == rest);
    FUZZ_CHECK(memcmp(got, plain + middle, rest) == 0);
    sdl_wave_probe_close(rw);
    free(got);
    free(plain);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int ready = [] {
        fuzz_enter_scratch(0);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        FUZZ_CHECK(plat_audio_open() == PLAT_OK);
        // A device that did not open would leave the game silent and every
        // input below unchecked: a known wave must reach the mixer first.
        FUZZ_CHECK(test_write_wave("known.wav", 100));
        int64_t known = sdl_wave_device_frames("known.wav");
        FUZZ_CHECK(known >= 4408 && known <= 4412);
        FUZZ_CHECK(sdl_wave_stream_frames("known.wav") == 2205);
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
    int64_t streamed = sdl_wave_stream_frames("sound.wav");
    FUZZ_CHECK(accepted || (made < 0 && streamed < 0));
    check_stream_bytes(data, size);
    // The program's own way in: the mixing rules over the twin's driver.
    plat_sound* sound = plat_sound_load("sound.wav");
    FUZZ_CHECK((sound != nullptr) == accepted || info.length_ms > 10 * 60 * 1000);
    plat_sound_play(sound, 0, 1);
    plat_sound_free(sound);
    if (!accepted || info.frames == 0) {
        return 0;
    }
    FUZZ_CHECK(made >= 0);
    FUZZ_CHECK(streamed == static_cast<int64_t>(info.frames));
    // The device's frames (44100 Hz) the mixer made of the samples.
    double expected = static_cast<double>(info.frames) * 44100.0 / info.rate;
    if (made > expected + 2 || made < expected - 2) {
        fprintf(stderr, "frames %u at %u Hz: expected %.0f device frames, SDL_mixer made %lld\n", info.frames,
                info.rate, expected, static_cast<long long>(made));
        abort();
    }
    // Twice through, then the mixer must have finished it.
    FUZZ_CHECK(sdl_wave_probe_play_through("sound.wav", 2, 5000) == SDL_WAVE_PROBE_PLAYED);
    return 0;
}

// The wave header reader over arbitrary bytes: either a refusal or a
// header whose every figure a real sound file could have, with its samples
// inside the file. An accepted file is also loaded, played and freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "tests/fuzz/fuzz_check.h"
#include "platform/common/plat_internal.h"
#include "platform/headless.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const char* path = "sound.wav";
    static int ready = [] {
        fuzz_enter_scratch(0);
        headless_reset();
        return plat_audio_open() == PLAT_OK;
    }();
    FUZZ_CHECK(ready);
    if (size == 0) {
        return 0;
    }
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    FUZZ_CHECK(f != nullptr);
    plat_wav_info info;
    int result = plat_wav_read_header(f, &info);
    long at = ftell(f);
    fclose(f);
    if (result != PLAT_OK) {
        return 0;
    }
    FUZZ_CHECK(info.rate >= 8000 && info.rate <= 192000);
    FUZZ_CHECK(info.channels >= 1 && info.channels <= 8);
    FUZZ_CHECK(info.bits == 8 || info.bits == 16 || info.bits == 24 || info.bits == 32);
    FUZZ_CHECK(info.block_align == info.channels * info.bits / 8);
    FUZZ_CHECK(info.data_bytes == info.frames * info.block_align);
    FUZZ_CHECK(static_cast<uint64_t>(at) == info.data_offset);
    FUZZ_CHECK(info.data_offset + info.data_bytes <= size);

    FILE* out = fopen(path, "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(fwrite(data, 1, size, out) == size);
    fclose(out);
    plat_sound* sound = plat_sound_load(path);
    FUZZ_CHECK(sound != nullptr);
    plat_sound_play(sound, 1, 0);
    plat_sound_play(sound, 0, 3);
    headless_advance(info.length_ms / 2 + 1);
    plat_sound_stop(sound);
    plat_sound_free(sound);
    headless_clear_sound_events();
    return 0;
}

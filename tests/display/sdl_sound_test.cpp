// The SDL twin's sound: the mixing rules over SDL_mixer on its dummy
// device, which plays in real time without a sound card, and the silent
// game when no device opens at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"

namespace {

// 16-bit mono at 22050 Hz.
void write_wave(const char* path, uint32_t ms)
{
    uint32_t frames = 22050 * ms / 1000;
    uint32_t data = frames * 2;
    std::vector<uint8_t> b;
    auto p32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++) {
            b.push_back((v >> (8 * i)) & 0xFF);
        }
    };
    auto p16 = [&](uint16_t v) {
        b.push_back(v & 0xFF);
        b.push_back(v >> 8);
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    p32(36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    p32(16);
    p16(1);
    p16(1);
    p32(22050);
    p32(44100);
    p16(2);
    p16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    p32(data);
    for (uint32_t i = 0; i < frames; i++) {
        p16(static_cast<uint16_t>((i / 25) % 2 ? 3000 : -3000));  // a quiet buzz
    }
    FILE* f = fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

TEST(SdlSound, RulesHoldOverTheRealMixer)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    write_wave("voice_a.wav", 2000);
    write_wave("voice_b.wav", 2000);
    write_wave("blip.wav", 150);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* a = plat_sound_load("voice_a.wav");
    plat_sound* b = plat_sound_load("voice_b.wav");
    plat_sound* blip = plat_sound_load("blip.wav");
    ASSERT_TRUE(a && b && blip);
    plat_sound_play(a, 1, 0);
    plat_sound_play(blip, 0, 0);
    plat_sound_play(blip, 0, 0);
    EXPECT_EQ(plat_mix_playing("voice_a.wav"), 1);
    EXPECT_EQ(plat_mix_playing("blip.wav"), 2);
    plat_sound_play(b, 1, 0);
    EXPECT_EQ(plat_mix_playing("voice_a.wav"), 0);
    EXPECT_EQ(plat_mix_playing("voice_b.wav"), 1);
    // The blips end by themselves and give their channels back.
    plat_sleep_ms(600);
    EXPECT_EQ(plat_mix_playing("blip.wav"), 0);
    EXPECT_EQ(plat_mix_playing("voice_b.wav"), 1);
    plat_sound_play(blip, 0, 5);  // looping: cuts nothing
    EXPECT_EQ(plat_mix_playing("voice_b.wav"), 1);
    plat_sound_stop(b);
    EXPECT_EQ(plat_mix_playing("voice_b.wav"), 0);
    EXPECT_EQ(plat_mix_playing("blip.wav"), 1);
    plat_sound_stop_all();
    EXPECT_EQ(plat_mix_playing("blip.wav"), 0);
    for (plat_sound* s : {a, b, blip}) {
        plat_sound_free(s);
    }
    plat_audio_close();
}

TEST(SdlSound, WithoutADeviceTheGameRunsSilent)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    write_wave("quiet.wav", 100);
    EXPECT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* s = plat_sound_load("quiet.wav");
    ASSERT_NE(s, nullptr);
    plat_sound_play(s, 1, 0);
    EXPECT_EQ(plat_mix_playing("quiet.wav"), 0);
    plat_sound_stop(s);
    plat_sound_free(s);
    EXPECT_EQ(plat_sound_load("not_there.wav"), nullptr);
    plat_audio_close();
}

}  // namespace

// The SDL twin's sound: the mixing rules over SDL_mixer on its dummy
// device, which plays in real time without a sound card, and the silent
// game when no device opens at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "tests/support/wave_file.h"

namespace {

void write_wave(const char* path, uint32_t ms)
{
    ASSERT_TRUE(test_write_wave(path, ms));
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

// The real mixer has far fewer channels than the beeps restarted every
// frame can ask for: the voice-over must still start and the music go on.
TEST(SdlSound, AVoiceOverIsHeardWhenEveryChannelIsTaken)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    write_wave("music.wav", 2000);
    write_wave("beep.wav", 2000);
    write_wave("voice.wav", 2000);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* music = plat_sound_load("music.wav");
    plat_sound* beep = plat_sound_load("beep.wav");
    plat_sound* voice = plat_sound_load("voice.wav");
    ASSERT_TRUE(music && beep && voice);
    plat_sound_play(music, 0, 1000);
    for (int i = 0; i < 500; i++) {
        plat_sound_play(beep, 0, 0);
    }
    int beeps = plat_mix_playing("beep.wav");
    ASSERT_GT(beeps, 0);
    plat_sound_play(voice, 1, 0);
    EXPECT_EQ(plat_mix_playing("voice.wav"), 1);
    EXPECT_EQ(plat_mix_playing("music.wav"), 1);
    EXPECT_EQ(plat_mix_playing("beep.wav"), beeps - 1);
    for (plat_sound* s : {music, beep, voice}) {
        plat_sound_free(s);
    }
    plat_audio_close();
}

// A sound freed after the device closed, or while it plays, gives its
// memory back without touching the closed mixer.
TEST(SdlSound, FreeingWhilePlayingOrAfterCloseIsSafe)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    write_wave("long.wav", 2000);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* playing = plat_sound_load("long.wav");
    plat_sound* late = plat_sound_load("long.wav");
    ASSERT_TRUE(playing && late);
    plat_sound_play(playing, 0, 3);
    plat_sound_play(late, 0, 0);
    plat_sound_free(playing);
    EXPECT_EQ(plat_mix_playing("long.wav"), 1);
    plat_sleep_ms(50);  // the mixer runs over the freed chunk's old channel
    plat_audio_close();
    plat_sound_free(late);
    // The device opens again and plays after all that.
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* again = plat_sound_load("long.wav");
    ASSERT_NE(again, nullptr);
    plat_sound_play(again, 0, 0);
    EXPECT_EQ(plat_mix_playing("long.wav"), 1);
    plat_sound_free(again);
    plat_audio_close();
}

// The music plays from its file; two long loops at once (the second can't
// have the stream) still both play, and each stops on its own.
TEST(SdlSound, LongLoopsStreamAndStillMixWithEachOther)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    write_wave("music_a.wav", 16000);
    write_wave("music_b.wav", 16000);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    plat_sound* a = plat_sound_load("music_a.wav");
    plat_sound* b = plat_sound_load("music_b.wav");
    ASSERT_TRUE(a && b);
    plat_sound_play(a, 0, 1000);
    plat_sound_play(b, 0, 1000);
    plat_sound_play(b, 0, 1000);
    EXPECT_EQ(plat_mix_playing("music_a.wav"), 1);
    EXPECT_EQ(plat_mix_playing("music_b.wav"), 2);
    plat_sound_stop(a);
    EXPECT_EQ(plat_mix_playing("music_a.wav"), 0);
    EXPECT_EQ(plat_mix_playing("music_b.wav"), 2);
    plat_sound_play(a, 0, 1000);
    EXPECT_EQ(plat_mix_playing("music_a.wav"), 1);
    plat_sound_free(a);
    EXPECT_EQ(plat_mix_playing("music_b.wav"), 2);
    plat_sound_stop(b);
    EXPECT_EQ(plat_mix_playing("music_b.wav"), 0);
    plat_sound_free(b);
    plat_audio_close();
}

TEST(SdlSound, WithoutADeviceTheGameRunsSilent)
{
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    write_wave("quiet.wav", 100);
    // One line for the operator, nothing from the libraries under us.
    testing::internal::CaptureStderr();
    EXPECT_EQ(plat_audio_open(), PLAT_OK);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the game runs silent"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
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

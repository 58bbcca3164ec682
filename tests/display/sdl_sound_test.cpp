// The SDL twin's sound: the shared mixing rules over SDL_mixer on its
// dummy device, which plays in real time without a sound card, sounds freed
// while they play or after the device closed, and the silent game when no
// device opens at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "tests/platform/mixing_rules.h"
#include "tests/support/scratch.h"
#include "tests/support/wave_file.h"

namespace {

void write_wave(const char* path, uint32_t ms)
{
    ASSERT_TRUE(test_write_wave(path, ms));
}

// ctest runs the cases side by side: each writes its waves in a folder of
// its own.
class SdlMixing : public testing::TestWithParam<mixing_rules::mix_case> {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(test_scratch_enter(&scratch_, 0));
    }
    void TearDown() override
    {
        test_scratch_leave(&scratch_);
    }
    test_scratch scratch_;
};

TEST_P(SdlMixing, RulesHoldOverTheRealMixer)
{
    mixing_rules::play_case(GetParam(), test_write_wave);
}

INSTANTIATE_TEST_SUITE_P(Rules, SdlMixing, testing::ValuesIn(mixing_rules::real_time_cases()),
                         mixing_rules::case_name);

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

// Every wave of the shared table through the headless twin: refused ones
// give no sound, one of no samples plays nothing and cuts off no voice, and
// the rest play as long as the samples the file holds.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/bad_input/bad_waves.h"
#include "tests/support/wave_file.h"

namespace {

using bad_waves::wav_case;

}  // namespace

namespace bad_waves {
void PrintTo(const wav_case& c, std::ostream* os)
{
    *os << c.label;
}
}  // namespace bad_waves

namespace {

class BadWave : public testing::TestWithParam<wav_case> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(plat_audio_open(), PLAT_OK);
        ASSERT_TRUE(test_write_wave("voice.wav", 1000));
        voice_ = plat_sound_load("voice.wav");
        ASSERT_NE(voice_, nullptr);
    }
    void TearDown() override
    {
        plat_sound_free(voice_);
        plat_audio_close();
    }
    plat_sound* voice_ = nullptr;
};

TEST_P(BadWave, IsRefusedSilentOrPlaysWhatItHolds)
{
    const wav_case& c = GetParam();
    std::string name = std::string(c.label) + ".wav";
    ASSERT_TRUE(bad_waves::write(name.c_str(), c.spec));
    if (c.file_size) {
        EXPECT_EQ(bad_waves::build(c.spec).size(), c.file_size);
    }
    plat_sound* sound = plat_sound_load(name.c_str());
    ASSERT_EQ(sound != nullptr, c.expect != bad_waves::REFUSED);
    if (!sound) {
        return;
    }
    // The voice-over speaks; this sound comes as the next primary.
    plat_sound_play(voice_, 1, 0);
    plat_sound_play(sound, 1, 0);
    if (c.expect == bad_waves::NO_SAMPLES) {
        EXPECT_EQ(headless_sound_playing("voice.wav"), 1);
        EXPECT_EQ(headless_sound_playing(name.c_str()), 0);
        plat_sound_play(sound, 0, 1000);
        EXPECT_EQ(headless_sound_playing(name.c_str()), 0);
    } else {
        EXPECT_EQ(headless_sound_playing("voice.wav"), 0);
        if (c.length_ms > 0) {
            headless_advance(c.length_ms - 1);
            EXPECT_EQ(headless_sound_playing(name.c_str()), 1);
        }
        headless_advance(1);
        EXPECT_EQ(headless_sound_playing(name.c_str()), 0);
        // Under a millisecond a play is over before the clock can see it.
        plat_sound_play(sound, 0, 1000);
        EXPECT_EQ(headless_sound_playing(name.c_str()), c.length_ms > 0 ? 1 : 0);
    }
    plat_sound_stop(sound);
    plat_sound_free(sound);
}

INSTANTIATE_TEST_SUITE_P(Files, BadWave, testing::ValuesIn(bad_waves::cases()),
                         [](const testing::TestParamInfo<wav_case>& i) { return std::string(i.param.label); });

}  // namespace

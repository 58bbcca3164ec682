// Every wave of the damaged-file table through the SDL twin: what the
// shared reader refuses never reaches SDL_mixer, what it accepts SDL_mixer
// loads, and a wave of no samples cuts off no voice on the real mixer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "tests/bad_input/bad_waves.h"
#include "tests/support/wave_file.h"

namespace bad_waves {
void PrintTo(const wav_case& c, std::ostream* os)
{
    *os << c.label;
}
}  // namespace bad_waves

namespace {

using bad_waves::wav_case;

class SdlWave : public testing::TestWithParam<wav_case> {};

TEST_P(SdlWave, TheMixerLoadsWhatTheReaderAccepts)
{
    const wav_case& c = GetParam();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    std::string name = std::string("sdl_") + c.label + ".wav";
    ASSERT_TRUE(bad_waves::write(name.c_str(), c.spec));
    // ctest runs the cases side by side in this folder.
    std::string voice_name = std::string("sdl_voice_") + c.label + ".wav";
    ASSERT_TRUE(test_write_wave(voice_name.c_str(), 2000));
    plat_sound* voice = plat_sound_load(voice_name.c_str());
    ASSERT_NE(voice, nullptr);
    plat_sound* sound = plat_sound_load(name.c_str());
    EXPECT_EQ(sound != nullptr, c.expect != bad_waves::REFUSED);
    if (c.expect == bad_waves::PLAYS) {
        void* sample = mixdrv_load(name.c_str());
        EXPECT_NE(sample, nullptr);
        mixdrv_free(sample);
    }
    if (sound) {
        plat_sound_play(voice, 1, 0);
        plat_sound_play(sound, 1, 0);
        EXPECT_EQ(plat_mix_playing(voice_name.c_str()), c.expect == bad_waves::NO_SAMPLES ? 1 : 0);
        plat_sound_free(sound);
    }
    plat_sound_free(voice);
    plat_audio_close();
    remove(name.c_str());
    remove(voice_name.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, SdlWave, testing::ValuesIn(bad_waves::cases()),
                         [](const testing::TestParamInfo<wav_case>& i) { return std::string(i.param.label); });

}  // namespace

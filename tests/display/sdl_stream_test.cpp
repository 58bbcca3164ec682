// Which sounds the SDL twin streams from their files and which it decodes
// whole: music (15 s or more) must play through the mixer's one stream, or
// each track costs some 10 MB of decoded samples; anything shorter is
// decoded onto a channel of its own, to start at once and overlap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_mixer_lib.h"
#include "tests/support/scratch.h"
#include "tests/support/wave_file.h"

namespace {

struct stream_case {
    const char* name;
    uint32_t ms;
    int streamed;
};

const stream_case CASES[] = {
    {"AClickIsDecoded", 200, 0},
    {"JustShortOfMusicIsDecoded", 14990, 0},
    {"MusicOfFifteenSecondsStreams", 15000, 1},
    {"AMinuteOfMusicStreams", 60000, 1},
};

void PrintTo(const stream_case& c, std::ostream* os)
{
    *os << c.name;
}

class SdlStream : public testing::TestWithParam<stream_case> {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(test_scratch_enter(&scratch_, 0));
    }
    void TearDown() override
    {
        plat_audio_close();
        test_scratch_leave(&scratch_);
    }
    test_scratch scratch_;
};

TEST_P(SdlStream, LongSoundsPlayFromTheStreamShortOnesFromAChannel)
{
    const stream_case& c = GetParam();
    ASSERT_TRUE(test_write_wave("sound.wav", c.ms));
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    const sdl_mixer_lib* mixer = sdl_mixer();
    ASSERT_NE(mixer, nullptr);
    plat_sound* sound = plat_sound_load("sound.wav");
    ASSERT_NE(sound, nullptr);
    plat_sound_play(sound, 0, 0);
    EXPECT_EQ(plat_mix_playing("sound.wav"), 1);
    EXPECT_EQ(mixer->PlayingMusic(), c.streamed) << c.ms << " ms";
    EXPECT_EQ(mixer->Playing(-1), c.streamed ? 0 : 1) << c.ms << " ms";
    plat_sound_free(sound);
}

INSTANTIATE_TEST_SUITE_P(Lengths, SdlStream, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<stream_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

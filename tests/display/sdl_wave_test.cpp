// Every wave of the damaged-file table through the SDL twin: what the
// shared reader refuses never reaches SDL_mixer, what it accepts SDL_mixer
// loads, and a wave of no samples cuts off no voice on the real mixer.
// Music streams only the frames the reader checked, whatever else its file
// holds or loses.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/plat_internal.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_wave.h"
#include "platform/sdl/sdl_wave_probe.h"
#include "tests/bad_input/bad_waves.h"
#include "tests/support/wave_file.h"

namespace bad_waves {
void PrintTo(const wav_case& c, std::ostream* os)
{
    *os << c.label;
}
void PrintTo(const long_case& c, std::ostream* os)
{
    *os << c.label;
}
}  // namespace bad_waves

namespace {

using bad_waves::wav_case;

// Bytes of address space the process holds now.
rlim_t address_space_in_use(void)
{
    FILE* f = fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (f) {
        if (fscanf(f, "%lu", &pages) != 1) {
            pages = 0;
        }
        fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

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
        // With no more than a gigabyte to spare: a mixer that believed a
        // cut file's data size would ask for four.
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
        rlimit tight = before;
        tight.rlim_cur = address_space_in_use() + (1ull << 30);
        ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
        int64_t frames = sdl_wave_device_frames(name.c_str());
        ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
        ASSERT_GE(frames, 0);
        // The samples the reader counted, at the device's 44100 Hz in 16-bit
        // stereo.
        plat_wav_info info;
        ASSERT_EQ(plat_wav_read_info(name.c_str(), &info), PLAT_OK);
        EXPECT_NEAR(static_cast<double>(frames), info.frames * 44100.0 / info.rate, 2.0);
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

// Kilobytes of the process in memory now.
long resident_kb(void)
{
    FILE* f = fopen("/proc/self/status", "r");
    long kb = -1;
    char line[256];
    while (f && fgets(line, sizeof line, f)) {
        if (sscanf(line, "VmRSS: %ld", &kb) == 1) {
            break;
        }
    }
    if (f) {
        fclose(f);
    }
    return kb;
}

class SdlLongWave : public testing::TestWithParam<bad_waves::long_case> {};

// Music streams from the frames the reader checked, whatever else its file
// holds: SDL_mixer counts exactly those frames, the loop starts, plays on
// and stops, and the process stays small. A mixer that parsed the file
// itself would stop here with a division by zero or a wild read, or take
// gigabytes for the format of 1 Hz.
TEST_P(SdlLongWave, StreamsOnlyTheCheckedFrames)
{
    const bad_waves::long_case& c = GetParam();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    std::string name = std::string("sdl_long_") + c.label + ".wav";
    ASSERT_TRUE(bad_waves::write(name.c_str(), c.spec));
    plat_wav_info info;
    ASSERT_EQ(plat_wav_read_info(name.c_str(), &info), PLAT_OK);
    ASSERT_EQ(info.length_ms, static_cast<uint32_t>(bad_waves::LONG_MS));
    long before = resident_kb();
    EXPECT_EQ(sdl_wave_stream_frames(name.c_str()), static_cast<int64_t>(info.frames));
    plat_sound* music = plat_sound_load(name.c_str());
    ASSERT_NE(music, nullptr);
    plat_sound_play(music, 0, 1000);
    EXPECT_EQ(plat_mix_playing(name.c_str()), 1);
    plat_sleep_ms(300);  // the device pulls a dozen buffers through the stream
    EXPECT_EQ(plat_mix_playing(name.c_str()), 1);
    EXPECT_LT(resident_kb() - before, 64 * 1024);
    plat_sound_stop(music);
    EXPECT_EQ(plat_mix_playing(name.c_str()), 0);
    plat_sound_free(music);
    plat_audio_close();
    remove(name.c_str());
}

// The file cut short while its music plays: the stream keeps the length
// the reader checked, and the samples no longer there play as silence.
TEST(SdlWaveStream, AFileCutWhilePlayingKeepsItsLengthInSilence)
{
    bad_waves::wav_spec spec = bad_waves::long_with({}, {});
    ASSERT_TRUE(bad_waves::write("sdl_cut_while_playing.wav", spec));
    std::vector<uint8_t> whole = bad_waves::build(spec);
    SDL_RWops* rw = sdl_wave_stream_open("sdl_cut_while_playing.wav");
    ASSERT_NE(rw, nullptr);
    size_t keep = whole.size() / 2;
    ASSERT_EQ(truncate("sdl_cut_while_playing.wav", static_cast<off_t>(keep)), 0);
    ASSERT_EQ(sdl_wave_probe_size(rw), static_cast<int64_t>(whole.size()));
    std::vector<uint8_t> got(whole.size() + 1, 0xEE);
    ASSERT_EQ(sdl_wave_probe_read(rw, got.data(), 1, got.size()), whole.size());
    // The plain header is the file's own here, a plain wave.
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + static_cast<long>(keep), got.begin()));
    EXPECT_TRUE(std::all_of(got.begin() + static_cast<long>(keep), got.end() - 1, [](uint8_t b) { return b == 0; }));
    sdl_wave_probe_close(rw);
    remove("sdl_cut_while_playing.wav");
}

INSTANTIATE_TEST_SUITE_P(Music, SdlLongWave, testing::ValuesIn(bad_waves::long_cases()),
                         [](const testing::TestParamInfo<bad_waves::long_case>& i) {
                             return std::string(i.param.label);
                         });

}  // namespace

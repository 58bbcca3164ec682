// The mixing rules on the headless twin, with what its driver records, and
// the waves it refuses or cuts short.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/platform/mixing_rules.h"

namespace {

// A mono 16-bit wave of the given length at 8000 frames a second, the
// slowest rate a real file has, so the data length in bytes is 16 times the
// milliseconds. present_ms below ms cuts the file short of what its data
// chunk states.
bool write_wave(const char* path, uint32_t ms, uint32_t present_ms)
{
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
    uint32_t data = ms * 16;
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    p32(36 + 10 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    // An unknown chunk first: readers must walk past it.
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    p32(2);
    p16(0);
    b.insert(b.end(), {'f', 'm', 't', ' '});
    p32(16);
    p16(1);
    p16(1);
    p32(8000);
    p32(16000);
    p16(2);
    p16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    p32(data);
    b.resize(b.size() + present_ms * 16, 0);
    FILE* f = fopen(path, "wb");
    if (!f) {
        return false;
    }
    bool ok = fwrite(b.data(), 1, b.size(), f) == b.size();
    return fclose(f) == 0 && ok;
}

bool write_wave(const char* path, uint32_t ms)
{
    return write_wave(path, ms, ms);
}

std::vector<std::string> recorded()
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < headless_sound_event_count(); i++) {
        const headless_sound_event* e = headless_sound_event_at(i);
        const char* op = e->op == HEADLESS_SND_PLAY ? "play" : e->op == HEADLESS_SND_STOP ? "stop" : "cut";
        char line[128];
        snprintf(line, sizeof line, "%s %s p%d l%d", op, e->name, e->primary, e->loops);
        out.push_back(line);
    }
    return out;
}

class Mixing : public testing::TestWithParam<mixing_rules::mix_case> {};

TEST_P(Mixing, RulesHoldAsTheDriverRecordsThem)
{
    const mixing_rules::mix_case& c = GetParam();
    // Waves at 8000 frames a second behind an unknown chunk.
    mixing_rules::play_case(c, write_wave);
    if (!HasFatalFailure() && !c.record.empty()) {
        EXPECT_EQ(recorded(), c.record);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, Mixing, testing::ValuesIn(mixing_rules::cases()), mixing_rules::case_name);

TEST(SoundFiles, UnreadableWavesGiveNoSoundAndNullIsIgnored)
{
    FILE* f = fopen("garbage.wav", "wb");
    ASSERT_NE(f, nullptr);
    fputs("RIFF....WAVEdata", f);
    fclose(f);
    EXPECT_EQ(plat_sound_load("garbage.wav"), nullptr);
    EXPECT_EQ(plat_sound_load("missing.wav"), nullptr);
    plat_sound_play(nullptr, 1, 0);
    plat_sound_stop(nullptr);
    EXPECT_EQ(headless_sound_event_count(), 0u);
}

// A sound plays as long as the samples the file really holds, whatever its
// data chunk claims.
TEST(SoundFiles, ACutShortWavePlaysWhatItHas)
{
    struct cut {
        const char* name;
        uint32_t stated_ms, present_ms;
        int loads;
        uint32_t plays_ms;
    };
    const cut cases[] = {
        {"whole.wav", 400, 400, 1, 400},
        {"half.wav", 400, 200, 1, 200},
        {"empty.wav", 400, 0, 0, 0},  // stated data, nothing after the header
    };
    ASSERT_EQ(plat_audio_open(), PLAT_OK);
    for (const cut& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_wave(c.name, c.stated_ms, c.present_ms));
        plat_sound* sound = plat_sound_load(c.name);
        ASSERT_EQ(sound != nullptr, c.loads != 0);
        if (!sound) {
            continue;
        }
        plat_sound_play(sound, 0, 0);
        headless_advance(c.plays_ms - 1);
        EXPECT_EQ(headless_sound_playing(c.name), 1);
        headless_advance(1);
        EXPECT_EQ(headless_sound_playing(c.name), 0);
        plat_sound_free(sound);
    }
    plat_audio_close();
}

}  // namespace

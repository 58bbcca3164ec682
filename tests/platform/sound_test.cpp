// The mixing rules as the headless driver records them: primaries cut each
// other off, loops are never cut and cut nothing, secondaries overlap, a
// stop silences every instance, and an instance ends after its length.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

// A mono 16-bit wave of the given length at 8000 frames a second, the
// slowest rate a real file has, so the data length in bytes is 16 times the
// milliseconds. present_ms below ms cuts the file short of what its data
// chunk states.
void write_wave(const char* path, uint32_t ms, uint32_t present_ms)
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
    ASSERT_NE(f, nullptr);
    fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

void write_wave(const char* path, uint32_t ms)
{
    write_wave(path, ms, ms);
}

struct Mixing : testing::Test {
    plat_sound* voice1 = nullptr;
    plat_sound* voice2 = nullptr;
    plat_sound* music = nullptr;
    plat_sound* click = nullptr;

    void SetUp() override
    {
        write_wave("voice1.wav", 3000);
        write_wave("voice2.wav", 3000);
        write_wave("music.wav", 100);
        write_wave("click.wav", 200);
        ASSERT_EQ(plat_audio_open(), PLAT_OK);
        voice1 = plat_sound_load("voice1.wav");
        voice2 = plat_sound_load("./voice2.wav");
        music = plat_sound_load("music.wav");
        click = plat_sound_load("click.wav");
        ASSERT_TRUE(voice1 && voice2 && music && click);
    }

    void TearDown() override
    {
        for (plat_sound* s : {voice1, voice2, music, click}) {
            plat_sound_free(s);
        }
        plat_audio_close();
    }

    std::vector<std::string> log()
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
};

TEST_F(Mixing, NextPrimaryCutsOffThePlayingOneButNotTheMusic)
{
    plat_sound_play(music, 0, 1000);
    plat_sound_play(voice1, 1, 0);
    plat_sound_play(voice2, 1, 0);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 0);
    EXPECT_EQ(headless_sound_playing("voice2.wav"), 1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"play music.wav p0 l1000", "play voice1.wav p1 l0",
                                               "cut voice1.wav p1 l0", "play voice2.wav p1 l0"}));
}

TEST_F(Mixing, LoopingSoundIsSecondaryWhateverItsCallerAsked)
{
    plat_sound_play(voice1, 1, 0);
    plat_sound_play(music, 1, 1000);  // asked as primary
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
    plat_sound_play(voice2, 1, 0);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    EXPECT_EQ(log()[1], "play music.wav p0 l1000");
}

TEST_F(Mixing, SecondaryInstancesOverlapAndStopSilencesAll)
{
    plat_sound_play(click, 0, 0);
    headless_advance(50);
    plat_sound_play(click, 0, 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), 2);
    plat_sound_play(voice1, 1, 0);  // a primary cuts no secondary
    EXPECT_EQ(headless_sound_playing("click.wav"), 2);
    plat_sound_stop(click);
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
    EXPECT_EQ(log().back(), "stop click.wav p0 l0");
}

TEST_F(Mixing, InstancesEndAfterTheirLengthOnTheClock)
{
    plat_sound_play(click, 0, 0);
    headless_advance(150);
    plat_sound_play(click, 0, 0);
    headless_advance(49);
    EXPECT_EQ(headless_sound_playing("click.wav"), 2);
    headless_advance(1);  // the first reaches 200 ms
    EXPECT_EQ(headless_sound_playing("click.wav"), 1);
    headless_advance(150);
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
    // Repeats count: 100 ms played 3 times.
    plat_sound_play(music, 0, 2);
    headless_advance(299);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    headless_advance(1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 0);
}

TEST_F(Mixing, AFinishedPrimaryIsNotCutAgain)
{
    plat_sound_play(voice1, 1, 0);
    headless_advance(3000);
    plat_sound_play(voice2, 1, 0);
    for (const std::string& line : log()) {
        EXPECT_EQ(line.rfind("cut", 0), std::string::npos) << line;
    }
}

TEST_F(Mixing, StopAllAndFreeSilenceEverything)
{
    plat_sound_play(music, 0, 1000);
    plat_sound_play(click, 0, 0);
    plat_sound_stop_all();
    EXPECT_EQ(headless_sound_playing("music.wav"), 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
    plat_sound_play(click, 0, 0);
    plat_sound_free(click);
    click = nullptr;
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
}

// Far more short sounds than there are channels, as the beeps restarted
// every frame make: a voice-over or a press must still be heard, and the
// music must go on.
TEST_F(Mixing, WithEveryChannelTakenTheOldestShortSoundMakesRoom)
{
    plat_sound_play(music, 0, 1000);
    for (int i = 0; i < 500; i++) {
        plat_sound_play(click, 0, 0);
    }
    int clicks = headless_sound_playing("click.wav");
    ASSERT_GT(clicks, 0);
    plat_sound_play(voice1, 1, 0);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    EXPECT_EQ(headless_sound_playing("click.wav"), clicks - 1);
    // The next click takes an older click's channel, never the voice's.
    plat_sound_play(click, 0, 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), clicks - 1);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
    // The next primary still cuts the first and takes its place.
    plat_sound_play(voice2, 1, 0);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 0);
    EXPECT_EQ(headless_sound_playing("voice2.wav"), 1);
    EXPECT_EQ(headless_sound_playing("click.wav"), clicks - 1);
}

TEST_F(Mixing, MusicAndThePrimaryAreNeverTakenForANewSound)
{
    plat_sound_play(voice1, 1, 0);
    for (int i = 0; i < 500; i++) {
        plat_sound_play(music, 0, 1000);
    }
    int tracks = headless_sound_playing("music.wav");
    ASSERT_GT(tracks, 0);
    plat_sound_play(click, 0, 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
    EXPECT_EQ(headless_sound_playing("music.wav"), tracks);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
}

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
        write_wave(c.name, c.stated_ms, c.present_ms);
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

/*
 * Checks which sounds may play together, by counting the playing instances of each file name and
 * reading the headless event log while the tests move the clock forward. A primary play cuts off
 * the previous primary one, while other plays mix and may overlap. The second argument of
 * si_snd_play chooses between them, except that a sound created with SI_SND_LOOP mixes either way.
 * The fixture starts the sound layer before creating its four sounds, and destroys them before
 * shutting it down.
 */
#include "si/si_snd.h"
#include "si_fixture.h"

namespace {

// A voice-over, a button sound and the music, each one second long.
class SndTest : public SiFixture {
protected:
    void SetUp() override
    {
        SiFixture::SetUp();
        ASSERT_EQ(si_snd_init(), 1);
        for (const char* name : {"voice1.wav", "voice2.wav", "click.wav", "music.wav"}) {
            char path[64];
            snprintf(path, sizeof path, "sound/%s", name);
            // The length is in milliseconds, like the clock, so a single play started at 0 is over
            // at 1000. The file must exist before si_snd_create looks for it, and that call takes
            // the bare name without the folder.
            ASSERT_TRUE(test_write_wave(path, 1000));
        }
        voice1 = si_snd_create("voice1.wav", 0);
        voice2 = si_snd_create("voice2.wav", 0);
        click = si_snd_create("click.wav", 0);
        music = si_snd_create("music.wav", SI_SND_LOOP);
        ASSERT_NE(voice1, nullptr);
        ASSERT_NE(voice2, nullptr);
        ASSERT_NE(click, nullptr);
        ASSERT_NE(music, nullptr);
        // Empties the log so that a test's first play is event 0.
        headless_clear_sound_events();
    }

    void TearDown() override
    {
        for (si_snd* sound : {voice1, voice2, click, music}) {
            // A pointer is null if SetUp stopped early or the test destroyed the sound itself, and
            // destroying null would file a report.
            if (sound) {
                si_snd_destroy(sound);
            }
        }
        si_snd_shutdown();
        SiFixture::TearDown();
    }

    si_snd* voice1 = nullptr;
    si_snd* voice2 = nullptr;
    si_snd* click = nullptr;
    si_snd* music = nullptr;
};

TEST_F(SndTest, PrimarySoundIsCutOffByTheNextWhileMusicPlaysOn)
{
    si_snd_play(music, 0);
    si_snd_play(voice1, 0);
    si_snd_play(click, 1);
    // Only 100 of voice1's 1000 ms have passed, so its silence below comes from being cut off, not
    // from reaching its end.
    headless_advance(100);
    si_snd_play(voice2, 0);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 0);
    EXPECT_EQ(headless_sound_playing("voice2.wav"), 1);
    EXPECT_EQ(headless_sound_playing("click.wav"), 1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    // The same voice-over again replaces itself rather than doubling up.
    si_snd_play(voice2, 0);
    EXPECT_EQ(headless_sound_playing("voice2.wav"), 1);
}

TEST_F(SndTest, SecondaryPlaysOverlap)
{
    si_snd_play(click, 1);
    headless_advance(300);
    si_snd_play(click, 1);
    EXPECT_EQ(headless_sound_playing("click.wav"), 2);
    // The clock now stands at 1100: the first click ended at 1000, and the second, started at 300,
    // runs until 1300.
    headless_advance(800);
    EXPECT_EQ(headless_sound_playing("click.wav"), 1);
}

// However the caller flags it, music repeats 1000 times after its first play
// and mixes: it neither cuts off the voice-over nor is cut off by the next.
TEST_F(SndTest, LoopingSoundMixesWhateverTheSecondaryFlag)
{
    for (int32_t secondary : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "secondary " << secondary);
        // Clearing in each round keeps voice1 at index 0 and the music at index 1.
        headless_clear_sound_events();
        si_snd_play(voice1, 0);
        si_snd_play(music, secondary);
        EXPECT_EQ(headless_sound_playing("voice1.wav"), 1);
        // This must be an ASSERT, because the event at index 1 is dereferenced next.
        ASSERT_EQ(headless_sound_event_count(), 2u);
        const headless_sound_event* e = headless_sound_event_at(1);
        EXPECT_STREQ(e->name, "music.wav");
        EXPECT_EQ(e->op, HEADLESS_SND_PLAY);
        EXPECT_EQ(e->primary, 0);
        EXPECT_EQ(e->loops, 1000);
        si_snd_play(voice2, 0);
        EXPECT_EQ(headless_sound_playing("voice1.wav"), 0);
        EXPECT_EQ(headless_sound_playing("music.wav"), 1);
        headless_advance(60 * 1000);
        EXPECT_EQ(headless_sound_playing("music.wav"), 1);
        // The music is still playing after a minute, so without this stop the second round would
        // count two instances.
        si_snd_stop(music);
    }
}

// The first play and a thousand repeats of the one-second track, then
// silence.
TEST_F(SndTest, MusicEndsAfterItsThousandthRepeat)
{
    si_snd_play(music, 1);
    // One play plus 1000 repeats is 1001 x 1000 = 1,001,000 ms. The track still sounds at
    // 1,000,999 and is silent one millisecond later.
    headless_advance(1001 * 1000 - 1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 1);
    headless_advance(1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 0);
}

TEST_F(SndTest, ShortSoundsPlayOnceAsAsked)
{
    si_snd_play(voice1, 0);
    si_snd_play(click, 1);
    ASSERT_EQ(headless_sound_event_count(), 2u);
    // The logged primary flag is the opposite of the secondary argument, and loops counts repeats
    // after the first play, so 0 means played once.
    EXPECT_EQ(headless_sound_event_at(0)->primary, 1);
    EXPECT_EQ(headless_sound_event_at(0)->loops, 0);
    EXPECT_EQ(headless_sound_event_at(1)->primary, 0);
    EXPECT_EQ(headless_sound_event_at(1)->loops, 0);
    headless_advance(1500);
    EXPECT_EQ(headless_sound_playing("voice1.wav"), 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
}

TEST_F(SndTest, StopSilencesEveryInstanceOfThatSoundOnly)
{
    si_snd_play(music, 1);
    // Looping plays are not primary, so this adds a second instance instead of replacing the
    // first.
    si_snd_play(music, 1);
    si_snd_play(click, 1);
    EXPECT_EQ(headless_sound_playing("music.wav"), 2);
    si_snd_stop(music);
    EXPECT_EQ(headless_sound_playing("music.wav"), 0);
    EXPECT_EQ(headless_sound_playing("click.wav"), 1);
    // Stopping null is silently ignored, whereas playing or destroying null is reported.
    si_snd_stop(nullptr);
    EXPECT_EQ(si_report_total(), 0u);
}

TEST_F(SndTest, ShutdownSilencesEverything)
{
    si_snd_play(music, 1);
    si_snd_play(voice1, 0);
    si_snd_play(click, 1);
    // The sounds are not destroyed here, so TearDown destroys them after this shutdown and then
    // shuts down a second time.
    si_snd_shutdown();
    for (const char* name : {"music.wav", "voice1.wav", "click.wav"}) {
        EXPECT_EQ(headless_sound_playing(name), 0) << name;
    }
}

TEST_F(SndTest, DestroyStopsTheSoundFirst)
{
    si_snd_play(click, 1);
    si_snd_play(click, 1);
    si_snd_destroy(click);
    // Keeps TearDown from destroying the same sound again.
    click = nullptr;
    EXPECT_EQ(headless_sound_playing("click.wav"), 0);
    EXPECT_EQ(si_report_total(), 0u);
}

TEST_F(SndTest, AbsentSoundsAreReported)
{
    EXPECT_EQ(si_snd_create("missing.wav", 0), nullptr);
    EXPECT_EQ(si_report_seen("si_snd:unable to create sound from wav file"), 1);
    // Looked up in the sound folder only, not beside the program.
    ASSERT_TRUE(test_write_wave("beside.wav", 100));
    EXPECT_EQ(si_snd_create("beside.wav", 0), nullptr);
    // The report is not reset between the two attempts, so the same text has now been seen twice.
    EXPECT_EQ(si_report_seen("si_snd:unable to create sound from wav file"), 2);

    si_snd_play(nullptr, 1);
    EXPECT_EQ(si_report_seen("si_snd:sound not valid"), 1);
    si_snd_destroy(nullptr);
    EXPECT_EQ(si_report_seen("si_snd:attempting to destroy invalid sound"), 1);
    // Two failed creations, one null play and one null destroy make four, so no step reported more
    // than once.
    EXPECT_EQ(si_report_total(), 4u);
    EXPECT_EQ(headless_sound_event_count(), 0u);
}

}  // namespace

// Start-up and shut-down on the headless twin, in a scratch folder holding
// the generated art and sound: the order of the steps, which failures end
// the start, the high-score files it guarantees, and what shut-down leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/game_init.h"
#include "game/globals.h"
#include "game/highs.h"
#include "platform/headless.h"
#include "fake_screens.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/support/file_bytes.h"
#include "tests/support/wave_file.h"

namespace {

const char* const TABLES[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};

// Gives -1 for a file that doesn't exist, so a test can tell a table that was never written from
// an empty one, which gives 0.
long file_size(const char* name)
{
    struct stat st;
    return stat(name, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

std::vector<uint8_t> file_bytes(const char* name)
{
    return test_file_bytes(name, HIGHS_FILE_SIZE + 1);
}

void write_bytes(const char* name, const std::vector<uint8_t>& bytes)
{
    FILE* f = fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Runs each test in a scratch folder. started records whether game_init succeeded and decides the
// clean-up: a started game goes through game_shutdown, a failed one has only its display and fonts
// released, so a test that calls game_init itself must set the flag.
struct GameInit : testing::Test {
    bool started = false;
    test_scratch scratch;

    void SetUp() override
    {
        si_report_reset();
        // Values a previous run would have left behind.
        g_state = 7;
        // The start must overwrite these: the first test expects the state 7 and mode 4 to become
        // 0, "ZOE" to become empty, and the character 5 and row 3 to become -1. A value seeded
        // with its expected result would prove nothing.
        g_attract_mode = 4;
        si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
        g_character = 5;
        g_new_high_divs = 1;
        g_new_row_divs = 3;
        g_last_profit = 12.5f;
        g_day_played = 1;
    }

    void start(bool with_art = true)
    {
        enter(with_art);
        started = game_init() != 0;
    }

    // Without art/ the fonts can't be made.
    void enter_folder(bool with_art = true)
    {
        unsigned content = with_art ? APP_SCRATCH : TEST_SCRATCH_SOUND;
        ASSERT_TRUE(test_scratch_enter(&scratch, content, BOURSELO_GAME_DIR));
    }

    // The four sounds start-up makes, as short waves.
    void enter(bool with_art = true)
    {
        enter_folder(with_art);
        for (const char* name : {"sound/hit_ok.wav", "sound/music_setup.wav",
                                 "sound/music_track_1.wav", "sound/music_track_2.wav"}) {
            ASSERT_TRUE(test_write_wave(name, 50));
        }
    }

    void TearDown() override
    {
        if (started) {
            game_shutdown();
        } else if (g_video) {
            // A failed display open still leaves g_video set, without a back buffer;
            // si_video_destroy frees that record and closes the display only if it had opened.
            si_video_destroy(nullptr);
        }
        destroy_fonts();
        EXPECT_TRUE(test_scratch_leave(&scratch));
    }
};

TEST_F(GameInit, AFirstStartWritesTheDefaultTablesAndOpensWithTheLogo)
{
    start();
    ASSERT_TRUE(started) << game_init_failure();
    for (const char* name : TABLES) {
        EXPECT_EQ(file_size(name), HIGHS_FILE_SIZE) << name;
    }
    EXPECT_EQ(g_state, 0);
    EXPECT_EQ(g_attract_mode, 0);
    EXPECT_STREQ(g_player_name, "");
    EXPECT_EQ(g_character, -1);
    EXPECT_EQ(g_new_high_divs, 0u);
    EXPECT_EQ(g_new_row_divs, -1);
    EXPECT_EQ(g_last_profit, 0.0f);
    EXPECT_EQ(g_day_played, 0u);
    EXPECT_EQ(headless_pointer_shown(), 0);
    EXPECT_NE(g_font_finalscore, nullptr);
    EXPECT_EQ(game_init_failure(), nullptr);
}

TEST_F(GameInit, OneMissingTableIsTheOnlyOneReset)
{
    enter();
    // Tables a kiosk has played into: any change shows as a byte difference.
    ASSERT_TRUE(highs_write_defaults());
    // Read before the file is removed, since these are the bytes the start must write again. The
    // other two tables both get the same altered bytes, so a start that reset all three would fail
    // the comparisons.
    std::vector<uint8_t> defaults_oneday = file_bytes(HIGHS_FILE_ONEDAY);
    std::vector<uint8_t> played = file_bytes(HIGHS_FILE_DIVS);
    played[0] = 'Q';
    write_bytes(HIGHS_FILE_DIVS, played);
    write_bytes(HIGHS_FILE_BIGPROFIT, played);
    ASSERT_EQ(remove(HIGHS_FILE_ONEDAY), 0);
    started = game_init() != 0;
    ASSERT_TRUE(started);
    EXPECT_EQ(file_bytes(HIGHS_FILE_ONEDAY), defaults_oneday);
    EXPECT_EQ(file_bytes(HIGHS_FILE_DIVS), played);
    EXPECT_EQ(file_bytes(HIGHS_FILE_BIGPROFIT), played);
    EXPECT_EQ(si_report_total(), 0u);
}

TEST_F(GameInit, ExistingTablesAreLeftAsTheyAre)
{
    enter();
    ASSERT_TRUE(highs_write_defaults());
    std::vector<uint8_t> played = file_bytes(HIGHS_FILE_ONEDAY);
    played[0] = 'Q';
    write_bytes(HIGHS_FILE_ONEDAY, played);
    started = game_init() != 0;
    ASSERT_TRUE(started);
    EXPECT_EQ(file_bytes(HIGHS_FILE_ONEDAY), played);
}

TEST_F(GameInit, SoundsAndInputAreMadeBeforeTheDisplayAndTheMusicLoops)
{
    // No keyboard left over from an earlier failed start.
    Input_Destroy();
    headless_fail_video_open(1);
    start();
    // Turned off again right after the start so that later tests can open the display.
    headless_fail_video_open(0);
    ASSERT_FALSE(started);
    EXPECT_STREQ(game_init_failure(), "display");
    // Sound and input came first and stay made: the failed start has no
    // shut-down.
    ASSERT_NE(g_snd_hit_ok, nullptr);
    // The loop flag is clear on the hit sound and set on the three pieces of music.
    EXPECT_EQ(g_snd_hit_ok->flags & SI_SND_LOOP, 0u);
    for (si_snd* music : {g_music_setup, g_music_track1, g_music_track2}) {
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->flags & SI_SND_LOOP, static_cast<uint32_t>(SI_SND_LOOP));
    }
    EXPECT_EQ(headless_video_closes(), 0u);
    // Input_Destroy ran at the top of the test, so a Q read here shows that this start made the
    // keyboard. The key is released afterwards so that it isn't still down for the next test.
    headless_set_key(DIK_Q, 1);
    EXPECT_EQ(Input_GetKey(), DIK_Q) << "the keyboard was not made before the display";
    headless_set_key(DIK_Q, 0);
    // Nothing after the display ran: the tables were never written.
    EXPECT_EQ(file_size(HIGHS_FILE_ONEDAY), -1);
    // TearDown skips game_shutdown after a failed start, so the test destroys the sounds itself
    // and nulls the pointers, which would otherwise still point at destroyed sounds.
    for (si_snd** s : {&g_snd_hit_ok, &g_music_setup, &g_music_track1, &g_music_track2}) {
        si_snd_destroy(*s);
        *s = nullptr;
    }
}

TEST_F(GameInit, MissingFontsEndTheStartAfterTheTables)
{
    start(false);
    ASSERT_FALSE(started);
    EXPECT_STREQ(game_init_failure(), "fonts");
    // A full-sized table in spite of the failure shows that the tables are written before the
    // fonts are made.
    EXPECT_EQ(file_size(HIGHS_FILE_BIGPROFIT), HIGHS_FILE_SIZE);
    EXPECT_EQ(si_report_seen("si_font:si_font_create:unable to create sprite:"
                             "font_impact_33_white.bmp"),
              1);
}

TEST_F(GameInit, MissingSoundsDoNotStopTheStart)
{
    enter_folder();
    started = game_init() != 0;
    ASSERT_TRUE(started);
    EXPECT_EQ(g_music_setup, nullptr);
    for (const char* name : {"hit_ok", "music_setup", "music_track_1", "music_track_2"}) {
        // si_report_seen compares the whole text, so the folder and extension must match exactly;
        // a count of 1 means the missing file was reported once.
        std::string report = std::string("si_snd:unable to create sound from wav file: sound/") +
                             name + ".wav";
        EXPECT_EQ(si_report_seen(report.c_str()), 1) << report;
    }
}

TEST_F(GameInit, ShutDownReleasesEverythingAndShowsThePointer)
{
    start();
    ASSERT_TRUE(started);
    game_shutdown();
    // Keeps TearDown from shutting down a second time; with g_video already null it then only
    // calls destroy_fonts and leaves the folder.
    started = false;
    EXPECT_EQ(g_font_impact33_white, nullptr);
    EXPECT_EQ(g_font_finalscore, nullptr);
    EXPECT_EQ(g_snd_hit_ok, nullptr);
    EXPECT_EQ(g_music_track2, nullptr);
    EXPECT_EQ(g_video, nullptr);
    EXPECT_EQ(headless_video_closes(), 1u);
    EXPECT_EQ(headless_pointer_shown(), 1);
}

}  // namespace

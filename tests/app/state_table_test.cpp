// The dispatcher runs exactly the step its ScreenState names, the frame
// loop's picture comes from the screen the state belongs to, and the set-up
// music starts and stops where the flow needs it.
#include <gtest/gtest.h>

#include "app/game_frame.h"
#include "fake_screens.h"
#include "game/globals.h"
#include "platform/headless.h"
#include "screens/trading_day.h"
#include "si/si_snd.h"
#include "tests/support/wave_file.h"

namespace {

struct StateTable : testing::Test {
    void SetUp() override { fake_screens_begin(); }
    void TearDown() override { fake_screens_end(); }
};

struct state_op {
    int32_t state;
    const char* op;
};

// Every state the game uses, and numbers no screen uses, which keep the
// trading day running.
const state_op k_table[] = {
    {0, "attract_enter"},           {1, "attract_update"},          {2, "attract_exit"},
    {3, "name_entry_enter"},        {4, "name_entry_update"},       {5, "name_entry_exit"},
    {6, "character_select_enter"},  {7, "character_select_update"}, {8, "character_select_exit"},
    {9, "day_enter"},               {10, "day_update"},             {12, "day_exit"},
    {19, "final_tally_enter"},      {20, "final_tally_update"},     {21, "final_tally_exit"},
    {22, "how_to_play_enter"},      {23, "how_to_play_update"},     {24, "how_to_play_exit"},
    {11, "day_update"},             {13, "day_update"},             {18, "day_update"},
    {-1, "day_update"},             {25, "day_update"},             {INT32_MIN, "day_update"},
};

TEST_F(StateTable, EachStateRunsItsOneOperation)
{
    for (const state_op& c : k_table) {
        g_fake_calls.clear();
        g_state = c.state;
        headless_advance(7);
        game_frame();
        EXPECT_EQ(g_fake_calls, std::vector<std::string>{c.op}) << "state " << c.state;
        EXPECT_EQ(g_frame_time, timeGetTime()) << "state " << c.state;
    }
}

// The frame loop asks for the picture of the screen a state belongs to: the
// same screen whose step the state runs.
TEST_F(StateTable, EachStateIsDrawnByTheScreenWhoseStepItRuns)
{
    for (const state_op& c : k_table) {
        g_fake_calls.clear();
        std::string op = c.op;
        EXPECT_EQ(game_frame_screen(c.state)->draw(), 0);
        EXPECT_EQ(g_fake_calls, std::vector<std::string>{op.substr(0, op.rfind('_')) + "_draw"})
            << "state " << c.state;
    }
}

// The dispatcher's music needs the real sound module and a wave file.
struct StateMusic : StateTable {
    void SetUp() override
    {
        StateTable::SetUp();
        ASSERT_TRUE(test_write_wave("sound/music_setup.wav", 50));
        ASSERT_EQ(si_snd_init(), 1);
        g_music_setup = si_snd_create("music_setup.wav", SI_SND_LOOP);
        ASSERT_NE(g_music_setup, nullptr);
        // Drops whatever the set-up recorded, so a test counts only the events of its own frames.
        headless_clear_sound_events();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the sound goes while its module is still up, and the global is
        // nulled so that no later test meets a dangling pointer.
        si_snd_destroy(g_music_setup);
        g_music_setup = nullptr;
        si_snd_shutdown();
        StateTable::TearDown();
    }
};

TEST_F(StateMusic, AttractEnterStartsTheMusicOnlyWithoutNewHighs)
{
    // One flag is raised at a time, so each must hold the music back by itself; with all three at
    // 0 again, the frame after the loop must play exactly once.
    uint32_t* flags[] = {&g_new_high_oneday, &g_new_high_divs, &g_new_high_bigprofit};
    for (uint32_t* flag : flags) {
        headless_clear_sound_events();
        g_fake_calls.clear();
        *flag = 1;
        g_state = 0;
        game_frame();
        EXPECT_EQ(headless_sound_event_count(), 0u);
        // The new-high table still has to be shown.
        EXPECT_EQ(g_fake_calls, std::vector<std::string>{"attract_enter"});
        *flag = 0;
    }
    g_fake_calls.clear();
    g_state = 0;
    game_frame();
    ASSERT_EQ(headless_sound_event_count(), 1u);
    EXPECT_EQ(headless_sound_event_at(0)->op, HEADLESS_SND_PLAY);
    EXPECT_STREQ(headless_sound_event_at(0)->name, "music_setup.wav");
    EXPECT_EQ(headless_sound_playing("music_setup.wav"), 1);
    EXPECT_EQ(g_fake_calls, std::vector<std::string>{"attract_enter"});
}

TEST_F(StateMusic, DayEnterFindsTheSetUpMusicStopped)
{
    si_snd_play(g_music_setup, 1);
    static int playing_at_enter;
    playing_at_enter = -1;
    static screen_ops day;
    day = g_fake_day;
    day.enter = [] {
        playing_at_enter = headless_sound_playing("music_setup.wav");
        return 1;
    };
    game_frame_use_screen(&trading_day_screen, &day);
    g_state = 9;
    game_frame();
    EXPECT_EQ(playing_at_enter, 0);
}

}  // namespace

// The screens as a kiosk runs them (--kiosk) on the headless twin: no quit
// keys anywhere, the player screens' idle return to the attract loop, the
// held RESET SCORES, and how to play for every player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/options.h"
#include "app/winmain.h"
#include "game/game.h"
#include "game/highs.h"
#include "screens/attract.h"
#include "screens/character_select.h"
#include "screens/final_tally.h"
#include "screens/how_to_play.h"
#include "screens/name_entry.h"
#include "screens/trading_day.h"
#include "screens/trading_day_draw.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

// The options as the program's command line would give them.
void start_with(std::vector<const char*> args)
{
    args.insert(args.begin(), "bourselo");
    app_options options;
    ASSERT_EQ(app_options_parse(static_cast<int>(args.size()), args.data(), &options, nullptr, nullptr),
              APP_OPTIONS_RUN);
    app_options_apply(&options);
}

struct screen_case {
    const char* label;
    int (*enter)(void);
    void (*update)(void);
    void (*exit)(void);
    int32_t entering;
    int32_t running;
};

// The trading day as the dispatcher enters it, the set-up music stopped
// first.
int day_as_entered(void)
{
    si_snd_stop(g_music_setup);
    return day_enter();
}

// Every screen that waits for a player, the trading day's wait for the first
// pick included.
const screen_case k_player_screens[] = {
    {"name_entry", name_entry_enter, name_entry_update, name_entry_exit, SS_NAME_ENTER, SS_NAME_RUN},
    {"character_select", character_select_enter, character_select_update, character_select_exit,
     SS_CHARSEL_ENTER, SS_CHARSEL_RUN},
    {"how_to_play", how_to_play_enter, how_to_play_update, how_to_play_exit, SS_HOWTO_ENTER, SS_HOWTO_RUN},
    {"first_pick", day_as_entered, day_update, day_exit, SS_DAY_ENTER, SS_DAY_RUN},
};

std::string label(const testing::TestParamInfo<screen_case>& i)
{
    return i.param.label;
}

struct KioskScreen : ScreenTest, testing::WithParamInterface<screen_case> {
    KioskScreen()
    {
        const screen_case& c = GetParam();
        screen_ = {c.enter, c.update, c.exit, c.running};
    }
    // Entered from the attract loop, whose music plays on.
    void enter_screen()
    {
        g_character = CHAR_TOAD;
        si_snd_play(g_music_setup, 1);
        headless_clear_sound_events();
        g_state = GetParam().entering;
        g_frame_time = timeGetTime();
        enter();
    }
    // Whole seconds without input, one frame each; false as soon as the
    // screen has gone back to the attract loop.
    bool idle_for(int seconds)
    {
        for (int s = 0; s < seconds; s++) {
            step(1000);
            if (g_state != GetParam().running) {
                return false;
            }
        }
        return true;
    }
};

INSTANTIATE_TEST_SUITE_P(Kiosk, KioskScreen, testing::ValuesIn(k_player_screens), label);

// A message as the window procedure gets it between frames.
void send(int type, int32_t x = 0, int32_t y = 0)
{
    plat_msg msg = {nullptr, type, 0, x, y};
    WindowProc(nullptr, &msg);
}

// The drawn cursor would sit under a child's finger: on a kiosk it goes
// with a touch and comes back when a real mouse moves or clicks; without
// --kiosk a touch leaves it where it is.
TEST_P(KioskScreen, TheCursorGoesWithATouchAndComesBackWithTheMouse)
{
    const art_test_bitmap cursor = screen_art("cur_plus.bmp");
    // A place with no button on any of the three screens.
    const int32_t x = 625;
    const int32_t y = 140;
    auto drawn = [&] { return screen_shows(cursor, 0, x - 15, y - 15); };
    const struct {
        bool kiosk;
        int came;             // what came after the touch
        bool drawn_after_touch;
    } cases[] = {
        {true, PLAT_WM_MOUSEMOVE, false},
        {true, PLAT_WM_LBUTTONDOWN, false},
        {false, PLAT_WM_MOUSEMOVE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.kiosk ? "kiosk" : "no kiosk") << ", then message " << c.came);
        start_with(c.kiosk ? std::vector<const char*>{"--kiosk"} : std::vector<const char*>{});
        enter_screen();
        point_at(x, y);
        step();
        EXPECT_TRUE(drawn());
        send(PLAT_WM_TOUCHDOWN, x, y);
        send(PLAT_WM_LBUTTONUP);
        step();
        step();
        EXPECT_EQ(drawn(), c.drawn_after_touch);
        // A finger that moves the pointer is still a finger.
        point_at(x - 100, y);
        step();
        point_at(x, y);
        step();
        EXPECT_EQ(drawn(), c.drawn_after_touch);
        send(c.came, x, y);
        if (c.came == PLAT_WM_LBUTTONDOWN) {
            send(PLAT_WM_LBUTTONUP);
        }
        step();
        step();
        EXPECT_TRUE(drawn());
        GetParam().exit();
        g_input = {};
    }
}

TEST_P(KioskScreen, GoesBackToTheAttractLoopAfterAMinuteWithoutInput)
{
    start_with({"--kiosk"});
    enter_screen();
    EXPECT_TRUE(idle_for(59));
    EXPECT_FALSE(idle_for(1));
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
    // The attract loop starts its music afresh: the copy playing now ends.
    EXPECT_EQ(headless_sound_playing("music_setup.wav"), 0);
    EXPECT_EQ(si_report_total(), 0u);
    frame();
    EXPECT_EQ(g_state, SS_ATTRACT_RUN);
    EXPECT_EQ(headless_sound_playing("music_setup.wav"), 1);
    // The next child's touch leaves it for name entry.
    g_input.primary_press = 1;
    frame();
    EXPECT_EQ(g_state, SS_NAME_ENTER);
}

TEST_P(KioskScreen, APointerMoveOrAKeyStartsTheWaitAgain)
{
    start_with({"--kiosk", "--idle-return", "20"});
    enter_screen();
    EXPECT_TRUE(idle_for(15));
    point_at(600, 20);
    EXPECT_TRUE(idle_for(19));
    // A digit types nothing on any of the three screens.
    key(DIK_1, 1000);
    EXPECT_TRUE(idle_for(19));
    EXPECT_FALSE(idle_for(1));
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
}

TEST_P(KioskScreen, StaysWithoutAnIdleReturn)
{
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{}, {"--kiosk", "--idle-return", "0"}}) {
        start_with(args);
        enter_screen();
        EXPECT_TRUE(idle_for(600)) << args.size();
        screen_.exit();
    }
}

TEST_P(KioskScreen, TheQuitKeysDoNothing)
{
    start_with({"--kiosk"});
    enter_screen();
    for (uint8_t code : {DIK_ESCAPE, DIK_Q, DIK_F11}) {
        key(code);
        EXPECT_EQ(g_quit_requested, 0u) << int(code);
        EXPECT_EQ(g_state, GetParam().running) << int(code);
    }
}

struct Kiosk : ScreenTest {
    void use(const screen_case& c) { screen_ = {c.enter, c.update, c.exit, c.running}; }
};

// The rest of the cycle, through the dispatcher: the attract loop takes
// Escape for any other key, and the day and the tally ignore all three.
TEST_F(Kiosk, NoScreenEndsTheProgramByAKey)
{
    struct cycle_case {
        const char* label;
        int32_t first;
        uint8_t key;
        int32_t after;  // the state five frames on
        void (*leave)(void);
    };
    const cycle_case cases[] = {
        {"attract_escape", SS_ATTRACT_ENTER, DIK_ESCAPE, SS_NAME_RUN, name_entry_exit},
        {"attract_q", SS_ATTRACT_ENTER, DIK_Q, SS_NAME_RUN, name_entry_exit},
        {"day_f11", SS_DAY_ENTER, DIK_F11, SS_DAY_RUN, day_exit},
        {"day_escape", SS_DAY_ENTER, DIK_ESCAPE, SS_DAY_RUN, day_exit},
        {"tally_f11", SS_TALLY_ENTER, DIK_F11, SS_TALLY_RUN, final_tally_exit},
        {"tally_q", SS_TALLY_ENTER, DIK_Q, SS_TALLY_RUN, final_tally_exit},
    };
    for (const cycle_case& c : cases) {
        globals_reset();
        start_with({"--kiosk"});
        g_character = CHAR_TOAD;
        si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
        g_state = c.first;
        headless_set_key(c.key, 1);
        for (int f = 0; f < 5; f++) {
            headless_advance(17);
            frame();
        }
        headless_set_key(c.key, 0);
        EXPECT_EQ(g_quit_requested, 0u) << c.label;
        EXPECT_EQ(g_state, c.after) << c.label;
        c.leave();
    }
}

// A walked-away player's name, animal and the animal's purchase limit are
// not kept for the next one, whatever the screen they walked away from and
// whatever they began there; a day left before its first pick enters
// nothing in the tables.
TEST_F(Kiosk, NothingThePlayerBeganIsKept)
{
    const char* const tables[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
    // What the player does before walking away: a key, or a touch there.
    const struct {
        const screen_case& screen;
        uint8_t key;
        int32_t x, y;
    } cases[] = {
        {k_player_screens[0], DIK_A, 0, 0},
        {k_player_screens[1], 0, 415 + 59, 22 + 60},  // the toad
        {k_player_screens[2], 0, 482 + 53, 6 + 41},   // SKIP, then nothing
        {k_player_screens[3], 0, 320, 240},           // beside the companies
    };
    start_with({"--kiosk"});
    std::vector<uint8_t> before[3];
    for (int t = 0; t < 3; t++) {
        before[t] = test_file_bytes(tables[t], HIGHS_FILE_SIZE + 1);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.label);
        si_copy_text(g_player_name, sizeof g_player_name, "MAX");
        g_character = CHAR_MONKEY;
        g_day.max_shares = day_max_shares(CHAR_MONKEY);
        use(c.screen);
        g_state = c.screen.entering;
        g_frame_time = timeGetTime();
        enter();
        if (c.key) {
            key(c.key);
        } else {
            tap(c.x, c.y);
        }
        for (int s = 0; s < 61 && g_state != SS_ATTRACT_ENTER; s++) {
            step(1000);
        }
        EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
        EXPECT_STREQ(g_player_name, "");
        EXPECT_EQ(g_character, CHAR_NONE);
        EXPECT_EQ(g_day.max_shares, day_max_shares(CHAR_NONE));
        EXPECT_EQ(si_report_total(), 0u);
        for (int t = 0; t < 3; t++) {
            EXPECT_EQ(test_file_bytes(tables[t], HIGHS_FILE_SIZE + 1), before[t]) << tables[t];
        }
        // The next player finds the name box empty: Return confirms nothing.
        use(k_player_screens[0]);
        g_state = SS_NAME_ENTER;
        enter();
        key(DIK_RETURN);
        EXPECT_EQ(g_state, SS_NAME_RUN);
        name_entry_exit();
    }
}

// Only the wait for the first pick ends on its own: once a company is
// picked the clock runs, and the day runs on to its end without a touch.
TEST_F(Kiosk, AFirstPickEndsTheWait)
{
    start_with({"--kiosk", "--idle-return", "20"});
    si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
    g_character = CHAR_TOAD;
    use(k_player_screens[3]);
    g_state = SS_DAY_ENTER;
    g_frame_time = timeGetTime();
    enter();
    steps(30);
    tap(182, 410);  // Greedy Gold
    ASSERT_EQ(g_day.await_pick, 0);
    for (int s = 0; s < 60; s++) {
        step(1000);
    }
    EXPECT_EQ(g_state, SS_DAY_RUN);
    EXPECT_STREQ(g_player_name, "ZOE");
    EXPECT_EQ(g_character, CHAR_TOAD);
}

// Once the demonstration day has counted as a day played, character select
// still leads a kiosk's player to how to play.
TEST_F(Kiosk, EveryPlayerSeesHowToPlay)
{
    const struct {
        std::vector<const char*> args;
        uint32_t day_played;
        int32_t next;
    } cases[] = {
        {{}, 0, SS_HOWTO_ENTER},
        {{}, 1, SS_DAY_ENTER},
        {{"--kiosk"}, 0, SS_HOWTO_ENTER},
        {{"--kiosk"}, 1, SS_HOWTO_ENTER},
    };
    use(k_player_screens[1]);
    for (const auto& c : cases) {
        start_with(c.args);
        g_day_played = c.day_played;
        g_character = CHAR_HIPPO;
        g_state = SS_CHARSEL_ENTER;
        enter();
        tap(223 + 50, 363 + 33);  // OK
        ASSERT_EQ(g_state, SS_CHARSEL_EXIT);
        character_select_exit();
        EXPECT_EQ(g_state, c.next) << c.args.size() << " " << c.day_played;
    }
}

// RESET SCORES on a kiosk: only a finger kept on it for five seconds
// writes the default tables; a tap, a shorter hold, or one that slides off
// leaves the tables as they are.
TEST_F(Kiosk, OnlyAHeldResetWipesTheTables)
{
    const char* const tables[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};
    const int reset_x = 385 + 99;
    const int reset_y = 393 + 34;
    const screen_rect bar = {385, 393 + 69 - 6, 199, 6};
    const struct {
        const char* label;
        uint32_t hold_ms;     // 0: a tap, lifted before the frame sees it
        uint32_t slide_at;    // the finger slides off the button then (0: never)
        bool reset;
    } cases[] = {
        {"a tap", 0, 0, false},
        {"held 4.9 s", 4900, 0, false},
        {"held 5 s", 5000, 0, true},
        {"held 8 s", 8000, 0, true},
        {"slid off at 3 s, held on to 8 s", 8000, 3000, false},
    };
    use(k_player_screens[0]);
    start_with({"--kiosk"});
    ASSERT_TRUE(highs_write_defaults());
    std::vector<uint8_t> defaults[3];
    for (int t = 0; t < 3; t++) {
        defaults[t] = test_file_bytes(tables[t], HIGHS_FILE_SIZE + 1);
    }
    const std::vector<uint8_t> played(HIGHS_FILE_SIZE, 'x');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* table : tables) {
            FILE* f = fopen(table, "wb");
            ASSERT_NE(f, nullptr);
            fwrite(played.data(), 1, played.size(), f);
            fclose(f);
        }
        g_state = SS_NAME_ENTER;
        enter();
        headless_clear_sound_events();
        point_at(reset_x, reset_y);
        g_input.primary_press = 1;
        g_input.primary_held = c.hold_ms > 0;
        step();
        for (uint32_t held = 100; held <= c.hold_ms; held += 100) {
            if (c.slide_at && held == c.slide_at) {
                point_at(reset_x, 300);
            }
            step(100);
            if (held == 2500 && !c.slide_at) {
                // Half way the bar covers about half the button's foot.
                int shown = screen_colour_count(0xFFD000, bar);
                EXPECT_NEAR(shown, bar.width * bar.height / 2, 2 * bar.height);
            }
        }
        int green = screen_colour_count(0x00C040, bar);
        g_input.primary_held = 0;
        steps(120);
        for (int t = 0; t < 3; t++) {
            EXPECT_EQ(test_file_bytes(tables[t], HIGHS_FILE_SIZE + 1), c.reset ? defaults[t] : played)
                << tables[t];
        }
        // The press sounds, and so does the reset once it is done.
        EXPECT_EQ(sound_plays("hit_ok.wav").total(), c.reset ? 2 : 1);
        EXPECT_EQ(green, c.reset ? bar.width * bar.height : 0);
        // Lifted, the bar is gone.
        EXPECT_EQ(screen_colour_count(0x00C040, bar) + screen_colour_count(0xFFD000, bar), 0);
        EXPECT_EQ(g_state, SS_NAME_RUN);
        name_entry_exit();
    }
}

// A kiosk's window drops the user's close request; a signal still closes it.
TEST_F(Kiosk, OnlyASignalClosesTheWindow)
{
    for (int kiosk = 0; kiosk < 2; kiosk++) {
        start_with(kiosk ? std::vector<const char*>{"--kiosk"} : std::vector<const char*>{});
        int before = headless_queue_length();
        headless_request_close();
        EXPECT_EQ(headless_queue_length() - before, kiosk ? 0 : 1) << kiosk;
        headless_signal_quit();
        EXPECT_EQ(headless_queue_length() - before, kiosk ? 1 : 2) << kiosk;
        headless_reset();
    }
}

// An operator's reset (bourselo --reset-tables writes as RESET SCORES does)
// shows in a running game the next time the attract loop shows a table:
// every showing reads its file.
TEST_F(Kiosk, TheAttractLoopShowsATableAsItsFileIsNow)
{
    start_with({"--kiosk"});
    uint8_t record[HIGHS_RECORD_SIZE];
    highs_make_record(record, "ZED", 9e6f);
    int32_t row = -1;
    ASSERT_TRUE(highs_insert(HIGHS_FILE_ONEDAY, record, &row));
    g_attract_mode = -1;  // a later visit: the game name, the day, the tables
    g_state = SS_ATTRACT_ENTER;
    frame();
    char name[HIGHS_NAME_FIELD + 1];
    // A right click moves on a sub-mode: game name, day, then the one-day table.
    for (int32_t mode : {2, 3}) {
        g_input.secondary_press = 1;
        frame();
        ASSERT_EQ(g_attract_mode, mode);
    }
    EXPECT_STREQ(highs_record_name(g_hs_view, name, sizeof name), "ZED");
    ASSERT_TRUE(highs_write_defaults());
    for (int32_t mode : {4, 5, 1, 2, 3}) {
        g_input.secondary_press = 1;
        frame();
        ASSERT_EQ(g_attract_mode, mode);
    }
    // The defaults, their first row no longer ZED.
    EXPECT_EQ(std::vector<uint8_t>(g_hs_view, g_hs_view + HIGHS_FILE_SIZE),
              test_file_bytes(HIGHS_FILE_ONEDAY, HIGHS_FILE_SIZE + 1));
    EXPECT_STRNE(highs_record_name(g_hs_view, name, sizeof name), "ZED");
    g_input.primary_press = 1;
    frame();
    EXPECT_EQ(g_state, SS_NAME_ENTER);
}

}  // namespace

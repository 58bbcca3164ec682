// Setting a trading day up and taking it down: what a real and a
// demonstration day start with, the portraits and cash of the animals, the
// music's turns, and what every way out leaves behind.
#include "day_fixture.h"

#include <cstring>
#include <iterator>

namespace {

using DaySetup = DayFixture;

// Counts the sprite table's filled rows: 28 once a day is up, 0 after a tear-down or a failed
// set-up, so a partly loaded table shows as a number in between.
int loaded_rows()
{
    int n = 0;
    for (const si_sprite* sprite : g_day.sprite_table) {
        n += sprite != nullptr;
    }
    return n;
}

// Shared by the tests that leave a day and the one whose set-up fails. The structures are compared
// byte for byte with value-initialised ones, so a single stale pointer or count fails it. The
// checks are EXPECTs: a failure here doesn't stop the calling test.
void expect_nothing_left()
{
    EXPECT_EQ(loaded_rows(), 0);
    const game_world empty{};
    EXPECT_EQ(std::memcmp(&g_day.wi, &empty, sizeof empty), 0);
    EXPECT_EQ(g_day.news_ticker, nullptr);
    EXPECT_EQ(g_day.cursor, nullptr);
    const day_sprites no_sprites{};
    EXPECT_EQ(std::memcmp(&g_day.sprites, &no_sprites, sizeof no_sprites), 0);
    const wave_sounds no_sounds{};
    EXPECT_EQ(std::memcmp(&g_day.snd, &no_sounds, sizeof no_sounds), 0);
}

TEST_F(DaySetup, ARealDayWaitsForAPickWithEverythingInPlace)
{
    start();
    enter_real_day();
    EXPECT_EQ(g_day.selected_corp, -1);
    EXPECT_EQ(g_day.await_pick, 1);
    EXPECT_EQ(g_day.input_delay, 20);
    EXPECT_EQ(g_day.clock, 509);
    // An ASSERT, because the next lines follow corps[0] to corps[2]; with fewer companies they
    // would read pointers that aren't there.
    ASSERT_EQ(g_day.wi.ncorps, 3u);
    EXPECT_STREQ(g_day.wi.corps[0]->name, "Greedy Gold");
    EXPECT_STREQ(g_day.wi.corps[1]->name, "Trendy Toys");
    EXPECT_STREQ(g_day.wi.corps[2]->name, "Crazy Cars");
    EXPECT_EQ(g_day.wi.nnews, 27u);
    ASSERT_EQ(g_day.wi.nbuttons, 5u);
    // Listed in the order the buttons stand in wi.buttons, which the loop below relies on: row i
    // is checked against button i, not looked up by id.
    const struct {
        int32_t id;
        uint32_t flags;
        const char* normal;
        const char* pressed;
        int32_t x;
        int32_t y;
    } buttons[] = {
        {0, SI_BTN_HIDDEN, "buy.bmp", "buy_on.bmp", 494, 330},
        {1, SI_BTN_HIDDEN, "sell.bmp", "sell_on.bmp", 494, 395},
        {12, SI_BTN_LATCH, "greedygold.bmp", "greedygold_on.bmp", 137, 334},
        {14, SI_BTN_LATCH, "amazingautos.bmp", "amazingautos_on.bmp", 235, 334},
        {16, SI_BTN_LATCH, "trendytoys.bmp", "trendytoys_on.bmp", 347, 334},
    };
    for (uint32_t i = 0; i < 5; i++) {
        const si_button* b = g_day.wi.buttons[i];
        EXPECT_EQ(b->id, buttons[i].id) << i;
        // Only these two flags are compared, so a button may carry others. Buy and sell must start
        // hidden, and the three company buttons must latch and be visible.
        EXPECT_EQ(b->flags & (SI_BTN_HIDDEN | SI_BTN_LATCH), buttons[i].flags) << buttons[i].id;
        // Pointers are compared, not pixels: the button has to use the very sprite that
        // day_art_sprite finds under that name.
        EXPECT_EQ(b->normal, day_art_sprite(buttons[i].normal)) << buttons[i].id;
        EXPECT_EQ(b->pressed, day_art_sprite(buttons[i].pressed)) << buttons[i].id;
        EXPECT_EQ(b->position.x, buttons[i].x) << buttons[i].id;
        EXPECT_EQ(b->position.y, buttons[i].y) << buttons[i].id;
    }
    EXPECT_EQ(loaded_rows(), 28);
    EXPECT_NE(g_day.sprites.profit_balloon, nullptr);
    EXPECT_NE(g_day.sprites.cert_arrow, nullptr);
    // The string is built from the whole capacity, so a zero byte in the buffer ahead of the
    // headline doesn't end the search early.
    EXPECT_NE(std::string(g_day.news_ticker->buffer, g_day.news_ticker->capacity).find("NEWS HEADLINES..."),
              std::string::npos);
    EXPECT_EQ(g_day.wi.player, g_day.wi.trader);
}

// A new day starts from none of what the last one left: its results, its
// counters and its flashers.
TEST_F(DaySetup, ANewDayClearsWhatTheLastDayLeft)
{
    start();
    // The entering frame is drawn, so the pick flasher's blink has run once
    // from 0: it showed and started its cycle again at 5.
    const struct {
        // Pointers let one table serve both to spoil the counters and to check them afterwards.
        int32_t* counter;
        int32_t after;
    } counters[] = {{&g_day.music_on, 0},   {&g_day.news_shown, 0},  {&g_day.end_blink, 0},
                    {&g_day.news_flash, 0}, {&g_day.balloon, 0},     {&g_day.arrow_blink, 0},
                    {&g_day.select_flash, 5}, {&g_day.holding, 0}};
    float* results[] = {&g_dividends, &g_day_score, &g_best_profit, &g_end_cash, &g_last_profit};
    // 7 differs from both expected values, 0 and 5, so a counter that the new day leaves alone
    // can't pass by chance.
    for (const auto& c : counters) {
        *c.counter = 7;
    }
    for (float* r : results) {
        *r = 7.0f;
    }
    g_end_shares = 7;
    g_end_price = 7.0f;
    g_state = SS_DAY_ENTER;
    game_frame();
    // Set-up and first draw both happen within that one frame. Had the day failed to come up, the
    // values below would say nothing about clearing.
    ASSERT_EQ(g_state, SS_DAY_RUN);
    for (size_t i = 0; i < std::size(counters); i++) {
        EXPECT_EQ(*counters[i].counter, counters[i].after) << "counter " << i;
    }
    for (size_t i = 0; i < std::size(results); i++) {
        EXPECT_EQ(*results[i], 0.0f) << "result " << i;
    }
    EXPECT_EQ(g_end_shares, 0u);
    // Only a day ending with shares held writes it.
    EXPECT_EQ(g_end_price, 7.0f);
}

// Three companies made by hand from seed 99 give the reference histories, in drawing order. The
// day then starts from the same seed, so its gold must match the first, its cars the second and
// its toys the third. The drawing order isn't the table's, where toys stand before cars.
TEST_F(DaySetup, TheCompaniesDrawTheirHistoriesInTheOrderGoldCarsToys)
{
    start();
    si_srand(99);
    corp* first = corp_create("a", "a");
    corp* second = corp_create("b", "b");
    corp* third = corp_create("c", "c");
    si_srand(99);
    g_state = SS_DAY_ENTER;
    // The set-up draws nothing from the generator before the companies.
    frame();
    EXPECT_EQ(std::memcmp(g_day.wi.corps[CORP_GOLD]->history, first->history, sizeof first->history), 0);
    EXPECT_EQ(std::memcmp(g_day.wi.corps[CORP_CARS]->history, second->history, sizeof first->history), 0);
    EXPECT_EQ(std::memcmp(g_day.wi.corps[CORP_TOYS]->history, third->history, sizeof first->history), 0);
    // These three belong to the test, not to the day's world, so the day's tear-down won't free
    // them.
    corp_destroy(first);
    corp_destroy(second);
    corp_destroy(third);
}

TEST_F(DaySetup, ADemonstrationDayShowsGoldAtOnceAndStaysInTheAttractLoop)
{
    start();
    g_state = SS_ATTRACT_RUN;
    g_attract_mode = ATTRACT_MODE_DEMO;
    ASSERT_EQ(day_enter(), 1);
    EXPECT_EQ(g_state, SS_DAY_RUN);
    EXPECT_EQ(g_day.selected_corp, CORP_GOLD);
    EXPECT_EQ(g_day.await_pick, 0);
    // day_enter has moved the state to SS_DAY_RUN, so the attract state is put back by hand before
    // leaving. day_exit must then keep it, where a real day's exit goes on to the tally.
    g_state = SS_ATTRACT_RUN;
    day_exit();
    EXPECT_EQ(g_state, SS_ATTRACT_RUN);
    EXPECT_EQ(g_day_played, 1u);
    expect_nothing_left();
}

struct animal_case {
    int32_t character;
    const char* portrait;
    float cash;
};

class DayAnimals : public DayFixture, public testing::WithParamInterface<animal_case> {};

TEST_P(DayAnimals, EachAnimalHasItsPortraitAndItsCash)
{
    start();
    enter_real_day(GetParam().character);
    EXPECT_EQ(player()->portrait, day_art_sprite(GetParam().portrait));
    // The pointer check alone would pass if the lookup gave the same wrong picture to both sides;
    // the name rules that out.
    EXPECT_STREQ(player()->portrait->name, GetParam().portrait);
    EXPECT_EQ(player()->cash, GetParam().cash);
}

// The toad alone starts with 100000. CHAR_NONE is a case too: with no animal chosen, the day must
// fall back to the hippo's portrait and the usual 1000.
INSTANTIATE_TEST_SUITE_P(All, DayAnimals,
                         testing::Values(animal_case{CHAR_TURTLE, "turtle.bmp", 1000.0f},
                                         animal_case{CHAR_SNAKE, "snake.bmp", 1000.0f},
                                         animal_case{CHAR_TOAD, "toad.bmp", 100000.0f},
                                         animal_case{CHAR_ALLIGATOR, "alligator.bmp", 1000.0f},
                                         animal_case{CHAR_MONKEY, "monkey.bmp", 1000.0f},
                                         animal_case{CHAR_BULL, "bull.bmp", 1000.0f},
                                         animal_case{CHAR_HIPPO, "hippo.bmp", 1000.0f},
                                         animal_case{CHAR_NONE, "hippo.bmp", 1000.0f}));

// Day 0 plays track 2, day 1 is a demonstration that moves on to track 1 in silence, and day 2
// plays track 2 again. If the demonstration didn't take its turn, day 2 would play track 1 and
// fail.
TEST_F(DaySetup, TheMusicTakesTurnsDemonstrationDaysIncludedAndOutlivesTheDay)
{
    start();
    const char* expected[] = {"music_track_2.wav", "music_track_1.wav", "music_track_2.wav"};
    for (int day = 0; day < 3; day++) {
        // Cleared every time round, so the counts below belong to one day only.
        headless_clear_sound_events();
        if (day == 1) {
            // A demonstration day flips the track without playing it.
            enter_demo_day();
            demo_frame();
            day_exit();
            EXPECT_EQ(sounds_played(nullptr), 0u);
            continue;
        }
        enter_real_day();
        pick(DAY_BTN_GOLD);
        EXPECT_EQ(sounds_played(expected[day]), 1u) << day;
        frames(5);
        EXPECT_EQ(sounds_played(expected[day]), 1u) << "started once";
        g_state = SS_DAY_EXIT;
        frame();
        EXPECT_EQ(sound_events(HEADLESS_SND_STOP, expected[day]), 1u);
        // Leaving the day stops the track but keeps both loaded for the days that follow.
        EXPECT_NE(g_music_track1, nullptr);
        EXPECT_NE(g_music_track2, nullptr);
    }
}

TEST_F(DaySetup, LeavingARealDayGoesToTheTallyAndFreesEverything)
{
    start();
    enter_real_day();
    // One frame in this state has to do the whole exit: free the day and hand over to the tally.
    g_state = SS_DAY_EXIT;
    frame();
    EXPECT_EQ(g_state, SS_TALLY_ENTER);
    EXPECT_EQ(g_day_played, 1u);
    expect_nothing_left();
    // A second tear-down finds nothing to free.
    wave_free();
    day_exit();
    expect_nothing_left();
}

struct failure_case {
    const char* missing_art;
    bool demonstration;
};

// The parameter names the picture withheld from start() and says which kind of day then tries to
// set up.
class DaySetupFailure : public DayFixture, public testing::WithParamInterface<failure_case> {};

// The sprite table is all or nothing; a real day that can't have it goes
// back to the attract loop instead of trying again every frame.
TEST_P(DaySetupFailure, AMissingTablePictureLeavesNothingAndRetriesNothing)
{
    start(GetParam().missing_art);
    if (GetParam().demonstration) {
        g_state = SS_ATTRACT_RUN;
        g_attract_mode = ATTRACT_MODE_DEMO;
        // For a demonstration the failure is told by the return value alone; the state must stay
        // in the attract loop, which called it.
        EXPECT_EQ(day_enter(), 0);
        EXPECT_EQ(g_state, SS_ATTRACT_RUN);
        // The attract loop goes on calling the day; it does nothing.
        uint32_t presents = headless_present_count();
        demo_frame();
        day_exit();
        EXPECT_EQ(headless_present_count(), presents);
    } else {
        // Two frames are needed: the first fails the set-up and falls back to SS_ATTRACT_ENTER,
        // the second brings the attract loop up. A retry would show as SS_DAY_ENTER instead.
        g_state = SS_DAY_ENTER;
        frame();
        EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
        frame();
        EXPECT_EQ(g_state, SS_ATTRACT_RUN);
        // The attract picture that came up is the test's to give back.
        game_frame_screen(SS_ATTRACT_EXIT)->exit();
    }
    EXPECT_EQ(si_report_seen("trading_day:init_sprites:failed to load sprite"), 1);
    EXPECT_EQ(si_report_seen("game:day_enter:unable to set up the trading day"), 1);
    // Rows that did load before the missing one must have been given back as well.
    expect_nothing_left();
}

INSTANTIATE_TEST_SUITE_P(Rows, DaySetupFailure,
                         testing::Values(failure_case{"cur_plus.bmp", false},
                                         failure_case{"arrow.bmp", false},
                                         failure_case{"hippo.bmp", true}));

TEST_F(DaySetup, ADayBitmapOrSoundThatIsMissingLeavesTheDayRunning)
{
    // Unlike the table's pictures, this bitmap and this sound are optional: their pointers stay
    // null and the day still comes up.
    start("profit_balloon.bmp", "game_buy.wav");
    enter_real_day();
    EXPECT_EQ(g_day.sprites.profit_balloon, nullptr);
    EXPECT_EQ(g_day.snd.buy, nullptr);
    pick(DAY_BTN_GOLD);
    trade(DAY_BTN_BUY, 2.0f);
    EXPECT_EQ(g_day.holding, 1);
    trade(DAY_BTN_SELL, 4.0f);
    EXPECT_EQ(g_day.holding, 0);
    // The balloon's count runs although there is no picture to show for it, so the trade's outcome
    // doesn't depend on the art.
    EXPECT_GT(g_day.balloon, 0);
}

TEST_F(DaySetup, AStateNoScreenUsesReadsOnlyTheQuitKeys)
{
    start();
    // The state must come through a frame unchanged, with no screen there to move it on.
    for (int32_t state : {11, 13, 18}) {
        g_state = state;
        frame();
        EXPECT_EQ(g_state, state);
    }
    // Pressed while the state is still 18, the loop's last value, so the quit key works even where
    // no screen is running.
    key(DIK_ESCAPE);
    frame();
    EXPECT_EQ(g_state, SS_DAY_EXIT);
    EXPECT_EQ(g_quit_requested, 1u);
    // Both are globals that outlive the test body, so the request and the exit state are taken
    // back before the fixture ends.
    g_quit_requested = 0;
    g_state = SS_ATTRACT_ENTER;
}

}  // namespace

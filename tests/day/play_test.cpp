// Playing trading days frame by frame on the headless clock: a whole day
// from the pick to the hand-off, sales with their clock moves and balloons,
// the purchase limits, a position held at the end, the demonstration day
// and the quit keys.
#include "day_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/format.h"
#include "screens/final_tally.h"

namespace {

using DayPlay = DayFixture;

struct pace_case {
    int32_t character;
    uint32_t frame_ms;
    int frames_per_tick;
};

class DayPace : public DayFixture, public testing::WithParamInterface<pace_case> {};

// Trading frames last 34 ms: 80 ms ticks fall on every third frame, the
// turtle's slower clock on every fourth. Frames of just the 30 ms floor
// tick on the frame that reaches the tick's length.
TEST_P(DayPace, AWholeDayFromThePickToTheTally)
{
    start();
    enter_real_day(GetParam().character);
    // A long wait for the pick: nothing moves meanwhile.
    corp* gold = g_day.wi.corps[CORP_GOLD];
    std::vector<float> before(gold->history, gold->history + CORP_HISTORY);
    frames(200);
    EXPECT_EQ(std::vector<float>(gold->history, gold->history + CORP_HISTORY), before);
    EXPECT_EQ(g_day.clock, 509);
    press(DAY_BTN_GOLD);
    // The whole wait counts toward one tick only.
    EXPECT_EQ(g_day.await_pick, 0);
    EXPECT_EQ(g_day.clock, 508);
    release();
    std::vector<int> tick_frames;
    int n = 0;
    int32_t clock = g_day.clock;
    while (g_day.clock > 0) {
        uint32_t t0 = timeGetTime();
        frame(GetParam().frame_ms);
        ASSERT_EQ(timeGetTime() - t0, GetParam().frame_ms);
        n++;
        if (g_day.clock != clock) {
            tick_frames.push_back(n);
            clock = g_day.clock;
        }
        ASSERT_LT(n, 5000);
    }
    ASSERT_EQ(tick_frames.size(), 508u);
    for (size_t i = 0; i < tick_frames.size(); i++) {
        ASSERT_EQ(tick_frames[i], GetParam().frames_per_tick * static_cast<int>(i + 1)) << i;
    }
    // The clock's last tick starts the pause in the same frame.
    EXPECT_EQ(g_day.clock, -1);
    EXPECT_EQ(g_day.end_pause, 0u);
    int pause = 0;
    int flashes = 0;
    while (g_state == SS_DAY_RUN) {
        frame();
        pause++;
        flashes += g_state == SS_DAY_RUN && day_sprite_misses(g_day.sprites.time_flasher, 20, 13) == 0;
        // Neither the bar nor the prices move in the pause.
        EXPECT_NE(day_shown(200, 30), 0xFF0000u);
        ASSERT_LT(pause, 100);
    }
    EXPECT_EQ(pause, 81);
    EXPECT_EQ(flashes, 26);
    EXPECT_EQ(g_state, SS_DAY_EXIT);
    EXPECT_EQ(g_end_cash, 1000.0f);
    EXPECT_EQ(g_end_shares, 0u);
    frame();
    EXPECT_EQ(g_state, SS_TALLY_ENTER);
    EXPECT_EQ(g_day_played, 1u);
}

INSTANTIATE_TEST_SUITE_P(Animals, DayPace,
                         testing::Values(pace_case{CHAR_NONE, 34, 3}, pace_case{CHAR_SNAKE, 34, 3},
                                         pace_case{CHAR_TURTLE, 34, 4}, pace_case{CHAR_NONE, 30, 3},
                                         pace_case{CHAR_TURTLE, 30, 4}));

struct sale_case {
    const char* name;
    int32_t clock;
    float buy;
    float sell;
    int32_t clock_after;
    int32_t balloon;  // sign
    const char* text;
    int32_t text_x;
};

class DaySale : public DayFixture, public testing::WithParamInterface<sale_case> {};

// The frame that sells draws the balloon's first frame: the balloon shows
// for 30 frames, its text for the first 29, its sound once.
TEST_P(DaySale, ASaleMovesTheClockAndShowsItsBalloon)
{
    const sale_case& s = GetParam();
    start();
    enter_real_day();
    pick(DAY_BTN_GOLD);
    trade(DAY_BTN_BUY, s.buy);
    ASSERT_EQ(g_day.holding, 1);
    headless_clear_sound_events();
    press(DAY_BTN_SELL);
    set_price(s.sell);
    g_day.clock = s.clock;
    g_day.tick_ms = 0;
    g_day.tick_last = timeGetTime();
    frame();
    release();
    EXPECT_EQ(g_day.clock, s.clock_after);
    EXPECT_EQ(g_day.holding, 0);
    EXPECT_EQ(player()->holdings[CORP_GOLD].shares, 0u);
    for (int32_t mark : g_day.wi.corps[CORP_GOLD]->buy_mark) {
        ASSERT_EQ(mark, 0);
    }
    if (s.clock_after == -1) {
        // The loss used up the clock: the pause began in the same frame.
        EXPECT_EQ(g_day.end_pause, 0u);
    }
    si_sprite* balloon = s.balloon > 0 ? g_day.sprites.profit_balloon : g_day.sprites.loss_balloon;
    const char* sound = s.balloon > 0 ? "game_profit.wav" : "game_loss.wav";
    for (int shown = 1; shown <= 31; shown++) {
        // Rows between the ticker and the text.
        int misses = 0;
        for (int y = 40; y < 130; y += 7) {
            for (int x = 0; x < balloon->width; x += 3) {
                uint32_t p = day_sprite_pixel(balloon, x, y);
                misses += p != 0xFFFFFFu && day_shown(100 + x, 85 + y) != p;
            }
        }
        EXPECT_EQ(misses == 0, shown <= 30) << "frame " << shown;
        EXPECT_EQ(day_text_misses(g_font_certificate_yellow, s.text, s.text_x, 221) == 0, shown <= 29)
            << "frame " << shown;
        frame();
    }
    EXPECT_EQ(sounds_played(sound), 1u);
    EXPECT_EQ(g_best_profit, g_last_profit > 0.0f ? g_last_profit : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sales, DaySale,
    testing::Values(sale_case{"profit", 300, 2.0f, 3.0f, 320, 1, "+$500.00", 234},
                    sale_case{"loss", 300, 2.0f, 1.97532f, 275, -1, "-$12.34", 240},
                    sale_case{"ProfitNearTheTop", 500, 2.0f, 3.0f, 509, 1, "+$500.00", 234},
                    sale_case{"EvenIsAProfit", 300, 2.5f, 2.5f, 320, 1, "+$0.00", 248},
                    sale_case{"LossAtTen", 10, 4.0f, 1.0f, -1, -1, "-$750.00", 234}),
    [](const testing::TestParamInfo<sale_case>& info) { return std::string(info.param.name); });

struct limit_case {
    const char* name;
    int32_t character;
    float cash;
    uint32_t max_shares;
    float price;
    uint32_t shares;
    float cash_left;
};

class DayLimit : public DayFixture, public testing::WithParamInterface<limit_case> {};

TEST_P(DayLimit, APurchaseSpendsWhatTheCashCoversUpToTheLimit)
{
    const limit_case& l = GetParam();
    start();
    g_day.max_shares = l.max_shares;
    enter_real_day(l.character);
    pick(DAY_BTN_GOLD);
    player()->cash = l.cash;
    trade(DAY_BTN_BUY, l.price);
    EXPECT_EQ(player()->holdings[CORP_GOLD].shares, l.shares);
    EXPECT_EQ(player()->cash, l.cash_left);
    EXPECT_EQ(g_day.holding, l.shares > 0 ? 1 : 0);
    int marks = 0;
    for (int32_t mark : g_day.wi.corps[CORP_GOLD]->buy_mark) {
        marks += mark;
    }
    EXPECT_EQ(marks, l.shares > 0 ? 1 : 0);
    frame();
    // Whoever holds shares sees sell, whoever does not still sees buy.
    EXPECT_EQ(get_button(DAY_BTN_BUY)->flags & SI_BTN_HIDDEN, l.shares > 0 ? SI_BTN_HIDDEN : 0u);
    EXPECT_EQ(get_button(DAY_BTN_SELL)->flags & SI_BTN_HIDDEN, l.shares > 0 ? 0u : SI_BTN_HIDDEN);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, DayLimit,
    testing::Values(limit_case{"ThreeHundredThirtyThree", CHAR_NONE, 1000.0f, 15000, 3.0f, 333, 1.0f},
                    limit_case{"Toad", CHAR_TOAD, 100000.0f, 15000, 1.0f, 15000, 85000.0f},
                    limit_case{"Monkey", CHAR_MONKEY, 30000.0f, 25000, 1.0f, 25000, 5000.0f},
                    // More cash than a share count can hold.
                    limit_case{"HippoRiches", CHAR_HIPPO, 1e12f, 15000, 1.0f, 15000, 1e12f - 15000.0f},
                    limit_case{"TooPoor", CHAR_NONE, 2.0f, 15000, 2.5f, 0, 2.0f}),
    [](const testing::TestParamInfo<limit_case>& info) { return std::string(info.param.name); });

struct end_case {
    const char* name;
    int32_t button;
    int32_t company;
    bool buy;
};

class DayEnd : public DayFixture, public testing::WithParamInterface<end_case> {};

// Shares still held go to the tally at the price the day showed last; with
// none held the end price is left as it was.
TEST_P(DayEnd, TheHandOffCopiesTheCashAndWhatIsHeld)
{
    const end_case& e = GetParam();
    start();
    g_end_price = 7.0f;
    enter_real_day();
    pick(e.button);
    if (e.buy) {
        trade(DAY_BTN_BUY, 8.0f);
        ASSERT_EQ(player()->holdings[e.company].shares, 125u);
    }
    g_day.clock = 1;
    for (int i = 0; g_state == SS_DAY_RUN; i++) {
        ASSERT_LT(i, 200);
        frame();
    }
    ASSERT_EQ(g_state, SS_DAY_EXIT);
    EXPECT_EQ(g_end_shares, e.buy ? 125u : 0u);
    EXPECT_EQ(g_end_price, e.buy ? g_day.wi.corps[e.company]->price : 7.0f);
    EXPECT_EQ(g_end_cash, player()->cash);
}

// A day that ends while holding: the tally's SHARES line is the shares
// times the price the day's last frame showed, to the cent as shown, not
// the point before it.
class DayEndHolding : public DayEnd {};

TEST_P(DayEndHolding, TheTallyValuesTheSharesAtTheLastPriceShown)
{
    const end_case& e = GetParam();
    start();
    enter_real_day();
    pick(e.button);
    trade(DAY_BTN_BUY, 8.0f);
    uint32_t shares = player()->holdings[e.company].shares;
    ASSERT_GT(shares, 0u);
    g_day.clock = 1;
    float shown = 0.0f;
    float before_last = 0.0f;
    for (int i = 0; g_state == SS_DAY_RUN; i++) {
        ASSERT_LT(i, 200);
        frame();
        if (g_state == SS_DAY_RUN) {
            const corp* c = g_day.wi.corps[e.company];
            char text[FORMAT_TEXT_MAX];
            format_price(text, sizeof text, c->price);
            ASSERT_EQ(day_text_misses(g_font_impact17_black, text, 393, 282), 0) << text;
            shown = c->price;
            before_last = c->history[CORP_HISTORY - 2];
        }
    }
    // The day's last step moved the price, so the two points differ.
    ASSERT_NE(shown, before_last);
    for (int i = 0; g_state != SS_TALLY_RUN; i++) {
        ASSERT_LT(i, 5);
        frame();
    }
    frames(40);
    // The price as its text read on the screen.
    char shown_text[FORMAT_TEXT_MAX];
    format_price(shown_text, sizeof shown_text, shown);
    double value = static_cast<double>(shares) * std::stod(shown_text);
    char money[FORMAT_TEXT_MAX];
    format_money(money, sizeof money, static_cast<float>(value), 1);
    int32_t x = TALLY_LINE_RIGHT - si_font_text_width(g_font_finalscore, money);
    EXPECT_EQ(day_text_misses(g_font_finalscore, money, x, 235), 0) << money;
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DayEnd,
    testing::Values(end_case{"HeldToys", DAY_BTN_TOYS, CORP_TOYS, true},
                    end_case{"HeldGold", DAY_BTN_GOLD, CORP_GOLD, true},
                    end_case{"NothingHeld", DAY_BTN_CARS, CORP_CARS, false}),
    [](const testing::TestParamInfo<end_case>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Positions, DayEndHolding,
    testing::Values(end_case{"HeldToys", DAY_BTN_TOYS, CORP_TOYS, true},
                    end_case{"HeldCars", DAY_BTN_CARS, CORP_CARS, true}),
    [](const testing::TestParamInfo<end_case>& info) { return std::string(info.param.name); });

// The dividends paid so far stand beside the headline row: nothing at the
// start, and the frame that announces a dividend on the held shares shows
// the grown amount.
TEST_F(DayPlay, ADividendShowsItsAmountBesideItsAnnouncement)
{
    auto shows = [](float amount) {
        char text[FORMAT_TEXT_MAX];
        format_money(text, sizeof text, amount, 1);
        int32_t width = si_font_text_width(g_font_best_trader_yellow, text);
        return day_text_misses(g_font_best_trader_yellow, text, 410 - width / 2, 98) == 0;
    };
    start();
    enter_real_day();
    frame();
    EXPECT_TRUE(shows(0.0f));
    pick(DAY_BTN_GOLD);
    trade(DAY_BTN_BUY, 8.0f);
    g_day.news_wait = 0;
    g_day.news_effect = 0;
    int paid = 0;
    for (int i = 0; i < 1000 && paid < 2; i++) {
        float before = g_dividends;
        frame();
        ASSERT_EQ(g_state, SS_DAY_RUN);
        if (g_dividends > before) {
            paid++;
            std::string ticker(g_day.news_ticker->buffer, g_day.news_ticker->capacity);
            EXPECT_NE(ticker.find("GOLD DIVIDEND:"), std::string::npos) << ticker;
            EXPECT_TRUE(shows(g_dividends)) << g_dividends;
            EXPECT_FALSE(shows(before));
        }
    }
    EXPECT_EQ(paid, 2);
}

// The sale brings the hippo's interest up to date before it looks at the
// shares, on top of the frame's own update.
TEST_F(DayPlay, ASaleUpdatesTheTraderOnceMoreThanAFrame)
{
    start();
    enter_real_day(CHAR_HIPPO);
    pick(DAY_BTN_GOLD);
    trade(DAY_BTN_BUY, 2.0f);
    press(DAY_BTN_SELL);
    uint32_t before = g_day.hippo_count;
    set_price(3.0f);
    frame();
    EXPECT_EQ(g_day.holding, 0);
    EXPECT_EQ(g_day.hippo_count, before + 2);
    frame();
    EXPECT_EQ(g_day.hippo_count, before + 3);
}

// A running frame steps the companies once, twice and three times, then
// runs the news schedule; while the day waits for a pick neither happens.
TEST_F(DayPlay, ARunningFrameStepsEachCompanyItsTimesThenRunsTheNews)
{
    start();
    enter_real_day();
    g_day.news_wait = 0;
    g_day.news_effect = 0;
    frames(3);
    EXPECT_EQ(g_day.news_shown, 0);
    EXPECT_EQ(g_day.news_wait, 0u);
    pick(DAY_BTN_GOLD);
    const struct {
        int32_t index;
        int steps;
    } companies[] = {{CORP_GOLD, 1}, {CORP_TOYS, 2}, {CORP_CARS, 3}};
    float newest[3];
    for (const auto& c : companies) {
        newest[c.index] = g_day.wi.corps[c.index]->history[CORP_HISTORY - 1];
    }
    frame();
    for (const auto& c : companies) {
        // Each step moves the old newest point one place toward the oldest.
        EXPECT_EQ(g_day.wi.corps[c.index]->history[CORP_HISTORY - 1 - c.steps], newest[c.index])
            << c.index;
    }
    // The pick's own frame ran the day: its news announced a headline.
    EXPECT_EQ(g_day.news_shown, 1);
    EXPECT_EQ(g_day.news_wait, 60u);
    EXPECT_GE(g_day.news_cur, 0);
}

struct clamp_case {
    int32_t rule;
    int32_t pointer_x;  // the system pointer's
    int32_t pointer_y;
    int32_t cursor_x;
    int32_t cursor_y;
    int32_t hot_x;      // where buttons test
    int32_t hot_y;
};

class DayCursor : public DayFixture, public testing::WithParamInterface<clamp_case> {};

// Once buttons are read the cursor's sprite is kept wholly on the display;
// under the present rules it is centred on the pointer, which stays the
// point buttons test even where the sprite is kept off an edge.
TEST_P(DayCursor, TheCursorStaysOnTheDisplay)
{
    start();
    g_input_rule = GetParam().rule;
    enter_real_day();
    frames(20);
    headless_set_pointer(GetParam().pointer_x, GetParam().pointer_y);
    frame();
    EXPECT_EQ(g_day.cursor->position.x, GetParam().cursor_x);
    EXPECT_EQ(g_day.cursor->position.y, GetParam().cursor_y);
    si_point hot = si_cursor_hot_spot(g_day.cursor);
    EXPECT_EQ(hot.x, GetParam().hot_x);
    EXPECT_EQ(hot.y, GetParam().hot_y);
}

INSTANTIATE_TEST_SUITE_P(Corners, DayCursor,
                         testing::Values(clamp_case{INPUT_RULE_SHIFTED, 320, 200, 300, 200, 315, 215},
                                         clamp_case{INPUT_RULE_SHIFTED, 700, 600, 610, 450, 625, 465},
                                         clamp_case{INPUT_RULE_SHIFTED, 5, -8, 0, 0, 15, 15},
                                         clamp_case{INPUT_RULE_SHIFTED, 630, 450, 610, 450, 625, 465},
                                         clamp_case{INPUT_RULE_TOUCH, 320, 200, 305, 185, 320, 200},
                                         clamp_case{INPUT_RULE_TOUCH, 639, 479, 610, 450, 639, 479},
                                         clamp_case{INPUT_RULE_TOUCH, 0, 0, 0, 0, 0, 0},
                                         clamp_case{INPUT_RULE_TOUCH, 630, 10, 610, 0, 630, 10}));

// Every button sounds its own file on the frame it is pressed.
TEST_F(DayPlay, EachButtonPlaysItsOwnSound)
{
    start();
    enter_real_day();
    frames(20);
    const struct {
        int32_t id;
        const char* sound;
    } presses[] = {{DAY_BTN_GOLD, "game_stock_gold.wav"}, {DAY_BTN_TOYS, "game_stock_toys.wav"},
                   {DAY_BTN_CARS, "game_stock_cars.wav"}, {DAY_BTN_BUY, "game_buy.wav"},
                   {DAY_BTN_SELL, "game_sell.wav"}};
    for (const auto& p : presses) {
        // Buy shows from the frame after the pick, sell after the purchase.
        frame();
        headless_clear_sound_events();
        press(p.id);
        EXPECT_EQ(sounds_played(p.sound), 1u) << p.sound;
        frame();
        release();
    }
    EXPECT_EQ(g_day.holding, 0);
}

TEST_F(DayPlay, PickingAnotherCompanyMovesTheSelection)
{
    start();
    enter_real_day();
    pick(DAY_BTN_CARS);
    EXPECT_EQ(g_day.selected_corp, CORP_CARS);
    frames(3);
    EXPECT_EQ(g_day.selected_corp, CORP_CARS);
    touch(DAY_BTN_TOYS);
    EXPECT_EQ(g_day.selected_corp, CORP_TOYS);
    frames(3);
    EXPECT_EQ(g_day.selected_corp, CORP_TOYS);
    EXPECT_EQ(get_button(DAY_BTN_CARS)->flags & SI_BTN_PRESSED, 0u);
}

TEST_F(DayPlay, ADemonstrationDayNeverEndsReadsNoButtonAndPlaysNoSound)
{
    start();
    enter_demo_day();
    headless_clear_sound_events();
    demo_frame();
    // Greedy Gold's graph is there from the first frame.
    corp* gold = g_day.wi.corps[CORP_GOLD];
    si_sprite* ball = day_art_sprite("graph_ball.bmp");
    int row = static_cast<int>(255.0 - static_cast<double>(gold->history[268]) * static_cast<double>(4.6f));
    EXPECT_EQ(day_shown(68 + 268 + 5, row + 5), day_sprite_pixel(ball, 5, 5));
    std::vector<int32_t> clocks;
    // Low enough for the time flasher, which stays silent too.
    g_day.clock = 13;
    si_button* cars = get_button(DAY_BTN_CARS);
    headless_set_pointer(cars->position.x + 60, cars->position.y + 50);
    for (int i = 0; i < 400; i++) {
        // A touch on the company buttons changes nothing.
        g_input.primary_press = 1;
        demo_frame();
        g_input.primary_press = 0;
        clocks.push_back(g_day.clock);
        ASSERT_EQ(g_state, SS_ATTRACT_RUN);
    }
    // 1 to 0 to -1 within one frame, and back to 509 in the next.
    std::vector<int32_t> expected = {1, -1, 509};
    auto at = std::search(clocks.begin(), clocks.end(), expected.begin(), expected.end());
    EXPECT_NE(at, clocks.end());
    EXPECT_EQ(g_day.selected_corp, CORP_GOLD);
    EXPECT_EQ(g_day.holding, 0);
    EXPECT_EQ(get_button(DAY_BTN_BUY)->flags & SI_BTN_HIDDEN, SI_BTN_HIDDEN);
    EXPECT_EQ(get_button(DAY_BTN_SELL)->flags & SI_BTN_HIDDEN, SI_BTN_HIDDEN);
    EXPECT_EQ(sounds_played(nullptr), 0u);
    EXPECT_EQ(headless_present_count(), 0u);
    day_exit();
    EXPECT_EQ(g_state, SS_ATTRACT_RUN);
    EXPECT_EQ(g_day_played, 1u);
}

struct quit_case {
    uint8_t key;
    bool demonstration;
    bool holding;
};

class DayQuit : public DayFixture, public testing::WithParamInterface<quit_case> {};

TEST_P(DayQuit, AQuitKeyEndsTheProgramAfterThisFrame)
{
    start();
    if (GetParam().demonstration) {
        enter_demo_day();
        demo_frame();
    } else {
        enter_real_day();
        pick(DAY_BTN_GOLD);
        if (GetParam().holding) {
            trade(DAY_BTN_BUY, 2.0f);
        }
        frames(10);
    }
    key(GetParam().key);
    if (GetParam().demonstration) {
        demo_frame();
    } else {
        frame();
    }
    EXPECT_EQ(g_state, SS_DAY_EXIT);
    EXPECT_EQ(g_quit_requested, 1u);
    g_quit_requested = 0;
}

INSTANTIATE_TEST_SUITE_P(Keys, DayQuit,
                         testing::Values(quit_case{DIK_ESCAPE, false, true},
                                         quit_case{DIK_Q, false, false},
                                         quit_case{DIK_F11, false, false},
                                         quit_case{DIK_ESCAPE, true, false}));

TEST_F(DayPlay, TheButtonsAreReadFromTheTwentiethFrame)
{
    start();
    enter_real_day();
    // The set-up's frame reads no input: 19 more frames of delay follow.
    for (int i = 0; i < 19; i++) {
        press(DAY_BTN_GOLD);
        ASSERT_EQ(g_day.await_pick, 1) << i;
    }
    press(DAY_BTN_GOLD);
    EXPECT_EQ(g_day.await_pick, 0);
}

struct glow_case {
    const char* missing;
};

class DayGlow : public DayFixture, public testing::WithParamInterface<glow_case> {};

// Buy alternates with its glow every three frames; without the glow picture
// it keeps its own look and is touched all the same.
TEST_P(DayGlow, BuyFlashesOnlyWhenItsGlowExists)
{
    start(GetParam().missing);
    enter_real_day();
    pick(DAY_BTN_GOLD);
    si_button* buy = get_button(DAY_BTN_BUY);
    std::vector<int> glowing;
    for (int i = 0; i < 12; i++) {
        frame();
        ASSERT_NE(buy->normal, nullptr);
        glowing.push_back(buy->normal != day_art_sprite("buy.bmp"));
    }
    int changes = 0;
    for (size_t i = 1; i < glowing.size(); i++) {
        changes += glowing[i] != glowing[i - 1];
    }
    EXPECT_EQ(changes == 0, GetParam().missing != nullptr) << changes;
    EXPECT_EQ(day_sprite_misses(buy->normal, buy->position.x, buy->position.y), 0);
    trade(DAY_BTN_BUY, 2.0f);
    EXPECT_EQ(g_day.holding, 1);
}

INSTANTIATE_TEST_SUITE_P(Pictures, DayGlow,
                         testing::Values(glow_case{nullptr}, glow_case{"buy_glow.bmp"}));

}  // namespace

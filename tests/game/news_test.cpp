/*
 * Drives day_news_tick frame by frame and checks the cycle it keeps: an announcement, an effect
 * period that may push prices, a wait, then the next announcement. A fixture builds a small
 * trading day in the globals g_day, g_character and g_dividends, and takes it down again. The
 * tests set the schedule fields and a seed, tick, and compare text, prices and counters with
 * values worked out from the generator's formula in lcg.h. Those values depend on the number and
 * order of draws, so one draw more or less in the game code shows up as a wrong pick, amount or
 * final generator state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/corp.h"
#include "game/format.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/news.h"
#include "game/trader.h"
#include "lcg.h"
#include "si/si_rand.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

namespace {

// These are slots in corps, and the same numbers index a trader's holdings and a headline's
// effects, so build_day must put each company in its matching slot.
enum { GOLD = 0, TOYS = 1, CARS = 2 };

// A trading day as the set-up leaves it: three companies, the headlines,
// the trader and the 60-cell ticker, with the schedule about to pick.
struct NewsTest : ::testing::Test {
    // The schedule fields are set here and not in build_day, so a test can rebuild the day while a
    // headline's effect is still running. With wait and effect both 0, the very first tick makes
    // an announcement.
    void SetUp() override
    {
        globals_reset();
        g_character = 0;
        si_srand(5);
        build_day();
        g_day.news_wait = 0;
        g_day.news_effect = 0;
        g_day.news_cur = -1;
        // Comes after build_day, so the report counts a test reads start from zero once the day is
        // ready.
        si_report_reset();
    }
    void TearDown() override
    {
        tear_down_day();
        // g_day is global and outlives the fixture, so the schedule is put back by hand;
        // tear_down_day leaves these three fields alone.
        g_day.news_wait = 60;
        g_day.news_effect = 0;
        g_day.news_cur = -1;
    }

    // Returns void because the ASSERT macros inside it return from the function when they fail. It
    // leaves news_wait, news_effect and news_cur as they were, which
    // UnfinishedEffectCarriesIntoTheNextDay relies on.
    void build_day()
    {
        g_day.wi.corps[GOLD] = corp_create("Greedy Gold", "GOLD");
        g_day.wi.corps[CARS] = corp_create("Crazy Cars", "COMP");
        g_day.wi.corps[TOYS] = corp_create("Trendy Toys", "TOYS");
        g_day.wi.ncorps = 3;
        ASSERT_EQ(news_fill_table(), 1);
        g_day.wi.trader = trader_create("Pip", 3, 1000.0f);
        // Player and trader are the same object, so dividends are worked out from this trader's
        // holdings and it is destroyed only once.
        g_day.wi.player = g_day.wi.trader;
        g_day.news_ticker = si_ticker_create({100, 97}, {500, 97}, nullptr, 60, 200);
        ASSERT_NE(g_day.news_ticker, nullptr);
        si_ticker_text_add(g_day.news_ticker, "NEWS HEADLINES...");
        g_day.news_shown = 0;
        g_day.news_flash = 0;
        g_dividends = 0.0f;
        for (uint32_t i = 0; i < g_day.wi.ncorps; i++) {
            set_price(i, 10.0f);
        }
    }
    // Frees what build_day made and nulls the pointers, so build_day can run again straight after.
    // The counts are zeroed only after their loops, which use them as bounds.
    void tear_down_day()
    {
        for (uint32_t i = 0; i < g_day.wi.nnews; i++) {
            news_destroy(g_day.wi.news[i]);
            g_day.wi.news[i] = nullptr;
        }
        g_day.wi.nnews = 0;
        for (uint32_t i = 0; i < g_day.wi.ncorps; i++) {
            corp_destroy(g_day.wi.corps[i]);
            g_day.wi.corps[i] = nullptr;
        }
        g_day.wi.ncorps = 0;
        trader_destroy(g_day.wi.trader);
        g_day.wi.trader = g_day.wi.player = nullptr;
        si_ticker_destroy(g_day.news_ticker);
        g_day.news_ticker = nullptr;
    }

    // Writes the price and the last history cell together, so the two agree when a test starts
    // from a chosen price.
    static void set_price(uint32_t i, float p)
    {
        g_day.wi.corps[i]->price = p;
        g_day.wi.corps[i]->history[CORP_HISTORY - 1] = p;
    }
    static float price(uint32_t i) { return g_day.wi.corps[i]->price; }

    // The ticker's text without the blanks around it.
    static std::string ticker_text()
    {
        // Takes the length from capacity, so the cells need no terminating zero. A row of blanks
        // gives an empty string, which is how the tests recognise a cleared ticker.
        std::string cells(g_day.news_ticker->buffer, g_day.news_ticker->capacity);
        size_t first = cells.find_first_not_of(' ');
        if (first == std::string::npos) {
            return "";
        }
        return cells.substr(first, cells.find_last_not_of(' ') - first + 1);
    }
};

TEST_F(NewsTest, TableHoldsTheDaysHeadlines)
{
    // The pick checks below use this count: (draw * 27) >> 15 maps draws 0 to 32767 onto 0 to 26,
    // since 32767 * 27 = 884709 and that shifts down to 26.
    ASSERT_EQ(g_day.wi.nnews, 27u);
    struct row_case {
        uint32_t index;
        const char* text;
        int32_t gold, toys, cars;
    };
    // Rows 0 and 26 pin both ends of the table, so a headline added, dropped or moved is likely to
    // show here. Code 1 raises a company's price, 2 lowers it and 0 leaves it alone.
    const row_case rows[] = {
        {0, "Nation At War!", 1, 2, 2},
        {1, "Economic BOOM", 2, 1, 1},
        {7, "Murderous Doll on Rampage", 0, 2, 0},
        {18, "Flying Cars... Oh My!", 0, 0, 1},
        {25, "Massive Inflation!", 1, 2, 2},
        {26, "Gold Out... Silver In!", 2, 0, 0},
    };
    for (const row_case& k : rows) {
        const news* n = g_day.wi.news[k.index];
        EXPECT_STREQ(n->text, k.text);
        EXPECT_EQ(n->effects[GOLD], k.gold) << k.text;
        EXPECT_EQ(n->effects[TOYS], k.toys) << k.text;
        EXPECT_EQ(n->effects[CARS], k.cars) << k.text;
    }
}

TEST_F(NewsTest, CreeteCopiesTextAndCodes)
{
    int32_t codes[3] = {2, 0, 1};
    std::string longest(99, 'x');
    news* kept = news_creete(longest.c_str(), 3, codes);
    ASSERT_NE(kept, nullptr);
    // Changing the caller's array after the call proves that the headline holds its own copy of
    // the codes: effects[0] must still be 2.
    codes[0] = 1;
    EXPECT_EQ(kept->text, longest);
    EXPECT_EQ(kept->effects[0], 2);
    EXPECT_EQ(kept->effects[2], 1);
    EXPECT_EQ(si_report_seen("news:news_creete:news message too long"), 0);

    std::string too_long(100, 'y');
    news* replaced = news_creete(too_long.c_str(), 3, codes);
    ASSERT_NE(replaced, nullptr);
    EXPECT_STREQ(replaced->text, "News Coming Up");
    EXPECT_EQ(too_long, std::string(100, 'y'));
    EXPECT_EQ(si_report_seen("news:news_creete:news message too long"), 1);
    news_destroy(kept);
    news_destroy(replaced);
    // Destroying null has to be harmless.
    news_destroy(nullptr);
}

TEST_F(NewsTest, HeadlineCycle)
{
    struct cycle_case {
        int32_t character;
        uint32_t wait;
        uint32_t effect;
    };
    // Characters 0 and 5 share the ordinary timing, while character 1 has a shorter wait and
    // effect. The cycles come to 1 + 70 + 60 = 131 frames and 1 + 50 + 7 = 58.
    const cycle_case cases[] = {{0, 60, 70}, {5, 60, 70}, {1, 7, 50}};
    for (const cycle_case& k : cases) {
        g_character = k.character;
        g_day.news_wait = 0;
        g_day.news_effect = 0;
        g_day.news_shown = 0;
        uint32_t seed = 1000u + (uint32_t)k.character;
        si_srand(seed);
        int32_t first_draw = lcg_draw(lcg_next(seed));
        day_news_tick();
        // The player holds no shares here, so no dividend chance is drawn and the first draw picks
        // the headline directly.
        EXPECT_EQ(g_day.news_cur, (first_draw * 27) >> 15) << k.character;
        EXPECT_EQ(ticker_text(), g_day.wi.news[g_day.news_cur]->text);
        EXPECT_EQ(g_day.news_wait, k.wait);
        EXPECT_EQ(g_day.news_effect, k.effect);
        EXPECT_EQ(g_day.news_flash, 20);
        EXPECT_EQ(g_day.news_shown, 1);

        // The headline stays during its effect, the row is blank during the
        // wait, and the next pick comes one whole cycle after the first.
        const uint32_t cycle = 1 + k.effect + k.wait;
        std::vector<uint32_t> picks;
        for (uint32_t frame = 1; frame < 3 * cycle + 1; frame++) {
            // Cleared before each tick, so a value of 20 afterwards can only come from an
            // announcement made in that tick. Comparing texts would miss a headline picked twice
            // in a row.
            g_day.news_flash = 0;
            std::string before = ticker_text();
            day_news_tick();
            if (g_day.news_flash == 20) {
                picks.push_back(frame);
            } else if (frame % cycle <= k.effect) {
                // For character 0, frames 1 to 70 of a cycle land here and 71 to 130 in the blank
                // branch; frame 131 has remainder 0 but is caught above as a pick.
                ASSERT_EQ(ticker_text(), before) << "frame " << frame;
            } else {
                ASSERT_EQ(ticker_text(), "") << "frame " << frame;
                // 200 is the value build_day passed when creating the ticker; it must stand at
                // that on every blank frame.
                ASSERT_EQ(g_day.news_ticker->remaining, 200);
            }
        }
        std::vector<uint32_t> expected = {cycle, 2 * cycle, 3 * cycle};
        EXPECT_EQ(picks, expected) << "character " << k.character;
    }
}

TEST_F(NewsTest, FirstWaitKeepsTheOpeningLine)
{
    g_day.news_wait = 60;
    // The wait counts down one per tick and reaches 0 on the 60th, which still announces nothing;
    // the pick comes on the 61st.
    for (int frame = 0; frame < 60; frame++) {
        day_news_tick();
        ASSERT_EQ(ticker_text(), "NEWS HEADLINES...") << frame;
        ASSERT_EQ(g_day.news_flash, 0);
    }
    EXPECT_EQ(g_day.news_wait, 0u);
    day_news_tick();
    EXPECT_EQ(g_day.news_flash, 20);
    EXPECT_NE(ticker_text(), "NEWS HEADLINES...");
}

TEST_F(NewsTest, GoldDividend)
{
    g_day.wi.player->holdings[GOLD].shares = 100;
    set_price(GOLD, 10.0f);
    bool found = false;
    // The first draw, 0, passes the dividend chance. The second sets the amount: 16384 / 32768 *
    // 0.8 + 0.2 = 0.6 of a holding worth 100 * 10 = 1000, so 600.
    si_srand(lcg_seed_for(0, 16384, &found));
    ASSERT_TRUE(found);
    day_news_tick();
    EXPECT_EQ(ticker_text(), "GOLD DIVIDEND:  $600.00");
    EXPECT_EQ(g_dividends, 600.0f);
    // The dividend gathers in g_dividends and the cash stays untouched by the announcement.
    EXPECT_EQ(g_day.wi.player->cash, 1000.0f);
    // With -1 no headline is current, so the effect period that follows has no codes to push
    // prices with.
    EXPECT_EQ(g_day.news_cur, -1);
    EXPECT_EQ(g_day.news_wait, 20u);
    EXPECT_EQ(g_day.news_effect, 30u);
    EXPECT_EQ(g_day.news_flash, 20);

    // Its effect period moves no price and draws nothing.
    uint32_t state = si_rand_state();
    for (int frame = 0; frame < 30; frame++) {
        day_news_tick();
    }
    EXPECT_EQ(si_rand_state(), state);
    for (uint32_t i = 0; i < 3; i++) {
        EXPECT_EQ(price(i), 10.0f);
    }
    for (int frame = 0; frame < 20; frame++) {
        g_day.news_flash = 0;
        day_news_tick();
        ASSERT_EQ(g_day.news_flash, 0);
    }
    // One announcing tick, 30 of effect and 20 of wait make 51, so this tick is the first of the
    // next cycle.
    day_news_tick();
    EXPECT_EQ(g_day.news_flash, 20) << "a dividend's cycle is 51 frames";
}

TEST_F(NewsTest, DividendOrHeadline)
{
    struct announce_case {
        const char* what;
        int32_t character;
        uint32_t held;
        uint32_t shares;
        float price;
        int32_t first;   // the first draw
        int32_t second;  // the second draw
        const char* label;  // null: a headline
    };
    // The chance passes below 0.7: 22937 / 32768 is just under it and 22938 / 32768 just over.
    // Gold can pay for each character tried here, cars and toys only for character 3.
    const announce_case cases[] = {
        {"gold, chance passes at its edge", 0, GOLD, 120, 12.5f, 22937, 100, "GOLD DIVIDEND:  "},
        {"gold, chance fails", 0, GOLD, 120, 12.5f, 22938, 20000, nullptr},
        {"alligator with gold", 3, GOLD, 120, 12.5f, 5, 32767, "GOLD DIVIDEND:  "},
        {"alligator with cars", 3, CARS, 120, 12.5f, 0, 0, "AUTO DIVIDEND:  "},
        {"alligator with toys", 3, TOYS, 120, 12.5f, 22937, 32767, "TOYS DIVIDEND:  "},
        {"alligator with cars, chance fails", 3, CARS, 120, 12.5f, 30000, 1234, nullptr},
        // The snake's quicker news does not shorten a dividend's cycle.
        {"snake with gold", 1, GOLD, 120, 12.5f, 100, 100, "GOLD DIVIDEND:  "},
        {"snake with gold, chance fails", 1, GOLD, 120, 12.5f, 32767, 100, nullptr},
        // 1001 x 1.03 needs more than a float's 24 bits; an amount taken from
        // the unrounded value ends one float lower.
        {"gold, value rounded to a float", 0, GOLD, 1001, 1.03f, 0, 3040, "GOLD DIVIDEND:  "},
        // No chance is drawn for these: the first draw picks the headline.
        {"cars without the alligator", 0, CARS, 120, 12.5f, 0, 0, nullptr},
        {"toys without the alligator", 6, TOYS, 120, 12.5f, 32767, 0, nullptr},
        {"nothing held", 3, GOLD, 0, 12.5f, 12345, 0, nullptr},
    };
    for (const announce_case& k : cases) {
        g_character = k.character;
        g_day.news_wait = 0;
        g_day.news_effect = 0;
        // Starts above zero to show that a dividend is added to what is already there and that a
        // headline leaves it alone.
        g_dividends = 5.0f;
        // Holdings carry over from the case before, so they are cleared to leave k.held as the one
        // company that could pay.
        for (uint32_t i = 0; i < 3; i++) {
            g_day.wi.player->holdings[i].shares = 0;
        }
        g_day.wi.player->holdings[k.held].shares = k.shares;
        set_price(k.held, k.price);
        bool found = false;
        si_srand(lcg_seed_for(k.first, k.second, &found));
        // Fixing two draws at once leaves only 2^17 states to search, so a pair may have no seed;
        // without this check the case would run from seed 0 and test something else.
        ASSERT_TRUE(found) << k.what;
        day_news_tick();
        std::string text = ticker_text();
        if (k.label) {
            // Gold pays from 0.2 up to just under the whole value, the others from 0.4. With 120
            // shares at 12.5 and a second draw of 100, gold pays about 0.2024 * 1500 = 303.66. The
            // factors are floats widened to double because the results are compared exactly.
            double share = k.held == GOLD ? (double)0.8f : (double)0.6f;
            double floor = k.held == GOLD ? (double)0.2f : (double)0.4f;
            float value = (float)((double)k.shares * (double)k.price);
            float amount = (float)(((double)k.second * share / 32768.0 + floor) * (double)value);
            char money[FORMAT_TEXT_MAX];
            EXPECT_EQ(text, std::string(k.label) + format_money(money, sizeof money, amount, 1)) << k.what;
            EXPECT_EQ(g_dividends, (float)(5.0 + (double)amount)) << k.what;
            EXPECT_EQ(g_day.news_cur, -1) << k.what;
            EXPECT_EQ(g_day.news_wait, 20u) << k.what;
            EXPECT_EQ(g_day.news_effect, 30u) << k.what;
        } else {
            // A chance that is drawn uses up the first draw even when it fails, so the headline
            // then comes from the second: 20000 gives (20000 * 27) >> 15 = 16.
            bool chance_drawn = k.shares > 0 && (k.held == GOLD || k.character == 3);
            int32_t pick = chance_drawn ? k.second : k.first;
            EXPECT_EQ(g_day.news_cur, (pick * 27) >> 15) << k.what;
            EXPECT_EQ(text, g_day.wi.news[g_day.news_cur]->text) << k.what;
            EXPECT_EQ(g_dividends, 5.0f) << k.what;
            EXPECT_EQ(g_day.news_effect, k.character == 1 ? 50u : 70u) << k.what;
        }
        EXPECT_EQ(g_day.wi.player->cash, 1000.0f) << k.what;
    }
}

TEST_F(NewsTest, HeadlinePushesEachCompanyByItsCode)
{
    struct push_case {
        int32_t headline;
        int32_t codes[3];
    };
    const push_case cases[] = {{0, {1, 2, 2}}, {3, {0, 1, 0}}, {24, {2, 0, 0}}, {22, {0, 0, 2}}};
    for (const push_case& k : cases) {
        for (uint32_t i = 0; i < 3; i++) {
            set_price(i, 10.0f);
        }
        g_day.news_cur = k.headline;
        g_day.news_effect = 70;
        // A different seed for each headline, and also the starting state from which the loop
        // below replays the draws.
        uint32_t seed = 77u + (uint32_t)k.headline;
        si_srand(seed);
        day_news_tick();
        // Companies in index order, one draw for each that the headline moves.
        uint32_t state = seed;
        for (uint32_t i = 0; i < 3; i++) {
            float expected = 10.0f;
            if (k.codes[i] != 0) {
                state = lcg_next(state);
                // A push lies between 0 and just under 1.2. The sum is done in double and rounded
                // to float once, at the end, so that exact comparison holds.
                double push = (double)lcg_draw(state) * (double)1.2f / 32768.0;
                expected = (float)(k.codes[i] == 1 ? 10.0 + push : 10.0 - push);
            }
            EXPECT_EQ(price(i), expected) << "headline " << k.headline << " company " << i;
        }
        // Equal states prove that companies with code 0 used no draw: headline 3, with codes 0, 1,
        // 0, advances the generator by a single step.
        EXPECT_EQ(si_rand_state(), state);
        EXPECT_EQ(g_day.news_effect, 69u);
    }
}

TEST_F(NewsTest, NationAtWarMovesGoldUpAndTheOthersDown)
{
    g_day.news_cur = 0;
    g_day.news_effect = 70;
    for (uint32_t i = 0; i < 3; i++) {
        set_price(i, 12.0f);
    }
    si_srand(31337);
    for (int frame = 0; frame < 70; frame++) {
        float before[3] = {price(GOLD), price(TOYS), price(CARS)};
        day_news_tick();
        // Not strict, because a draw of 0 gives a push of 0; the strict checks after the loop show
        // that the prices did move over the whole effect.
        ASSERT_GE(price(GOLD), before[GOLD]);
        ASSERT_LE(price(TOYS), before[TOYS]);
        ASSERT_LE(price(CARS), before[CARS]);
    }
    EXPECT_GT(price(GOLD), 12.0f);
    EXPECT_LT(price(TOYS), 12.0f);
    EXPECT_LT(price(CARS), 12.0f);
    EXPECT_EQ(g_day.news_effect, 0u);
}

TEST_F(NewsTest, UnfinishedEffectCarriesIntoTheNextDay)
{
    g_day.news_wait = 0;
    // With no shares held, the first draw of 0 goes straight to the pick, (0 * 27) >> 15 = 0.
    si_srand(lcg_seed_for(0));  // picks "Nation At War!"
    day_news_tick();
    ASSERT_EQ(g_day.news_cur, 0);
    for (int frame = 0; frame < 45; frame++) {
        day_news_tick();
    }
    ASSERT_EQ(g_day.news_effect, 25u);

    // Rebuilding replaces the companies, table, trader and ticker but keeps news_cur at 0 and
    // news_effect at 25, so the same headline goes on pushing the new companies from their price
    // of 10.
    tear_down_day();
    build_day();
    for (int frame = 0; frame < 25; frame++) {
        float gold = price(GOLD);
        float toys = price(TOYS);
        day_news_tick();
        ASSERT_GE(price(GOLD), gold) << frame;
        ASSERT_LE(price(TOYS), toys) << frame;
        ASSERT_EQ(ticker_text(), "NEWS HEADLINES...") << "the old headline is not shown again";
        ASSERT_EQ(g_day.news_flash, 0);
    }
    EXPECT_GT(price(GOLD), 10.0f);
    EXPECT_EQ(g_day.news_effect, 0u);
    // The wait of 60 set when the headline was picked also survived the rebuild, and it starts to
    // run only once the effect has reached 0.
    for (int frame = 0; frame < 60; frame++) {
        day_news_tick();
        ASSERT_EQ(g_day.news_flash, 0) << frame;
    }
    day_news_tick();
    EXPECT_EQ(g_day.news_flash, 20);
}

}  // namespace

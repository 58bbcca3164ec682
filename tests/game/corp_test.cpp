/*
 * Checks the price history of a corp against values worked out by hand from known random draws.
 * Tests start from the fixture's corp, and some flatten its history with fill, seed the generator
 * so that the next draw is known, call one operation and compare the newest points exactly. The
 * operations share the generator's state, so the tests also compare that state to show how many
 * draws were used. The rules checked are that a price lies in 1 to 25, that price equals the
 * newest history point, and that a marked point at the oldest end is not scrolled away.
 */
#include <gtest/gtest.h>

#include "game/corp.h"
#include "lcg.h"
#include "si/si_rand.h"

namespace {

struct CorpTest : ::testing::Test {
    corp* c = nullptr;

    void SetUp() override
    {
        // Creation draws from the generator, so the seed has to come first for each test to begin
        // with the same history.
        si_srand(1);
        c = corp_create("Greedy Gold", "GOLD");
        ASSERT_NE(c, nullptr);
    }
    void TearDown() override { corp_destroy(c); }

    // A flat history at price, so scrolling and pinning are easy to follow.
    void fill(float price)
    {
        for (int i = 0; i < CORP_HISTORY; i++) {
            c->history[i] = price;
            c->buy_mark[i] = 0;
        }
        c->price = price;
    }
};

TEST_F(CorpTest, CreationBuildsAFullHistoryFromTheDraws)
{
    for (uint32_t seed : {0u, 1u, 77u, 123456789u, 0xFFFFFFFFu}) {
        si_srand(seed);
        int32_t r0 = si_rand();
        int32_t r1 = si_rand();
        for (int i = 2; i < CORP_HISTORY; i++) {
            si_rand();
        }
        // Two draws by hand and 268 in the loop make one for each history point; creation from the
        // same seed must leave the generator in this very state.
        uint32_t after = si_rand_state();

        si_srand(seed);
        corp* made = corp_create("A name far longer than thirty characters", "SYMBOLTOOLONG");
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(si_rand_state(), after) << "creation draws exactly 270 numbers, seed " << seed;
        float first = (float)(1.0 + (double)r0 * (double)15.0f / 32768.0);
        EXPECT_EQ(made->history[0], first);
        EXPECT_GE(made->history[0], 1.0f);
        EXPECT_LT(made->history[0], 16.0f);
        // The second point moves by a draw scaled to 2.5 and shifted down by 1.25, so from below
        // 16 it can't pass 17.25, and just the lower bound matters here.
        float second = (float)((double)first + (double)r1 * (double)2.5f / 32768.0 - (double)1.25f);
        EXPECT_EQ(made->history[1], second < 1.0f ? 1.0f : second);
        for (int i = 0; i < CORP_HISTORY; i++) {
            EXPECT_GE(made->history[i], 1.0f);
            EXPECT_LE(made->history[i], 25.0f);
            EXPECT_EQ(made->buy_mark[i], 0);
        }
        EXPECT_EQ(made->price, made->history[CORP_HISTORY - 1]);
        // Text too long is cut: 29 characters of the name and 9 of the symbol are kept.
        EXPECT_STREQ(made->name, "A name far longer than thirty");
        EXPECT_STREQ(made->symbol, "SYMBOLTOO");
        corp_destroy(made);
    }
}

TEST_F(CorpTest, StepMovesByTheDrawAndStaysInRange)
{
    struct step_case {
        float start;
        int32_t draw;
        float expected;
    };
    // 24377 is a step of +1.0001, 400 one of -1.99995; 16384 sits in the
    // middle of the range and 0 and 32767 at its ends. From 4.0 a draw of 1
    // lands on a different float when the constants are taken as doubles or
    // the sum is done in float, so that row pins the arithmetic.
    const step_case cases[] = {
        {4.0f, 1, (float)(4.0 + 1.0 * (double)4.1f / 32768.0 - (double)2.05f)},
        {24.9f, 24377, 25.0f},
        {1.3f, 400, 1.0f},
        {10.0f, 16384, (float)(10.0 + 16384.0 * (double)4.1f / 32768.0 - (double)2.05f)},
        {10.0f, 0, (float)(10.0 - (double)2.05f)},
        {10.0f, 32767, (float)(10.0 + 32767.0 * (double)4.1f / 32768.0 - (double)2.05f)},
        {25.0f, 32767, 25.0f},
        {1.0f, 0, 1.0f},
    };
    for (const step_case& k : cases) {
        fill(k.start);
        c->history[0] = 3.0f;
        c->history[1] = 4.0f;
        // lcg_seed_for gives a seed whose next draw is the wanted one. With 24377 the move is
        // 24377 * 4.1 / 32768 - 2.05, about 1.0001, so 24.9 would reach 25.9 and is held at 25.
        si_srand(lcg_seed_for(k.draw));
        corp_step(c);
        EXPECT_EQ(c->price, k.expected) << k.start << " with draw " << k.draw;
        EXPECT_EQ(c->history[CORP_HISTORY - 1], k.expected);
        EXPECT_EQ(c->history[CORP_HISTORY - 2], k.start) << "the old price scrolls one place";
        // fill cleared the marks, so the 3.0 at the oldest end is free to drop out and 4.0 takes
        // its place.
        EXPECT_EQ(c->history[0], 4.0f);
    }
}

TEST_F(CorpTest, SetPriceClampsTheNewPoint)
{
    const float cases[][2] = {{0.2f, 1.0f}, {31.0f, 25.0f}, {-5.0f, 1.0f}, {7.25f, 7.25f}, {1.0f, 1.0f}, {25.0f, 25.0f}};
    for (const auto& k : cases) {
        fill(5.0f);
        uint32_t state = si_rand_state();
        corp_set_price(c, k[0]);
        EXPECT_EQ(c->history[CORP_HISTORY - 1], k[1]) << k[0];
        EXPECT_EQ(c->price, k[1]);
        EXPECT_EQ(c->history[CORP_HISTORY - 2], 5.0f);
        EXPECT_EQ(si_rand_state(), state) << "setting a price draws nothing";
    }
}

TEST_F(CorpTest, OldestMarkedPointStaysPinned)
{
    for (int i = 0; i < CORP_HISTORY; i++) {
        c->history[i] = 2.0f + (float)i * 0.05f;
        c->buy_mark[i] = 0;
    }
    // With a mark at index 0 the scroll has to drop index 1 instead: 7.5 stays, the old point 2
    // moves to 1, and the old point 1 (2.05) is lost.
    c->history[0] = 7.5f;
    c->buy_mark[0] = 1;
    c->price = c->history[CORP_HISTORY - 1];
    float before[CORP_HISTORY];
    for (int i = 0; i < CORP_HISTORY; i++) {
        before[i] = c->history[i];
    }
    corp_step(c);
    EXPECT_EQ(c->history[0], 7.5f);
    EXPECT_EQ(c->buy_mark[0], 1);
    for (int i = 1; i < CORP_HISTORY - 1; i++) {
        EXPECT_EQ(c->history[i], before[i + 1]) << i;
        EXPECT_EQ(c->buy_mark[i], 0) << i;
    }
    EXPECT_EQ(c->history[CORP_HISTORY - 1], c->price);
}

TEST_F(CorpTest, BuyMarkScrollsToTheOldestEndAndStays)
{
    si_srand(99);
    fill(12.0f);
    c->history[268] = 9.75f;
    c->buy_mark[268] = 1;
    // The mark starts one place before the newest point, so each step moves it down one index and
    // step 268 brings it to 0.
    for (int step = 1; step <= 268; step++) {
        corp_step(c);
        ASSERT_EQ(c->buy_mark[268 - step], 1) << "after step " << step;
        ASSERT_EQ(c->history[268 - step], 9.75f) << "after step " << step;
    }
    for (int step = 0; step < 50; step++) {
        corp_step(c);
        EXPECT_EQ(c->buy_mark[0], 1);
        EXPECT_EQ(c->history[0], 9.75f);
        for (int i = 1; i < CORP_HISTORY; i++) {
            ASSERT_EQ(c->buy_mark[i], 0) << i;
        }
        EXPECT_EQ(c->price, c->history[CORP_HISTORY - 1]);
        EXPECT_GE(c->price, 1.0f);
        EXPECT_LE(c->price, 25.0f);
    }
}

TEST_F(CorpTest, NewsPushMovesTheNewestPointInPlace)
{
    struct push_case {
        float start;
        int32_t code;
        int32_t draw;
        float expected;
    };
    const push_case cases[] = {
        {10.0f, CORP_NEWS_UP, 16384, (float)(10.0 + 16384.0 * (double)1.2f / 32768.0)},
        {10.0f, CORP_NEWS_DOWN, 16384, (float)(10.0 - 16384.0 * (double)1.2f / 32768.0)},
        {10.0f, CORP_NEWS_UP, 0, 10.0f},
        {24.5f, CORP_NEWS_UP, 32767, 25.0f},
        {1.3f, CORP_NEWS_DOWN, 32767, 1.0f},
        // Rows where double constants or float sums give a neighbouring float.
        {1.0f, CORP_NEWS_UP, 8217, (float)(1.0 + 8217.0 * (double)1.2f / 32768.0)},
        {2.0f, CORP_NEWS_DOWN, 8197, (float)(2.0 - 8197.0 * (double)1.2f / 32768.0)},
    };
    for (const push_case& k : cases) {
        fill(k.start);
        // A push adds or takes away draw * 1.2 / 32768. At 16384 that is 0.6, so 10 becomes 10.6
        // or 9.4; at 32767 from 24.5 the sum passes 25 and is clamped.
        si_srand(lcg_seed_for(k.draw));
        corp_news_push(c, k.code);
        EXPECT_EQ(c->history[CORP_HISTORY - 1], k.expected) << k.start << " code " << k.code;
        EXPECT_EQ(c->price, k.expected);
        EXPECT_EQ(c->history[CORP_HISTORY - 2], k.start) << "a push appends no point";
    }
    fill(10.0f);
    uint32_t state = si_rand_state();
    corp_news_push(c, CORP_NEWS_NONE);
    EXPECT_EQ(c->price, 10.0f);
    EXPECT_EQ(si_rand_state(), state) << "no effect draws nothing";
}

TEST_F(CorpTest, PushesNeverGoAgainstTheirDirection)
{
    si_srand(4242);
    for (int i = 0; i < 2000; i++) {
        float before = c->price;
        int32_t code = i % 2 ? CORP_NEWS_UP : CORP_NEWS_DOWN;
        corp_news_push(c, code);
        if (code == CORP_NEWS_UP) {
            // Equality is allowed, because a price already at a bound, or a draw of 0, gives no
            // move. The step after each push varies the starting price.
            ASSERT_GE(c->price, before);
        } else {
            ASSERT_LE(c->price, before);
        }
        ASSERT_GE(c->price, 1.0f);
        ASSERT_LE(c->price, 25.0f);
        corp_step(c);
    }
}

}  // namespace

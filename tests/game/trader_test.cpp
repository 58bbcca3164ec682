/*
 * Checks a trader's cash and holdings through creation, buying, selling, interest and the shares
 * query. Much of what the calls depend on or report sits in globals: the tests set g_character and
 * read g_buy_cost, g_last_profit and the g_day counters. So each test sets the globals it relies
 * on before the calls, and the fixture resets them around it. Money is compared exactly, because
 * several cases differ by a single float step.
 */
#include <gtest/gtest.h>

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/trader.h"

namespace {

struct TraderTest : ::testing::Test {
    trader* t = nullptr;
    corp company = {};

    void SetUp() override
    {
        globals_reset();
        t = trader_create("Pip", 3, 1000.0f);
        ASSERT_NE(t, nullptr);
    }
    void TearDown() override
    {
        // Runs even when SetUp failed its assertion, so the pointer may be null here.
        trader_destroy(t);
        g_day.selected_corp = -1;
        g_day.hippo_count = 0;
    }
};

TEST_F(TraderTest, CreationStartsEmpty)
{
    EXPECT_STREQ(t->name, "Pip");
    EXPECT_EQ(t->cash, 1000.0f);
    for (uint32_t i = 0; i < 3; i++) {
        EXPECT_EQ(t->holdings[i].shares, 0u);
        EXPECT_EQ(t->holdings[i].paid, 0.0f);
    }
    trader_destroy(nullptr);
}

TEST_F(TraderTest, BuyAndSell)
{
    struct trade_case {
        const char* what;
        int32_t character;
        float cash;
        uint32_t count;
        float buy_price;
        float sell_price;  // below 0: no sale
        float cash_after;
        float buy_cost;
        float last_profit;  // 777 is the value before the trade
        uint32_t shares;
        float paid;
    };
    // In the profitable bull row, 40 shares at 10 use up all 400 cash and sell for 500; the profit
    // of 100 grows by 20, which shows in both cash (520) and last profit (120). A sale empties the
    // shares but leaves the paid price. On the cash floor the loss stays 10 - 100 = -90, so the
    // raise to 25 is not counted as profit.
    const trade_case cases[] = {
        {"buy", 0, 500.0f, 40, 12.5f, -1.0f, 0.0f, 500.0f, 777.0f, 40, 12.5f},
        {"sale at a loss", 0, 500.0f, 40, 12.5f, 10.0f, 400.0f, 500.0f, -100.0f, 0, 12.5f},
        {"profit without bonus", 0, 400.0f, 40, 10.0f, 12.5f, 500.0f, 400.0f, 100.0f, 0, 10.0f},
        {"bull breaking even", 5, 500.0f, 40, 12.5f, 12.5f, 500.0f, 500.0f, 0.0f, 0, 12.5f},
        {"bull at a profit", 5, 400.0f, 40, 10.0f, 12.5f, 520.0f, 400.0f, 120.0f, 0, 10.0f},
        {"bull at a loss", 5, 500.0f, 40, 12.5f, 10.0f, 400.0f, 500.0f, -100.0f, 0, 12.5f},
        // 103 - 100 leaves 3.0; the sale brings 13.0, raised to the floor.
        {"cash floor", 0, 103.0f, 10, 10.0f, 1.0f, 25.0f, 100.0f, -90.0f, 0, 10.0f},
        {"bull on the floor", 5, 103.0f, 10, 10.0f, 1.0f, 25.0f, 100.0f, -90.0f, 0, 10.0f},
        // A cost that needs more than a float's 24 bits: rounding it before
        // taking it from the cash leaves the cash one float higher.
        {"cost kept in double", 2, 100000.0f, 7001, 0x1.c3b2dp+0f, -1.0f,
         (float)(100000.0 - 7001.0 * (double)0x1.c3b2dp+0f), (float)(7001.0 * (double)0x1.c3b2dp+0f), 777.0f,
         7001, 0x1.c3b2dp+0f},
    };
    for (const trade_case& k : cases) {
        trader* p = trader_create("Pip", 3, k.cash);
        ASSERT_NE(p, nullptr);
        g_character = k.character;
        // A marker no row produces by trading, so a buy that wrote the profit would show.
        g_last_profit = 777.0f;
        company.price = k.buy_price;
        trader_buy(k.count, p, &company, 1);
        if (k.sell_price >= 0.0f) {
            company.price = k.sell_price;
            trader_sell(k.count, p, &company, 1);
        }
        EXPECT_EQ(p->cash, k.cash_after) << k.what;
        EXPECT_EQ(g_buy_cost, k.buy_cost) << k.what;
        EXPECT_EQ(g_last_profit, k.last_profit) << k.what;
        EXPECT_EQ(p->holdings[1].shares, k.shares) << k.what;
        EXPECT_EQ(p->holdings[1].paid, k.paid) << k.what;
        // The trades name holding 1; its neighbours catch a write to the wrong slot.
        EXPECT_EQ(p->holdings[0].shares, 0u) << k.what;
        EXPECT_EQ(p->holdings[2].shares, 0u) << k.what;
        trader_destroy(p);
    }
}

TEST_F(TraderTest, HippoEarnsInterestOnEvery26thUpdate)
{
    g_character = 6;
    g_day.hippo_count = 0;
    for (int i = 0; i < 25; i++) {
        trader_update(t);
    }
    EXPECT_EQ(t->cash, 1000.0f);
    trader_update(t);
    EXPECT_EQ(t->cash, 1010.0f);
    EXPECT_EQ(g_day.hippo_count, 0u);
    for (int i = 0; i < 26; i++) {
        trader_update(t);
    }
    // The second payment is worked out on 1010, not on the starting 1000, so interest compounds.
    EXPECT_EQ(t->cash, (float)(1010.0 + 1010.0 * (double)0.01f));

    // On this cash a float sum, or an interest rounded before it is added,
    // ends one float higher.
    const float cash = 0x1.9dc94cp+10f;
    t->cash = cash;
    // With 25 updates already counted, the next one pays.
    g_day.hippo_count = 25;
    trader_update(t);
    EXPECT_EQ(t->cash, (float)((double)cash + (double)cash * (double)0.01f));
}

// The count is kept in g_day rather than in the trader, so 20 updates on one and 6 on another make
// the 26th.
TEST_F(TraderTest, HippoCountCarriesIntoTheNextDay)
{
    g_character = 6;
    g_day.hippo_count = 0;
    for (int i = 0; i < 20; i++) {
        trader_update(t);
    }
    trader* next_day = trader_create("Pip", 3, 1000.0f);
    ASSERT_NE(next_day, nullptr);
    for (int i = 0; i < 6; i++) {
        trader_update(next_day);
    }
    EXPECT_EQ(next_day->cash, 1010.0f);
    trader_destroy(next_day);
}

TEST_F(TraderTest, OnlyTheHippoEarnsInterest)
{
    for (int32_t character : {-1, 0, 1, 2, 3, 4, 5}) {
        g_character = character;
        g_day.hippo_count = 0;
        // Long enough for three payments, at updates 26, 52 and 78, if the character earned them.
        for (int i = 0; i < 100; i++) {
            trader_update(t);
        }
        EXPECT_EQ(t->cash, 1000.0f) << character;
        EXPECT_EQ(g_day.hippo_count, 0u) << character;
    }
}

TEST_F(TraderTest, HasSharesLooksAtTheSelectedCompany)
{
    t->holdings[1].shares = 5;
    // Each pair is the selected company and the expected answer; -1 selects none and 3 is one past
    // the last holding.
    const int32_t cases[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 0}, {3, 0}};
    for (const auto& k : cases) {
        g_day.selected_corp = k[0];
        EXPECT_EQ(trader_has_shares(t), k[1]) << "selected " << k[0];
    }
    EXPECT_EQ(trader_has_shares(nullptr), 0);
}

}  // namespace

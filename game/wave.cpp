#include "wave.h"

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/news.h"
#include "game/rules.h"
#include "game/trader.h"

static const float WAVE_START_CASH = RULE_START_CASH;
static const float WAVE_TOAD_CASH = RULE_TOAD_CASH;

enum {
    WAVE_INPUT_DELAY = 20
};

void wave_load(void)
{
    // Demonstration days take their turn too.
    g_day.music_track = g_day.music_track + 1 > 1 ? 0 : g_day.music_track + 1;
    g_new_high_oneday = 0;
    g_new_high_divs = 0;
    g_new_high_bigprofit = 0;
}

float wave_start_cash(int32_t character)
{
    return character == CHAR_TOAD ? WAVE_TOAD_CASH : WAVE_START_CASH;
}

// Created in this order, which fixes the order they draw their histories.
struct wave_corp_desc {
    // The slot in g_wi.corps, which is also the company's index in the trader's holdings.
    int32_t index;
    const char* name;
    const char* symbol;
};

static const wave_corp_desc s_corps[] = {
    {CORP_GOLD, "Greedy Gold", "GOLD"},
    {CORP_CARS, "Crazy Cars", "COMP"},
    {CORP_TOYS, "Trendy Toys", "TOYS"},
};

static int wave_start_generic(void)
{
    g_day.balloon = 0;
    if (g_state != SS_ATTRACT_RUN) {
        g_day.await_pick = 1;
        g_day.input_delay = WAVE_INPUT_DELAY;
    } else {
        g_day.await_pick = 0;
    }
    for (const wave_corp_desc& c : s_corps) {
        g_day.wi.corps[c.index] = corp_create(c.name, c.symbol);
        if (!g_day.wi.corps[c.index]) {
            return 0;
        }
    }
    g_day.wi.ncorps = 3;
    if (!news_fill_table()) {
        return 0;
    }
    g_day.clock = DAY_TICKS;
    return 1;
}

int wave_start(void)
{
    g_day.holding = 0;
    if (!wave_start_generic()) {
        return 0;
    }
    g_day.wi.trader = trader_create(g_player_name, g_day.wi.ncorps, WAVE_START_CASH);
    if (!g_day.wi.trader) {
        return 0;
    }
    g_day.wi.player = g_day.wi.trader;
    g_day.wi.trader->cash = wave_start_cash(g_character);
    return 1;
}

void wave_free(void)
{
    // Every slot is looked at, not just the counted ones: a set-up that
    // failed part-way may have filled slots before it set a count.
    for (news*& n : g_day.wi.news) {
        if (n) {
            news_destroy(n);
            n = nullptr;
        }
    }
    g_day.wi.nnews = 0;
    trader_destroy(g_day.wi.trader);
    g_day.wi.trader = nullptr;
    g_day.wi.player = nullptr;
    for (corp*& c : g_day.wi.corps) {
        if (c) {
            corp_destroy(c);
            c = nullptr;
        }
    }
    g_day.wi.ncorps = 0;
}

void wave_end(void)
{
    wave_free();
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_TALLY_ENTER;
    }
    // From now on the character select goes straight to the day.
    g_day_played = 1;
}

#pragma once
// The player's portfolio: cash, one holding per company, the portrait, and
// the bull's bonus and the hippo's interest.
#include <cstdint>

struct corp;
struct si_sprite;

struct holding {
    uint32_t shares;
    float paid;  // price per share of the last purchase; kept after the sale
};

struct trader {
    char name[32];
    float cash;
    holding* holdings;  // one per company, index as in g_day.wi.corps
    si_sprite* portrait;  // not owned: a row of the game's sprite table
    uint32_t nholdings;
};

// A trader with every holding empty, or null.
trader* trader_create(const char* name, uint32_t ncorps, float cash);
void trader_destroy(trader* t);
// Once per running frame, and once more before each sale is examined;
// the hippo's count toward its interest is g_day.hippo_count.
void trader_update(trader* t);
// Neither checks its count: the day buys only what the cash covers and
// sells exactly the shares held.
void trader_buy(uint32_t count, trader* t, const corp* c, uint32_t index);
void trader_sell(uint32_t count, trader* t, const corp* c, uint32_t index);
// 1 when the holding of g_day.selected_corp has shares, else 0.
int32_t trader_has_shares(const trader* t);

#pragma once
// A listed company: its price, the 270-point history the graph draws, the
// buy marks, and the random walk and news pushes that move it.
#include <cstdint>

enum {
    CORP_HISTORY = 270
};

// News effect codes, one per company in every headline.
enum {
    CORP_NEWS_NONE = 0,
    CORP_NEWS_UP = 1,
    CORP_NEWS_DOWN = 2
};

// Every price lies in [1.0, 25.0] and price equals history[269] after each
// call below.
struct corp {
    char name[30];
    char symbol[10];
    float price;
    float history[CORP_HISTORY];  // 0 the oldest, 269 the newest
    int32_t buy_mark[CORP_HISTORY];
};

// A company with a full random history (270 draws), or null.
corp* corp_create(const char* name, const char* symbol);
void corp_destroy(corp* c);
// One random step of the price (one draw).
void corp_step(corp* c);
// Appends p, clamped, as the newest point. A marked oldest point is pinned:
// it keeps its place and price while the rest of the graph scrolls past.
void corp_set_price(corp* c, float p);
// Moves the newest point in place by one news effect: one draw for up or
// down, none for any other code.
void corp_news_push(corp* c, int32_t code);

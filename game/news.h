#pragma once
// The day's news: the table of headlines with their effect on each company,
// and the schedule that announces headlines and dividends and lets them push
// the prices.
#include <cstdint>

struct news {
    char text[100];
    int32_t* effects;  // one CORP_NEWS_* code per company, owned
};

// The schedule's state is g_day's news_* members (game/day_state.h).

// A copy of text and of the ncodes codes, or null. A text over 99
// characters is reported and replaced by "News Coming Up".
// The misspelt name is kept: the rest of the game and its documents know it by it.
news* news_creete(const char* text, uint32_t ncodes, const int32_t* codes);
void news_destroy(news* n);
// Fills g_day.wi.news with the day's headlines, one code per company of
// g_day.wi.ncorps each; 0 when a record can't be made.
int news_fill_table(void);
// Once per running frame, after the companies' price steps: waits,
// announces a dividend or a headline, and lets a headline push the prices.
void day_news_tick(void);

#pragma once
// The day's news: the table of headlines with their effect on each company,
// and the schedule that announces headlines and dividends and lets them push
// the prices.
#include <cstdint>

struct news {
    char text[100];
    int32_t* effects;  // one CORP_NEWS_* code per company, owned
};

// The schedule, written by day_news_tick, starts with a wait of 60 frames,
// no effect and no headline, and carries over from one day to the next (an
// unfinished effect period included; the table is the same every day, so a
// carried index names the same headline). Every day's set-up (day_enter)
// sets only shown and flash back to 0.
extern uint32_t g_news_wait;
extern uint32_t g_news_effect;
extern int32_t g_news_cur;  // headline in g_wi.news, -1 for a dividend
extern int32_t g_news_shown;
extern int32_t g_news_flash;  // 20 at an announcement, counted down by the display

// The schedule's start values.
void news_globals_reset(void);

// A copy of text and of the ncodes codes, or null. A text over 99
// characters is reported and replaced by "News Coming Up".
// The misspelt name is kept: the rest of the game and its documents know it by it.
news* news_creete(const char* text, uint32_t ncodes, const int32_t* codes);
void news_destroy(news* n);
// Fills g_wi.news with the day's headlines, one code per company of
// g_wi.ncorps each; 0 when a record can't be made.
int news_fill_table(void);
// Once per running frame, after the companies' price steps.
void day_news_tick(void);

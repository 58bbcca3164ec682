#include "news.h"

#include <cstdio>
#include <cstring>

#include "game/corp.h"
#include "game/format.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/rules.h"
#include "game/trader.h"
#include "si/si_rand.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

enum {
    NEWS_TEXT_MAX = 99,
    NEWS_TABLE_CORPS = 3,
    NEWS_FLASH_FRAMES = 20,
    // Frames to wait and frames of effect after an announcement.
    NEWS_WAIT = RULE_NEWS_WAIT,
    NEWS_EFFECT = RULE_NEWS_EFFECT,
    NEWS_SNAKE_WAIT = RULE_SNAKE_NEWS_WAIT,
    NEWS_SNAKE_EFFECT = RULE_SNAKE_NEWS_EFFECT,
    NEWS_DIVIDEND_WAIT = 20,
    NEWS_DIVIDEND_EFFECT = 30
};

struct news_row {
    const char* text;
    // Matched by position: codes[0] goes to g_wi.corps[0], so the companies must be set up in this
    // order.
    int32_t codes[NEWS_TABLE_CORPS];  // Greedy Gold, Trendy Toys, Crazy Cars
};

static const news_row s_news_rows[] = {
    {"Nation At War!",            {CORP_NEWS_UP, CORP_NEWS_DOWN, CORP_NEWS_DOWN}},
    {"Economic BOOM",             {CORP_NEWS_DOWN, CORP_NEWS_UP, CORP_NEWS_UP}},
    {"Recession Worries...",      {CORP_NEWS_UP, CORP_NEWS_DOWN, CORP_NEWS_DOWN}},
    {"Bobo the Bear a Big Hit!",  {CORP_NEWS_NONE, CORP_NEWS_UP, CORP_NEWS_NONE}},
    {"Silly Willy Doll Sells!",   {CORP_NEWS_NONE, CORP_NEWS_UP, CORP_NEWS_NONE}},
    {"Board Games Back In!",      {CORP_NEWS_NONE, CORP_NEWS_UP, CORP_NEWS_NONE}},
    {"Cool New Video Game!",      {CORP_NEWS_NONE, CORP_NEWS_UP, CORP_NEWS_NONE}},
    {"Murderous Doll on Rampage", {CORP_NEWS_NONE, CORP_NEWS_DOWN, CORP_NEWS_NONE}},
    {"Video Game Crashes...",     {CORP_NEWS_NONE, CORP_NEWS_DOWN, CORP_NEWS_NONE}},
    {"Bed Wetting Doll?",         {CORP_NEWS_NONE, CORP_NEWS_DOWN, CORP_NEWS_NONE}},
    {"Flesh Eating Toys?",        {CORP_NEWS_NONE, CORP_NEWS_DOWN, CORP_NEWS_NONE}},
    {"Hot New Sportscar!",        {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"SuperCar Hits The Road!",   {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"Computer Controlled Cars",  {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"New Car Runs on Air!",      {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"New Cars Missing a Wheel!", {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_DOWN}},
    {"Ugly Cars Everywhere...",   {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_DOWN}},
    {"Hovercraft!",               {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"Flying Cars... Oh My!",     {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_UP}},
    {"Toy Robot Sold Out!",       {CORP_NEWS_NONE, CORP_NEWS_UP, CORP_NEWS_NONE}},
    {"Talking Dolly Too Quiet",   {CORP_NEWS_NONE, CORP_NEWS_DOWN, CORP_NEWS_NONE}},
    {"New Line of Cars Ugly!",    {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_DOWN}},
    {"Gas Prices Skyrocket!",     {CORP_NEWS_NONE, CORP_NEWS_NONE, CORP_NEWS_DOWN}},
    {"New Gold Mine Discovered!", {CORP_NEWS_UP, CORP_NEWS_NONE, CORP_NEWS_NONE}},
    {"Gold Mine Collapses!",      {CORP_NEWS_DOWN, CORP_NEWS_NONE, CORP_NEWS_NONE}},
    {"Massive Inflation!",        {CORP_NEWS_UP, CORP_NEWS_DOWN, CORP_NEWS_DOWN}},
    {"Gold Out... Silver In!",    {CORP_NEWS_DOWN, CORP_NEWS_NONE, CORP_NEWS_NONE}},
};

news* news_creete(const char* text, uint32_t ncodes, const int32_t* codes)
{
    if (strnlen(text, NEWS_TEXT_MAX + 1) > NEWS_TEXT_MAX) {
        si_report("news:news_creete:news message too long");
        text = "News Coming Up";
    }
    news* n = SI_ALLOC(news);
    if (!n) {
        si_report("news:news_creete:out of memory");
        return nullptr;
    }
    n->effects = static_cast<int32_t*>(si_alloc(sizeof(int32_t) * ncodes, __FILE__, __LINE__));
    if (!n->effects) {
        si_report("news:news_creete:out of memory");
        si_free(n);
        return nullptr;
    }
    si_copy_text(n->text, sizeof n->text, text);
    if (ncodes > 0) {
        memcpy(n->effects, codes, sizeof(int32_t) * ncodes);
    }
    return n;
}

void news_destroy(news* n)
{
    if (!n) {
        return;
    }
    si_free(n->effects);
    si_free(n);
}

// A table that outgrew its room would corrupt the trading day's record.
static_assert(sizeof s_news_rows / sizeof s_news_rows[0] < MAX_NEWS,
              "the news table fits g_day.wi.news");

int news_fill_table(void)
{
    const uint32_t ncorps = g_day.wi.ncorps < (uint32_t)MAX_CORPS ? g_day.wi.ncorps : (uint32_t)MAX_CORPS;
    g_day.wi.nnews = 0;
    for (const news_row& row : s_news_rows) {
        // Companies the table does not know are left alone by every headline.
        int32_t codes[MAX_CORPS] = {};
        for (uint32_t i = 0; i < ncorps && i < NEWS_TABLE_CORPS; i++) {
            codes[i] = row.codes[i];
        }
        news* n = news_creete(row.text, ncorps, codes);
        if (!n) {
            return 0;
        }
        g_day.wi.news[g_day.wi.nnews++] = n;
    }
    return 1;
}

static void news_say(const char* text)
{
    if (g_day.news_ticker) {
        si_ticker_text_add(g_day.news_ticker, text);
    }
}

static uint32_t news_shares(uint32_t corp_index)
{
    const trader* t = g_day.wi.player;
    if (!t || corp_index >= t->nholdings || corp_index >= g_day.wi.ncorps || !g_day.wi.corps[corp_index]) {
        return 0;
    }
    return t->holdings[corp_index].shares;
}

// A holding that can pay does so at seven announcements in ten.
static int news_chance(void)
{
    // Draws up to 22937 pass: 229370 >> 15 is 6, while 22938 gives 7.
    return ((si_rand() * 10) >> 15) < 7;
}

// Pays when the holding exists and the chance test passes; the chance is
// drawn only for a holding, so the draws a day uses depend on what is held.
static int news_dividend(uint32_t corp_index, float spread, float base, const char* label)
{
    uint32_t shares = news_shares(corp_index);
    if (shares == 0 || !news_chance()) {
        return 0;
    }
    float value = (float)((double)shares * (double)g_day.wi.corps[corp_index]->price);
    float amount =
        (float)(((double)si_rand() * (double)spread / 32768.0 + (double)base) * (double)value);
    char money[FORMAT_TEXT_MAX];
    char text[FORMAT_TEXT_MAX + 32];
    snprintf(text, sizeof text, "%s%s", label, format_money(money, sizeof money, amount, 1));
    g_dividends = (float)((double)g_dividends + (double)amount);
    news_say(text);
    g_day.news_wait = NEWS_DIVIDEND_WAIT;
    g_day.news_effect = NEWS_DIVIDEND_EFFECT;
    g_day.news_cur = -1;
    return 1;
}

// While a headline works, each frame pushes its effect on every company.
static void news_push_effects(void)
{
    g_day.news_effect--;
    if (g_day.news_cur >= 0 && (uint32_t)g_day.news_cur < g_day.wi.nnews) {
        const news* n = g_day.wi.news[g_day.news_cur];
        for (uint32_t i = 0; i < g_day.wi.ncorps; i++) {
            if (g_day.wi.corps[i]) {
                corp_news_push(g_day.wi.corps[i], n->effects[i]);
            }
        }
    }
}

// Returns 1 when a dividend took the headline row this time.
static int news_any_dividend(void)
{
    const int alligator = g_character == CHAR_ALLIGATOR;
    // Two blanks before the amount: the longest notice still ends left of
    // the dividends the day shows beside the headline row.
    if (news_dividend(CORP_GOLD, 0.8f, 0.2f, "GOLD DIVIDEND:  ")) {
        return 1;
    }
    if (alligator && news_dividend(CORP_CARS, 0.6f, 0.4f, "AUTO DIVIDEND:  ")) {
        return 1;
    }
    return alligator && news_dividend(CORP_TOYS, 0.6f, 0.4f, "TOYS DIVIDEND:  ");
}

// A headline drawn at random; the snake's wait and work longer.
static void news_pick_headline(void)
{
    g_day.news_cur = (int32_t)(((uint32_t)si_rand() * g_day.wi.nnews) >> 15);
    news_say(g_day.wi.news[g_day.news_cur]->text);
    if (g_character == CHAR_SNAKE) {
        g_day.news_wait = NEWS_SNAKE_WAIT;
        g_day.news_effect = NEWS_SNAKE_EFFECT;
    } else {
        g_day.news_wait = NEWS_WAIT;
        g_day.news_effect = NEWS_EFFECT;
    }
}

void day_news_tick(void)
{
    if (g_day.news_effect > 0) {
        news_push_effects();
        return;
    }
    // Re-adding the empty text every frame keeps the row blank for the
    // whole wait instead of letting the last headline linger.
    if (g_day.news_shown == 1) {
        news_say("");
    }
    if (g_day.news_wait > 0) {
        g_day.news_wait--;
        return;
    }
    g_day.news_shown = 1;
    g_day.news_flash = NEWS_FLASH_FRAMES;
    if (news_any_dividend() || g_day.wi.nnews == 0) {
        return;
    }
    news_pick_headline();
}

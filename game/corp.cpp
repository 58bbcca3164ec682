#include "corp.h"

#include "si/si_rand.h"
#include "si/si_util.h"

static const float CORP_PRICE_MIN = 1.0f;
static const float CORP_PRICE_MAX = 25.0f;

static float corp_clamp(float p)
{
    if (p < CORP_PRICE_MIN) {
        return CORP_PRICE_MIN;
    }
    if (p > CORP_PRICE_MAX) {
        return CORP_PRICE_MAX;
    }
    return p;
}

corp* corp_create(const char* name, const char* symbol)
{
    corp* c = SI_ALLOC(corp);
    if (!c) {
        si_report("corp:corp_create:out of memory");
        return nullptr;
    }
    si_copy_text(c->name, sizeof c->name, name);
    si_copy_text(c->symbol, sizeof c->symbol, symbol);
    // The first point starts below 16 so the walk has room to climb; the
    // walk itself is a little gentler than a trading step so the graph the
    // player first sees looks calm.
    c->history[0] = (float)(1.0 + (double)si_rand() * (double)15.0f / 32768.0);
    for (int i = 1; i < CORP_HISTORY; i++) {
        float p = (float)((double)c->history[i - 1] + (double)si_rand() * (double)2.5f / 32768.0 -
                          (double)1.25f);
        c->history[i] = corp_clamp(p);
    }
    c->price = c->history[CORP_HISTORY - 1];
    return c;
}

void corp_destroy(corp* c)
{
    si_free(c);
}

void corp_step(corp* c)
{
    float p = (float)((double)c->price + (double)si_rand() * (double)4.1f / 32768.0 - (double)2.05f);
    corp_set_price(c, p);
}

void corp_set_price(corp* c, float p)
{
    int pinned = c->buy_mark[0] == 1;
    float pinned_price = c->history[0];
    p = corp_clamp(p);
    for (int i = 0; i < CORP_HISTORY - 1; i++) {
        c->history[i] = c->history[i + 1];
        c->buy_mark[i] = c->buy_mark[i + 1];
    }
    c->history[CORP_HISTORY - 1] = p;
    c->price = p;
    if (pinned) {
        c->history[0] = pinned_price;
        c->buy_mark[0] = 1;
    }
}

void corp_news_push(corp* c, int32_t code)
{
    float* newest = &c->history[CORP_HISTORY - 1];
    if (code == CORP_NEWS_UP) {
        *newest = (float)((double)*newest + (double)si_rand() * (double)1.2f / 32768.0);
    } else if (code == CORP_NEWS_DOWN) {
        *newest = (float)((double)*newest - (double)si_rand() * (double)1.2f / 32768.0);
    } else if (code == CORP_NEWS_NONE) {
        return;
    }
    // Codes other than up and down still clamp, which keeps a corrupt code
    // from leaving the price outside its range.
    *newest = corp_clamp(*newest);
    c->price = *newest;
}

/*
 * Keeps a trader's cash and share counts as shares are bought and sold. A purchase leaves its
 * total cost in g_buy_cost, and a sale subtracts that from its proceeds to set g_last_profit, so
 * the buy must come first. The animal in g_character alters the sums: the bull gains on profitable
 * sales, the hippo as updates pass.
 */
#include "trader.h"

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/rules.h"
#include "si/si_util.h"

// No sale may leave the player unable to buy even one share at the highest
// possible price.
static const float TRADER_CASH_FLOOR = 25.0f;

trader* trader_create(const char* name, uint32_t ncorps, float cash)
{
    trader* t = SI_ALLOC(trader);
    if (!t) {
        si_report("trader:trader_create:out of memory");
        return nullptr;
    }
    t->holdings = static_cast<holding*>(si_alloc(sizeof(holding) * ncorps, __FILE__, __LINE__));
    if (!t->holdings) {
        si_report("trader:trader_create:out of memory");
        si_free(t);
        return nullptr;
    }
    t->nholdings = ncorps;
    si_copy_text(t->name, sizeof t->name, name);
    t->cash = cash;
    return t;
}

void trader_destroy(trader* t)
{
    if (!t) {
        return;
    }
    si_free(t->holdings);
    si_free(t);
}

void trader_update(trader* t)
{
    if (g_character != CHAR_HIPPO) {
        return;
    }
    g_day.hippo_count++;
    // The count reaches 26 before it pays and restarts from 0; cash of 1000 then becomes 1010.
    if (g_day.hippo_count > RULE_HIPPO_PERIOD) {
        t->cash = (float)((double)t->cash + (double)t->cash * (double)RULE_HIPPO_INTEREST);
        g_day.hippo_count = 0;
    }
}

void trader_buy(uint32_t count, trader* t, const corp* c, uint32_t index)
{
    holding* h = &t->holdings[index];
    double cost = (double)count * (double)c->price;
    h->paid = c->price;
    t->cash = (float)((double)t->cash - cost);
    // Replaced by each purchase, not added to.
    g_buy_cost = (float)cost;
    h->shares += count;
}

void trader_sell(uint32_t count, trader* t, const corp* c, uint32_t index)
{
    holding* h = &t->holdings[index];
    double proceeds = (double)count * (double)c->price;
    g_last_profit = (float)(proceeds - (double)g_buy_cost);
    t->cash = (float)((double)t->cash + proceeds);
    // Cost 1000 and proceeds 1500 give a profit of 500 and a bonus of 100, so g_last_profit ends
    // at 600 and cash rises by 1600.
    if (g_character == CHAR_BULL && g_last_profit > 0.0f) {
        float bonus = (float)((double)g_last_profit * (double)RULE_BULL_BONUS);
        g_last_profit = (float)((double)g_last_profit + (double)bonus);
        t->cash = (float)((double)t->cash + (double)bonus);
    }
    // The count is unsigned, so selling more than is held would wrap it round.
    h->shares -= count;
    // The floor is a gift, not a profit: the sale's result stays as it was.
    if (t->cash < TRADER_CASH_FLOOR) {
        t->cash = TRADER_CASH_FLOOR;
    }
}

int32_t trader_has_shares(const trader* t)
{
    // A null trader or a selection outside the holdings counts as no shares.
    if (!t || g_day.selected_corp < 0 || (uint32_t)g_day.selected_corp >= t->nholdings) {
        return 0;
    }
    return t->holdings[g_day.selected_corp].shares > 0 ? 1 : 0;
}

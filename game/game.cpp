#include "game.h"

#include <cmath>

#include "game/corp.h"
#include "game/globals.h"
#include "game/idle.h"
#include "game/news.h"
#include "game/rules.h"
#include "game/trader.h"
#include "game/wave.h"
#include "si/si_button.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

day_state g_day;

enum : uint32_t {
    DAY_MAX_SHARES = RULE_MAX_SHARES,
    DAY_MONKEY_MAX_SHARES = RULE_MONKEY_MAX_SHARES
};

const day_corp_button g_day_corp_buttons[3] = {
    {DAY_BTN_GOLD, CORP_GOLD}, {DAY_BTN_CARS, CORP_CARS}, {DAY_BTN_TOYS, CORP_TOYS}};

enum {
    DAY_END_PAUSE_FRAMES = 80,
    DAY_PROFIT_TICKS = 20,
    DAY_LOSS_TICKS = 25,
    // A tick falls on the first running frame whose time reaches its length.
    DAY_TICK_MS = RULE_TICK_MS,
    DAY_TURTLE_TICK_MS = RULE_TURTLE_TICK_MS
};

void day_setup(void)
{
    g_day.selected_corp = g_state == SS_ATTRACT_RUN ? CORP_GOLD : CORP_NONE;
    g_dividends = 0.0f;
    g_day_score = 0.0f;
    g_best_profit = 0.0f;
    g_end_cash = 0.0f;
    g_last_profit = 0.0f;
    g_end_shares = 0;
    g_day.music_on = 0;
    g_day.news_shown = 0;
    g_day.end_blink = 0;
    wave_load();
}

int day_setup_market(void)
{
    return wave_start();
}

void day_begin(void)
{
    g_state = SS_DAY_RUN;
    idle_begin();
    g_day.tick_last = timeGetTime();
    g_day.tick_ms = 0;
    g_day.arrow_blink = 0;
    g_day.news_flash = 0;
    g_day.select_flash = 0;
    g_day.ready = 1;
}

void day_setup_failed(void)
{
    wave_free();
    si_report("game:day_enter:unable to set up the trading day");
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_ATTRACT_ENTER;
    }
}

void day_teardown(void)
{
    g_day.ready = 0;
    wave_end();
}

si_button* get_button(int32_t id)
{
    for (uint32_t i = 0; i < g_day.wi.nbuttons; i++) {
        if (g_day.wi.buttons[i] && g_day.wi.buttons[i]->id == id) {
            return g_day.wi.buttons[i];
        }
    }
    si_report("game:get_button: failed!");
    return nullptr;
}

int32_t day_held_corp(void)
{
    const trader* t = g_day.wi.player;
    int32_t held = CORP_NONE;
    for (uint32_t i = 0; i < 3 && i < g_day.wi.ncorps && i < t->nholdings; i++) {
        if (t->holdings[i].shares > 0) {
            held = static_cast<int32_t>(i);
        }
    }
    return held;
}

// Null before the pick and while the day waits for it.
static corp* day_trading_corp(void)
{
    if (g_day.await_pick != 0) {
        return nullptr;
    }
    if (g_day.selected_corp < 0 || (uint32_t)g_day.selected_corp >= g_day.wi.ncorps) {
        return nullptr;
    }
    return g_day.wi.corps[g_day.selected_corp];
}

uint32_t day_max_shares(int32_t character)
{
    return character == CHAR_MONKEY ? DAY_MONKEY_MAX_SHARES : DAY_MAX_SHARES;
}

void day_buy(void)
{
    corp* c = day_trading_corp();
    if (!c) {
        return;
    }
    trader* t = g_day.wi.player;
    // In double and limited before the conversion: the hippo's interest can
    // grow the cash past what a share count holds.
    double count = std::trunc((double)t->cash / (double)c->price);
    if (count > (double)g_day.max_shares) {
        count = (double)g_day.max_shares;
    }
    if (!(count > 0.0)) {
        return;
    }
    g_day.holding = 1;
    trader_buy((uint32_t)count, t, c, (uint32_t)g_day.selected_corp);
    c->buy_mark[CORP_HISTORY - 2] = 1;
}

void day_sell(void)
{
    corp* c = day_trading_corp();
    if (!c) {
        return;
    }
    trader_update(g_day.wi.trader);
    if (!trader_has_shares(g_day.wi.player)) {
        return;
    }
    trader_sell(g_day.wi.player->holdings[g_day.selected_corp].shares, g_day.wi.player, c,
                (uint32_t)g_day.selected_corp);
    if (g_last_profit < 0.0f) {
        g_day.balloon = -DAY_BALLOON_FRAMES;
        g_day.clock -= DAY_LOSS_TICKS;
        if (g_day.clock < 0) {
            g_day.clock = 0;
        }
    } else {
        g_day.balloon = DAY_BALLOON_FRAMES;
        g_day.clock += DAY_PROFIT_TICKS;
        if (g_day.clock > DAY_TICKS) {
            g_day.clock = DAY_TICKS;
        }
    }
    g_day.holding = 0;
    for (int32_t& mark : c->buy_mark) {
        if (mark == 1) {
            mark = 0;
        }
    }
}

void day_pick(int32_t button_id)
{
    for (const day_corp_button& b : g_day_corp_buttons) {
        if (b.id == button_id) {
            g_day.selected_corp = b.corp;
            g_day.await_pick = 0;
        }
    }
}

// Steps per running frame: once, twice and three times for the companies in
// index order.
static int day_steps(uint32_t corp_index)
{
    return corp_index == 0 ? 1 : corp_index == 1 ? 2 : 3;
}

static void day_run(void)
{
    uint32_t now = timeGetTime();
    g_day.tick_ms += now - g_day.tick_last;
    g_day.tick_last = timeGetTime();
    for (uint32_t i = 0; i < g_day.wi.ncorps; i++) {
        for (int s = 0; s < day_steps(i); s++) {
            corp_step(g_day.wi.corps[i]);
        }
    }
    day_news_tick();
    trader_update(g_day.wi.trader);
    si_ticker_update(g_day.news_ticker);
    uint32_t tick = g_character == CHAR_TURTLE ? DAY_TURTLE_TICK_MS : DAY_TICK_MS;
    // One tick at most: the milliseconds past the tick are dropped.
    if (g_day.tick_ms >= tick) {
        g_day.clock--;
        g_day.tick_ms = 0;
    }
}

// Copies what the tally needs while the trader still exists. Shares still
// held are worth the price the day showed last (nothing moves in the end
// pause), so the tally agrees with what the child saw.
static void day_hand_off(void)
{
    const trader* t = g_day.wi.player;
    g_end_cash = t->cash;
    int32_t held = day_held_corp();
    if (held != CORP_NONE) {
        g_end_shares = t->holdings[held].shares;
        g_end_price = g_day.wi.corps[held]->price;
    }
    g_state = SS_DAY_EXIT;
}

static void day_end_step(void)
{
    if (g_day.clock >= 0) {
        if (g_day.clock == 0) {
            g_day.clock = -1;
            g_day.end_pause = 0;
        }
    } else if (g_day.end_pause < DAY_END_PAUSE_FRAMES) {
        g_day.end_pause++;
        g_day.end_blink = g_day.end_pause % 3 == 0 ? 1 : 0;
    } else {
        day_hand_off();
    }
}

// A player who walks away before the first pick leaves a day whose clock
// never starts: the kiosk goes back to the attract loop without a tally, so
// nothing is entered in the tables, and the next player starts afresh.
bool day_walked_away(int32_t key)
{
    return g_state == SS_DAY_RUN && g_day.await_pick && idle_ran_out(key);
}

void day_leave_unplayed(void)
{
    g_day.ready = 0;
    wave_free();
    idle_forget_player();
    g_state = SS_ATTRACT_ENTER;
}

void day_step(void)
{
    if (g_day.await_pick == 0 && g_day.clock > 0) {
        day_run();
    }
    if (g_state == SS_ATTRACT_RUN && g_day.clock < 0) {
        // The demonstration day never ends by itself.
        g_day.clock = DAY_TICKS;
    }
    day_end_step();
}

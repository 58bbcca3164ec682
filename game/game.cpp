#include "game.h"

#include <cmath>

#include "game/corp.h"
#include "game/globals.h"
#include "game/idle.h"
#include "game/news.h"
#include "game/rules.h"
#include "game/quit_key.h"
#include "game/trader.h"
#include "game/wave.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_sprite.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

game_world g_wi;
int32_t g_selected_corp;
si_ticker* g_news_ticker;

int32_t g_day_clock;
uint32_t g_tick_ms;
uint32_t g_tick_last;
uint32_t g_end_pause;
int32_t g_end_blink;
int32_t g_await_pick;
int32_t g_input_delay;
int32_t g_holding;
// 0, 1, 2: times the buy and sell flashing; it runs on from one day into
// the next.
static int32_t g_glow_phase;

enum : uint32_t {
    DAY_MAX_SHARES = RULE_MAX_SHARES,
    DAY_MONKEY_MAX_SHARES = RULE_MONKEY_MAX_SHARES
};

uint32_t g_max_shares;

int32_t g_balloon;
int32_t g_select_flash;
int32_t g_arrow_blink;
int32_t g_music_on;

const day_corp_button g_day_corp_buttons[3] = {
    {DAY_BTN_GOLD, CORP_GOLD}, {DAY_BTN_CARS, CORP_CARS}, {DAY_BTN_TOYS, CORP_TOYS}};

day_sprites g_day_sprites;
si_cursor* g_day_cursor;

enum {
    DAY_END_PAUSE_FRAMES = 80,
    DAY_PROFIT_TICKS = 20,
    DAY_LOSS_TICKS = 25,
    // A tick falls on the first running frame whose time reaches its length.
    DAY_TICK_MS = RULE_TICK_MS,
    DAY_TURTLE_TICK_MS = RULE_TURTLE_TICK_MS
};

// 1 from a successful day_enter to day_exit: nothing of the day is touched
// before it exists or after it is gone.
static int s_day_ready;

void day_globals_reset(void)
{
    g_wi = game_world{};
    g_selected_corp = CORP_NONE;
    g_news_ticker = nullptr;
    g_day_clock = 0;
    g_tick_ms = 0;
    g_tick_last = 0;
    g_end_pause = 0;
    g_end_blink = 0;
    g_await_pick = 0;
    g_input_delay = 0;
    g_holding = 0;
    g_glow_phase = 0;
    g_max_shares = DAY_MAX_SHARES;
    g_balloon = 0;
    g_select_flash = 0;
    g_arrow_blink = 0;
    g_music_on = 0;
    g_day_sprites = day_sprites{};
    g_day_cursor = nullptr;
    s_day_ready = 0;
}

struct day_sprite_desc {
    si_sprite** slot;
    const char* name;
    si_size size;
    uint32_t key;
};

static const day_sprite_desc s_day_sprite_list[] = {
    {&g_day_sprites.cert_arrow, "cetificate_arrow_red.bmp", {36, 33}, 0x000000},
    {&g_day_sprites.time_flasher, "time_flasher.bmp", {75, 40}, 0x000000},
    {&g_day_sprites.news_flasher, "news_flasher.bmp", {66, 38}, 0x000000},
    {&g_day_sprites.high_glow, "high_glow.bmp", {61, 32}, 0x000000},
    {&g_day_sprites.low_glow, "low_glow.bmp", {57, 33}, 0x000000},
    {&g_day_sprites.select_flasher, "select_stock_flasher.bmp", {108, 68}, 0x000000},
    {&g_day_sprites.buy_icon, "graph_buy_icon.bmp", {52, 52}, 0xFFFFFF},
    {&g_day_sprites.buy_glow, "buy_glow.bmp", {133, 65}, 0xFFFFFF},
    {&g_day_sprites.sell_glow, "sell_glow.bmp", {133, 70}, 0xFFFFFF},
    {&g_day_sprites.gold_certificate, "gold_certificate.bmp", {442, 100}, 0x00FF00},
    {&g_day_sprites.toys_certificate, "toys_certificate.bmp", {442, 100}, 0xF40000},
    {&g_day_sprites.cars_certificate, "cars_certificate.bmp", {442, 100}, 0x00FF00},
    {&g_day_sprites.loss_balloon, "loss_balloon.bmp", {354, 287}, 0xFFFFFF},
    {&g_day_sprites.profit_balloon, "profit_balloon.bmp", {354, 287}, 0xFFFFFF},
    {&g_day_sprites.time_up, "time_up.bmp", {300, 100}, 0x000000},
};

static void day_sprites_destroy(void)
{
    for (const day_sprite_desc& d : s_day_sprite_list) {
        if (*d.slot) {
            si_sprite_destroy(*d.slot);
            *d.slot = nullptr;
        }
    }
}

// Gives back what a set-up that stopped part-way made, and keeps a real day
// from retrying every frame on a frozen picture.
static int day_enter_failed(void)
{
    if (g_day_cursor) {
        si_cursor_destroy(g_day_cursor);
        g_day_cursor = nullptr;
    }
    wave_unload();
    si_report("game:day_enter:unable to set up the trading day");
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_ATTRACT_ENTER;
    }
    return 0;
}

int day_enter(void)
{
    g_selected_corp = g_state == SS_ATTRACT_RUN ? CORP_GOLD : CORP_NONE;
    g_dividends = 0.0f;
    g_day_score = 0.0f;
    g_best_profit = 0.0f;
    g_end_cash = 0.0f;
    g_last_profit = 0.0f;
    g_end_shares = 0;
    g_music_on = 0;
    g_news_shown = 0;
    g_end_blink = 0;
    if (!wave_load()) {
        return day_enter_failed();
    }
    g_day_cursor = si_cursor_create(wave_sprite("cur_plus.bmp"), {g_input.pointer_x, g_input.pointer_y});
    if (!g_day_cursor) {
        return day_enter_failed();
    }
    g_state = SS_DAY_RUN;
    idle_begin();
    g_tick_last = timeGetTime();
    g_tick_ms = 0;
    g_arrow_blink = 0;
    g_news_flash = 0;
    g_select_flash = 0;
    si_image_set_folder("art");
    for (const day_sprite_desc& d : s_day_sprite_list) {
        *d.slot = Si_Sprite_Create(d.name, d.size, d.size, d.key, nullptr);
    }
    s_day_ready = 1;
    return 1;
}

// What the day made beside the sprite table, its sounds and g_wi.
static void day_release(void)
{
    day_sprites_destroy();
    if (g_day_cursor) {
        si_cursor_destroy(g_day_cursor);
        g_day_cursor = nullptr;
    }
    s_day_ready = 0;
}

void day_exit(void)
{
    day_release();
    wave_end();
}

si_button* get_button(int32_t id)
{
    for (uint32_t i = 0; i < g_wi.nbuttons; i++) {
        if (g_wi.buttons[i] && g_wi.buttons[i]->id == id) {
            return g_wi.buttons[i];
        }
    }
    si_report("game:get_button: failed!");
    return nullptr;
}

int32_t day_held_corp(void)
{
    const trader* t = g_wi.player;
    int32_t held = CORP_NONE;
    for (uint32_t i = 0; i < 3 && i < g_wi.ncorps && i < t->nholdings; i++) {
        if (t->holdings[i].shares > 0) {
            held = static_cast<int32_t>(i);
        }
    }
    return held;
}

static void day_quit(void)
{
    g_state = SS_DAY_EXIT;
}

int32_t day_check_keys(void)
{
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_WITH_F11, day_quit)) {
        return key;
    }
    Input_GetPointer(&g_input);
    return key;
}

static corp* day_selected(void)
{
    if (g_selected_corp < 0 || (uint32_t)g_selected_corp >= g_wi.ncorps) {
        return nullptr;
    }
    return g_wi.corps[g_selected_corp];
}

// Each button alternates between its own look and its glow every three
// frames; without a glow picture it keeps its own look.
static void day_flash(si_button* button, si_sprite* own, si_sprite* glow)
{
    if (!button || !glow) {
        return;
    }
    button->normal = button->normal == own ? glow : own;
}

uint32_t day_max_shares(int32_t character)
{
    return character == CHAR_MONKEY ? DAY_MONKEY_MAX_SHARES : DAY_MAX_SHARES;
}

static void day_buy(corp* c)
{
    trader* t = g_wi.player;
    // In double and limited before the conversion: the hippo's interest can
    // grow the cash past what a share count holds.
    double count = std::trunc((double)t->cash / (double)c->price);
    if (count > (double)g_max_shares) {
        count = (double)g_max_shares;
    }
    if (!(count > 0.0)) {
        return;
    }
    g_holding = 1;
    trader_buy((uint32_t)count, t, c, (uint32_t)g_selected_corp);
    c->buy_mark[CORP_HISTORY - 2] = 1;
}

static void day_sell(corp* c)
{
    trader_update(g_wi.trader);
    if (!trader_has_shares(g_wi.player)) {
        return;
    }
    trader_sell(g_wi.player->holdings[g_selected_corp].shares, g_wi.player, c,
                (uint32_t)g_selected_corp);
    if (g_last_profit < 0.0f) {
        g_balloon = -DAY_BALLOON_FRAMES;
        g_day_clock -= DAY_LOSS_TICKS;
        if (g_day_clock < 0) {
            g_day_clock = 0;
        }
    } else {
        g_balloon = DAY_BALLOON_FRAMES;
        g_day_clock += DAY_PROFIT_TICKS;
        if (g_day_clock > DAY_TICKS) {
            g_day_clock = DAY_TICKS;
        }
    }
    g_holding = 0;
    for (int32_t& mark : c->buy_mark) {
        if (mark == 1) {
            mark = 0;
        }
    }
}

// A company button selects its company; other ids do nothing.
static void day_pick(int32_t button_id)
{
    for (const day_corp_button& b : g_day_corp_buttons) {
        if (b.id == button_id) {
            g_selected_corp = b.corp;
            g_await_pick = 0;
        }
    }
}

void day_handle_input(void)
{
    if (g_day_cursor) {
        si_cursor_place(g_day_cursor, {g_input.pointer_x, g_input.pointer_y});
    }
    si_button* buy = get_button(DAY_BTN_BUY);
    si_button* sell = get_button(DAY_BTN_SELL);
    si_button_hide(buy);
    si_button_hide(sell);
    if (g_await_pick == 0) {
        si_button_show(g_holding == 0 ? buy : sell);
    }
    g_glow_phase = g_glow_phase + 1 > 2 ? 0 : g_glow_phase + 1;
    if (g_glow_phase == 0) {
        day_flash(buy, wave_sprite("buy.bmp"), g_day_sprites.buy_glow);
        day_flash(sell, wave_sprite("sell.bmp"), g_day_sprites.sell_glow);
    }
    if (g_day_cursor) {
        for (uint32_t i = 0; i < g_wi.nbuttons; i++) {
            si_button_update(g_wi.buttons[i], g_day_cursor, &g_input);
        }
    }
    for (uint32_t i = 0; i < g_wi.nbuttons; i++) {
        si_button* b = g_wi.buttons[i];
        if (b->flags & SI_BTN_HIDDEN) {
            continue;
        }
        const uint32_t latched = SI_BTN_PRESSED | SI_BTN_LATCH;
        if ((b->flags & latched) != latched && !(b->flags & SI_BTN_CLICKED)) {
            continue;
        }
        corp* c = day_selected();
        switch (b->id) {
        case DAY_BTN_BUY:
            if (g_await_pick == 0 && c) {
                day_buy(c);
            }
            break;
        case DAY_BTN_SELL:
            if (g_await_pick == 0 && c) {
                day_sell(c);
            }
            break;
        default:
            day_pick(b->id);
            break;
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
    g_tick_ms += now - g_tick_last;
    g_tick_last = timeGetTime();
    for (uint32_t i = 0; i < g_wi.ncorps; i++) {
        for (int s = 0; s < day_steps(i); s++) {
            corp_step(g_wi.corps[i]);
        }
    }
    day_news_tick();
    trader_update(g_wi.trader);
    si_ticker_update(g_news_ticker);
    uint32_t tick = g_character == CHAR_TURTLE ? DAY_TURTLE_TICK_MS : DAY_TICK_MS;
    // One tick at most: the milliseconds past the tick are dropped.
    if (g_tick_ms >= tick) {
        g_day_clock--;
        g_tick_ms = 0;
    }
}

// Copies what the tally needs while the trader still exists. Shares still
// held are worth the price the day showed last (nothing moves in the end
// pause), so the tally agrees with what the child saw.
static void day_hand_off(void)
{
    const trader* t = g_wi.player;
    g_end_cash = t->cash;
    int32_t held = day_held_corp();
    if (held != CORP_NONE) {
        g_end_shares = t->holdings[held].shares;
        g_end_price = g_wi.corps[held]->price;
    }
    g_state = SS_DAY_EXIT;
}

static void day_end_step(void)
{
    if (g_day_clock >= 0) {
        if (g_day_clock == 0) {
            g_day_clock = -1;
            g_end_pause = 0;
        }
    } else if (g_end_pause < DAY_END_PAUSE_FRAMES) {
        g_end_pause++;
        g_end_blink = g_end_pause % 3 == 0 ? 1 : 0;
    } else {
        day_hand_off();
    }
}

// A player who walks away before the first pick leaves a day whose clock
// never starts: the kiosk goes back to the attract loop without a tally, so
// nothing is entered in the tables, and the next player starts afresh.
static bool day_walked_away(int32_t key)
{
    if (g_state != SS_DAY_RUN || !g_await_pick || !idle_ran_out(key)) {
        return false;
    }
    day_release();
    wave_unload();
    idle_forget_player();
    g_state = SS_ATTRACT_ENTER;
    return true;
}

void day_update(void)
{
    int32_t key = day_check_keys();
    // A state no screen uses runs this without a day set up: only the quit
    // keys are read then.
    if (!s_day_ready || day_walked_away(key)) {
        return;
    }
    if (g_input_delay > 0) {
        g_input_delay--;
    }
    if (g_day_cursor) {
        // The first rules drew the cursor unclamped until the day reads input.
        if (g_input_rule == INPUT_RULE_SHIFTED) {
            g_day_cursor->position = {g_input.pointer_x, g_input.pointer_y};
        } else {
            si_cursor_place(g_day_cursor, {g_input.pointer_x, g_input.pointer_y});
        }
    }
    if (g_state == SS_DAY_RUN && g_input_delay < 1 && g_day_clock > 0) {
        day_handle_input();
    }
    if (g_await_pick == 0 && g_day_clock > 0) {
        day_run();
    }
    if (g_state == SS_ATTRACT_RUN && g_day_clock < 0) {
        // The demonstration day never ends by itself.
        g_day_clock = DAY_TICKS;
    }
    day_end_step();
}

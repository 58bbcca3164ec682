#include "wave.h"

#include <cstring>

#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/news.h"
#include "game/rules.h"
#include "game/trader.h"
#include "si/si_button.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

enum : uint32_t {
    WAVE_KEY_BLACK = 0x000000,
    WAVE_KEY_GREEN = 0x00FF00
};

static const float WAVE_START_CASH = RULE_START_CASH;
static const float WAVE_TOAD_CASH = RULE_TOAD_CASH;

enum {
    WAVE_INPUT_DELAY = 20,
    // Enough cells for the longest line, a dividend of up to 625,000.00 (27
    // characters); with a third of the free cells before it, that line
    // still ends left of the dividends beside the headline row.
    WAVE_TICKER_CELLS = 32,
    WAVE_TICKER_FRAMES = 200
};

// Load size and size are the same in every row.
wave_sprite_row g_sprite_table[WAVE_SPRITE_ROWS] = {
    {"cur_plus.bmp", 30, 30, nullptr, 30, 30},
    {"graph_ball.bmp", 10, 10, nullptr, 10, 10},
    {"bg.bmp", 640, 480, nullptr, 640, 480},
    {"buy.bmp", 133, 65, nullptr, 133, 65},
    {"buy_on.bmp", 133, 65, nullptr, 133, 65},
    {"sell.bmp", 133, 70, nullptr, 133, 70},
    {"sell_on.bmp", 133, 70, nullptr, 133, 70},
    {"graph_ball_shadow.bmp", 10, 10, nullptr, 10, 10},
    {"trendytoys.bmp", 111, 127, nullptr, 111, 127},
    {"trendytoys_on.bmp", 111, 127, nullptr, 111, 127},
    {"amazingautos.bmp", 112, 127, nullptr, 112, 127},
    {"amazingautos_on.bmp", 112, 127, nullptr, 112, 127},
    {"greedygold.bmp", 99, 127, nullptr, 99, 127},
    {"greedygold_on.bmp", 99, 127, nullptr, 99, 127},
    {"turtle.bmp", 132, 139, nullptr, 132, 139},
    {"toad.bmp", 132, 139, nullptr, 132, 139},
    {"snake.bmp", 132, 139, nullptr, 132, 139},
    {"monkey.bmp", 132, 139, nullptr, 132, 139},
    {"hippo.bmp", 132, 139, nullptr, 132, 139},
    {"bull.bmp", 132, 139, nullptr, 132, 139},
    {"alligator.bmp", 132, 139, nullptr, 132, 139},
    {"graph_ball_2.bmp", 10, 10, nullptr, 10, 10},
    {"graph_ball_shadow_2.bmp", 10, 10, nullptr, 10, 10},
    {"graph_ball_3.bmp", 10, 10, nullptr, 10, 10},
    {"graph_ball_shadow_3.bmp", 10, 10, nullptr, 10, 10},
    {"big_ball.bmp", 25, 25, nullptr, 25, 25},
    {"big_ball_bright.bmp", 25, 25, nullptr, 25, 25},
    {"arrow.bmp", 25, 22, nullptr, 25, 22},
};

wave_sounds g_wave_snd;
// 0 or 1: the turn of g_music_track1 or g_music_track2.
static int32_t g_music_track;

// The set-up chain below wave_load: wave_start calls wave_start_generic.
static int wave_start(void);
static int wave_start_generic(void);

void wave_globals_reset(void)
{
    for (wave_sprite_row& row : g_sprite_table) {
        row.sprite = nullptr;
    }
    g_wave_snd = wave_sounds{};
    g_music_track = 0;
}

// Pictures drawn on black; every other row is keyed on green.
static const char* const s_black_keyed[] = {
    "cur_plus.bmp", "graph_ball.bmp", "graph_ball_2.bmp", "graph_ball_3.bmp",
    "big_ball.bmp", "big_ball_bright.bmp", "arrow.bmp", "graph_ball_shadow.bmp",
};

static uint32_t wave_key_for(const char* name)
{
    for (const char* black : s_black_keyed) {
        if (strcmp(name, black) == 0) {
            return WAVE_KEY_BLACK;
        }
    }
    return WAVE_KEY_GREEN;
}

int init_sprites(void)
{
    si_image_set_folder("art");
    for (wave_sprite_row& row : g_sprite_table) {
        if (!row.name[0]) {
            break;
        }
        row.sprite = Si_Sprite_Create(row.name, {row.load_width, row.load_height},
                                      {row.width, row.height}, wave_key_for(row.name), nullptr);
        if (!row.sprite) {
            si_report("game:init_sprites:failed to load sprite");
            return 0;
        }
    }
    return 1;
}

static void destroy_sprites(void)
{
    for (wave_sprite_row& row : g_sprite_table) {
        if (row.sprite) {
            si_sprite_destroy(row.sprite);
            row.sprite = nullptr;
        }
    }
}

si_sprite* wave_sprite(const char* name)
{
    for (const wave_sprite_row& row : g_sprite_table) {
        if (!row.name[0]) {
            break;
        }
        if (strcmp(row.name, name) == 0) {
            return row.sprite;
        }
    }
    return nullptr;
}

static void wave_sound_destroy(si_snd** sound)
{
    if (*sound) {
        si_snd_destroy(*sound);
        *sound = nullptr;
    }
}

static void wave_sounds_create(void)
{
    g_wave_snd.select_flash = si_snd_create("game_select_stock_flash.wav", 0);
    g_wave_snd.gold = si_snd_create("game_stock_gold.wav", 0);
    g_wave_snd.toys = si_snd_create("game_stock_toys.wav", 0);
    g_wave_snd.cars = si_snd_create("game_stock_cars.wav", 0);
    g_wave_snd.buy = si_snd_create("game_buy.wav", 0);
    g_wave_snd.sell = si_snd_create("game_sell.wav", 0);
    g_wave_snd.news_flash = si_snd_create("game_news_flash.wav", 0);
    g_wave_snd.time_flash = si_snd_create("game_time_flash.wav", 0);
    g_wave_snd.profit = si_snd_create("game_profit.wav", 0);
    g_wave_snd.loss = si_snd_create("game_loss.wav", 0);
    g_wave_snd.music = g_music_track == 0 ? g_music_track1 : g_music_track2;
}

static void wave_sounds_destroy(void)
{
    wave_sound_destroy(&g_wave_snd.select_flash);
    // The track belongs to start-up and plays again another day.
    if (g_wave_snd.music) {
        si_snd_stop(g_wave_snd.music);
        g_wave_snd.music = nullptr;
    }
    wave_sound_destroy(&g_wave_snd.gold);
    wave_sound_destroy(&g_wave_snd.cars);
    wave_sound_destroy(&g_wave_snd.toys);
    wave_sound_destroy(&g_wave_snd.buy);
    wave_sound_destroy(&g_wave_snd.sell);
    wave_sound_destroy(&g_wave_snd.news_flash);
    if (g_wave_snd.time_flash) {
        si_snd_stop(g_wave_snd.time_flash);
    }
    wave_sound_destroy(&g_wave_snd.time_flash);
    wave_sound_destroy(&g_wave_snd.profit);
    wave_sound_destroy(&g_wave_snd.loss);
}

int wave_load(void)
{
    // Demonstration days take their turn too.
    g_music_track = g_music_track + 1 > 1 ? 0 : g_music_track + 1;
    g_new_high_oneday = 0;
    g_new_high_divs = 0;
    g_new_high_bigprofit = 0;
    if (!init_sprites()) {
        wave_unload();
        return 0;
    }
    wave_sounds_create();
    g_holding = 0;
    if (!wave_start()) {
        wave_unload();
        return 0;
    }
    return 1;
}

// The rows are not in character order, so the portrait is found by name.
static const char* wave_portrait_name(int32_t character)
{
    switch (character) {
    case CHAR_TURTLE:
        return "turtle.bmp";
    case CHAR_SNAKE:
        return "snake.bmp";
    case CHAR_TOAD:
        return "toad.bmp";
    case CHAR_ALLIGATOR:
        return "alligator.bmp";
    case CHAR_MONKEY:
        return "monkey.bmp";
    case CHAR_BULL:
        return "bull.bmp";
    default:
        return "hippo.bmp";
    }
}

static int wave_start(void)
{
    if (!wave_start_generic()) {
        return 0;
    }
    g_wi.trader = trader_create(g_player_name, g_wi.ncorps, WAVE_START_CASH);
    if (!g_wi.trader) {
        return 0;
    }
    g_wi.player = g_wi.trader;
    g_wi.trader->portrait = wave_sprite(wave_portrait_name(g_character));
    g_wi.trader->cash = wave_start_cash(g_character);
    return 1;
}

float wave_start_cash(int32_t character)
{
    return character == CHAR_TOAD ? WAVE_TOAD_CASH : WAVE_START_CASH;
}

struct wave_button_desc {
    int32_t id;
    uint32_t flags;
    const char* normal;
    const char* pressed;
    si_point position;
    si_snd** sound;
};

static const wave_button_desc s_buttons[] = {
    {DAY_BTN_BUY, SI_BTN_HIDDEN, "buy.bmp", "buy_on.bmp", {494, 330}, &g_wave_snd.buy},
    {DAY_BTN_SELL, SI_BTN_HIDDEN, "sell.bmp", "sell_on.bmp", {494, 395}, &g_wave_snd.sell},
    {DAY_BTN_GOLD, SI_BTN_LATCH, "greedygold.bmp", "greedygold_on.bmp", {137, 334}, &g_wave_snd.gold},
    {DAY_BTN_CARS, SI_BTN_LATCH, "amazingautos.bmp", "amazingautos_on.bmp", {235, 334}, &g_wave_snd.cars},
    {DAY_BTN_TOYS, SI_BTN_LATCH, "trendytoys.bmp", "trendytoys_on.bmp", {347, 334}, &g_wave_snd.toys},
};

// Created in this order, which fixes the order they draw their histories.
struct wave_corp_desc {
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
    g_balloon = 0;
    if (g_state != SS_ATTRACT_RUN) {
        g_await_pick = 1;
        g_input_delay = WAVE_INPUT_DELAY;
    } else {
        g_await_pick = 0;
    }
    g_news_ticker = si_ticker_create({100, 97}, {500, 97}, g_font_impact21_green,
                                     WAVE_TICKER_CELLS, WAVE_TICKER_FRAMES);
    if (!g_news_ticker) {
        si_report("wave:wave_start_generic:unable to create ticker");
        return 0;
    }
    si_ticker_text_add(g_news_ticker, "NEWS HEADLINES...");
    g_wi.nbuttons = 0;
    for (const wave_button_desc& b : s_buttons) {
        if (g_wi.nbuttons >= MAX_BUTTONS) {
            si_report("wave:wave_start_generic:exceeded num of buttons");
            return 0;
        }
        si_button* button = si_button_create(b.id, b.flags, wave_sprite(b.normal),
                                             wave_sprite(b.pressed), nullptr, b.position,
                                             *b.sound);
        if (!button) {
            return 0;
        }
        g_wi.buttons[g_wi.nbuttons++] = button;
    }
    for (const wave_corp_desc& c : s_corps) {
        g_wi.corps[c.index] = corp_create(c.name, c.symbol);
        if (!g_wi.corps[c.index]) {
            return 0;
        }
    }
    g_wi.ncorps = 3;
    if (!news_fill_table()) {
        return 0;
    }
    g_day_clock = DAY_TICKS;
    return 1;
}

void wave_free(void)
{
    // Every slot is looked at, not just the counted ones: a set-up that
    // failed part-way may have filled slots before it set a count.
    for (news*& n : g_wi.news) {
        if (n) {
            news_destroy(n);
            n = nullptr;
        }
    }
    for (si_button*& b : g_wi.buttons) {
        if (b) {
            si_button_destroy(b);
            b = nullptr;
        }
    }
    trader_destroy(g_wi.trader);
    for (corp*& c : g_wi.corps) {
        if (c) {
            corp_destroy(c);
            c = nullptr;
        }
    }
    si_ticker_destroy(g_news_ticker);
    g_news_ticker = nullptr;
    g_wi = game_world{};
}

void wave_unload(void)
{
    wave_free();
    wave_sounds_destroy();
    destroy_sprites();
}

void wave_end(void)
{
    wave_unload();
    if (g_state != SS_ATTRACT_RUN) {
        g_state = SS_TALLY_ENTER;
    }
    // From now on the character select goes straight to the day.
    g_day_played = 1;
}

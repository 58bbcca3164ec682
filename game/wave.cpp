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

// One row of the sprite table; the table ends at the first empty name. Its
// sprites are g_day.sprite_table's, by row.
struct wave_sprite_row {
    char name[52];
    int32_t load_width;
    int32_t load_height;
    int32_t width;
    int32_t height;
};

// Load size and size are the same in every row.
static const wave_sprite_row s_sprite_rows[WAVE_SPRITE_ROWS] = {
    {"cur_plus.bmp", 30, 30, 30, 30},
    {"graph_ball.bmp", 10, 10, 10, 10},
    {"bg.bmp", 640, 480, 640, 480},
    {"buy.bmp", 133, 65, 133, 65},
    {"buy_on.bmp", 133, 65, 133, 65},
    {"sell.bmp", 133, 70, 133, 70},
    {"sell_on.bmp", 133, 70, 133, 70},
    {"graph_ball_shadow.bmp", 10, 10, 10, 10},
    {"trendytoys.bmp", 111, 127, 111, 127},
    {"trendytoys_on.bmp", 111, 127, 111, 127},
    {"amazingautos.bmp", 112, 127, 112, 127},
    {"amazingautos_on.bmp", 112, 127, 112, 127},
    {"greedygold.bmp", 99, 127, 99, 127},
    {"greedygold_on.bmp", 99, 127, 99, 127},
    {"turtle.bmp", 132, 139, 132, 139},
    {"toad.bmp", 132, 139, 132, 139},
    {"snake.bmp", 132, 139, 132, 139},
    {"monkey.bmp", 132, 139, 132, 139},
    {"hippo.bmp", 132, 139, 132, 139},
    {"bull.bmp", 132, 139, 132, 139},
    {"alligator.bmp", 132, 139, 132, 139},
    {"graph_ball_2.bmp", 10, 10, 10, 10},
    {"graph_ball_shadow_2.bmp", 10, 10, 10, 10},
    {"graph_ball_3.bmp", 10, 10, 10, 10},
    {"graph_ball_shadow_3.bmp", 10, 10, 10, 10},
    {"big_ball.bmp", 25, 25, 25, 25},
    {"big_ball_bright.bmp", 25, 25, 25, 25},
    {"arrow.bmp", 25, 22, 25, 22},
};

// The set-up chain below wave_load: wave_start calls wave_start_generic.
static int wave_start(void);
static int wave_start_generic(void);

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
    for (int i = 0; i < WAVE_SPRITE_ROWS; i++) {
        const wave_sprite_row& row = s_sprite_rows[i];
        if (!row.name[0]) {
            break;
        }
        g_day.sprite_table[i] = Si_Sprite_Create(row.name, {row.load_width, row.load_height},
                                                 {row.width, row.height}, wave_key_for(row.name), nullptr);
        if (!g_day.sprite_table[i]) {
            si_report("game:init_sprites:failed to load sprite");
            return 0;
        }
    }
    return 1;
}

static void destroy_sprites(void)
{
    for (si_sprite*& sprite : g_day.sprite_table) {
        if (sprite) {
            si_sprite_destroy(sprite);
            sprite = nullptr;
        }
    }
}

si_sprite* wave_sprite(const char* name)
{
    for (int i = 0; i < WAVE_SPRITE_ROWS; i++) {
        if (!s_sprite_rows[i].name[0]) {
            break;
        }
        if (strcmp(s_sprite_rows[i].name, name) == 0) {
            return g_day.sprite_table[i];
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
    g_day.snd.select_flash = si_snd_create("game_select_stock_flash.wav", 0);
    g_day.snd.gold = si_snd_create("game_stock_gold.wav", 0);
    g_day.snd.toys = si_snd_create("game_stock_toys.wav", 0);
    g_day.snd.cars = si_snd_create("game_stock_cars.wav", 0);
    g_day.snd.buy = si_snd_create("game_buy.wav", 0);
    g_day.snd.sell = si_snd_create("game_sell.wav", 0);
    g_day.snd.news_flash = si_snd_create("game_news_flash.wav", 0);
    g_day.snd.time_flash = si_snd_create("game_time_flash.wav", 0);
    g_day.snd.profit = si_snd_create("game_profit.wav", 0);
    g_day.snd.loss = si_snd_create("game_loss.wav", 0);
    g_day.snd.music = g_day.music_track == 0 ? g_music_track1 : g_music_track2;
}

static void wave_sounds_destroy(void)
{
    wave_sound_destroy(&g_day.snd.select_flash);
    // The track belongs to start-up and plays again another day.
    if (g_day.snd.music) {
        si_snd_stop(g_day.snd.music);
        g_day.snd.music = nullptr;
    }
    wave_sound_destroy(&g_day.snd.gold);
    wave_sound_destroy(&g_day.snd.cars);
    wave_sound_destroy(&g_day.snd.toys);
    wave_sound_destroy(&g_day.snd.buy);
    wave_sound_destroy(&g_day.snd.sell);
    wave_sound_destroy(&g_day.snd.news_flash);
    if (g_day.snd.time_flash) {
        si_snd_stop(g_day.snd.time_flash);
    }
    wave_sound_destroy(&g_day.snd.time_flash);
    wave_sound_destroy(&g_day.snd.profit);
    wave_sound_destroy(&g_day.snd.loss);
}

int wave_load(void)
{
    // Demonstration days take their turn too.
    g_day.music_track = g_day.music_track + 1 > 1 ? 0 : g_day.music_track + 1;
    g_new_high_oneday = 0;
    g_new_high_divs = 0;
    g_new_high_bigprofit = 0;
    if (!init_sprites()) {
        wave_unload();
        return 0;
    }
    wave_sounds_create();
    g_day.holding = 0;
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
    g_day.wi.trader = trader_create(g_player_name, g_day.wi.ncorps, WAVE_START_CASH);
    if (!g_day.wi.trader) {
        return 0;
    }
    g_day.wi.player = g_day.wi.trader;
    g_day.wi.trader->portrait = wave_sprite(wave_portrait_name(g_character));
    g_day.wi.trader->cash = wave_start_cash(g_character);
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
    {DAY_BTN_BUY, SI_BTN_HIDDEN, "buy.bmp", "buy_on.bmp", {494, 330}, &g_day.snd.buy},
    {DAY_BTN_SELL, SI_BTN_HIDDEN, "sell.bmp", "sell_on.bmp", {494, 395}, &g_day.snd.sell},
    {DAY_BTN_GOLD, SI_BTN_LATCH, "greedygold.bmp", "greedygold_on.bmp", {137, 334}, &g_day.snd.gold},
    {DAY_BTN_CARS, SI_BTN_LATCH, "amazingautos.bmp", "amazingautos_on.bmp", {235, 334}, &g_day.snd.cars},
    {DAY_BTN_TOYS, SI_BTN_LATCH, "trendytoys.bmp", "trendytoys_on.bmp", {347, 334}, &g_day.snd.toys},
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
    g_day.balloon = 0;
    if (g_state != SS_ATTRACT_RUN) {
        g_day.await_pick = 1;
        g_day.input_delay = WAVE_INPUT_DELAY;
    } else {
        g_day.await_pick = 0;
    }
    g_day.news_ticker = si_ticker_create({100, 97}, {500, 97}, g_font_impact21_green,
                                     WAVE_TICKER_CELLS, WAVE_TICKER_FRAMES);
    if (!g_day.news_ticker) {
        si_report("wave:wave_start_generic:unable to create ticker");
        return 0;
    }
    si_ticker_text_add(g_day.news_ticker, "NEWS HEADLINES...");
    g_day.wi.nbuttons = 0;
    for (const wave_button_desc& b : s_buttons) {
        if (g_day.wi.nbuttons >= MAX_BUTTONS) {
            si_report("wave:wave_start_generic:exceeded num of buttons");
            return 0;
        }
        si_button* button = si_button_create(b.id, b.flags, wave_sprite(b.normal),
                                             wave_sprite(b.pressed), nullptr, b.position,
                                             *b.sound);
        if (!button) {
            return 0;
        }
        g_day.wi.buttons[g_day.wi.nbuttons++] = button;
    }
    for (const wave_corp_desc& c : s_corps) {
        g_day.wi.corps[c.index] = corp_create(c.name, c.symbol);
        if (!g_day.wi.corps[c.index]) {
            return 0;
        }
    }
    g_day.wi.ncorps = 3;
    if (!news_fill_table()) {
        return 0;
    }
    g_day.clock = DAY_TICKS;
    return 1;
}

void wave_free(void)
{
    // Every slot is looked at, not just the counted ones: a set-up that
    // failed part-way may have filled slots before it set a count.
    for (news*& n : g_day.wi.news) {
        if (n) {
            news_destroy(n);
            n = nullptr;
        }
    }
    for (si_button*& b : g_day.wi.buttons) {
        if (b) {
            si_button_destroy(b);
            b = nullptr;
        }
    }
    trader_destroy(g_day.wi.trader);
    for (corp*& c : g_day.wi.corps) {
        if (c) {
            corp_destroy(c);
            c = nullptr;
        }
    }
    si_ticker_destroy(g_day.news_ticker);
    g_day.news_ticker = nullptr;
    g_day.wi = game_world{};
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

/*
 * Fills g_day with what a trading day shows and plays, and empties it again. Static tables drive
 * the work: one row per sprite, button or picture, with the result stored by row number or through
 * a slot pointer. The order of calls matters, because day_art_widgets hands sprites and sounds to
 * the buttons, so init_sprites and day_art_sounds must have run before it. A step that fails does
 * not undo its own work: it returns 0 and leaves what it made in g_day, and day_enter's failure
 * path then reaches day_art_free just as the normal exit does.
 */
#include "trading_day_art.h"

#include <cstring>

#include "game/day_state.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/trader.h"
#include "screens/fonts.h"
#include "si/si_button.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_ticker.h"
#include "si/si_util.h"

// Colour keys in 0xBBGGRR form, as Si_Sprite_Create takes them.
enum : uint32_t {
    DAY_ART_KEY_BLACK = 0x000000,
    DAY_ART_KEY_GREEN = 0x00FF00
};

enum {
    // Enough cells for the longest line, a dividend of up to 625,000.00 (27
    // characters); with a third of the free cells before it, that line
    // still ends left of the dividends beside the headline row.
    DAY_TICKER_CELLS = 32,
    DAY_TICKER_FRAMES = 200
};

// One row of the sprite table; the table ends at the first empty name. Its
// sprites are g_day.sprite_table's, by row.
struct day_art_row {
    // Room for 51 characters and the closing null. A row of s_sprite_rows left without an
    // initializer is zero-filled, so its first character is 0 and the loops over the table stop
    // there.
    char name[52];
    int32_t load_width;
    int32_t load_height;
    int32_t width;
    int32_t height;
};

// Load size and size are the same in every row.
static const day_art_row s_sprite_rows[DAY_SPRITE_ROWS] = {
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

// Pictures drawn on black; every other row is keyed on green.
static const char* const s_black_keyed[] = {
    "cur_plus.bmp", "graph_ball.bmp", "graph_ball_2.bmp", "graph_ball_3.bmp",
    "big_ball.bmp", "big_ball_bright.bmp", "arrow.bmp", "graph_ball_shadow.bmp",
};

// Compares the whole file name, extension and case included: "arrow.bmp" gets black, "bg.bmp"
// matches nothing and gets green. A new picture drawn on black must be added to s_black_keyed as
// well as to the sprite table.
static uint32_t day_art_key(const char* name)
{
    for (const char* black : s_black_keyed) {
        if (strcmp(name, black) == 0) {
            return DAY_ART_KEY_BLACK;
        }
    }
    return DAY_ART_KEY_GREEN;
}

// Stops at the first row that fails, whose slot then holds null. Slots are overwritten without
// being freed, so a table loaded earlier must have gone through day_art_free first.
int init_sprites(void)
{
    si_image_set_folder("art");
    for (int i = 0; i < DAY_SPRITE_ROWS; i++) {
        const day_art_row& row = s_sprite_rows[i];
        if (!row.name[0]) {
            break;
        }
        g_day.sprite_table[i] = Si_Sprite_Create(row.name, {row.load_width, row.load_height},
                                                 {row.width, row.height}, day_art_key(row.name), nullptr);
        if (!g_day.sprite_table[i]) {
            si_report("trading_day:init_sprites:failed to load sprite");
            return 0;
        }
    }
    return 1;
}

static void destroy_sprites(void)
{
    // Walks the whole array, not just the loaded rows, so a slot must hold either null or a sprite
    // the table owns.
    for (si_sprite*& sprite : g_day.sprite_table) {
        if (sprite) {
            si_sprite_destroy(sprite);
            sprite = nullptr;
        }
    }
}

// Searches by name, so rows can be reordered without touching the callers. The sprite still
// belongs to the table: buttons, cursor and portrait only borrow it, and must not be used once
// destroy_sprites has run. Null means either an unknown name or a row that did not load.
si_sprite* day_art_sprite(const char* name)
{
    for (int i = 0; i < DAY_SPRITE_ROWS; i++) {
        if (!s_sprite_rows[i].name[0]) {
            break;
        }
        if (strcmp(s_sprite_rows[i].name, name) == 0) {
            return g_day.sprite_table[i];
        }
    }
    return nullptr;
}

static void day_art_sound_destroy(si_snd** sound)
{
    if (*sound) {
        si_snd_destroy(*sound);
        *sound = nullptr;
    }
}

// No result is checked here, since a missing sound does not stop the day. The music is borrowed
// from the globals instead of created: track 0 picks g_music_track1, any other value
// g_music_track2.
void day_art_sounds(void)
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

static void day_art_sounds_destroy(void)
{
    day_art_sound_destroy(&g_day.snd.select_flash);
    // The track belongs to start-up and plays again another day.
    if (g_day.snd.music) {
        si_snd_stop(g_day.snd.music);
        g_day.snd.music = nullptr;
    }
    day_art_sound_destroy(&g_day.snd.gold);
    day_art_sound_destroy(&g_day.snd.cars);
    day_art_sound_destroy(&g_day.snd.toys);
    day_art_sound_destroy(&g_day.snd.buy);
    day_art_sound_destroy(&g_day.snd.sell);
    day_art_sound_destroy(&g_day.snd.news_flash);
    // The stop has to come before the destroy, and it needs its own null test because the one in
    // day_art_sound_destroy comes too late for it.
    if (g_day.snd.time_flash) {
        si_snd_stop(g_day.snd.time_flash);
    }
    day_art_sound_destroy(&g_day.snd.time_flash);
    day_art_sound_destroy(&g_day.snd.profit);
    day_art_sound_destroy(&g_day.snd.loss);
}

// The rows are not in character order, so the portrait is found by name.
static const char* day_art_portrait_name(int32_t character)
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
    // Also catches any value outside the named characters, so there is always a name to look up.
    default:
        return "hippo.bmp";
    }
}

struct day_art_button {
    int32_t id;
    // The starting flags decide how day_handle_input reads the button. One with SI_BTN_LATCH acts
    // while it is also pressed, one without it only when clicked, and a hidden one is skipped
    // until the day shows it.
    uint32_t flags;
    const char* normal;
    const char* pressed;
    si_point position;
    // Points to the slot in g_day.snd, not to the sound: this table is set up before any sound is
    // loaded, and day_art_widgets reads the slot when it makes the button.
    si_snd** sound;
};

static const day_art_button s_buttons[] = {
    {DAY_BTN_BUY, SI_BTN_HIDDEN, "buy.bmp", "buy_on.bmp", {494, 330}, &g_day.snd.buy},
    {DAY_BTN_SELL, SI_BTN_HIDDEN, "sell.bmp", "sell_on.bmp", {494, 395}, &g_day.snd.sell},
    {DAY_BTN_GOLD, SI_BTN_LATCH, "greedygold.bmp", "greedygold_on.bmp", {137, 334}, &g_day.snd.gold},
    {DAY_BTN_CARS, SI_BTN_LATCH, "amazingautos.bmp", "amazingautos_on.bmp", {235, 334}, &g_day.snd.cars},
    {DAY_BTN_TOYS, SI_BTN_LATCH, "trendytoys.bmp", "trendytoys_on.bmp", {347, 334}, &g_day.snd.toys},
};

struct day_picture_desc {
    // Where the sprite goes in g_day.sprites. Loading and freeing both go through this pointer, so
    // a new picture needs just one row in s_day_pictures.
    si_sprite** slot;
    const char* name;
    si_size size;
    // In 0xBBGGRR order, so the toys certificate's 0xF40000 is a strong blue, unlike the green of
    // the other two.
    uint32_t key;
};

static const day_picture_desc s_day_pictures[] = {
    {&g_day.sprites.cert_arrow, "cetificate_arrow_red.bmp", {36, 33}, 0x000000},
    {&g_day.sprites.time_flasher, "time_flasher.bmp", {75, 40}, 0x000000},
    {&g_day.sprites.news_flasher, "news_flasher.bmp", {66, 38}, 0x000000},
    {&g_day.sprites.high_glow, "high_glow.bmp", {61, 32}, 0x000000},
    {&g_day.sprites.low_glow, "low_glow.bmp", {57, 33}, 0x000000},
    {&g_day.sprites.select_flasher, "select_stock_flasher.bmp", {108, 68}, 0x000000},
    {&g_day.sprites.buy_icon, "graph_buy_icon.bmp", {52, 52}, 0xFFFFFF},
    {&g_day.sprites.buy_glow, "buy_glow.bmp", {133, 65}, 0xFFFFFF},
    {&g_day.sprites.sell_glow, "sell_glow.bmp", {133, 70}, 0xFFFFFF},
    {&g_day.sprites.gold_certificate, "gold_certificate.bmp", {442, 100}, 0x00FF00},
    {&g_day.sprites.toys_certificate, "toys_certificate.bmp", {442, 100}, 0xF40000},
    {&g_day.sprites.cars_certificate, "cars_certificate.bmp", {442, 100}, 0x00FF00},
    {&g_day.sprites.loss_balloon, "loss_balloon.bmp", {354, 287}, 0xFFFFFF},
    {&g_day.sprites.profit_balloon, "profit_balloon.bmp", {354, 287}, 0xFFFFFF},
    {&g_day.sprites.time_up, "time_up.bmp", {300, 100}, 0x000000},
};

// Failures are not reported to the caller; the slot stays null and its users must test for that,
// as day_flash does with the glow pictures. It sets the image folder itself, so it does not rely
// on the one init_sprites chose.
void day_art_pictures(void)
{
    si_image_set_folder("art");
    for (const day_picture_desc& d : s_day_pictures) {
        *d.slot = Si_Sprite_Create(d.name, d.size, d.size, d.key, nullptr);
    }
}

int day_art_widgets(void)
{
    g_day.news_ticker = si_ticker_create({100, 97}, {500, 97}, g_font_impact21_green,
                                         DAY_TICKER_CELLS, DAY_TICKER_FRAMES);
    if (!g_day.news_ticker) {
        si_report("trading_day:day_art_widgets:unable to create ticker");
        return 0;
    }
    si_ticker_text_add(g_day.news_ticker, "NEWS HEADLINES...");
    g_day.wi.nbuttons = 0;
    for (const day_art_button& b : s_buttons) {
        // Keeps a longer s_buttons from writing past the end of g_day.wi.buttons.
        if (g_day.wi.nbuttons >= MAX_BUTTONS) {
            si_report("trading_day:day_art_widgets:exceeded num of buttons");
            return 0;
        }
        si_button* button = si_button_create(b.id, b.flags, day_art_sprite(b.normal),
                                             day_art_sprite(b.pressed), nullptr, b.position,
                                             *b.sound);
        if (!button) {
            return 0;
        }
        // The count goes up only once the button is stored, so the loops in day_handle_input never
        // meet an empty slot.
        g_day.wi.buttons[g_day.wi.nbuttons++] = button;
    }
    return 1;
}

void day_art_portrait(void)
{
    // The trader has to exist by now, otherwise no portrait is set; day_enter therefore calls this
    // after day_setup_market.
    if (g_day.wi.trader) {
        g_day.wi.trader->portrait = day_art_sprite(day_art_portrait_name(g_character));
    }
}

// Buttons go before the sounds and the table's sprites they were given. Each pointer is nulled
// once its object is gone, which is what makes a repeated call harmless.
void day_art_free(void)
{
    // day_flash may have left a button's normal picture on one of these glow sprites, so no button
    // may be drawn from here on.
    for (const day_picture_desc& d : s_day_pictures) {
        if (*d.slot) {
            si_sprite_destroy(*d.slot);
            *d.slot = nullptr;
        }
    }
    // Every slot is looked at, not just the counted ones: a set-up that
    // failed part-way may have filled slots before it set a count.
    for (si_button*& b : g_day.wi.buttons) {
        if (b) {
            si_button_destroy(b);
            b = nullptr;
        }
    }
    g_day.wi.nbuttons = 0;
    si_ticker_destroy(g_day.news_ticker);
    g_day.news_ticker = nullptr;
    day_art_sounds_destroy();
    destroy_sprites();
}

#pragma once
// The trading day's one record, g_day: what the day's rules, its set-up and
// tear-down, its screen and the news schedule share. A program's start
// values are the members' own: g_day = day_state{} starts afresh.
#include <cstdint>

#include "game/rules.h"

struct corp;
struct trader;
struct news;
struct si_button;
struct si_cursor;
struct si_snd;
struct si_sprite;
struct si_ticker;

enum {
    MAX_CORPS = 20,
    MAX_BUTTONS = 100,
    MAX_NEWS = 150,
    // Rows of the game's sprite table read at most.
    DAY_SPRITE_ROWS = 30
};

// The day lasts DAY_TICKS ticks: the clock starts there and a profit never
// takes it above; the time bar is as many pixels long. A sale's balloon
// shows for DAY_BALLOON_FRAMES frames.
enum {
    DAY_TICKS = 509,
    DAY_BALLOON_FRAMES = 30
};

// Filled by the day's set-up and emptied by its tear-down. player and trader
// name the same record; trader is the owning reference.
struct game_world {
    struct trader* player;
    struct trader* trader;
    corp* corps[MAX_CORPS];
    uint32_t ncorps;
    si_button* buttons[MAX_BUTTONS];
    uint32_t nbuttons;
    struct news* news[MAX_NEWS];
    uint32_t nnews;
};

// The day's own pictures beside the sprite table. A bitmap that failed to
// load stays absent and the day runs without it.
struct day_sprites {
    si_sprite* cert_arrow;
    si_sprite* time_flasher;
    si_sprite* news_flasher;
    si_sprite* high_glow;
    si_sprite* low_glow;
    si_sprite* select_flasher;
    si_sprite* buy_icon;
    si_sprite* buy_glow;
    si_sprite* sell_glow;
    si_sprite* gold_certificate;
    si_sprite* toys_certificate;
    si_sprite* cars_certificate;
    si_sprite* loss_balloon;
    si_sprite* profit_balloon;
    si_sprite* time_up;  // the banner of the end pause
};

// The day's sounds; an absent one is simply not heard. music is one of the
// start-up's two tracks, not owned.
struct wave_sounds {
    si_snd* select_flash;
    si_snd* gold;
    si_snd* toys;
    si_snd* cars;
    si_snd* buy;
    si_snd* sell;
    si_snd* news_flash;
    si_snd* time_flash;
    si_snd* profit;
    si_snd* loss;
    si_snd* music;
};

// What the next drawn frame shows of the things that blink or count down,
// decided once per drawn frame by the screen's display step so that the
// drawer only reads. The balloon is -1 for a loss, +1 for a profit.
struct day_view {
    int32_t time_flasher;
    int32_t news_flasher;
    int32_t cert_arrow;
    int32_t balloon;
    int32_t balloon_text;
    int32_t select_flasher;
};

struct day_state {
    // The records, made by the day's enter and freed by its exit: the
    // companies, headlines and trader by game/wave, the pictures, sounds,
    // ticker, buttons and cursor by the day's screen. Outside a day they are
    // empty. ready is 1 from a successful enter to the exit, so nothing of
    // the day is touched before it exists or after it is gone.
    game_world wi{};
    si_ticker* news_ticker = nullptr;
    si_sprite* sprite_table[DAY_SPRITE_ROWS] = {};  // one per row, by row
    wave_sounds snd{};
    day_sprites sprites{};
    si_cursor* cursor = nullptr;
    int32_t ready = 0;

    // The rules (game/game), set again by every day's set-up, the
    // demonstration day's included. input_delay matters to a real day only,
    // which sets it, and end_pause is set when the clock runs out, before it
    // is read.
    int32_t selected_corp = -1;  // index in wi.corps of the pick, -1 before it
    int32_t clock = 0;           // DAY_TICKS at the start, -1 in the end pause
    uint32_t tick_ms = 0;        // milliseconds toward the next tick
    uint32_t tick_last = 0;      // the clock reading they were counted to
    uint32_t end_pause = 0;      // frames of the end pause, 0 to 80
    int32_t end_blink = 0;       // 1 on every third pause frame
    int32_t await_pick = 0;      // 1 until a real day's first company pick
    int32_t input_delay = 0;     // frames before the buttons are read
    int32_t holding = 0;         // 1 between a purchase and the next sale
    // Most shares one purchase may buy: the character select sets it to
    // day_max_shares(g_character). It stays for the next days, the
    // demonstration days included, until the next pick.
    uint32_t max_shares = RULE_MAX_SHARES;

    // The news schedule (game/news) starts with a wait, no effect and no
    // headline, and carries over from one day to the next (an unfinished
    // effect period included; the table is the same every day, so a carried
    // index names the same headline). Every day's set-up sets only
    // news_shown and news_flash back to 0.
    uint32_t news_wait = RULE_NEWS_WAIT;
    uint32_t news_effect = 0;
    int32_t news_cur = -1;  // headline in wi.news, -1 for a dividend
    int32_t news_shown = 0;
    int32_t news_flash = 0;  // 20 at an announcement, counted down as drawn
    // Updates toward the hippo's next interest (game/trader), carried across
    // days.
    uint32_t hippo_count = 0;

    // Carried from one day to the next. The track's turn (game/wave) flips
    // at every set-up, the demonstration days' included, so the days take
    // turns; from 0 the first day plays g_music_track2. The glow phase (0,
    // 1, 2; the screen's input) times the buy and sell flashing and runs on
    // into the next day.
    int32_t music_track = 0;
    int32_t glow_phase = 0;

    // The display (the screen's display step), set again by every day's
    // set-up. The counters run down only on frames that are drawn.
    int32_t balloon = 0;       // +30 after a profit, -30 after a loss
    int32_t select_flash = 0;  // blink of the pick-a-company flasher
    int32_t arrow_blink = 0;   // blink of the certificate arrow
    int32_t music_on = 0;      // 1 once the day's music was started
    day_view view{};
};

// Owned by game/game. A day still up when it is reset (a quit during the day
// never takes it down) is dropped, not freed: the engine under it was shut
// down already.
extern day_state g_day;

#pragma once
// The trading day's record and the selection that its set-up, update,
// display and news schedule share.
#include <cstdint>

struct corp;
struct trader;
struct news;
struct si_button;
struct si_ticker;

enum {
    MAX_CORPS = 20,
    MAX_BUTTONS = 100,
    MAX_NEWS = 150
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

extern game_world g_wi;
// Index in g_wi.corps of the company the player picked, -1 before the pick.
extern int32_t g_selected_corp;
extern si_ticker* g_news_ticker;

#include "trading_day_draw.h"

#include <cstdio>
#include <cstring>

#include "game/corp.h"
#include "game/format.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/trader.h"
#include "screens/fonts.h"
#include "screens/trading_day_art.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_font.h"
#include "si/si_sprite.h"
#include "si/si_ticker.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "si/si_wait.h"

// Opaque red, written straight into the back buffer.
static const uint32_t DAY_TIME_BAR_PIXEL = 0xFFFF0000u;
static const float DAY_GRAPH_SCALE = 4.6f;
static const float DAY_HIGH_PRICE = 20.0f;
static const float DAY_LOW_PRICE = 5.0f;

enum {
    DAY_BAR_X = 93,
    DAY_BAR_Y = 21,
    DAY_BAR_ROWS = 24,
    DAY_GRAPH_X = 68,
    DAY_GRAPH_BASE = 255,
    // The trading frame's floor: with the frame loop's rounding it puts
    // every trading frame in the 33 ms class.
    DAY_FRAME_FLOOR_MS = 30,
    // The dividends paid so far, centred in their slot of the headline row.
    DAY_DIVIDENDS_CENTRE = 410,
    DAY_DIVIDENDS_Y = 98,
    // The end pause's banner, over the middle of the graph's paper.
    DAY_TIME_UP_X = 76,
    DAY_TIME_UP_Y = 150,
    // The name plate spans the portrait's frame: its middle, and what its
    // inside holds with 4 pixels to spare on each side, the longest name
    // the keyboard types (ten W's) included. The letters' rows sit in the
    // plate's middle. The limit counts the spacing after the last letter.
    DAY_NAME_CENTRE = 558,
    DAY_NAME_Y = 99,
    DAY_NAME_LIMIT = 130
};

int day_drawn_now(void)
{
    if (g_state != SS_DAY_RUN && !(g_state == SS_ATTRACT_RUN && g_attract_mode == ATTRACT_MODE_DEMO)) {
        return 0;
    }
    // A demonstration day whose set-up failed has nothing to draw.
    return g_day.wi.player && g_day.news_ticker ? 1 : 0;
}

// Cut toward zero: prices 1.0 to 25.0 give rows 250 to 140.
static int32_t day_graph_row(float price)
{
    return (int32_t)((double)DAY_GRAPH_BASE - (double)price * (double)DAY_GRAPH_SCALE);
}

static void day_draw_time_bar(void)
{
    if (g_day.clock > 2) {
        si_video_fill({DAY_BAR_X, DAY_BAR_Y}, {g_day.clock, DAY_BAR_ROWS}, DAY_TIME_BAR_PIXEL);
    }
}

static si_sprite* day_certificate(const corp* c)
{
    if (strcmp(c->name, "Greedy Gold") == 0) {
        return g_day.sprites.gold_certificate;
    }
    if (strcmp(c->name, "Crazy Cars") == 0) {
        return g_day.sprites.cars_certificate;
    }
    if (strcmp(c->name, "Trendy Toys") == 0) {
        return g_day.sprites.toys_certificate;
    }
    return nullptr;
}

// Wider counts start further left so the digits stay on the plate.
static int32_t day_share_count_x(uint32_t shares)
{
    if (shares < 10) {
        return 274;
    }
    if (shares < 100) {
        return 268;
    }
    if (shares < 1000) {
        return 262;
    }
    return shares < 10000 ? 256 : 250;
}

static void day_draw_certificate(void)
{
    const trader* t = g_day.wi.player;
    // Drawn only while shares are held; the first company's otherwise.
    int32_t held = day_held_corp();
    if (held == CORP_NONE) {
        held = CORP_GOLD;
    }
    if (!g_day.wi.corps[held]) {
        return;
    }
    si_sprite* certificate = day_certificate(g_day.wi.corps[held]);
    if (certificate) {
        si_sprite_display(certificate, {20, 345});
    }
    uint32_t shares = t->holdings[held].shares;
    char text[FORMAT_TEXT_MAX];
    format_count(text, sizeof text, (float)shares);
    Si_Font_Drawstring(g_font_certificate_yellow, text, {day_share_count_x(shares), 361}, nullptr);
}

static si_sprite* day_point_sprite(int32_t corp_index)
{
    switch (corp_index) {
    case CORP_GOLD:
        return day_art_sprite("graph_ball.bmp");
    case CORP_TOYS:
        return day_art_sprite("graph_ball_3.bmp");
    default:
        return day_art_sprite("graph_ball_2.bmp");
    }
}

static void day_draw_prices(const corp* c)
{
    const trader* t = g_day.wi.player;
    float paid = 0.0f;
    if (t && (uint32_t)g_day.selected_corp < t->nholdings && t->holdings[g_day.selected_corp].shares > 0) {
        paid = t->holdings[g_day.selected_corp].paid;
    }
    char text[FORMAT_TEXT_MAX];
    Si_Font_Drawstring(g_font_impact17_black, format_decimal(text, sizeof text, paid), {170, 282},
                       nullptr);
    Si_Font_Drawstring(g_font_impact17_black, format_price(text, sizeof text, c->price), {393, 282},
                       nullptr);
}

// The history moves up to 9 rows from one point to the next, and a point is
// a small disc: each point's bitmap (and its shadow's) is drawn on the rows
// between it and the point before too, every second row, so the points join
// into one unbroken line that rises and falls.
static void day_draw_joined(si_sprite* s, int32_t x, int32_t from, int32_t to, int32_t dy)
{
    int32_t step = to > from ? 2 : -2;
    for (int32_t r = from + step; step > 0 ? r < to : r > to; r += step) {
        si_sprite_display(s, {x, r + dy});
    }
    si_sprite_display(s, {x, to + dy});
}

static void day_draw_curve(const corp* c)
{
    si_sprite* shadow = day_art_sprite("graph_ball_shadow.bmp");
    si_sprite* point = day_point_sprite(g_day.selected_corp);
    si_sprite* arrow = day_art_sprite("arrow.bmp");
    int32_t rows[CORP_HISTORY];
    for (int i = 0; i < CORP_HISTORY; i++) {
        rows[i] = day_graph_row(c->history[i]);
    }
    for (int i = 0; i < CORP_HISTORY; i++) {
        day_draw_joined(shadow, DAY_GRAPH_X + 2 + i, i > 0 ? rows[i - 1] : rows[i], rows[i], -2);
    }
    for (int i = 0; i < CORP_HISTORY; i++) {
        if (c->buy_mark[i] == 1) {
            continue;
        }
        if (i == CORP_HISTORY - 1) {
            si_sprite_display(arrow, {367, rows[i] - 5});
        } else {
            day_draw_joined(point, DAY_GRAPH_X + i, i > 0 ? rows[i - 1] : rows[i], rows[i], 0);
        }
    }
    if (c->history[CORP_HISTORY - 1] > DAY_HIGH_PRICE) {
        si_sprite_display(g_day.sprites.high_glow, {395, 136});
    } else if (c->history[CORP_HISTORY - 1] < DAY_LOW_PRICE) {
        si_sprite_display(g_day.sprites.low_glow, {397, 226});
    }
    // After the points, so the icon covers them.
    for (int i = 0; i < CORP_HISTORY; i++) {
        if (c->buy_mark[i] == 1) {
            si_sprite_display(g_day.sprites.buy_icon, {DAY_GRAPH_X + i - 27, rows[i] - 27});
        }
    }
}

// The company buttons' looks were set by the display step: the selected
// one pressed, all three hidden while shares are held.
static void day_draw_graph(void)
{
    if (g_day.holding != 0) {
        day_draw_certificate();
    }
    if (g_day.await_pick != 0) {
        return;
    }
    const int32_t picked = g_day.selected_corp;
    if (picked < 0 || (uint32_t)picked >= g_day.wi.ncorps || !g_day.wi.corps[picked]) {
        return;
    }
    const corp* c = g_day.wi.corps[picked];
    day_draw_curve(c);
    day_draw_prices(c);
}

// The width of the name as the limited string draws it: the advances of the
// characters up to the one that would pass the limit, less one spacing at
// the end, a last blank included ("JAMES " of "JAMES BOND").
static int32_t day_name_width(const si_font* font, const char* name, uint32_t limit)
{
    int32_t width = 0;
    int drawn = 0;
    for (const char* p = name; *p; p++) {
        int32_t advance = si_font_advance(font, *p);
        if ((uint32_t)(width + advance) > limit) {
            break;
        }
        width += advance;
        drawn++;
    }
    if (drawn) {
        width -= font->spacing;
    }
    return width;
}

static void day_draw_name(const trader* t)
{
    if (!g_font_impact33_white) {
        return;
    }
    const uint32_t limit = DAY_NAME_LIMIT;
    int32_t width = day_name_width(g_font_impact33_white, t->name, limit);
    Si_Font_Drawstring(g_font_impact33_white, t->name, {DAY_NAME_CENTRE - width / 2, DAY_NAME_Y}, &limit);
}

// Larger amounts start further left so the text stays on the balloon.
static int32_t day_profit_x(float profit)
{
    float m = profit < 0.0f ? -profit : profit;
    static const struct {
        float below;
        int32_t x;
    } steps[] = {{10.0f, 248}, {100.0f, 240}, {1000.0f, 234}, {10000.0f, 228}, {100000.0f, 220}};
    for (const auto& s : steps) {
        if (m < s.below) {
            return s.x;
        }
    }
    return 214;
}

static void day_draw_balloon(void)
{
    if (g_day.view.balloon < 0) {
        si_sprite_display(g_day.sprites.loss_balloon, {100, 85});
    } else if (g_day.view.balloon > 0) {
        si_sprite_display(g_day.sprites.profit_balloon, {100, 85});
    }
    if (!g_day.view.balloon_text) {
        return;
    }
    char money[FORMAT_TEXT_MAX];
    char text[FORMAT_TEXT_MAX + 2];
    snprintf(text, sizeof text, "%s%s", g_last_profit < 0.0f ? "-" : "+",
             format_money(money, sizeof money, g_last_profit, 1));
    Si_Font_Drawstring(g_font_certificate_yellow, text, {day_profit_x(g_last_profit), 221}, nullptr);
}

static void day_draw_player(void)
{
    const trader* t = g_day.wi.player;
    if (!t) {
        return;
    }
    si_sprite_display(t->portrait, {492, 139});
    day_draw_balloon();
    char text[FORMAT_TEXT_MAX];
    Si_Font_Drawstring(g_font_impact29_yellow, format_money(text, sizeof text, t->cash, 0), {515, 277},
                       nullptr);
    day_draw_name(t);
}

// Beside the headline that announces a dividend, so the announcement is
// seen to pay; the tally adds the same amount to the score.
static void day_draw_dividends(void)
{
    char text[FORMAT_TEXT_MAX];
    format_money(text, sizeof text, g_dividends, 1);
    int32_t width = si_font_text_width(g_font_best_trader_yellow, text);
    Si_Font_Drawstring(g_font_best_trader_yellow, text, {DAY_DIVIDENDS_CENTRE - width / 2, DAY_DIVIDENDS_Y},
                       nullptr);
}

static void day_draw_flashers(void)
{
    if (g_day.view.time_flasher) {
        si_sprite_display(g_day.sprites.time_flasher, {20, 13});
    }
    if (g_day.view.news_flasher) {
        si_sprite_display(g_day.sprites.news_flasher, {29, 89});
    }
}

int day_draw(void)
{
    if (!day_drawn_now()) {
        return 0;
    }
    si_video_clear(0);
    si_sprite_display(day_art_sprite("bg.bmp"), {0, 0});
    day_draw_time_bar();
    day_draw_flashers();
    day_draw_graph();
    for (uint32_t i = 0; i < g_day.wi.nbuttons; i++) {
        button_display(g_day.wi.buttons[i], g_day.cursor);
    }
    if (g_day.view.cert_arrow) {
        si_sprite_display(g_day.sprites.cert_arrow, {461, 378});
    }
    // The clock has run out: the frozen picture says why, over the graph,
    // until the tally comes. A sale's balloon, when the sale ended the day,
    // is drawn over it and keeps its words until it goes.
    if (g_day.clock < 0) {
        si_sprite_display(g_day.sprites.time_up, {DAY_TIME_UP_X, DAY_TIME_UP_Y});
    }
    day_draw_player();
    si_ticker_draw(g_day.news_ticker);
    day_draw_dividends();
    if (g_day.view.select_flasher) {
        si_sprite_display(g_day.sprites.select_flasher, {29, 358});
    }
    si_cursor_display(g_day.cursor);
    // The difference is taken modulo 2^32, so the clock's wrap costs nothing.
    si_wait_until(g_frame_time, DAY_FRAME_FLOOR_MS);
    return 1;
}

// The trading day's picture: background, time bar, flashers, certificate,
// graph, buttons, portrait and balloon, cash, name, ticker and cursor, with
// the sounds that go with them and the 30 ms floor of a trading frame.
#include <cstdio>
#include <cstring>

#include "game/corp.h"
#include "game/format.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/news.h"
#include "game/trader.h"
#include "game/wave.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_font.h"
#include "si/si_snd.h"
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
    DAY_FLASH_CLOCK = 75,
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

static int day_is_real(void)
{
    return g_state != SS_ATTRACT_RUN;
}

// The short sounds mix over everything; a demonstration day is silent.
static void day_sound(si_snd* sound)
{
    if (day_is_real()) {
        si_snd_play(sound, 1);
    }
}

// Cut toward zero: prices 1.0 to 25.0 give rows 250 to 140.
static int32_t day_graph_row(float price)
{
    return (int32_t)((double)DAY_GRAPH_BASE - (double)price * (double)DAY_GRAPH_SCALE);
}

static void day_draw_time_bar(void)
{
    if (g_day_clock > 2) {
        si_video_fill({DAY_BAR_X, DAY_BAR_Y}, {g_day_clock, DAY_BAR_ROWS}, DAY_TIME_BAR_PIXEL);
    }
}

// Null for CORP_NONE.
static si_button* day_corp_button_for(int32_t corp_index)
{
    for (const day_corp_button& cb : g_day_corp_buttons) {
        if (cb.corp == corp_index) {
            return get_button(cb.id);
        }
    }
    return nullptr;
}

static si_sprite* day_certificate(const corp* c)
{
    if (strcmp(c->name, "Greedy Gold") == 0) {
        return g_day_sprites.gold_certificate;
    }
    if (strcmp(c->name, "Crazy Cars") == 0) {
        return g_day_sprites.cars_certificate;
    }
    if (strcmp(c->name, "Trendy Toys") == 0) {
        return g_day_sprites.toys_certificate;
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
    const trader* t = g_wi.player;
    // Drawn only while shares are held; the first company's otherwise.
    int32_t held = day_held_corp();
    if (held == CORP_NONE) {
        held = CORP_GOLD;
    }
    if (!g_wi.corps[held]) {
        return;
    }
    si_sprite* certificate = day_certificate(g_wi.corps[held]);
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
        return wave_sprite("graph_ball.bmp");
    case CORP_TOYS:
        return wave_sprite("graph_ball_3.bmp");
    default:
        return wave_sprite("graph_ball_2.bmp");
    }
}

static void day_draw_prices(const corp* c)
{
    const trader* t = g_wi.player;
    float paid = 0.0f;
    if (t && (uint32_t)g_selected_corp < t->nholdings && t->holdings[g_selected_corp].shares > 0) {
        paid = t->holdings[g_selected_corp].paid;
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
    si_sprite* shadow = wave_sprite("graph_ball_shadow.bmp");
    si_sprite* point = day_point_sprite(g_selected_corp);
    si_sprite* arrow = wave_sprite("arrow.bmp");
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
        si_sprite_display(g_day_sprites.high_glow, {395, 136});
    } else if (c->history[CORP_HISTORY - 1] < DAY_LOW_PRICE) {
        si_sprite_display(g_day_sprites.low_glow, {397, 226});
    }
    // After the points, so the icon covers them.
    for (int i = 0; i < CORP_HISTORY; i++) {
        if (c->buy_mark[i] == 1) {
            si_sprite_display(g_day_sprites.buy_icon, {DAY_GRAPH_X + i - 27, rows[i] - 27});
        }
    }
}

static void day_draw_graph(void)
{
    for (const day_corp_button& cb : g_day_corp_buttons) {
        si_button* b = get_button(cb.id);
        if (b) {
            b->flags &= ~SI_BTN_PRESSED;
        }
    }
    si_button* chosen = day_corp_button_for(g_selected_corp);
    if (chosen) {
        chosen->flags |= SI_BTN_PRESSED;
    }
    if (g_holding == 0) {
        for (const day_corp_button& cb : g_day_corp_buttons) {
            si_button_show(get_button(cb.id));
        }
    } else {
        day_draw_certificate();
    }
    if (g_await_pick != 0) {
        return;
    }
    if (g_selected_corp < 0 || (uint32_t)g_selected_corp >= g_wi.ncorps || !g_wi.corps[g_selected_corp]) {
        return;
    }
    const corp* c = g_wi.corps[g_selected_corp];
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
    if (g_balloon < 0) {
        if (g_balloon == -DAY_BALLOON_FRAMES) {
            day_sound(g_wave_snd.loss);
        }
        si_sprite_display(g_day_sprites.loss_balloon, {100, 85});
        g_balloon++;
    } else if (g_balloon > 0) {
        if (g_balloon == DAY_BALLOON_FRAMES) {
            day_sound(g_wave_snd.profit);
        }
        si_sprite_display(g_day_sprites.profit_balloon, {100, 85});
        g_balloon--;
    }
    if (g_balloon == 0) {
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
    const trader* t = g_wi.player;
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
    if ((g_day_clock < DAY_FLASH_CLOCK && g_day_clock % 6 == 0) || g_end_blink == 1) {
        day_sound(g_wave_snd.time_flash);
        si_sprite_display(g_day_sprites.time_flasher, {20, 13});
    }
    if (g_news_flash > 0) {
        if (g_news_flash % 2 == 0) {
            day_sound(g_wave_snd.news_flash);
        }
        if (g_news_flash % 3 == 0) {
            si_sprite_display(g_day_sprites.news_flasher, {29, 89});
        }
        g_news_flash--;
    }
}

static void day_draw_pick_or_music(void)
{
    if (g_await_pick == 1) {
        g_select_flash--;
        if (g_select_flash < 2) {
            if (g_select_flash == 1) {
                day_sound(g_wave_snd.select_flash);
            }
            si_sprite_display(g_day_sprites.select_flasher, {29, 358});
        }
        if (g_select_flash < 0) {
            g_select_flash = 5;
        }
    } else if (day_is_real() && g_music_on == 0) {
        si_snd_play(g_wave_snd.music, 0);
        g_music_on = 1;
    }
}

void day_draw(int clear, int present)
{
    if (g_state != SS_DAY_RUN && !(g_state == SS_ATTRACT_RUN && g_attract_mode == ATTRACT_MODE_DEMO)) {
        return;
    }
    // A demonstration day whose set-up failed has nothing to draw.
    if (!g_wi.player || !g_news_ticker) {
        return;
    }
    if (clear) {
        si_video_clear(0);
    }
    si_sprite_display(wave_sprite("bg.bmp"), {0, 0});
    day_draw_time_bar();
    day_draw_flashers();
    for (const day_corp_button& cb : g_day_corp_buttons) {
        si_button_hide(get_button(cb.id));
    }
    day_draw_graph();
    for (uint32_t i = 0; i < g_wi.nbuttons; i++) {
        button_display(g_wi.buttons[i], g_day_cursor);
    }
    if (g_holding == 1) {
        g_arrow_blink--;
        if (g_arrow_blink < 2) {
            si_sprite_display(g_day_sprites.cert_arrow, {461, 378});
        }
        if (g_arrow_blink < 0) {
            g_arrow_blink = 5;
        }
    }
    // The clock has run out: the frozen picture says why, over the graph,
    // until the tally comes. A sale's balloon, when the sale ended the day,
    // is drawn over it and keeps its words until it goes.
    if (g_day_clock < 0) {
        si_sprite_display(g_day_sprites.time_up, {DAY_TIME_UP_X, DAY_TIME_UP_Y});
    }
    day_draw_player();
    si_ticker_draw(g_news_ticker);
    day_draw_dividends();
    day_draw_pick_or_music();
    if (g_last_profit > g_best_profit) {
        g_best_profit = g_last_profit;
    }
    si_cursor_display(g_day_cursor);
    // The difference is taken modulo 2^32, so the clock's wrap costs nothing.
    si_wait_until(g_frame_time, DAY_FRAME_FLOOR_MS);
    if (present) {
        si_video_present(&g_client_rect);
    }
}

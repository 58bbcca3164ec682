#include "trading_day.h"

#include "game/day_state.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/quit_key.h"
#include "screens/trading_day_art.h"
#include "screens/trading_day_draw.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_snd.h"

enum {
    DAY_FLASH_CLOCK = 75,
    // Frames of a blink cycle of the arrow and the pick flasher, less one.
    DAY_BLINK_RESTART = 5
};

// What the screen made: its pictures, sounds, ticker and buttons, and the
// cursor.
static void day_release(void)
{
    day_art_free();
    if (g_day.cursor) {
        si_cursor_destroy(g_day.cursor);
        g_day.cursor = nullptr;
    }
}

static int day_enter_failed(void)
{
    day_release();
    day_setup_failed();
    return 0;
}

int day_enter(void)
{
    // The frame loop draws a real day on the frame it is entered; the attract
    // loop draws its demonstration day only after an update.
    const int real = g_state != SS_ATTRACT_RUN;
    g_day.view = day_view{};
    day_setup();
    if (!init_sprites()) {
        return day_enter_failed();
    }
    day_art_sounds();
    if (!day_art_widgets() || !day_setup_market()) {
        return day_enter_failed();
    }
    day_art_portrait();
    g_day.cursor = si_cursor_create(day_art_sprite("cur_plus.bmp"), {g_input.pointer_x, g_input.pointer_y});
    if (!g_day.cursor) {
        return day_enter_failed();
    }
    day_begin();
    day_art_pictures();
    if (real) {
        day_view_update();
    }
    return 1;
}

void day_exit(void)
{
    day_release();
    day_teardown();
}

static void day_quit(void)
{
    g_state = SS_DAY_EXIT;
}

// The key read this frame; the pointer is read unless a quit key was.
static int32_t day_read_keys(void)
{
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_WITH_F11, day_quit)) {
        return key;
    }
    Input_GetPointer(&g_input);
    return key;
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

// Buy shows until a purchase, sell until the sale, neither before the pick.
static void day_handle_input(void)
{
    if (g_day.cursor) {
        si_cursor_place(g_day.cursor, {g_input.pointer_x, g_input.pointer_y});
    }
    si_button* buy = get_button(DAY_BTN_BUY);
    si_button* sell = get_button(DAY_BTN_SELL);
    si_button_hide(buy);
    si_button_hide(sell);
    if (g_day.await_pick == 0) {
        si_button_show(g_day.holding == 0 ? buy : sell);
    }
    g_day.glow_phase = g_day.glow_phase + 1 > 2 ? 0 : g_day.glow_phase + 1;
    if (g_day.glow_phase == 0) {
        day_flash(buy, day_art_sprite("buy.bmp"), g_day.sprites.buy_glow);
        day_flash(sell, day_art_sprite("sell.bmp"), g_day.sprites.sell_glow);
    }
    if (g_day.cursor) {
        for (uint32_t i = 0; i < g_day.wi.nbuttons; i++) {
            si_button_update(g_day.wi.buttons[i], g_day.cursor, &g_input);
        }
    }
    for (uint32_t i = 0; i < g_day.wi.nbuttons; i++) {
        si_button* b = g_day.wi.buttons[i];
        if (b->flags & SI_BTN_HIDDEN) {
            continue;
        }
        const uint32_t latched = SI_BTN_PRESSED | SI_BTN_LATCH;
        if ((b->flags & latched) != latched && !(b->flags & SI_BTN_CLICKED)) {
            continue;
        }
        switch (b->id) {
        case DAY_BTN_BUY:
            day_buy();
            break;
        case DAY_BTN_SELL:
            day_sell();
            break;
        default:
            day_pick(b->id);
            break;
        }
    }
}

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

// Exactly the selected company's button looks pressed, and the three are
// hidden while shares are held: the certificate takes their place. The
// next frame's input reads these flags.
static void day_view_corp_buttons(void)
{
    for (const day_corp_button& cb : g_day_corp_buttons) {
        si_button* b = get_button(cb.id);
        si_button_hide(b);
        if (b) {
            b->flags &= ~SI_BTN_PRESSED;
        }
    }
    for (const day_corp_button& cb : g_day_corp_buttons) {
        si_button* b = cb.corp == g_day.selected_corp ? get_button(cb.id) : nullptr;
        if (b) {
            b->flags |= SI_BTN_PRESSED;
        }
    }
    if (g_day.holding == 0) {
        for (const day_corp_button& cb : g_day_corp_buttons) {
            si_button_show(get_button(cb.id));
        }
    }
}

// The time flasher shows (and sounds) on every frame of a clock value that
// is a multiple of 6 below 75, and on every third frame of the end pause;
// an announcement sounds on 10 frames of its 20 and flashes on 6.
static void day_view_flashers(day_view* v)
{
    v->time_flasher = (g_day.clock < DAY_FLASH_CLOCK && g_day.clock % 6 == 0) || g_day.end_blink == 1;
    if (v->time_flasher) {
        day_sound(g_day.snd.time_flash);
    }
    v->news_flasher = 0;
    if (g_day.news_flash > 0) {
        if (g_day.news_flash % 2 == 0) {
            day_sound(g_day.snd.news_flash);
        }
        v->news_flasher = g_day.news_flash % 3 == 0;
        g_day.news_flash--;
    }
}

// Three frames out of six while shares are held.
static void day_view_arrow(day_view* v)
{
    v->cert_arrow = 0;
    if (g_day.holding == 1) {
        g_day.arrow_blink--;
        v->cert_arrow = g_day.arrow_blink < 2;
        if (g_day.arrow_blink < 0) {
            g_day.arrow_blink = DAY_BLINK_RESTART;
        }
    }
}

// The balloon shows for its 30 frames, its sound on the first; the amount
// on the first 29.
static void day_view_balloon(day_view* v)
{
    v->balloon = 0;
    if (g_day.balloon < 0) {
        if (g_day.balloon == -DAY_BALLOON_FRAMES) {
            day_sound(g_day.snd.loss);
        }
        v->balloon = -1;
        g_day.balloon++;
    } else if (g_day.balloon > 0) {
        if (g_day.balloon == DAY_BALLOON_FRAMES) {
            day_sound(g_day.snd.profit);
        }
        v->balloon = 1;
        g_day.balloon--;
    }
    v->balloon_text = g_day.balloon != 0;
}

// While the day waits, the pick flasher blinks with a sound as each blink
// starts; once a company is picked, a real day's music starts.
static void day_view_pick_or_music(day_view* v)
{
    v->select_flasher = 0;
    if (g_day.await_pick == 1) {
        g_day.select_flash--;
        if (g_day.select_flash < 2) {
            if (g_day.select_flash == 1) {
                day_sound(g_day.snd.select_flash);
            }
            v->select_flasher = 1;
        }
        if (g_day.select_flash < 0) {
            g_day.select_flash = DAY_BLINK_RESTART;
        }
    } else if (day_is_real() && g_day.music_on == 0) {
        si_snd_play(g_day.snd.music, 0);
        g_day.music_on = 1;
    }
}

void day_view_update(void)
{
    if (!day_drawn_now()) {
        return;
    }
    day_view_flashers(&g_day.view);
    day_view_corp_buttons();
    day_view_arrow(&g_day.view);
    day_view_balloon(&g_day.view);
    day_view_pick_or_music(&g_day.view);
    if (g_last_profit > g_best_profit) {
        g_best_profit = g_last_profit;
    }
}

// The rules of the frame between reading the input and showing it.
static void day_play(int32_t key)
{
    // A state no screen uses runs this without a day set up: only the quit
    // keys are read then.
    if (!g_day.ready) {
        return;
    }
    if (day_walked_away(key)) {
        day_release();
        day_leave_unplayed();
        return;
    }
    if (g_day.input_delay > 0) {
        g_day.input_delay--;
    }
    if (g_day.cursor) {
        // The first rules drew the cursor unclamped until the day reads input.
        if (g_input_rule == INPUT_RULE_SHIFTED) {
            g_day.cursor->position = {g_input.pointer_x, g_input.pointer_y};
        } else {
            si_cursor_place(g_day.cursor, {g_input.pointer_x, g_input.pointer_y});
        }
    }
    if (g_state == SS_DAY_RUN && g_day.input_delay < 1 && g_day.clock > 0) {
        day_handle_input();
    }
    day_step();
}

void day_update(void)
{
    day_play(day_read_keys());
    day_view_update();
}

const screen_ops trading_day_screen = {day_enter, day_update, day_draw, day_exit};

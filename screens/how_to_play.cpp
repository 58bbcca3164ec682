#include "how_to_play.h"

#include <cstdint>

#include "game/format.h"
#include "game/globals.h"
#include "game/quit_key.h"
#include "game/wave.h"
#include "screen_kit.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_util.h"
#include "si/si_video.h"

enum {
    HOWTO_PAGES = 3,
    // Frames an OK must wait after a page begins, so the touch that turned
    // the page cannot turn the next one too.
    HOWTO_OK_DELAY = 15,
    // An untouched page moves on after this many frames.
    HOWTO_PAGE_FRAMES = 1000,
    HOWTO_OK_ID = 0,
    HOWTO_SKIP_ID = 1,
    // Where the cash page's amount goes: the centre of its plate in the
    // page's picture, and the top of the cash font's band (its digits are
    // on the band's rows 8 to 32, centred on the plate's row 74).
    HOWTO_CASH_PAGE = 2,
    HOWTO_CASH_CX = 197,
    HOWTO_CASH_Y = 54
};

struct howto_page {
    const char* picture;
    si_size size;
    const char* voice;
};

static const howto_page k_pages[HOWTO_PAGES] = {
    {"desc_stocks.bmp", {478, 341}, "desc_stock_buttons.wav"},
    {"desc_buy_sell.bmp", {518, 357}, "desc_buy_sell_button.wav"},
    {"desc_cash.bmp", {478, 302}, "desc_cash.wav"},
};

static const si_point k_page_at = {115, 114};

static uint32_t s_page;
static uint32_t s_new_page;
static uint32_t s_page_timer;
static uint32_t s_ok_delay;
// What the frame the update has just run shows: whether it shows at all,
// and the page as it stood when the frame began (a touch or the timer turns
// the page for the next frame).
static int s_showing;
static uint32_t s_shown_page;

static si_snd* s_voices[HOWTO_PAGES];
static si_sprite* s_background;
static si_sprite* s_pictures[HOWTO_PAGES];
static si_sprite* s_ok_sprite;
static si_sprite* s_skip_sprite;
static si_sprite* s_cursor_sprite;
static si_button* s_ok;    // made anew for every page that announces itself
static si_button* s_skip;
static si_cursor* s_cursor;

static void howto_release(void)
{
    for (si_snd*& voice : s_voices) {
        screen_free_sound(&voice);
    }
    screen_free_sprite(&s_background);
    for (si_sprite*& picture : s_pictures) {
        screen_free_sprite(&picture);
    }
    screen_free_sprite(&s_ok_sprite);
    screen_free_sprite(&s_skip_sprite);
    screen_free_sprite(&s_cursor_sprite);
    screen_free_cursor(&s_cursor);
    screen_free_button(&s_ok);
    screen_free_button(&s_skip);
}

int how_to_play_enter(void)
{
    s_showing = 0;
    s_page = 0;
    s_new_page = 1;
    s_page_timer = 0;
    s_ok_delay = HOWTO_OK_DELAY;
    for (int k = 0; k < HOWTO_PAGES; k++) {
        s_voices[k] = si_snd_create(k_pages[k].voice, 0);
    }
    si_image_set_folder("art");
    s_background = screen_sprite("desc_bg.bmp", {640, 480}, 0x000000);
    for (int k = 0; k < HOWTO_PAGES; k++) {
        s_pictures[k] = screen_sprite(k_pages[k].picture, k_pages[k].size, 0x000000);
    }
    s_ok_sprite = screen_sprite("ok_flash.bmp", {80, 52}, 0x000000);
    s_skip_sprite = screen_sprite("skip_flash.bmp", {107, 83}, 0x000000);
    s_cursor_sprite = screen_sprite("cur_plus.bmp", {30, 30}, 0x000000);
    s_cursor = si_cursor_create(s_cursor_sprite, {80, 400});
    s_skip = si_button_create(HOWTO_SKIP_ID, 0, s_skip_sprite, nullptr, nullptr, {482, 6}, nullptr);
    // Every page makes its OK button from the OK picture, and the frame step
    // clamps the cursor by its sprite: without them the lesson cannot run.
    if (!s_ok_sprite || !s_cursor_sprite || !s_cursor || !s_skip) {
        si_report("how_to_play:how_to_play_enter:unable to make the buttons or the cursor");
        howto_release();
        // The lesson is optional, and the player has already picked a name
        // and an animal: the day begins without it.
        g_state = SS_DAY_ENTER;
        return 0;
    }
    g_state = SS_HOWTO_RUN;
    screen_idle_begin();
    return 1;
}

// Plays the page's voice-over, which ends whatever page voice still plays
// (an earlier page's OK button plays its page's voice again when touched),
// and gives the page its own OK button.
static void howto_announce(void)
{
    screen_free_button(&s_ok);
    for (si_snd* voice : s_voices) {
        si_snd_stop(voice);
    }
    si_snd_play(s_voices[s_page], 0);
    s_new_page = 0;
    si_snd* press = s_page < 2 ? s_voices[s_page] : nullptr;
    s_ok = si_button_create(HOWTO_OK_ID, 0, s_ok_sprite, nullptr, nullptr, {361, 224}, press);
}

// The cash page shows the amount this player's day will start with (the
// toad starts richer), centred in the page's dark plate, in the day's own
// cash lettering.
static void howto_draw_cash(void)
{
    char text[FORMAT_TEXT_MAX];
    format_money(text, sizeof text, wave_start_cash(g_character), 1);
    int32_t width = si_font_text_width(g_font_impact29_yellow, text);
    Si_Font_Drawstring(g_font_impact29_yellow, text,
                       {k_page_at.x + HOWTO_CASH_CX - width / 2, k_page_at.y + HOWTO_CASH_Y}, nullptr);
}

// Reads the pointer, the keys and the buttons; false when a quit or the
// idle return has ended the screen.
static bool howto_read_input(void)
{
    Input_GetPointer(&g_input);
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_ESCAPE_Q, how_to_play_exit) ||
        screen_idle_return(key, howto_release)) {
        return false;
    }
    screen_place_cursor(s_cursor);
    if (s_ok_delay > 0) {
        s_ok_delay--;
    }
    if (s_ok_delay == 0 && s_ok) {
        si_button_update(s_ok, s_cursor, &g_input);
    }
    si_button_update(s_skip, s_cursor, &g_input);
    return true;
}

static void howto_draw_page(uint32_t page)
{
    si_sprite_display(s_pictures[page], k_page_at);
    if (page == HOWTO_CASH_PAGE) {
        howto_draw_cash();
    }
}

// Skip, OK and the page timer turn the page.
static void howto_advance(void)
{
    if (s_skip->flags & SI_BTN_CLICKED) {
        s_page = HOWTO_PAGES;
    }
    if (s_ok && (s_ok->flags & SI_BTN_CLICKED)) {
        s_page++;
        s_new_page = 1;
        s_page_timer = 0;
        s_ok_delay = HOWTO_OK_DELAY;
    }
    // Moving on by itself leaves the page silent and keeps the earlier
    // page's OK button, which still turns the page when touched.
    s_page_timer++;
    if (s_page_timer > HOWTO_PAGE_FRAMES) {
        s_page++;
        s_page_timer = 0;
    }
}

// Both buttons show on every frame: a child who looks for OK or SKIP finds
// them at once.
static void howto_draw_buttons(void)
{
    if (s_ok) {
        button_display(s_ok, nullptr);
    }
    button_display(s_skip, nullptr);
}

void how_to_play_update(void)
{
    s_showing = 0;
    if (!howto_read_input()) {
        return;
    }
    if (s_page >= HOWTO_PAGES) {
        // The lesson is over: the frame is not shown, and leaves the back
        // buffer blank behind it.
        g_state = SS_HOWTO_EXIT;
        si_video_clear(0);
        return;
    }
    if (s_new_page) {
        howto_announce();
    }
    s_shown_page = s_page;
    howto_advance();
    s_showing = 1;
}

int how_to_play_draw(void)
{
    if (!s_showing) {
        return 0;
    }
    si_video_clear(0);
    si_sprite_display(s_background, {0, 0});
    howto_draw_page(s_shown_page);
    howto_draw_buttons();
    si_cursor_display(s_cursor);
    return 1;
}

void how_to_play_exit(void)
{
    s_showing = 0;
    howto_release();
    g_state = SS_DAY_ENTER;
}

const screen_ops how_to_play_screen = {how_to_play_enter, how_to_play_update, how_to_play_draw, how_to_play_exit};

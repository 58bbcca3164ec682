#include "character_select.h"

#include <cstdint>
#include <cstdio>

#include "game/game.h"
#include "game/globals.h"
#include "game/quit_key.h"
#include "screen_kit.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_video.h"

enum {
    SELECT_ANIMALS = 7,
    SELECT_OK = 7,  // the OK button's index and id, after the animals
    SELECT_BUTTONS = 8
};

// The big pictures keep their black outlines, so green is their see-through.
enum : uint32_t { SELECT_KEY = 0x000000, SELECT_BIG_KEY = 0x00FF00 };

struct select_animal {
    const char* stem;   // menu_<stem>_off.bmp, _on.bmp and _big.bmp
    const char* sound;  // the animal says its name when touched
    si_point position;
    si_size size;
};

// By character index: the value of g_character is the button's id.
static const select_animal k_animals[SELECT_ANIMALS] = {
    {"turtle", "choosechar_char_turtle.wav", {435, 279}, {118, 115}},
    {"snake", "choosechar_char_snake.wav", {465, 150}, {120, 118}},
    {"toad", "choosechar_char_toad.wav", {415, 22}, {119, 121}},
    {"ali", "choosechar_char_ali.wav", {268, 12}, {116, 117}},
    {"monkey", "choosechar_char_monkey.wav", {128, 24}, {116, 121}},
    {"bull", "choosechar_char_bull.wav", {51, 150}, {124, 118}},
    {"hippo", "choosechar_char_hippo.wav", {79, 274}, {124, 120}},
};

static const si_size k_big_size = {242, 208};
static const si_point k_big_at = {197, 143};
static const si_point k_title_at = {203, 182};

static si_snd* s_voice;
static si_snd* s_names[SELECT_ANIMALS];
static si_sprite* s_off[SELECT_ANIMALS];
static si_sprite* s_on[SELECT_ANIMALS];
static si_sprite* s_big[SELECT_ANIMALS];
static si_sprite* s_background;
static si_sprite* s_ok_up;
static si_sprite* s_ok_down;
static si_sprite* s_title;
static si_sprite* s_cursor_sprite;
static si_button* s_buttons[SELECT_BUTTONS];
static si_cursor* s_cursor;
// Whether the frame the update has just run is for showing.
static int s_showing;

static void select_release(void)
{
    screen_free_sound(&s_voice);
    for (si_snd*& sound : s_names) {
        screen_free_sound(&sound);
    }
    screen_free_cursor(&s_cursor);
    for (si_button*& button : s_buttons) {
        screen_free_button(&button);
    }
    screen_free_sprite(&s_cursor_sprite);
    for (int k = 0; k < SELECT_ANIMALS; k++) {
        screen_free_sprite(&s_off[k]);
        screen_free_sprite(&s_on[k]);
        screen_free_sprite(&s_big[k]);
    }
    screen_free_sprite(&s_background);
    screen_free_sprite(&s_ok_up);
    screen_free_sprite(&s_ok_down);
    screen_free_sprite(&s_title);
}

static void select_make_sprites(void)
{
    for (int k = 0; k < SELECT_ANIMALS; k++) {
        char file[40];
        snprintf(file, sizeof file, "menu_%s_off.bmp", k_animals[k].stem);
        s_off[k] = screen_sprite(file, k_animals[k].size, SELECT_KEY);
        snprintf(file, sizeof file, "menu_%s_on.bmp", k_animals[k].stem);
        s_on[k] = screen_sprite(file, k_animals[k].size, SELECT_KEY);
    }
    s_ok_up = screen_sprite("menu_ok_up.bmp", {101, 66}, SELECT_KEY);
    s_ok_down = screen_sprite("menu_ok_down.bmp", {101, 66}, SELECT_KEY);
    s_title = screen_sprite("menu_select_character.bmp", {232, 116}, SELECT_KEY);
    for (int k = 0; k < SELECT_ANIMALS; k++) {
        char file[40];
        snprintf(file, sizeof file, "menu_%s_big.bmp", k_animals[k].stem);
        s_big[k] = screen_sprite(file, k_big_size, SELECT_BIG_KEY);
    }
    s_background = screen_sprite("bg_select_charcter.bmp", {640, 480}, SELECT_KEY);
    s_cursor_sprite = screen_sprite("cur_plus.bmp", {30, 30}, SELECT_KEY);
}

// The frame step reads all eight buttons and clamps the cursor by its
// sprite's size; a missing title or big picture only leaves the stage empty.
static bool select_complete(void)
{
    if (!s_cursor_sprite || !s_cursor) {
        return false;
    }
    for (si_button* button : s_buttons) {
        if (!button) {
            return false;
        }
    }
    return true;
}

static bool select_animal_valid(int32_t character)
{
    return character >= 0 && character < SELECT_ANIMALS;
}

int character_select_enter(void)
{
    s_showing = 0;
    s_voice = si_snd_create("choosechar_say_sel_char.wav", 0);
    for (int k = 0; k < SELECT_ANIMALS; k++) {
        s_names[k] = si_snd_create(k_animals[k].sound, 0);
    }
    si_image_set_folder("art");
    select_make_sprites();
    for (int k = 0; k < SELECT_ANIMALS; k++) {
        s_buttons[k] = si_button_create(k, SI_BTN_LATCH, s_off[k], s_on[k], nullptr,
                                        k_animals[k].position, s_names[k]);
    }
    s_buttons[SELECT_OK] = si_button_create(SELECT_OK, 0, s_ok_up, s_ok_down, nullptr,
                                            {223, 363}, g_snd_hit_ok);
    // The last player's animal starts latched, so the next one can go on at once.
    if (select_animal_valid(g_character) && s_buttons[g_character]) {
        s_buttons[g_character]->flags |= SI_BTN_PRESSED;
    }
    s_cursor = si_cursor_create(s_cursor_sprite, {80, 200});
    if (!select_complete()) {
        select_release();
        screen_hand_back("character_select:character_select_enter:unable to make the buttons or the cursor");
        return 0;
    }
    g_state = SS_CHARSEL_RUN;
    screen_idle_begin();
    si_snd_play(s_voice, 1);
    return 1;
}

// True when OK confirms the animal.
static bool select_read_buttons(void)
{
    for (si_button* button : s_buttons) {
        si_button_update(button, s_cursor, &g_input);
    }
    for (si_button* button : s_buttons) {
        if (button->flags & SI_BTN_HIDDEN) {
            continue;
        }
        bool latched = (button->flags & SI_BTN_PRESSED) && (button->flags & SI_BTN_LATCH);
        if (!latched && !(button->flags & SI_BTN_CLICKED)) {
            continue;
        }
        if (button->id != SELECT_OK) {
            g_character = button->id;
        } else if (g_character != CHAR_NONE) {
            return true;
        }
    }
    return false;
}

int character_select_draw(void)
{
    if (!s_showing) {
        return 0;
    }
    si_video_clear(0);
    si_sprite_display(s_background, {0, 0});
    if (select_animal_valid(g_character)) {
        si_sprite_display(s_big[g_character], k_big_at);
    } else {
        si_sprite_display(s_title, k_title_at);
    }
    for (si_button* button : s_buttons) {
        button_display(button, nullptr);
    }
    si_cursor_display(s_cursor);
    return 1;
}

void character_select_update(void)
{
    s_showing = 0;
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_ESCAPE_Q, character_select_exit)) {
        return;
    }
    if (g_character == CHAR_NONE) {
        si_button_hide(s_buttons[SELECT_OK]);
    } else {
        si_button_show(s_buttons[SELECT_OK]);
    }
    Input_GetPointer(&g_input);
    if (screen_idle_return(key, select_release)) {
        return;
    }
    screen_place_cursor(s_cursor);
    // A confirmed animal leaves at once: this frame shows nothing.
    if (select_read_buttons()) {
        g_state = SS_CHARSEL_EXIT;
        return;
    }
    s_showing = 1;
}

void character_select_exit(void)
{
    s_showing = 0;
    select_release();
    g_day.max_shares = day_max_shares(g_character);
    // The demonstration day counts as a day played, so on a kiosk nobody
    // would see how to play after the first minute: there every player does.
    g_state = g_day_played && !g_kiosk ? SS_DAY_ENTER : SS_HOWTO_ENTER;
}

const screen_ops character_select_screen = {character_select_enter, character_select_update, character_select_draw,
                                            character_select_exit};

#include "name_entry.h"

#include <cstdint>
#include <cstdio>

#include "game/globals.h"
#include "game/highs.h"
#include "game/quit_key.h"
#include "screen_kit.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_textbox.h"
#include "si/si_util.h"
#include "si/si_video.h"

// The key buttons in one array: the letters A to Z, then backspace, then
// space, so a letter's index is its place in the alphabet.
enum {
    NAME_LETTERS = 26,
    NAME_KEY_BACKSPACE = 26,
    NAME_KEY_SPACE = 27,
    NAME_KEYS = 28,
    NAME_MAX_LENGTH = 10,
    // A held key types again once this many milliseconds have gone by.
    NAME_REPEAT_MS = 150,
    NAME_CURSOR_SIZE = 30,
    NAME_OK_ID = 80,
    NAME_CLEAR_ID = 81,
    // The name's box in the background: its middle, and the box's y. The
    // text box writes 45 pixels right of its position.
    NAME_BOX_MIDDLE_X = 320,
    NAME_BOX_Y = 86,
    NAME_TEXT_INSET_X = 45
};

// The hint's place inside the name box, and its size.
enum { NAME_HINT_X = 176, NAME_HINT_Y = 84, NAME_HINT_W = 288, NAME_HINT_H = 44 };

struct name_key_place {
    const char* stem;  // the bitmaps are <stem>_off.bmp and <stem>_selected.bmp
    si_point position;
    si_size size;
};

static const name_key_place k_keys[NAME_KEYS] = {
    {"a", {81, 151}, {55, 73}},   {"b", {136, 151}, {52, 73}},  {"c", {188, 151}, {52, 73}},
    {"d", {240, 151}, {52, 73}},  {"e", {292, 151}, {52, 73}},  {"f", {344, 151}, {52, 73}},
    {"g", {396, 151}, {52, 73}},  {"h", {448, 151}, {52, 73}},  {"i", {500, 151}, {50, 73}},
    {"j", {59, 224}, {52, 74}},   {"k", {111, 224}, {52, 74}},  {"l", {163, 224}, {52, 74}},
    {"m", {215, 224}, {52, 74}},  {"n", {267, 224}, {51, 73}},  {"o", {318, 224}, {52, 74}},
    {"p", {370, 224}, {52, 74}},  {"q", {422, 224}, {52, 74}},  {"r", {474, 224}, {52, 74}},
    {"s", {526, 224}, {52, 74}},  {"t", {139, 298}, {52, 75}},  {"u", {188, 298}, {53, 75}},
    {"v", {241, 298}, {51, 75}},  {"w", {292, 298}, {52, 75}},  {"x", {344, 298}, {52, 75}},
    {"y", {396, 298}, {52, 75}},  {"z", {448, 298}, {52, 75}},
    {"backspace", {500, 298}, {63, 75}},
    {"space", {73, 298}, {63, 75}},
};

static si_snd* s_say_name;
static si_snd* s_hit_letter;
static si_snd* s_hit_backspace;
static si_snd* s_hit_clear;
static si_snd* s_no_more_space;
static si_snd* s_reset_sound;  // its own copy: the shared OK sound outlives the screen

static si_sprite* s_background;
static si_sprite* s_caret;
static si_sprite* s_cursor_sprite;
static si_sprite* s_ok_up;
static si_sprite* s_ok_down;
static si_sprite* s_clear_up;
static si_sprite* s_clear_down;
static si_sprite* s_reset_up;
static si_sprite* s_reset_down;
static si_sprite* s_hint;  // in the empty name box: what to do first
static si_sprite* s_key_off[NAME_KEYS];
static si_sprite* s_key_on[NAME_KEYS];

static si_button* s_ok;
static si_button* s_clear;
static si_button* s_reset;
static si_button* s_keys[NAME_KEYS];

static si_cursor* s_cursor;
static si_textbox* s_box;

// A kiosk's reset: the frame clock when the finger came down on RESET
// SCORES, whether it is still there, and whether this hold already reset.
static uint32_t s_hold_from;
static int s_holding;
static int s_hold_done;

// The physical keyboard's repeat: milliseconds since the last typed key,
// summed from the frame-to-frame steps of the clock.
static uint32_t s_repeat_wait;
static uint32_t s_clock_now;
static uint32_t s_clock_before;

// Whether the frame the update has just run is for showing.
static int s_showing;

static si_sprite* name_sprite(const char* file, si_size size)
{
    return screen_sprite(file, size, 0x000000);
}

// Everything the enter step makes, in any state of completion.
static void name_release(void)
{
    screen_free_button(&s_reset);
    screen_free_sprite(&s_reset_up);
    screen_free_sprite(&s_reset_down);
    screen_free_sound(&s_reset_sound);
    screen_free_sound(&s_say_name);
    screen_free_sound(&s_hit_letter);
    screen_free_sound(&s_hit_backspace);
    screen_free_sound(&s_hit_clear);
    screen_free_sound(&s_no_more_space);
    si_textbox_destroy(s_box);
    s_box = nullptr;
    screen_free_cursor(&s_cursor);
    screen_free_button(&s_clear);
    screen_free_button(&s_ok);
    screen_free_sprite(&s_clear_up);
    screen_free_sprite(&s_clear_down);
    screen_free_sprite(&s_ok_up);
    screen_free_sprite(&s_ok_down);
    screen_free_sprite(&s_cursor_sprite);
    screen_free_sprite(&s_background);
    for (int k = 0; k < NAME_KEYS; k++) {
        screen_free_button(&s_keys[k]);
        screen_free_sprite(&s_key_off[k]);
        screen_free_sprite(&s_key_on[k]);
    }
    screen_free_sprite(&s_caret);
    screen_free_sprite(&s_hint);
}

static void name_make_keys(void)
{
    for (int k = 0; k < NAME_KEYS; k++) {
        const name_key_place* place = &k_keys[k];
        char off[32];
        char on[32];
        snprintf(off, sizeof off, "%s_off.bmp", place->stem);
        snprintf(on, sizeof on, "%s_selected.bmp", place->stem);
        s_key_off[k] = name_sprite(off, place->size);
        s_key_on[k] = name_sprite(on, place->size);
        si_snd* sound = k == NAME_KEY_BACKSPACE ? s_hit_backspace : s_hit_letter;
        s_keys[k] = si_button_create(0, 0, s_key_off[k], s_key_on[k], nullptr,
                                     place->position, sound);
    }
}

// The frame step reads every button's flags and clamps the cursor by its
// sprite's size, so the screen cannot run without any of them.
static bool name_complete(void)
{
    if (!s_cursor_sprite || !s_cursor || !s_box || !s_ok || !s_clear || !s_reset) {
        return false;
    }
    for (si_button* key : s_keys) {
        if (!key) {
            return false;
        }
    }
    return true;
}

static void name_load_sounds(void)
{
    s_say_name = si_snd_create("entername_say_entername.wav", 0);
    s_hit_letter = si_snd_create("entername_hit_letter.wav", 0);
    s_hit_backspace = si_snd_create("entername_hit_backspace.wav", 0);
    s_hit_clear = si_snd_create("entername_hit_clear.wav", 0);
    s_no_more_space = si_snd_create("entername_no_more_space.wav", 0);
}

// The pictures, OK and clear, and the letter keys.
static void name_make_panel(void)
{
    s_caret = name_sprite("under_cursor.bmp", {10, 2});
    s_hint = name_sprite("entername_hint.bmp", {NAME_HINT_W, NAME_HINT_H});
    s_background = name_sprite("bg_login.bmp", {640, 480});
    s_cursor_sprite = name_sprite("cur_plus.bmp", {NAME_CURSOR_SIZE, NAME_CURSOR_SIZE});
    s_ok_up = name_sprite("login_ok.bmp", {106, 69});
    s_ok_down = name_sprite("login_ok_down.bmp", {106, 69});
    s_ok = si_button_create(NAME_OK_ID, 0, s_ok_up, s_ok_down, nullptr, {156, 393}, g_snd_hit_ok);
    s_clear_up = name_sprite("login_clear.bmp", {123, 69});
    s_clear_down = name_sprite("login_clear_down.bmp", {123, 69});
    s_clear = si_button_create(NAME_CLEAR_ID, 0, s_clear_up, s_clear_down, nullptr, {262, 393},
                               s_hit_clear);
    name_make_keys();
}

// The box opens holding the name already given, if any.
static void name_make_box(void)
{
    s_cursor = si_cursor_create(s_cursor_sprite, {80, 200});
    if (s_cursor) {
        s_box = si_textbox_create(nullptr, {NAME_BOX_MIDDLE_X - NAME_TEXT_INSET_X, NAME_BOX_Y},
                                  NAME_MAX_LENGTH, s_caret);
    }
    if (s_box) {
        // Whatever does not fit the box is left behind, as typing it would be.
        for (const char* c = g_player_name; c < g_player_name + sizeof g_player_name && *c; c++) {
            si_textbox_add_char(s_box, *c);
        }
    }
}

static void name_make_reset(void)
{
    s_reset_up = name_sprite("button_reset_up.bmp", {199, 69});
    s_reset_down = name_sprite("button_reset_down.bmp", {199, 69});
    s_reset_sound = si_snd_create("hit_ok.wav", 0);
    s_reset = si_button_create(0, 0, s_reset_up, s_reset_down, nullptr, {385, 393}, s_reset_sound);
}

int name_entry_enter(void)
{
    s_showing = 0;
    s_clock_now = timeGetTime();
    s_clock_before = timeGetTime();
    s_repeat_wait = 0;

    name_load_sounds();
    si_image_set_folder("art");
    name_make_panel();
    name_make_box();
    name_make_reset();

    if (!name_complete()) {
        name_release();
        screen_hand_back("name_entry:name_entry_enter:unable to make the keyboard or the cursor");
        return 0;
    }

    g_state = SS_NAME_RUN;
    s_holding = 0;
    s_hold_done = 0;
    screen_idle_begin();
    si_snd_play(s_say_name, 1);
    return 1;
}

static int name_letter_of_key(int32_t key)
{
    for (int k = 0; k < NAME_LETTERS; k++) {
        if (g_key_letters[k] == key) {
            return k;
        }
    }
    return -1;
}

// The physical keyboard. Only a key that types, or backspace, restarts the
// repeat wait; a key that has just gone down types at once, however soon
// after the one before, and only a held key waits for the repeat.
static void name_read_keyboard(int32_t key)
{
    s_clock_now = timeGetTime();
    s_repeat_wait += s_clock_now - s_clock_before;
    s_clock_before = s_clock_now;
    int32_t fresh = g_input_rule == INPUT_RULE_SHIFTED ? 0 : si_input_new_key();
    if (fresh) {
        key = fresh;
    } else if (s_repeat_wait <= NAME_REPEAT_MS || key == 0) {
        return;
    }
    bool accepted = true;
    int letter = name_letter_of_key(key);
    if (letter >= 0) {
        accepted = si_textbox_add_char(s_box, static_cast<char>('A' + letter));
        s_repeat_wait = 0;
    } else if (key == DIK_SPACE) {
        accepted = si_textbox_add_char(s_box, ' ');
        s_repeat_wait = 0;
    } else if (key == DIK_BACK) {
        si_textbox_backspace(s_box);
        si_snd_play(s_hit_backspace, 1);
        s_repeat_wait = 0;
    }
    si_snd_play(accepted ? s_hit_letter : s_no_more_space, 1);
}

// On a kiosk every child reaches this screen, so the tables are wiped only
// by a finger held on RESET SCORES: a tap, or a hold that lifts or slides
// off before its time, does nothing. The button's sound comes again when
// the tables have been written.
static void name_reset_hold(void)
{
    bool on = g_input.primary_held && button_cursor_inside(s_reset, s_cursor);
    if (g_input.primary_press) {
        s_holding = on;
        s_hold_done = 0;
        s_hold_from = g_frame_time;
    } else if (!on) {
        s_holding = 0;
    }
    if (s_holding && !s_hold_done && g_frame_time - s_hold_from >= NAME_RESET_HOLD_MS) {
        s_hold_done = 1;
        highs_write_defaults();
        si_snd_play(s_reset_sound, 1);
    }
}

// The hold's progress along the button's foot, the operator's only sign:
// it grows while the finger stays and turns green once the tables are reset.
static void name_draw_hold(void)
{
    if (!s_holding) {
        return;
    }
    uint32_t held = g_frame_time - s_hold_from;
    int32_t width = s_reset->normal->width;
    int32_t shown = s_hold_done ? width
                                : static_cast<int32_t>(static_cast<uint64_t>(width) * held / NAME_RESET_HOLD_MS);
    si_point at = {s_reset->position.x, s_reset->position.y + s_reset->normal->height - 6};
    si_video_fill(at, {shown, 6}, s_hold_done ? 0x0000C040u : 0x00FFD000u);
}

// The screen's buttons and keys; true when the name is confirmed.
static bool name_read_buttons(void)
{
    Input_GetPointer(&g_input);
    screen_place_cursor(s_cursor);
    si_button_update(s_ok, s_cursor, &g_input);
    si_button_update(s_clear, s_cursor, &g_input);
    si_button_update(s_reset, s_cursor, &g_input);
    for (si_button* key : s_keys) {
        si_button_update(key, s_cursor, &g_input);
    }

    if (g_kiosk) {
        name_reset_hold();
    } else if (s_reset->flags & SI_BTN_CLICKED) {
        highs_write_defaults();
    }
    if (s_ok->flags & SI_BTN_CLICKED) {
        if (s_box->length > 0) {
            return true;
        }
    } else if (s_clear->flags & SI_BTN_CLICKED) {
        while (s_box->length > 0) {
            si_textbox_backspace(s_box);
        }
    }
    for (int k = 0; k < NAME_LETTERS; k++) {
        if (s_keys[k]->flags & SI_BTN_CLICKED) {
            if (!si_textbox_add_char(s_box, static_cast<char>('A' + k))) {
                si_snd_play(s_no_more_space, 1);
            }
            break;
        }
    }
    if (s_keys[NAME_KEY_SPACE]->flags & SI_BTN_CLICKED) {
        si_textbox_add_char(s_box, ' ');
    }
    if (s_keys[NAME_KEY_BACKSPACE]->flags & SI_BTN_CLICKED) {
        si_textbox_backspace(s_box);
    }
    return false;
}

// The name sits in the middle of its box whatever its length; the caret
// blinks only where it is drawn, after a name.
static void name_place_text(void)
{
    int32_t width = si_font_text_width(g_font_certificate_yellow, s_box->text);
    s_box->position.x = NAME_BOX_MIDDLE_X - width / 2 - NAME_TEXT_INSET_X;
    if (s_box->length > 0) {
        si_textbox_blink(s_box);
    }
}

int name_entry_draw(void)
{
    if (!s_showing) {
        return 0;
    }
    si_video_clear(0);
    si_sprite_display(s_background, {0, 0});
    button_display(s_ok, nullptr);
    button_display(s_clear, nullptr);
    for (si_button* key : s_keys) {
        button_display(key, nullptr);
    }
    // An empty box holds the hint instead of a caret, which would blink in
    // the middle of the hint's words; the first letter comes where the
    // caret would be.
    if (s_box->length == 0) {
        si_sprite_display(s_hint, {NAME_HINT_X, NAME_HINT_Y});
    } else {
        si_textbox_show(g_font_certificate_yellow, s_box);
    }
    button_display(s_reset, nullptr);
    name_draw_hold();
    si_cursor_display(s_cursor);
    return 1;
}

void name_entry_update(void)
{
    s_showing = 0;
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_ESCAPE_Q, name_entry_exit)) {
        return;
    }
    if (s_box->length == 0) {
        si_button_hide(s_ok);
    } else {
        si_button_show(s_ok);
    }
    name_read_keyboard(key);
    // A confirmed name leaves at once: this frame shows nothing.
    if (key == DIK_RETURN && s_box->length > 0) {
        g_state = SS_NAME_EXIT;
        return;
    }
    if (name_read_buttons()) {
        g_state = SS_NAME_EXIT;
        return;
    }
    // After the pointer's read: a frame that typed or touched anything was
    // not idle, so nothing the frame did is lost.
    if (screen_idle_return(key, name_release)) {
        return;
    }
    name_place_text();
    s_showing = 1;
}

void name_entry_exit(void)
{
    s_showing = 0;
    if (s_box) {
        si_copy_text(g_player_name, sizeof g_player_name, s_box->text);
    }
    name_release();
    g_state = SS_CHARSEL_ENTER;
}

const screen_ops name_entry_screen = {name_entry_enter, name_entry_update, name_entry_draw, name_entry_exit};

#include "input.h"

#include <cstring>

si_input g_input;
int32_t g_input_rule = INPUT_RULE_NOW;

// Stand-ins for the keyboard and pointer devices: reads before start-up or
// after shut-down find no device and report nothing.
static int s_keyboard;
static int s_mouse;

const uint8_t g_key_letters[26] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A to M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N to Z
};

// The keys the game reads, in the order they win when several are down:
// the letters first, so a name being typed is never taken for a quit.
static const uint8_t s_key_order[] = {
    DIK_0, 2, 3, 4, 5, 6, 7, 8, 9, 10,                   // 0, then 1 to 9
    DIK_SPACE, DIK_BACK, DIK_RETURN, DIK_ESCAPE, DIK_ADD, DIK_EQUALS,
    DIK_RIGHT, DIK_LEFT, DIK_UP, DIK_DOWN, DIK_F11
};

// The game's keys as Input_GetKey's last read saw them, and the first one
// of them that read found newly down.
static uint8_t s_last_read[256];
static int32_t s_new_key;

int si_input_rule_use(uint32_t named)
{
    if (named > INPUT_RULE_NOW) {
        return 0;
    }
    g_input_rule = named ? static_cast<int32_t>(named) : INPUT_RULE_SHIFTED;
    return 1;
}

int Input_Create(void* instance, plat_window* window)
{
    (void)instance;
    (void)window;
    s_keyboard = 1;
    s_mouse = 1;
    memset(s_last_read, 0, sizeof s_last_read);
    s_new_key = 0;
    return 1;
}

void Input_Destroy(void)
{
    s_keyboard = 0;
    s_mouse = 0;
}

// The keyboard's state, or 0 while it can't be read (no device, or the
// window is not in front).
static int input_read(uint8_t state[256])
{
    if (!s_keyboard) {
        return 0;
    }
    return plat_keyboard_state(state) == PLAT_OK;
}

// The first key of the game's order whose byte has bit 7 set in state and,
// when before is given, not in before.
static int32_t input_first_down(const uint8_t state[256], const uint8_t* before)
{
    for (uint8_t code : g_key_letters) {
        if ((state[code] & 0x80) && !(before && (before[code] & 0x80))) {
            return code;
        }
    }
    for (uint8_t code : s_key_order) {
        if ((state[code] & 0x80) && !(before && (before[code] & 0x80))) {
            return code;
        }
    }
    return 0;
}

int32_t Input_GetKey(void)
{
    uint8_t state[256] = {};
    int read = input_read(state);
    if (!read) {
        memset(state, 0, sizeof state);
    }
    // A read that fails counts as every key up, so a key still held when
    // the window comes back to the front is new then.
    s_new_key = input_first_down(state, s_last_read);
    memcpy(s_last_read, state, sizeof s_last_read);
    return read ? input_first_down(state, nullptr) : 0;
}

int32_t si_input_new_key(void)
{
    return s_new_key;
}

int32_t Input_AnyKey(void)
{
    uint8_t state[256] = {};
    if (!input_read(state)) {
        return 0;
    }
    for (uint8_t byte : state) {
        if (byte) {
            return 1;
        }
    }
    return 0;
}

si_input* Input_GetPointer(si_input* state)
{
    if (!s_mouse || !state) {
        return nullptr;
    }
    int32_t x = 0;
    int32_t y = 0;
    plat_pointer_pos(&x, &y);
    if (g_input_rule == INPUT_RULE_SHIFTED) {
        state->pointer_x = x - 20;
        state->pointer_y = y;
        return state;
    }
    // The frame of a press acts where the press came down.
    if (state->primary_press && state->press_placed) {
        x = state->press_x;
        y = state->press_y;
    }
    state->pointer_x = x;
    state->pointer_y = y;
    return state;
}

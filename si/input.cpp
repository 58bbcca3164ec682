#include "input.h"

si_input g_input;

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

int Input_Create(void* instance, plat_window* window)
{
    (void)instance;
    (void)window;
    s_keyboard = 1;
    s_mouse = 1;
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

int32_t Input_GetKey(void)
{
    uint8_t state[256] = {};
    if (!input_read(state)) {
        return 0;
    }
    for (uint8_t code : g_key_letters) {
        if (state[code] & 0x80) {
            return code;
        }
    }
    for (uint8_t code : s_key_order) {
        if (state[code] & 0x80) {
            return code;
        }
    }
    return 0;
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
    // The screens' cursor pictures and button areas are laid out for a
    // pointer reported 20 pixels left of the system's.
    state->pointer_x = x - 20;
    state->pointer_y = y;
    return state;
}

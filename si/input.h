#pragma once
// The keyboard in the game's key order, any-key, and the pointer position;
// the window procedure adds the presses to the same state.
#include <cstdint>

#include "platform/platform.h"

struct si_input {
    int32_t pointer_x;  // the system pointer's x minus 20
    int32_t pointer_y;
    uint32_t primary_press;    // set by a touch or left button since the last frame
    uint32_t secondary_press;  // set by the right button
    uint32_t primary_held;     // 1 from a touch or left press until it lifts
};

// All 0 when the program starts; start-up leaves it alone. The window
// procedure sets the presses and the frame loop clears them after every
// frame; the pointer stays where it was last read, from one screen and one
// day into the next.
extern si_input g_input;

// DirectInput key codes the game reads.
enum {
    DIK_ESCAPE = 1, DIK_1 = 2, DIK_0 = 11, DIK_EQUALS = 13, DIK_BACK = 14,
    DIK_Q = 16, DIK_RETURN = 28, DIK_A = 30, DIK_SPACE = 57, DIK_ADD = 78,
    DIK_F11 = 87, DIK_UP = 200, DIK_LEFT = 203, DIK_RIGHT = 205, DIK_DOWN = 208
};

// The key codes of the letters A to Z, in alphabetical order: the codes
// follow the keyboard's rows, so a letter is never code minus a constant.
extern const uint8_t g_key_letters[26];

int Input_Create(void* instance, plat_window* window);
void Input_Destroy(void);
int32_t Input_GetKey(void);
int32_t Input_AnyKey(void);
si_input* Input_GetPointer(si_input* state);

#pragma once
// The keyboard in the game's key order, any-key, and the pointer position;
// the window procedure adds the presses to the same state.
#include <cstdint>

#include "platform/platform.h"

struct si_input {
    int32_t pointer_x;  // where the pointer is (see g_input_rule)
    int32_t pointer_y;
    uint32_t primary_press;    // set by a touch or left button since the last frame
    uint32_t secondary_press;  // set by the right button
    uint32_t primary_held;     // 1 from a touch or left press until it lifts
    // Where the first primary press since the last frame came down, when
    // the press said so (press_placed, cleared with the presses): a tap
    // shorter than a frame acts there, wherever the pointer went after it.
    uint32_t press_placed;
    int32_t press_x;
    int32_t press_y;
    // 1 from a touch until a real mouse moves or clicks; on a kiosk the
    // drawn cursor is then left out, as it would sit under the finger.
    uint32_t cursor_hidden;
};

// How the pointer and the keyboard are read. A recorded session keeps the
// rules it was recorded under, so an old recording replays as it ran.
enum {
    // The pointer reported 20 pixels left of the system's, the cursor
    // picture's centre tested strictly inside a button, the pressed look for
    // the press's frame only, and keys typed at most one a repeat apart.
    INPUT_RULE_SHIFTED = 1,
    // The touch point itself acts on every pixel of a button, the pressed
    // look stays while the finger does (and a moment after a tap), and every
    // key that goes down types.
    INPUT_RULE_TOUCH = 2,
    INPUT_RULE_NOW = INPUT_RULE_TOUCH
};
extern int32_t g_input_rule;
// Takes the rules a recording names (0: it names none, so the first ones);
// 0 and g_input_rule left alone for rules this build does not know.
int si_input_rule_use(uint32_t named);

// All 0 when the program starts; start-up leaves it alone. The window
// procedure sets the presses and the frame loop clears them after every
// frame; the pointer stays where it was last read, from one screen and one
// day into the next.
extern si_input g_input;

// DirectInput key codes the game reads.
// DirectInput's DIK_ names, kept: the game's tables and its documents read the keys by them.
enum {
    DIK_ESCAPE = 1, DIK_1 = 2, DIK_0 = 11, DIK_EQUALS = 13, DIK_BACK = 14,
    DIK_Q = 16, DIK_RETURN = 28, DIK_A = 30, DIK_SPACE = 57, DIK_ADD = 78,
    DIK_F11 = 87, DIK_UP = 200, DIK_LEFT = 203, DIK_RIGHT = 205, DIK_DOWN = 208
};

// The key codes of the letters A to Z, in alphabetical order: the codes
// follow the keyboard's rows, so a letter is never code minus a constant.
extern const uint8_t g_key_letters[26];

// Kept off the si_ pattern: the names the rest of the game and its documents know them by.
int Input_Create(void* instance, plat_window* window);
void Input_Destroy(void);
int32_t Input_GetKey(void);
int32_t Input_AnyKey(void);
si_input* Input_GetPointer(si_input* state);
// The first key of Input_GetKey's order that went down between its last
// two reads, or 0: a key pressed while another is still held is seen too.
int32_t si_input_new_key(void);

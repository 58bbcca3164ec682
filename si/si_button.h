#pragma once
// Touchable sprites: a press on the cursor's hot spot shows the pressed look
// and plays the button's sound, and the next frame reports the click. The
// pressed look stays while the finger does, and a tap's for a few frames.
#include <cstdint>

#include "input.h"
#include "si_cursor.h"
#include "si_snd.h"
#include "si_sprite.h"
#include "si_types.h"

// Screens read these directly after si_button_update. The update sets and
// clears only PRESSED and CLICKED; HIDDEN belongs to the screen and LATCH is
// fixed at creation.
enum : uint32_t {
    SI_BTN_PRESSED = 1,
    SI_BTN_CLICKED = 2,
    SI_BTN_HIDDEN = 4,
    SI_BTN_LATCH = 8
};

// Neither the sprites nor the sound belong to the button. Callers may swap
// the normal sprite at any time (the trading day flashes buy and sell so).
struct si_button {
    uint32_t flags;
    int32_t id;
    si_sprite* normal;   // required; the hit area lies on it
    si_sprite* pressed;  // or null
    si_sprite* hover;    // or null
    si_point position;
    si_snd* sound;       // or null; played when the button becomes pressed
    // The look, apart from the flags (INPUT_RULE_SHIFTED keeps neither):
    // frames the pressed look still shows after a press, whether the press
    // came down here and its finger is still down, and whether the hot spot
    // was on the button at the last update.
    uint32_t look_frames;
    uint32_t finger_on;
    uint32_t under;
    // The hit area, from the position: the smallest rectangle holding every
    // pixel of the normal and pressed sprites that is not their key, so all
    // the child sees acts and a see-through margin reaches no neighbour. A
    // normal sprite swapped in grows it by its own (hit_normal: the last one
    // measured).
    si_point hit_at;
    si_size hit_size;
    si_sprite* hit_normal;
};

enum {
    // The frames a tap's pressed look lasts, its own included: frames are
    // paced to 16.67 ms at least, so a tap shows for more than 100 ms.
    SI_BTN_LOOK_FRAMES = 7
};

// Null, with a report, when there is no normal sprite.
si_button* si_button_create(int32_t id, uint32_t flags, si_sprite* normal,
                            si_sprite* pressed, si_sprite* hover,
                            si_point position, si_snd* sound);
// Once per frame, before the screen reads the flags.
void si_button_update(si_button* button, const si_cursor* cursor,
                      const si_input* input);
// The cursor matters only to a button with a hover sprite and may be null.
// A hidden button draws nothing, but for the rest of a tap's pressed look.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
void button_display(si_button* button, const si_cursor* cursor);
// Whether the hot spot is on the hit area, every pixel of it; under
// INPUT_RULE_SHIFTED strictly inside the normal sprite's rectangle, its
// outermost pixels not counting.
// Kept off the si_ pattern: the name the rest of the game and its documents know it by.
int button_cursor_inside(const si_button* button, const si_cursor* cursor);
// Both accept null.
void si_button_hide(si_button* button);
void si_button_show(si_button* button);
void si_button_destroy(si_button* button);
// The buttons made and not yet destroyed, in the order they were made
// (null past the last): how a screen's layout is checked as a whole.
si_button* si_button_alive(uint32_t index);

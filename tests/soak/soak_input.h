#pragma once
// The soak's own input: a seeded generator, apart from the game's si_rand
// so the game draws what it would draw anyway, that plays a restless child
// on the headless twin before each frame: touches (most aimed at the
// current screen's buttons), right clicks, pointer moves, keys held for a
// few frames, now and then the focus lost. Never Escape, Q or F11, and never
// a close: the run ends only when the soak ends it.
#include <cstdint>

void soak_input_seed(uint64_t seed);
// Puts this frame's input in, as the session author does.
void soak_input_before_frame(uint32_t frame);
// Presses and key strokes given so far.
uint64_t soak_input_touches(void);
uint64_t soak_input_keys(void);

#pragma once
// The game's one random generator: state = state x 214013 + 2531011 (mod 2^32),
// each draw bits 16 to 30 of the new state, 0 to 32767. Seeded once at
// start-up; being game state, a seeded run replays exactly.
#include <cstdint>

enum { SI_RAND_MAX = 32767 };

void si_srand(uint32_t seed);
int32_t si_rand(void);
// The state, so a test can save and restore it.
uint32_t si_rand_state(void);

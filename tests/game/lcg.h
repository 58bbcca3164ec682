#pragma once
// Seeds for the game's generator chosen so that its next one or two draws
// are known, found from the generator's own formula.
#include <cstdint>

static const uint32_t LCG_MUL = 214013u;
static const uint32_t LCG_ADD = 2531011u;

static inline uint32_t lcg_next(uint32_t state)
{
    return state * LCG_MUL + LCG_ADD;
}

static inline int32_t lcg_draw(uint32_t state)
{
    return (int32_t)((state >> 16) & 0x7FFF);
}

// The state that lcg_next maps to after, found by inverting the step: the
// multiplier is odd, so it has an inverse modulo 2^32.
static inline uint32_t lcg_prev(uint32_t after)
{
    uint32_t inv = LCG_MUL;
    for (int i = 0; i < 5; i++) {
        inv *= 2u - LCG_MUL * inv;
    }
    return (after - LCG_ADD) * inv;
}

// A seed whose first draw is first and, when second is 0 or more, whose
// second draw is second; 0 with *found false when no such seed exists.
static inline uint32_t lcg_seed_for(int32_t first, int32_t second = -1, bool* found = nullptr)
{
    // A state after the first step must carry first in bits 16 to 30; the
    // other 17 bits are free.
    for (uint32_t free_bits = 0; free_bits < (1u << 17); free_bits++) {
        uint32_t state = ((free_bits >> 16) << 31) | ((uint32_t)first << 16) | (free_bits & 0xFFFFu);
        if (second >= 0 && lcg_draw(lcg_next(state)) != second) {
            continue;
        }
        if (found) {
            *found = true;
        }
        return lcg_prev(state);
    }
    if (found) {
        *found = false;
    }
    return 0;
}

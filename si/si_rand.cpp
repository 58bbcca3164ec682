/*
 * Holds the generator's state in one static word; passing si_rand_state's value to si_srand
 * resumes the sequence.
 */
#include "si_rand.h"

static uint32_t s_state = 1;

void si_srand(uint32_t seed)
{
    s_state = seed;
}

int32_t si_rand(void)
{
    s_state = s_state * 214013u + 2531011u;
    return static_cast<int32_t>((s_state >> 16) & 0x7FFF);
}

uint32_t si_rand_state(void)
{
    return s_state;
}

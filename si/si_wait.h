#pragma once
// Waiting on the millisecond clock to a boundary, without holding a
// processor for the whole of the wait.
#include <cstdint>

// Returns at the first clock reading at least ms after start (a reading taken
// modulo 2^32, so the wait survives the clock's wrap). Sleeps while more than
// a millisecond remains and watches the clock only for the last one.
void si_wait_until(uint32_t start, uint32_t ms);

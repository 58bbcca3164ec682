#pragma once
// Wall-clock timers that count whole seconds up or down.
#include <cstdint>

enum { SI_TIMER_DOWN = 1 };

struct si_timer {
    uint32_t flags;
    int32_t count;
    int64_t last;  // the calendar second of the last update
};

si_timer* si_timer_create(int32_t count, uint32_t flags);
// Moves the count by the seconds since the last update; a clock set back
// moves a count-down timer up again.
void si_timer_update(si_timer* timer);
void si_timer_destroy(si_timer* timer);

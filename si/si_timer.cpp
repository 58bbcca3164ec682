/*
 * Counts by the difference between calendar readings, taken at creation and at each update, so the
 * count follows elapsed seconds however rarely or often updates run.
 */
#include "si_timer.h"

#include "platform/platform.h"
#include "si_util.h"

si_timer* si_timer_create(int32_t count, uint32_t flags)
{
    si_timer* timer = SI_ALLOC(si_timer);
    if (!timer) {
        return nullptr;
    }
    timer->flags = flags;
    timer->count = count;
    timer->last = plat_calendar_seconds();
    return timer;
}

void si_timer_update(si_timer* timer)
{
    if (!timer) {
        return;
    }
    int64_t now = plat_calendar_seconds();
    int32_t delta = static_cast<int32_t>(now - timer->last);
    timer->last = now;
    if (timer->flags & SI_TIMER_DOWN) {
        // Nothing stops at zero: 3 after a five-second gap becomes -2.
        timer->count -= delta;
    } else {
        timer->count += delta;
    }
}

void si_timer_destroy(si_timer* timer)
{
    si_free(timer);
}

#include "si_wait.h"

#include "platform/platform.h"

void si_wait_until(uint32_t start, uint32_t ms)
{
    for (;;) {
        uint32_t elapsed = timeGetTime() - start;
        if (elapsed >= ms) {
            return;
        }
        // A reading of n means the true time lies in [n, n + 1), so sleeping
        // one millisecond less than the difference can never pass the
        // boundary; the last tick is watched with short yields instead.
        uint32_t left = ms - elapsed;
        if (left > 1) {
            plat_sleep_ms(left - 1);
        } else {
            plat_yield();
        }
    }
}

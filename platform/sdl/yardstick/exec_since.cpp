/*
 * Gives two clock readings as fractional milliseconds, one taken live and one parsed from the
 * environment.
 */
#include "exec_since.h"

#include <cstdlib>
#include <ctime>

double exec_since_now_ms(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double exec_since_exec_ms(void)
{
    const char* ns = getenv("EXEC_CLOCK_NS");
    if (!ns || !*ns) {
        return -1;
    }
    // "2500000" gives 2.5; text that doesn't start with a number gives 0, not -1.
    return static_cast<double>(strtoull(ns, nullptr, 10)) / 1e6;
}

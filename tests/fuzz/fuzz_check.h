#pragma once
// What every fuzzer shares: a broken promise stops it with the line that
// broke it, and its files go to a scratch folder of its own.
#include <cstdio>
#include <cstdlib>

#include "tests/support/scratch.h"

#define FUZZ_CHECK(ok)                                               \
    do {                                                             \
        if (!(ok)) {                                                 \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok); \
            abort();                                                 \
        }                                                            \
    } while (0)

// Entered at the first input and removed when the run ends (a crash leaves
// it behind). A fuzzer that calls it is given its corpus folders as
// absolute paths, since libFuzzer reads them after the first input.
inline void fuzz_enter_scratch(unsigned content)
{
    static test_scratch scratch;
    FUZZ_CHECK(test_scratch_enter(&scratch, content));
    atexit([] { test_scratch_leave(&scratch); });
}

// pacing_probe: the trading day's pacing and nothing else, to run beside
// the game on the same host: each frame waits for the 30 ms floor after its
// start on the game's own clock and wait, then the frame loop's pacing
// picks its class. What falls out of the 33.33 ms class here is the host's
// doing (other programs, the scheduler), the share the game is judged
// against. Prints one line after SECONDS (60 by default).
//   pacing_probe [SECONDS]
#include <cstdio>
#include <cstdlib>

#include "app/winmain.h"
#include "bench/frame_class.h"
#include "platform/platform.h"
#include "si/si_wait.h"

enum { DAY_FLOOR_MS = 30, DAY_CLASS = 1 };

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? atof(argv[1]) : 60;
    if (seconds <= 0) {
        fprintf(stderr, "usage: pacing_probe [SECONDS]\n");
        return 2;
    }
    frame_histogram h = {};
    uint32_t begin = timeGetTime();
    uint32_t t0 = begin;
    while (timeGetTime() - begin < seconds * 1000) {
        si_wait_until(t0, DAY_FLOOR_MS);
        si_wait_until(t0, frame_pacing_bound(timeGetTime() - t0));
        uint32_t next = timeGetTime();
        frame_histogram_add(&h, next - t0);
        t0 = next;
    }
    frame_histogram_print(stdout, "pacing", &h, DAY_CLASS);
    return 0;
}

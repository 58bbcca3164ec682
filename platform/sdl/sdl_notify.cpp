// Telling systemd how the program is, through libsystemd's sd_notify: up
// once its first frame has been shown, alive while its loop turns. Where no
// service manager watches (no NOTIFY_SOCKET) sd_notify does nothing.
#include <systemd/sd-daemon.h>

#include <ctime>

#include "platform/platform.h"
#include "sdl_twin.h"

// Twice a second is plenty for a watchdog of seconds, and costs nothing.
enum { ALIVE_EVERY_MS = 500 };

static int s_ready;
static int64_t s_last_alive_ms = -ALIVE_EVERY_MS;

// Its own clock: the game's clock is recorded into sessions, and a replay
// must not see readings that only the supervisor asked for.
static int64_t now_ms(void)
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void sdl_notify_alive(void)
{
    int64_t now = now_ms();
    if (now - s_last_alive_ms >= ALIVE_EVERY_MS) {
        s_last_alive_ms = now;
        sd_notify(0, "WATCHDOG=1");
    }
}

void plat_frame_done(void)
{
    if (!s_ready) {
        s_ready = 1;
        sd_notify(0, "READY=1");
    }
    sdl_notify_alive();
}

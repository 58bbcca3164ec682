#include "sdl_present.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

// Plain pthread objects with static initialisers: nothing to destroy at
// exit, so a process that ends while a thread still waits ends at once.

// ---- the presenter's thread ---------------------------------------------------

static pthread_mutex_t s_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t s_wake = PTHREAD_COND_INITIALIZER;  // a frame waits, or the end
static pthread_cond_t s_sent = PTHREAD_COND_INITIALIZER;  // the frame handed over was sent
static pthread_t s_thread;
static void (*s_job)(void);
static int s_running;
static int s_waiting;
static int s_sending;
static int s_quit;
static unsigned s_delay_ms;
static int s_threaded = 1;
static unsigned s_done;
// The window sent again as it is, every s_refresh_ms while no frame comes,
// from the end of a send until the game's thread next waits (it then
// touches the window's pixels). s_refresh_ok is that span.
static void (*s_refresh)(void);
static unsigned s_refresh_ms;
static int s_refresh_ok;
static timespec s_last_send;

static void sleep_ms(unsigned ms)
{
    timespec ts = {static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

static void send_one(void)
{
    s_job();
    if (s_delay_ms) {
        sleep_ms(s_delay_ms);
    }
}

// A woken thread of the normal class may take the very core of the thread
// that woke it. At the hand-off that was the game's thread, which then sat
// up to 7 ms behind a 4K scale and fell into the next frame class. A batch
// thread never preempts anyone on waking: it runs on a free core, or once
// the game's thread sleeps. Where there is no batch class the send merely
// risks that wait, so a refusal is no fault.
static void never_preempt(void)
{
#ifdef SCHED_BATCH
    sched_param none = {};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
#endif
}

static timespec after_ms(timespec t, unsigned ms)
{
    t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    t.tv_sec += static_cast<time_t>(ms / 1000 + t.tv_nsec / 1000000000L);
    t.tv_nsec %= 1000000000L;
    return t;
}

// Called with s_lock held, returns with it held: the window sent again as
// it is, once s_refresh_ms have passed since the last send with no frame.
static void wait_or_refresh(void)
{
    if (!s_refresh || !s_refresh_ok) {
        pthread_cond_wait(&s_wake, &s_lock);
        return;
    }
    timespec due = after_ms(s_last_send, s_refresh_ms);
    if (pthread_cond_timedwait(&s_wake, &s_lock, &due) != ETIMEDOUT || s_waiting || s_quit ||
        !s_refresh_ok) {
        return;
    }
    s_sending = 1;
    pthread_mutex_unlock(&s_lock);
    s_refresh();
    pthread_mutex_lock(&s_lock);
    s_sending = 0;
    clock_gettime(CLOCK_MONOTONIC, &s_last_send);
    pthread_cond_broadcast(&s_sent);
}

static void* presenter_main(void*)
{
    never_preempt();
    pthread_mutex_lock(&s_lock);
    for (;;) {
        while (!s_waiting && !s_quit) {
            wait_or_refresh();
        }
        if (!s_waiting) {
            break;
        }
        s_waiting = 0;
        s_sending = 1;
        pthread_mutex_unlock(&s_lock);
        send_one();
        pthread_mutex_lock(&s_lock);
        s_sending = 0;
        s_done++;
        s_refresh_ok = 1;
        clock_gettime(CLOCK_MONOTONIC, &s_last_send);
        pthread_cond_broadcast(&s_sent);
    }
    pthread_mutex_unlock(&s_lock);
    return nullptr;
}

// An exit while a frame is on its way (a fault's exit, a signal's) lets the
// send finish before SDL itself is shut down.
static void stop_at_exit(void)
{
    if (s_running && !pthread_equal(pthread_self(), s_thread)) {
        sdl_present_stop();
    }
}

// The refresh's timed wait runs on the monotonic clock, which no change of
// the calendar clock moves; set once, while no thread waits on s_wake.
static void wake_on_monotonic_clock(void)
{
    static int s_set;
    if (s_set) {
        return;
    }
    pthread_condattr_t attr;
    if (pthread_condattr_init(&attr) == 0) {
        if (pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) == 0) {
            pthread_cond_init(&s_wake, &attr);
        }
        pthread_condattr_destroy(&attr);
    }
    s_set = 1;
}

int sdl_present_start(void (*job)(void), void (*refresh)(void), unsigned refresh_ms)
{
    sdl_present_stop();
    wake_on_monotonic_clock();
    s_job = job;
    s_refresh = refresh;
    s_refresh_ms = refresh_ms;
    s_refresh_ok = 0;
    s_quit = 0;
    s_done = 0;
    if (!s_threaded || pthread_create(&s_thread, nullptr, presenter_main, nullptr) != 0) {
        return 0;
    }
    static int s_atexit;
    if (!s_atexit) {
        atexit(stop_at_exit);
        s_atexit = 1;
    }
    s_running = 1;
    return 1;
}

void sdl_present_post(void)
{
    if (!s_running) {
        if (s_job) {
            send_one();
            s_done++;
        }
        return;
    }
    pthread_mutex_lock(&s_lock);
    s_waiting = 1;
    pthread_cond_signal(&s_wake);
    pthread_mutex_unlock(&s_lock);
}

void sdl_present_wait(void)
{
    if (!s_running) {
        return;
    }
    pthread_mutex_lock(&s_lock);
    s_refresh_ok = 0;
    while (s_waiting || s_sending) {
        pthread_cond_wait(&s_sent, &s_lock);
    }
    pthread_mutex_unlock(&s_lock);
}

void sdl_present_stop(void)
{
    if (s_running) {
        pthread_mutex_lock(&s_lock);
        s_quit = 1;
        pthread_cond_signal(&s_wake);
        pthread_mutex_unlock(&s_lock);
        pthread_join(s_thread, nullptr);
        s_running = 0;
    }
    s_waiting = 0;
    s_sending = 0;
}

void sdl_present_set_delay(unsigned ms)
{
    s_delay_ms = ms;
}

void sdl_present_set_threaded(int threaded)
{
    s_threaded = threaded;
}

unsigned sdl_present_done(void)
{
    pthread_mutex_lock(&s_lock);
    unsigned done = s_done;
    pthread_mutex_unlock(&s_lock);
    return done;
}

// ---- lanes ----------------------------------------------------------------------

static pthread_mutex_t s_lane_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t s_lane_go = PTHREAD_COND_INITIALIZER;
static pthread_cond_t s_lane_done = PTHREAD_COND_INITIALIZER;
static int s_nlanes = -1;  // helpers running; -1 before the first split
static unsigned long s_round;
static int s_parts;
static int s_parts_left;
static void (*s_part)(int);
static int s_split_lanes;

static void* lane_main(void* arg)
{
    int index = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    never_preempt();
    unsigned long seen = 0;
    pthread_mutex_lock(&s_lane_lock);
    for (;;) {
        while (s_round == seen) {
            pthread_cond_wait(&s_lane_go, &s_lane_lock);
        }
        seen = s_round;
        if (index >= s_parts) {
            continue;
        }
        void (*part)(int) = s_part;
        pthread_mutex_unlock(&s_lane_lock);
        part(index);
        pthread_mutex_lock(&s_lane_lock);
        if (--s_parts_left == 0) {
            pthread_cond_signal(&s_lane_done);
        }
    }
    return nullptr;
}

// The helpers live as long as the process: they cost nothing while they
// wait, and one set serves every window the program opens.
int sdl_present_lanes(void)
{
    if (s_nlanes < 0) {
        s_nlanes = 0;
        long cores = sysconf(_SC_NPROCESSORS_ONLN);
        int want = cores > SDL_PRESENT_LANES ? SDL_PRESENT_LANES - 1
                                             : static_cast<int>(cores > 1 ? cores - 1 : 0);
        for (int i = 0; i < want; i++) {
            pthread_t lane;
            if (pthread_create(&lane, nullptr, lane_main,
                               reinterpret_cast<void*>(static_cast<intptr_t>(i + 1))) != 0) {
                break;
            }
            pthread_detach(lane);
            s_nlanes++;
        }
    }
    return s_nlanes + 1;
}

void sdl_present_split(int n, void (*part)(int index))
{
    int lanes = sdl_present_lanes();
    int shared = n < lanes ? n : lanes;
    s_split_lanes = shared > 1 ? shared : 1;
    if (shared > 1) {
        pthread_mutex_lock(&s_lane_lock);
        s_part = part;
        s_parts = shared;
        s_parts_left = shared - 1;
        s_round++;
        pthread_cond_broadcast(&s_lane_go);
        pthread_mutex_unlock(&s_lane_lock);
    }
    part(0);
    for (int i = shared; i < n; i++) {
        part(i);
    }
    if (shared > 1) {
        pthread_mutex_lock(&s_lane_lock);
        while (s_parts_left > 0) {
            pthread_cond_wait(&s_lane_done, &s_lane_lock);
        }
        pthread_mutex_unlock(&s_lane_lock);
    }
}

int sdl_present_split_lanes(void)
{
    return s_split_lanes;
}

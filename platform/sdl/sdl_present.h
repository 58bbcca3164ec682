#pragma once
// The presenter: a thread of the SDL twin's own that sends each finished
// frame to the screen while the game's thread runs the next one, and lanes
// that split one large job across cores. The game's thread stays the only
// one the game knows of: a hand-off waits only while the frame before is
// still being sent, and nothing here reads the game's clocks.

// Starts the thread that runs job for every frame handed over; 0 when no
// thread can be had, and every hand-off then runs job at once instead.
// With a refresh, the thread also runs it whenever refresh_ms pass with no
// frame, between a send and the next wait (sdl_present_wait), while the
// window's pixels are the thread's.
int sdl_present_start(void (*job)(void), void (*refresh)(void), unsigned refresh_ms);
// Hands the next frame over: the job runs on the presenter's thread. The
// caller must have waited for the frame before (sdl_present_wait).
void sdl_present_post(void);
// Returns once the frame handed over last has been sent.
void sdl_present_wait(void);
// Sends what is waiting, then ends the thread.
void sdl_present_stop(void);

// Runs part(0) to part(n - 1) at once on up to n lanes (the calling thread
// is one of them) and returns when all are done; lanes that can't be had
// leave their parts to the caller. n is at most SDL_PRESENT_LANES.
enum { SDL_PRESENT_LANES = 4 };
int sdl_present_lanes(void);
void sdl_present_split(int n, void (*part)(int index));

// Test controls: each frame's send takes ms longer, as on a slow screen; the
// next start runs without a thread of its own (threaded 0), as when none
// can be had; the frames whose send has finished since the start; the
// lanes the last split ran its parts on (1 when it ran them all itself),
// read once the split has returned or the frame it scaled was waited for.
void sdl_present_set_delay(unsigned ms);
void sdl_present_set_threaded(int threaded);
unsigned sdl_present_done(void);
int sdl_present_split_lanes(void);

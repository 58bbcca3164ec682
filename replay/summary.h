#pragma once
// A short text account of a run, taken frame by frame as it goes: the
// screen states and the frames they began at, each day's results, the rows
// the high-score tables gained, back-buffer hashes at chosen frames and,
// where asked for, the sounds. Either twin can be watched, so a run on the
// real program and its headless replay can be compared line by line.
#include <cstdint>
#include <cstdio>

// Where the sounds played come from (the headless twin keeps a list); null
// when the twin can't say.
struct summary_sound {
    const char* name;
    int op;  // 1 play, 2 stop, 3 cut off
    int loops;
};
typedef int (*summary_sound_fn)(uint32_t index, summary_sound* out);

// Starts watching, with the sounds' source (or null).
void summary_start(summary_sound_fn sounds);
// Hashes the back buffer after the frame too.
void summary_add_hash(uint32_t frame);
// Hashes after every frame that is a multiple of every (0: none), on top
// of the chosen frames.
void summary_hash_every(uint32_t every);
// 1 when the back buffer is hashed after that frame.
int summary_hashes_frame(uint32_t frame);
// The observer to hand to plat_session_set_observer.
void summary_observe(uint32_t frame, int at_end);
// Writes the account, ending with how the run ended: the caller's words,
// or (null) a quit or the window's closing.
void summary_write(FILE* out, const char* ending);

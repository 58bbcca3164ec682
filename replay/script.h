#pragma once
// Scripts that author sessions: a few plain commands that drive the
// headless game between its frames, while a recording on the simulated
// clock writes the session file. One command a line, # starts a comment:
//   seed N            the calendar at start, so si_rand's seed
//   start day ANIMAL [NAME]   begin in a trading day instead of the attract
//                     loop (replay/start.h)
//   options WORDS     the program's options that change the game, as on its
//                     command line (--kiosk, --idle-return N)
//   input N           the rules the game reads input by (si/input.h), the
//                     present ones unless given; seed, start, options and
//                     input come first
//   wait N            let N frames run
//   until STATE [N]   let frames run until one is about to run STATE (a
//                     number or a name such as day or name_entry), at most
//                     N frames (10000 unless given)
//   until clock N     ... until the trading day's clock is at N or below
//   until above P [N] ... until the held company's price is P percent or
//   until below P [N]     more above (below) what was paid for it
//   touch X Y         the pointer to (X, Y) and a left press that lifts again,
//                     before the next frame
//   hold X Y          the same press, held down until a lift
//   finger X Y        a touch: the same as touch, as a finger on a touch
//                     screen makes it (finger hold X Y: held until a lift)
//   lift              the held press lifts before the next frame
//   right X Y         the same with the right button
//   move X Y          the pointer only, moved by a mouse
//   key K             K down before the next frame, up after it (K: a letter,
//                     a digit, space, backspace, return, escape, plus,
//                     equals, left, right, up, down, f11, or a key code)
//   down K / up K     K down, or up, from the next frame on
//   hash              hash the back buffer after the next frame
//   sounds            list the sounds in the summary
//   close             the window is closed before the next frame
//   signal            a SIGTERM arrives before the next frame
// Positions are pixels of the 640 x 480 picture, as a screenshot shows them.
// The session ends after the frame that runs when the script has run out.
#include <cstdint>

struct script;

// Reads a script; null with a reason (and its line) in err.
script* script_load(const char* path, char* err, unsigned long err_size);
void script_free(script* s);
int64_t script_seed(const script* s);
int script_sounds(const script* s);
// The start line, or empty.
const char* script_start_text(const script* s);
// The options line's words, or empty.
const char* script_options_text(const script* s);
// The input line's rules, or the present ones.
int32_t script_input_rule(const script* s);

// Runs before each frame (the session's author callback): carries out the
// script's commands up to the next one that waits.
void script_start(script* s);
void script_before_frame(uint32_t frame);
// The frames chosen for hashing; 1 while the script ran as written, 0 with a
// reason after an until that ran out of frames.
uint32_t script_hashes(const uint32_t** frames);
int script_ok(char* why, unsigned long size);

#pragma once
// The keys that end the program: Escape and Q on every screen that reads
// keys, and F11 as well in the trading day and the tally.
#include <cstdint>

enum quit_key_set : int32_t {
    QUIT_KEYS_ESCAPE_Q = 0,
    QUIT_KEYS_WITH_F11 = 1
};

// True when key is one of the set, after before_quit has run and the quit
// has been asked for. A kiosk has no quit keys (its supervisor ends it with
// a signal): always false there.
bool quit_key_pressed(int32_t key, quit_key_set keys, void (*before_quit)(void));

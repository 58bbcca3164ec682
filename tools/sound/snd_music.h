#pragma once
// The music: three seamless loops and the two high-score fanfares, played
// by a small step sequencer over additive instruments.
#include "snd_dsp.h"

enum {
    SND_SONG_SETUP = 0,  // attract loop and menus: bright and bouncy
    SND_SONG_TRACK1 = 1, // trading day: steady, driving
    SND_SONG_TRACK2 = 2, // trading day: quicker, syncopated
    SND_SONG_COUNT = 3
};

// A loop of a whole number of bars whose last sample runs on into its first:
// every note that rings past the end is wrapped around to the start. Null
// when memory is exhausted.
snd_buf* snd_song(int which);

// A 2-3 s fanfare, which 0 or 1.
snd_buf* snd_fanfare(int which);

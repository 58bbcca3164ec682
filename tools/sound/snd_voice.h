#pragma once
// Spoken lines, synthesised by the espeak-ng speech engine run as a child
// process and brought to the game's rate, level and clean ends.
#include "snd_dsp.h"

// The friendly voice every line uses: a bright female variant of American
// English, a little slower and higher than the engine's default so children
// follow it easily.
#define SND_VOICE_NAME "en-us+f3"
#define SND_VOICE_SPEED "140"
#define SND_VOICE_PITCH "60"

enum {
    SND_VOICE_OK = 0,
    SND_VOICE_NO_ENGINE = 1, // espeak-ng is not installed
    SND_VOICE_FAILED = 2     // it ran but produced no usable speech
};

// Speaks text into a new buffer at SND_RATE; work_path is a scratch wave
// file the engine writes. status receives one of the values above.
snd_buf* snd_voice_say(const char* text, const char* work_path, int* status);

// Windowed-sinc resampling from rate_in to SND_RATE.
snd_buf* snd_resample(const snd_buf* in, uint32_t rate_in);

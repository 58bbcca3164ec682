#pragma once
// Reading and writing 16-bit PCM wave files, the only format the game loads.
#include <cstdint>

#include "snd_dsp.h"

// Writes the buffer as 16-bit mono at SND_RATE, rounding and saturating each
// sample. Returns 1 on success, 0 when the file can't be written.
int snd_wav_write(const char* path, const snd_buf* buf);

// Reads a 16-bit PCM file (mono, or stereo mixed down to mono) into a new
// buffer scaled to -1..1; rate receives the file's sample rate. Null when the
// file is missing or is not 16-bit PCM.
snd_buf* snd_wav_read(const char* path, uint32_t* rate);

#pragma once
// Sample buffers and the building blocks the generated sounds are made of:
// noise, filters, envelopes, mixing and the loudness pass.
#include <cstdint>

// One rate for every file, so the mixer never resamples one sound against
// another; the voices are brought up to it from the speech engine's 22050.
constexpr uint32_t SND_RATE = 44100;

struct snd_buf {
    float* s;
    uint32_t n;
};

// Zeroed buffers; null when memory is exhausted.
snd_buf* snd_buf_make(uint32_t n);
snd_buf* snd_buf_secs(double secs);
void snd_buf_free(snd_buf* buf);
uint32_t snd_samples(double secs);

// A fixed seed per sound keeps every build byte-for-byte the same.
struct snd_noise {
    uint32_t state;
};
void snd_noise_seed(snd_noise* noise, uint32_t seed);
float snd_noise_next(snd_noise* noise);

// Two-pole state-variable filter; its cutoff may change every sample, which
// the sweeps (swish, wah, vroom) rely on.
struct snd_svf {
    float ic1;
    float ic2;
};
struct snd_svf_out {
    float low;
    float band;
    float high;
};
snd_svf_out snd_svf_step(snd_svf* f, float x, double cutoff_hz, double q);

// 0 to 1 in attack seconds, then an exponential fall with time constant decay.
float snd_env_perc(double t, double attack, double decay);
// Attack, decay to sustain while the gate is held, release after it.
float snd_env_adsr(double t, double gate, double attack, double decay, double sustain,
                   double release);

// A band-limited wave at phase (in cycles) built from harmonics of f0 below
// 18 kHz: shape 0 sine, 1 saw-like (1/k), 2 square-like (odd, 1/k),
// 3 soft (1/k^2, mellow and round). bright (0..1) tilts the upper harmonics.
float snd_osc(double phase, double f0, int shape, double bright);

// Adds src * gain into dst from sample at; what runs past the end is dropped,
// or, for a loop, wrapped around to the start.
void snd_add(snd_buf* dst, const snd_buf* src, uint32_t at, float gain);
void snd_add_wrap(snd_buf* dst, const snd_buf* src, uint32_t at, float gain);

double snd_rms_db(const snd_buf* buf);
double snd_peak_db(const snd_buf* buf);
void snd_gain(snd_buf* buf, double db);

// Brings the buffer to rms_db with no sample above peak_db, using a short
// look-ahead limiter for the few percussive peaks that would otherwise hold
// the whole sound down. wrap treats the buffer as a loop, so the limiter's
// gain is continuous across the seam.
void snd_level(snd_buf* buf, double rms_db, double peak_db, int wrap);

// Raised-cosine fades at both ends so nothing starts or stops with a click.
void snd_fade(snd_buf* buf, double in_secs, double out_secs);
// Removes a constant offset (the speech engine's output carries one).
void snd_dc_block(snd_buf* buf);
// A copy without the leading and trailing stretch quieter than threshold,
// keeping pad seconds of it on either side; null for a silent buffer.
snd_buf* snd_trim(const snd_buf* buf, float threshold, double pad);

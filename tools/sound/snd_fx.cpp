#include "snd_fx.h"

#include <algorithm>
#include <cmath>

static const double PI = 3.14159265358979323846;
static const double DT = 1.0 / SND_RATE;

// A pitched voice from start for dur seconds gliding exponentially from f0 to
// f1, with a percussive envelope; added into buf.
static void tone(snd_buf* buf, double start, double dur, double f0, double f1, int shape,
                 double bright, double amp, double attack, double decay)
{
    uint32_t at = snd_samples(start);
    uint32_t n = snd_samples(dur);
    double phase = 0.0;
    for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
        double t = i * DT;
        double f = f0 * std::pow(f1 / f0, t / dur);
        phase += f * DT;
        buf->s[at + i] += (float)(amp * snd_env_perc(t, attack, decay) * snd_osc(phase, f, shape, bright));
    }
}

// An inharmonic struck-metal sound: partials at ratios of f0, each with its
// own amplitude and decay; the higher ones die first, as on a real bar.
static void strike(snd_buf* buf, double start, double f0, const double* ratio, const double* amp,
                   const double* decay, int count, double gain)
{
    uint32_t at = snd_samples(start);
    for (int p = 0; p < count; p++) {
        double f = f0 * ratio[p];
        if (f > 0.45 * SND_RATE) {
            continue;
        }
        uint32_t n = snd_samples(decay[p] * 7.0);
        for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
            double t = i * DT;
            buf->s[at + i] += (float)(gain * amp[p] * snd_env_perc(t, 0.0008, decay[p]) *
                                      std::sin(2.0 * PI * f * t + p));
        }
    }
}

// Band-passed noise whose centre glides from f0 to f1 under a percussive
// envelope.
static void noise_burst(snd_buf* buf, snd_noise* rng, double start, double dur, double f0,
                        double f1, double q, double amp, double attack, double decay, int mode)
{
    uint32_t at = snd_samples(start);
    uint32_t n = snd_samples(dur);
    snd_svf f = {};
    for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
        double t = i * DT;
        double fc = f0 * std::pow(f1 / f0, t / dur);
        snd_svf_out o = snd_svf_step(&f, snd_noise_next(rng), fc, q);
        float v = mode == 0 ? o.band : (mode == 1 ? o.low : o.high);
        buf->s[at + i] += (float)(amp * snd_env_perc(t, attack, decay) * v);
    }
}

snd_buf* fx_click(void)
{
    snd_buf* b = snd_buf_secs(0.20);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 11);
    noise_burst(b, &rng, 0.0, 0.02, 5000, 5000, 0.8, 0.5, 0.0003, 0.003, 2);
    tone(b, 0.0, 0.05, 1046.5, 1046.5, 3, 0.6, 0.7, 0.001, 0.03);
    tone(b, 0.045, 0.155, 1568.0, 1568.0, 3, 0.6, 0.8, 0.002, 0.045);
    return b;
}

snd_buf* fx_key_tap(void)
{
    snd_buf* b = snd_buf_secs(0.07);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 12);
    noise_burst(b, &rng, 0.0, 0.07, 3500, 3000, 1.5, 1.0, 0.0004, 0.008, 0);
    tone(b, 0.0, 0.07, 2200, 2000, 0, 1.0, 0.45, 0.0008, 0.012);
    return b;
}

snd_buf* fx_key_soft(void)
{
    snd_buf* b = snd_buf_secs(0.08);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 13);
    noise_burst(b, &rng, 0.0, 0.08, 1100, 900, 1.0, 0.8, 0.001, 0.012, 0);
    tone(b, 0.0, 0.08, 700, 600, 0, 1.0, 0.5, 0.0015, 0.016);
    return b;
}

snd_buf* fx_swish(void)
{
    const double len = 0.42;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 14);
    snd_svf f = {};
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT / len;
        double fc = 400.0 * std::pow(7000.0 / 400.0, t);
        snd_svf_out o = snd_svf_step(&f, snd_noise_next(&rng), fc, 1.4);
        // Swells to its loudest at 60 % and fades out as the sweep tops out.
        double e = t < 0.6 ? std::sin(0.5 * PI * t / 0.6) : std::cos(0.5 * PI * (t - 0.6) / 0.4);
        b->s[i] = (float)(o.band * e * e);
    }
    return b;
}

snd_buf* fx_ping(void)
{
    snd_buf* b = snd_buf_secs(0.28);
    if (!b) {
        return nullptr;
    }
    const double ratio[] = {1.0, 2.0, 2.76};
    const double amp[] = {1.0, 0.25, 0.18};
    const double decay[] = {0.07, 0.04, 0.025};
    strike(b, 0.0, 1760.0, ratio, amp, decay, 3, 1.0);
    return b;
}

snd_buf* fx_gold(void)
{
    snd_buf* b = snd_buf_secs(0.65);
    if (!b) {
        return nullptr;
    }
    // Ratios of a free metal bar: bright and clearly not a musical note,
    // which is what makes it read as a coin.
    const double ratio[] = {1.0, 2.756, 5.404, 8.933};
    const double amp[] = {1.0, 0.6, 0.35, 0.2};
    const double decay[] = {0.16, 0.08, 0.045, 0.025};
    strike(b, 0.0, 2637.0, ratio, amp, decay, 4, 0.8);
    strike(b, 0.095, 3136.0, ratio, amp, decay, 4, 0.65);
    tone(b, 0.12, 0.5, 5274.0, 5274.0, 0, 1.0, 0.15, 0.01, 0.12);
    return b;
}

snd_buf* fx_toys(void)
{
    const double len = 0.62;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    double phase = 0.0;
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        // A spring: the pitch wobbles fast around a rising centre and the
        // wobble dies away, "b-o-o-oing".
        double centre = 160.0 * std::pow(2.0, 1.2 * t / len);
        double f = centre * (1.0 + 0.32 * std::sin(2.0 * PI * 12.0 * t) * std::exp(-t / 0.28));
        phase += f * DT;
        b->s[i] = (float)(snd_env_perc(t, 0.004, 0.22) * snd_osc(phase, f, 1, 0.35));
    }
    return b;
}

snd_buf* fx_cars(void)
{
    const double len = 0.8;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 15);
    snd_svf f = {};
    double phase = 0.0;
    double fire = 0.0;
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        // Revs up over half a second and eases off a little at the end.
        double rise = t < 0.5 ? t / 0.5 : 1.0 - 0.25 * (t - 0.5) / 0.3;
        double fr = 55.0 + 120.0 * rise * rise;
        phase += fr * DT;
        fire += fr * 0.5 * DT;
        // The cylinders' firing pulses give the engine its throb.
        double pulse = 0.6 + 0.4 * std::sin(2.0 * PI * fire);
        double raw = snd_osc(phase, fr, 1, 0.8) * pulse + 0.25 * snd_noise_next(&rng);
        snd_svf_out o = snd_svf_step(&f, (float)raw, 500.0 + 2200.0 * rise, 1.6);
        double e = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.15);
        b->s[i] = (float)(o.low * e);
    }
    return b;
}

// Three quick notes, each a little longer than the last: rising for a buy,
// falling for a sell, with a touch of bend toward the direction.
static snd_buf* three_notes(const double* notes, double bend, int shape, double bright)
{
    snd_buf* b = snd_buf_secs(0.34);
    if (!b) {
        return nullptr;
    }
    for (int k = 0; k < 3; k++) {
        tone(b, 0.06 * k, 0.34 - 0.06 * k, notes[k], notes[k] * bend, shape, bright, 0.7, 0.002,
             k == 2 ? 0.08 : 0.035);
    }
    return b;
}

snd_buf* fx_buy(void)
{
    const double notes[] = {1046.5, 1318.5, 1568.0};
    return three_notes(notes, 1.01, 2, 0.35);
}

snd_buf* fx_sell(void)
{
    const double notes[] = {1568.0, 1318.5, 1046.5};
    return three_notes(notes, 0.99, 3, 0.5);
}

snd_buf* fx_news(void)
{
    snd_buf* b = snd_buf_secs(0.06);
    if (!b) {
        return nullptr;
    }
    double phase = 0.0;
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        phase += 1175.0 * DT;
        double e = std::min(1.0, t / 0.003) * std::min(1.0, (0.06 - t) / 0.015);
        b->s[i] = (float)(e * snd_osc(phase, 1175.0, 2, 0.35));
    }
    return b;
}

snd_buf* fx_alarm(void)
{
    const double len = 0.085;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    double phase = 0.0;
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        // A fast trill between two notes marks it as a warning, unlike the
        // steady news beep.
        double f = std::fmod(t, 0.04) < 0.02 ? 1976.0 : 1568.0;
        phase += f * DT;
        double e = std::min(1.0, t / 0.002) * std::min(1.0, (len - t) / 0.012);
        b->s[i] = (float)(e * snd_osc(phase, f, 2, 0.5));
    }
    return b;
}

snd_buf* fx_profit(void)
{
    snd_buf* b = snd_buf_secs(1.2);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 16);
    // "Ka": the drawer's two mechanical clacks.
    for (int k = 0; k < 2; k++) {
        double at = 0.055 * k;
        noise_burst(b, &rng, at, 0.05, 2500, 1800, 0.9, 0.9, 0.0005, 0.008, 1);
        tone(b, at, 0.05, 190.0, 120.0, 0, 1.0, 0.6, 0.001, 0.015);
    }
    // "Ching": a bright bell with a slightly detuned twin that makes it
    // shimmer as it rings out.
    const double ratio[] = {1.0, 1.006, 2.32, 4.25, 6.63};
    const double amp[] = {1.0, 0.7, 0.45, 0.25, 0.12};
    const double decay[] = {0.38, 0.32, 0.16, 0.08, 0.05};
    strike(b, 0.12, 2093.0, ratio, amp, decay, 5, 0.9);
    // Coins tumbling after the bell.
    for (int k = 0; k < 6; k++) {
        double f = 3200.0 + 2400.0 * (0.5 + 0.5 * snd_noise_next(&rng));
        tone(b, 0.16 + 0.045 * k, 0.12, f, f, 0, 1.0, 0.18, 0.0005, 0.02);
    }
    // The bell is still ringing softly here; let it die away, not stop.
    snd_fade(b, 0.0, 0.3);
    return b;
}

snd_buf* fx_loss(void)
{
    const double len = 2.1;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    // The sad trombone: three falling steps and a long last note that
    // wobbles, each note opened and closed by a "wah" of the filter.
    const double note_f[] = {392.0, 370.0, 349.2, 329.6};
    const double note_at[] = {0.0, 0.36, 0.72, 1.08};
    const double note_len[] = {0.33, 0.33, 0.33, 0.95};
    double phase = 0.0;
    snd_svf f = {};
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        int k = 3;
        while (k > 0 && t < note_at[k]) {
            k--;
        }
        double u = t - note_at[k];
        double freq = note_f[k];
        double wah;
        double amp;
        if (k < 3) {
            wah = std::sin(PI * std::min(1.0, u / note_len[k]));
            amp = snd_env_adsr(u, note_len[k], 0.02, 0.1, 0.8, 0.03);
        } else {
            // The last note sags and trembles, and its wah pulses.
            freq *= 1.0 - 0.04 * std::min(1.0, u / note_len[k]) +
                    0.025 * std::min(1.0, u / 0.4) * std::sin(2.0 * PI * 5.5 * u);
            wah = 0.55 + 0.45 * std::sin(2.0 * PI * 4.0 * u - 0.5 * PI);
            amp = snd_env_adsr(u, note_len[k], 0.02, 0.2, 0.85, 0.06);
        }
        phase += freq * DT;
        double raw = snd_osc(phase, freq, 1, 0.7);
        snd_svf_out o = snd_svf_step(&f, (float)raw, 350.0 + 1700.0 * wah, 2.2);
        b->s[i] = (float)(o.low * amp);
    }
    return b;
}

snd_buf* fx_tick(void)
{
    snd_buf* b = snd_buf_secs(0.03);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 17);
    noise_burst(b, &rng, 0.0, 0.01, 6000, 6000, 1.0, 0.5, 0.0002, 0.0015, 2);
    tone(b, 0.0, 0.03, 1850.0, 1800.0, 0, 1.0, 0.8, 0.0005, 0.006);
    tone(b, 0.0, 0.03, 3100.0, 3100.0, 0, 1.0, 0.3, 0.0005, 0.003);
    return b;
}

snd_buf* fx_smash(void)
{
    const double len = 2.2;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, 18);
    // The crash: a low thump under a broad burst and a scatter of shards.
    tone(b, 0.0, 0.4, 90.0, 42.0, 0, 1.0, 1.0, 0.001, 0.1);
    noise_burst(b, &rng, 0.0, 0.5, 4000, 2500, 0.6, 1.0, 0.0008, 0.07, 1);
    for (int k = 0; k < 9; k++) {
        double f = 2500.0 + 5000.0 * (0.5 + 0.5 * snd_noise_next(&rng));
        double at = 0.01 + 0.03 * k + 0.01 * snd_noise_next(&rng);
        tone(b, at, 0.2, f, f * 0.98, 0, 1.0, 0.25, 0.0005, 0.03);
    }
    // The cymbal: six detuned square tones, the classic metallic cluster,
    // high-passed and mixed with hissing noise, ringing out for a second.
    const double metal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    snd_svf hp = {};
    double phase[6] = {};
    uint32_t at = snd_samples(0.005);
    for (uint32_t i = 0; at + i < b->n; i++) {
        double t = i * DT;
        double sum = 0.0;
        for (int k = 0; k < 6; k++) {
            phase[k] += metal[k] * 4.0 * DT;
            sum += snd_osc(phase[k], metal[k] * 4.0, 2, 1.0);
        }
        sum = sum / 6.0 + 0.8 * snd_noise_next(&rng);
        snd_svf_out o = snd_svf_step(&hp, (float)sum, 6500.0, 0.7);
        double e = snd_env_perc(t, 0.002, 0.45);
        b->s[at + i] += (float)(0.7 * o.high * e);
    }
    snd_fade(b, 0.0, 0.3);
    return b;
}

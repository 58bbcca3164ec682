/*
 * Builds sample buffers and does the arithmetic that fills, mixes and finishes them. The
 * per-sample functions are called in a loop, with noise and filter state held in structs the
 * caller owns, so sounds share nothing here. Buffer functions change their target in place, except
 * snd_trim, which returns a new buffer that snd_buf_free releases. snd_level joins the meters, the
 * gain and the limiter; gen_sound fades a sound first, so the loudness it measures already
 * includes the fades.
 */
#include "snd_dsp.h"

#include <cmath>
#include <cstring>

#include "si/si_util.h"

static const double PI = 3.14159265358979323846;

snd_buf* snd_buf_make(uint32_t n)
{
    snd_buf* buf = SI_ALLOC(snd_buf);
    if (!buf) {
        return nullptr;
    }
    // An empty buffer still gets one float, so a null here only means that the allocation failed.
    buf->s = static_cast<float*>(si_alloc((size_t)(n ? n : 1) * sizeof(float), __FILE__, __LINE__));
    if (!buf->s) {
        si_free(buf);
        return nullptr;
    }
    buf->n = n;
    return buf;
}

uint32_t snd_samples(double secs)
{
    return secs <= 0.0 ? 0u : (uint32_t)std::lround(secs * SND_RATE);
}

snd_buf* snd_buf_secs(double secs)
{
    return snd_buf_make(snd_samples(secs));
}

void snd_buf_free(snd_buf* buf)
{
    if (buf) {
        si_free(buf->s);
        si_free(buf);
    }
}

void snd_noise_seed(snd_noise* noise, uint32_t seed)
{
    // Xorshift cannot leave state 0 and would return -1 forever, so a zero seed, as in recipes
    // that name none, is replaced.
    noise->state = seed ? seed : 0x9E3779B9u;
}

float snd_noise_next(snd_noise* noise)
{
    uint32_t x = noise->state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    noise->state = x;
    return (float)((double)x / 2147483648.0 - 1.0);
}

snd_svf_out snd_svf_step(snd_svf* f, float x, double cutoff_hz, double q)
{
    double fc = cutoff_hz;
    if (fc < 10.0) {
        fc = 10.0;
    }
    // The tangent below runs to infinity at half the sample rate, so the cutoff stops at 19845 Hz.
    if (fc > 0.45 * SND_RATE) {
        fc = 0.45 * SND_RATE;
    }
    double g = std::tan(PI * fc / SND_RATE);
    // k is the damping; the floor under q avoids a division by zero and keeps k at 20 or less.
    double k = 1.0 / (q > 0.05 ? q : 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = (double)x - f->ic2;
    double v1 = a1 * f->ic1 + a2 * v3;
    double v2 = f->ic2 + a2 * f->ic1 + a3 * v3;
    // ic1 and ic2 are the integrators' memory. The coefficients are worked out afresh on each call
    // and only these two carry over, so the cutoff can move while the output stays continuous.
    f->ic1 = (float)(2.0 * v1 - f->ic1);
    f->ic2 = (float)(2.0 * v2 - f->ic2);
    snd_svf_out out;
    out.low = (float)v2;
    out.band = (float)v1;
    out.high = (float)((double)x - k * v1 - v2);
    return out;
}

float snd_env_perc(double t, double attack, double decay)
{
    if (t < 0.0) {
        return 0.0f;
    }
    // With an attack of 0 this test is never true, which also avoids dividing by zero.
    if (t < attack) {
        return (float)(t / attack);
    }
    return (float)std::exp(-(t - attack) / decay);
}

float snd_env_adsr(double t, double gate, double attack, double decay, double sustain,
                   double release)
{
    if (t < 0.0) {
        return 0.0f;
    }
    // The level reached when the gate closes, so an early release falls from
    // where the note was rather than jumping to the sustain.
    double held = t < gate ? t : gate;
    double level;
    if (held < attack) {
        level = held / attack;
    } else {
        level = sustain + (1.0 - sustain) * std::exp(-(held - attack) / decay);
    }
    if (t <= gate) {
        return (float)level;
    }
    double r = (t - gate) / release;
    // The squared ramp starts at the held level and reaches exactly 0: halfway through the release
    // a quarter of the level is left.
    return r >= 1.0 ? 0.0f : (float)(level * (1.0 - r) * (1.0 - r));
}

float snd_osc(double phase, double f0, int shape, double bright)
{
    double p = phase - std::floor(phase);
    if (shape == 0) {
        return (float)std::sin(2.0 * PI * p);
    }
    // Harmonics stop below 18 kHz to avoid aliasing: 1568 Hz gets 11 of them, while low notes are
    // capped at 40.
    int top = (int)(18000.0 / f0);
    if (top > 40) {
        top = 40;
    }
    double sum = 0.0;
    double norm = 0.0;
    // The fourth root makes bright the factor on the fifth harmonic: 0.35 gives about 0.77 per
    // step, and 0.35 after four steps.
    double tilt = std::pow(bright > 0.01 ? bright : 0.01, 0.25);
    double t = 1.0;
    // sin(k x) by the Chebyshev recurrence: one sine and one cosine per
    // sample however many harmonics, which keeps the music quick to render.
    double x = 2.0 * PI * p;
    double two_cos = 2.0 * std::cos(x);
    double s_prev = 0.0;
    double s_k = std::sin(x);
    for (int k = 1; k <= top; k++, t *= tilt) {
        double w;
        if (shape == 2) {
            w = (k & 1) ? 1.0 / k : 0.0;
        } else if (shape == 3) {
            w = 1.0 / ((double)k * k);
        } else {
            w = 1.0 / k;
        }
        w *= t;
        sum += w * s_k;
        norm += w;
        double s_next = two_cos * s_k - s_prev;
        s_prev = s_k;
        s_k = s_next;
    }
    // Dividing by the summed weights bounds the wave at 1.6 however many harmonics it has. Above
    // 18 kHz there are none, and the result is silence.
    return norm > 0.0 ? (float)(sum / norm * 1.6) : 0.0f;
}

void snd_add(snd_buf* dst, const snd_buf* src, uint32_t at, float gain)
{
    for (uint32_t i = 0; i < src->n && at + i < dst->n; i++) {
        dst->s[at + i] += src->s[i] * gain;
    }
}

void snd_add_wrap(snd_buf* dst, const snd_buf* src, uint32_t at, float gain)
{
    if (dst->n == 0) {
        return;
    }
    // A source longer than the loop goes round more than once and adds onto itself.
    uint32_t j = at % dst->n;
    for (uint32_t i = 0; i < src->n; i++) {
        dst->s[j] += src->s[i] * gain;
        j++;
        if (j == dst->n) {
            j = 0;
        }
    }
}

double snd_rms_db(const snd_buf* buf)
{
    double sum = 0.0;
    for (uint32_t i = 0; i < buf->n; i++) {
        sum += (double)buf->s[i] * buf->s[i];
    }
    double rms = buf->n ? std::sqrt(sum / buf->n) : 0.0;
    // The floor avoids the logarithm of 0, and snd_level recognises silence by it.
    return rms > 1e-9 ? 20.0 * std::log10(rms) : -180.0;
}

double snd_peak_db(const snd_buf* buf)
{
    double peak = 0.0;
    for (uint32_t i = 0; i < buf->n; i++) {
        double a = std::fabs((double)buf->s[i]);
        if (a > peak) {
            peak = a;
        }
    }
    return peak > 1e-9 ? 20.0 * std::log10(peak) : -180.0;
}

void snd_gain(snd_buf* buf, double db)
{
    float g = (float)std::pow(10.0, db / 20.0);
    for (uint32_t i = 0; i < buf->n; i++) {
        buf->s[i] *= g;
    }
}

static uint32_t wrap_index(int64_t i, uint32_t n, int wrap)
{
    if (wrap) {
        // The remainder keeps the sign of i, so -1 gives -1 and needs n added to become n - 1. n
        // must not be 0.
        int64_t m = i % (int64_t)n;
        return (uint32_t)(m < 0 ? m + n : m);
    }
    if (i < 0) {
        return 0;
    }
    return i >= (int64_t)n ? n - 1 : (uint32_t)i;
}

// Gain that keeps every sample under ceiling: the per-sample need, spread
// by a minimum over +-L samples and then averaged over the same span, so
// the gain has reached its lowest by the time the peak arrives. A 60 ms
// release lets it recover without audible pumping.
static void limit(snd_buf* buf, float ceiling, int wrap)
{
    uint32_t n = buf->n;
    const int L = 64;
    float* need = static_cast<float*>(si_alloc((size_t)n * sizeof(float), __FILE__, __LINE__));
    float* low = static_cast<float*>(si_alloc((size_t)n * sizeof(float), __FILE__, __LINE__));
    // Without memory the samples stay unlimited; snd_level's last gain still brings the peak down.
    if (!need || !low) {
        si_free(need);
        si_free(low);
        return;
    }
    int any = 0;
    for (uint32_t i = 0; i < n; i++) {
        float a = std::fabs(buf->s[i]);
        // A sample at twice the ceiling needs a gain of 0.5.
        need[i] = a > ceiling ? ceiling / a : 1.0f;
        any |= a > ceiling;
    }
    if (!any) {
        si_free(need);
        si_free(low);
        return;
    }
    for (uint32_t i = 0; i < n; i++) {
        float m = 1.0f;
        for (int d = -L; d <= L; d++) {
            float v = need[wrap_index((int64_t)i + d, n, wrap)];
            m = v < m ? v : m;
        }
        low[i] = m;
    }
    double run = 0.0;
    for (int d = -L; d <= L; d++) {
        run += low[wrap_index(d, n, wrap)];
    }
    for (uint32_t i = 0; i < n; i++) {
        // Each low value within L of a peak is no higher than that peak's need, so their average
        // is not either. need can be overwritten because low already holds all that is still read.
        need[i] = (float)(run / (2 * L + 1));
        // Slides the 129-sample window on to i + 1: sample i + 65 enters and i - 64 leaves.
        run += low[wrap_index((int64_t)i + L + 1, n, wrap)];
        run -= low[wrap_index((int64_t)i - L, n, wrap)];
    }
    double coef = 1.0 - std::exp(-1.0 / (0.060 * SND_RATE));
    float g = 1.0f;
    // A loop runs the release twice so its start continues from its end.
    for (int pass = wrap ? 0 : 1; pass < 2; pass++) {
        for (uint32_t i = 0; i < n; i++) {
            g = (float)(g + (1.0 - g) * coef);
            // The gain drops at once, which is smooth because need is already averaged; only the
            // recovery is slowed by coef.
            if (need[i] < g) {
                g = need[i];
            }
            if (pass == 1) {
                buf->s[i] *= g;
            }
        }
    }
    si_free(need);
    si_free(low);
}

void snd_level(snd_buf* buf, double rms_db, double peak_db, int wrap)
{
    // Silence has no level to raise, and the gain towards rms_db would be enormous.
    if (buf->n == 0 || snd_rms_db(buf) < -170.0) {
        return;
    }
    float ceiling = (float)std::pow(10.0, peak_db / 20.0);
    // The limiter lowers the RMS a little each time, so the pair converges
    // in a few rounds; the last word goes to the peak.
    for (int round = 0; round < 4; round++) {
        snd_gain(buf, rms_db - snd_rms_db(buf));
        // Never squeeze by more than 8 dB: a sound that needs more keeps
        // its shape and ends up a little quieter instead.
        double over = snd_peak_db(buf) - peak_db;
        // A peak 12 dB over is turned down by 4, which leaves 8 for the limiter.
        if (over > 8.0) {
            snd_gain(buf, -(over - 8.0));
        }
        limit(buf, ceiling, wrap);
    }
    double over = snd_peak_db(buf) - peak_db;
    if (over > 0.0) {
        // The extra 0.01 dB leaves room for rounding.
        snd_gain(buf, -over - 0.01);
    }
}

void snd_fade(snd_buf* buf, double in_secs, double out_secs)
{
    uint32_t fin = snd_samples(in_secs);
    uint32_t fout = snd_samples(out_secs);
    // A length of 0 skips the loop and its division, which is how the music goes unfaded.
    for (uint32_t i = 0; i < fin && i < buf->n; i++) {
        buf->s[i] *= (float)(0.5 - 0.5 * std::cos(PI * i / fin));
    }
    for (uint32_t i = 0; i < fout && i < buf->n; i++) {
        buf->s[buf->n - 1 - i] *= (float)(0.5 - 0.5 * std::cos(PI * i / fout));
    }
}

void snd_dc_block(snd_buf* buf)
{
    // 20 Hz high-pass, run forwards then backwards so it adds no phase shift.
    double r = 1.0 - 2.0 * PI * 20.0 / SND_RATE;
    for (int dir = 0; dir < 2; dir++) {
        double x1 = 0.0;
        double y1 = 0.0;
        for (uint32_t k = 0; k < buf->n; k++) {
            uint32_t i = dir ? buf->n - 1 - k : k;
            double x = buf->s[i];
            // A constant input cancels in x - x1, and what remains shrinks by r, about 0.997, per
            // sample.
            double y = x - x1 + r * y1;
            x1 = x;
            y1 = y;
            buf->s[i] = (float)y;
        }
    }
}

snd_buf* snd_trim(const snd_buf* buf, float threshold, double pad)
{
    // first = n stands for nothing found yet.
    uint32_t first = buf->n;
    uint32_t last = 0;
    for (uint32_t i = 0; i < buf->n; i++) {
        if (std::fabs(buf->s[i]) > threshold) {
            if (first == buf->n) {
                first = i;
            }
            last = i;
        }
    }
    if (first == buf->n) {
        return nullptr;
    }
    uint32_t p = snd_samples(pad);
    // The positions are unsigned, so subtracting a larger pad would wrap round. With 1000 samples,
    // sound from 10 to 900 and a pad of 50, samples 0 to 950 are kept, 951 in all.
    first = first > p ? first - p : 0;
    last = last + p < buf->n ? last + p : buf->n - 1;
    snd_buf* out = snd_buf_make(last - first + 1);
    if (out) {
        memcpy(out->s, buf->s + first, (size_t)out->n * sizeof(float));
    }
    return out;
}

#include "snd_fx.h"

#include <algorithm>
#include <cmath>

static const double PI = 3.14159265358979323846;
static const double DT = 1.0 / SND_RATE;

// The partials of a struck bar: ratios of the fundamental, each with its
// own amplitude and decay.
struct fx_partials {
    int count;
    double ratio[5];
    double amp[5];
    double decay[5];
};

struct fx_layer;
// Adds one layer into the effect's buffer; the noise comes from the
// effect's one generator, so the order of the layers is part of the sound.
typedef void fx_add(snd_buf* buf, snd_noise* rng, const fx_layer* l);

// One layer of an effect; the fields a layer's kind does not use stay 0.
struct fx_layer {
    fx_add* add = nullptr;  // null ends a recipe's layers
    double start = 0;       // seconds into the effect
    double dur = 0;         // 0: the rest of the effect
    double f0 = 0;          // the pitch, or the filter's centre, at the start
    double f1 = 0;          // and at the end
    int shape = 0;          // the oscillator's (snd_osc)
    double bright = 0;
    int filter = 0;  // noise: the output taken, 0 band, 1 low, 2 high
    double q = 0;
    double amp = 0;
    // A beep's linear ramps in and out, the others' percussive envelope.
    double attack = 0;
    double decay = 0;
    const fx_partials* partials = nullptr;  // strike
    // Scatter: count tones, one every `every` seconds and up to `jitter`
    // later at random, each at a random pitch up to `spread` above f0 and
    // gliding to `glide` times it.
    int count = 0;
    double every = 0;  // a beep's trill period
    double jitter = 0;
    double spread = 0;
    double glide = 0;
};

// A pitched voice gliding exponentially from f0 to f1 under a percussive
// envelope.
static void add_tone(snd_buf* buf, snd_noise* rng, const fx_layer* l)
{
    (void)rng;
    uint32_t at = snd_samples(l->start);
    uint32_t n = snd_samples(l->dur);
    double phase = 0.0;
    for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
        double t = i * DT;
        double f = l->f0 * std::pow(l->f1 / l->f0, t / l->dur);
        phase += f * DT;
        buf->s[at + i] +=
            (float)(l->amp * snd_env_perc(t, l->attack, l->decay) * snd_osc(phase, f, l->shape, l->bright));
    }
}

// Band-passed noise whose centre glides from f0 to f1 under a percussive
// envelope.
static void add_noise(snd_buf* buf, snd_noise* rng, const fx_layer* l)
{
    uint32_t at = snd_samples(l->start);
    uint32_t n = snd_samples(l->dur);
    snd_svf f = {};
    for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
        double t = i * DT;
        double fc = l->f0 * std::pow(l->f1 / l->f0, t / l->dur);
        snd_svf_out o = snd_svf_step(&f, snd_noise_next(rng), fc, l->q);
        float v = l->filter == 0 ? o.band : (l->filter == 1 ? o.low : o.high);
        buf->s[at + i] += (float)(l->amp * snd_env_perc(t, l->attack, l->decay) * v);
    }
}

// An inharmonic struck-metal sound: the partials of f0, each with its own
// amplitude and decay; the higher ones die first, as on a real bar.
static void add_strike(snd_buf* buf, snd_noise* rng, const fx_layer* l)
{
    (void)rng;
    const fx_partials* pt = l->partials;
    uint32_t at = snd_samples(l->start);
    for (int p = 0; p < pt->count; p++) {
        double f = l->f0 * pt->ratio[p];
        if (f > 0.45 * SND_RATE) {
            continue;
        }
        uint32_t n = snd_samples(pt->decay[p] * 7.0);
        for (uint32_t i = 0; i < n && at + i < buf->n; i++) {
            double t = i * DT;
            buf->s[at + i] += (float)(l->amp * pt->amp[p] * snd_env_perc(t, 0.0008, pt->decay[p]) *
                                      std::sin(2.0 * PI * f * t + p));
        }
    }
}

// Each ping draws its pitch, then its delay, from the generator.
static void add_scatter(snd_buf* buf, snd_noise* rng, const fx_layer* l)
{
    for (int k = 0; k < l->count; k++) {
        fx_layer ping = *l;
        double f = l->f0 + l->spread * (0.5 + 0.5 * snd_noise_next(rng));
        ping.start = l->start + l->every * k;
        if (l->jitter != 0.0) {
            ping.start += l->jitter * snd_noise_next(rng);
        }
        ping.f0 = f;
        ping.f1 = f * l->glide;
        add_tone(buf, rng, &ping);
    }
}

static void add_beep(snd_buf* buf, snd_noise* rng, const fx_layer* l)
{
    (void)rng;
    uint32_t n = snd_samples(l->dur);
    double phase = 0.0;
    for (uint32_t i = 0; i < n && i < buf->n; i++) {
        double t = i * DT;
        double f = std::fmod(t, l->every) < l->every / 2.0 ? l->f0 : l->f1;
        phase += f * DT;
        double e = std::min(1.0, t / l->attack) * std::min(1.0, (l->dur - t) / l->decay);
        buf->s[i] += (float)(l->amp * e * snd_osc(phase, f, l->shape, l->bright));
    }
}

static void swish(snd_buf* b, snd_noise* rng, const fx_layer* l)
{
    double len = l->dur;
    snd_svf f = {};
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT / len;
        double fc = 400.0 * std::pow(7000.0 / 400.0, t);
        snd_svf_out o = snd_svf_step(&f, snd_noise_next(rng), fc, 1.4);
        // Swells to its loudest at 60 % and fades out as the sweep tops out.
        double e = t < 0.6 ? std::sin(0.5 * PI * t / 0.6) : std::cos(0.5 * PI * (t - 0.6) / 0.4);
        b->s[i] = (float)(o.band * e * e);
    }
}

static void spring(snd_buf* b, snd_noise* rng, const fx_layer* l)
{
    double len = l->dur;
    (void)rng;
    double phase = 0.0;
    for (uint32_t i = 0; i < b->n; i++) {
        double t = i * DT;
        // The pitch wobbles fast around a rising centre and the wobble dies
        // away, "b-o-o-oing".
        double centre = 160.0 * std::pow(2.0, 1.2 * t / len);
        double f = centre * (1.0 + 0.32 * std::sin(2.0 * PI * 12.0 * t) * std::exp(-t / 0.28));
        phase += f * DT;
        b->s[i] = (float)(snd_env_perc(t, 0.004, 0.22) * snd_osc(phase, f, 1, 0.35));
    }
}

static void engine(snd_buf* b, snd_noise* rng, const fx_layer* l)
{
    double len = l->dur;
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
        double raw = snd_osc(phase, fr, 1, 0.8) * pulse + 0.25 * snd_noise_next(rng);
        snd_svf_out o = snd_svf_step(&f, (float)raw, 500.0 + 2200.0 * rise, 1.6);
        double e = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.15);
        b->s[i] = (float)(o.low * e);
    }
}

// Three falling steps and a long last note that wobbles, each note opened
// and closed by a "wah" of the filter.
static void trombone(snd_buf* b, snd_noise* rng, const fx_layer* l)
{
    (void)rng;
    (void)l;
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
}

// Six detuned square tones, the classic metallic cluster, high-passed and
// mixed with hissing noise, ringing out for a second from just after the
// crash.
static void cymbal(snd_buf* b, snd_noise* rng, const fx_layer* l)
{
    (void)l;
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
        sum = sum / 6.0 + 0.8 * snd_noise_next(rng);
        snd_svf_out o = snd_svf_step(&hp, (float)sum, 6500.0, 0.7);
        double e = snd_env_perc(t, 0.002, 0.45);
        b->s[at + i] += (float)(0.7 * o.high * e);
    }
}

enum { MAX_LAYERS = 6 };

struct fx_recipe {
    double secs = 0;
    uint32_t seed = 0;     // of the noise, fixed so every build is the same
    double tail_fade = 0;  // a fade over the end for what still rings there
    fx_layer layers[MAX_LAYERS] = {};
};

// The layers' rows, written as the calls they stand for.
static constexpr fx_layer tone(double start, double dur, double f0, double f1, int shape, double bright,
                               double amp, double attack, double decay)
{
    return {.add = add_tone, .start = start, .dur = dur, .f0 = f0, .f1 = f1, .shape = shape, .bright = bright,
            .amp = amp, .attack = attack, .decay = decay};
}

static constexpr fx_layer noise(double start, double dur, double f0, double f1, double q, double amp,
                                double attack, double decay, int filter)
{
    return {.add = add_noise, .start = start, .dur = dur, .f0 = f0, .f1 = f1, .filter = filter, .q = q,
            .amp = amp, .attack = attack, .decay = decay};
}

static constexpr fx_layer strike(double start, double f0, const fx_partials* partials, double gain)
{
    return {.add = add_strike, .start = start, .f0 = f0, .amp = gain, .partials = partials};
}

// Short sine pings at random pitches.
static constexpr fx_layer scatter(int count, double start, double every, double jitter, double dur, double f0,
                                  double spread, double glide, double amp, double attack, double decay)
{
    return {.add = add_scatter, .start = start, .dur = dur, .f0 = f0, .amp = amp, .attack = attack,
            .decay = decay, .count = count, .every = every, .jitter = jitter, .spread = spread, .glide = glide};
}

// A beep over the whole effect with linear ramps in and out, switching
// between f0 and f1 every half period: steady where they are the same.
static constexpr fx_layer beep(double f0, double f1, double period, int shape, double bright, double ramp_in,
                               double ramp_out)
{
    return {.add = add_beep, .f0 = f0, .f1 = f1, .shape = shape, .bright = bright, .amp = 1.0,
            .attack = ramp_in, .decay = ramp_out, .every = period};
}

static const fx_partials s_ping = {3, {1.0, 2.0, 2.76}, {1.0, 0.25, 0.18}, {0.07, 0.04, 0.025}};
// Ratios of a free metal bar: bright and clearly not a musical note, which
// is what makes it read as a coin.
static const fx_partials s_coin = {
    4, {1.0, 2.756, 5.404, 8.933}, {1.0, 0.6, 0.35, 0.2}, {0.16, 0.08, 0.045, 0.025}};
// A bright bell with a slightly detuned twin that makes it shimmer as it
// rings out.
static const fx_partials s_bell = {
    5, {1.0, 1.006, 2.32, 4.25, 6.63}, {1.0, 0.7, 0.45, 0.25, 0.12}, {0.38, 0.32, 0.16, 0.08, 0.05}};

// Three quick notes, each a little longer than the last, with a touch of
// bend toward the direction they go: rising for a buy, falling for a sell.
static constexpr fx_recipe three_notes(const double (&notes)[3], double bend, int shape, double bright)
{
    fx_recipe r = {.secs = 0.34};
    for (int k = 0; k < 3; k++) {
        r.layers[k] = tone(0.06 * k, 0.34 - 0.06 * k, notes[k], notes[k] * bend, shape, bright, 0.7, 0.002,
                           k == 2 ? 0.08 : 0.035);
    }
    return r;
}

static const fx_recipe s_recipes[FX_COUNT] = {
    // FX_CLICK
    {.secs = 0.20, .seed = 11, .layers =
     {noise(0.0, 0.02, 5000, 5000, 0.8, 0.5, 0.0003, 0.003, 2),
      tone(0.0, 0.05, 1046.5, 1046.5, 3, 0.6, 0.7, 0.001, 0.03),
      tone(0.045, 0.155, 1568.0, 1568.0, 3, 0.6, 0.8, 0.002, 0.045)}},
    // FX_KEY_TAP
    {.secs = 0.07, .seed = 12, .layers =
     {noise(0.0, 0.07, 3500, 3000, 1.5, 1.0, 0.0004, 0.008, 0),
      tone(0.0, 0.07, 2200, 2000, 0, 1.0, 0.45, 0.0008, 0.012)}},
    // FX_KEY_SOFT
    {.secs = 0.08, .seed = 13, .layers =
     {noise(0.0, 0.08, 1100, 900, 1.0, 0.8, 0.001, 0.012, 0),
      tone(0.0, 0.08, 700, 600, 0, 1.0, 0.5, 0.0015, 0.016)}},
    // FX_SWISH
    {.secs = 0.42, .seed = 14, .layers = {{.add = swish}}},
    // FX_PING
    {.secs = 0.28, .layers = {strike(0.0, 1760.0, &s_ping, 1.0)}},
    // FX_GOLD
    {.secs = 0.65, .layers =
     {strike(0.0, 2637.0, &s_coin, 0.8), strike(0.095, 3136.0, &s_coin, 0.65),
      tone(0.12, 0.5, 5274.0, 5274.0, 0, 1.0, 0.15, 0.01, 0.12)}},
    // FX_TOYS
    {.secs = 0.62, .layers = {{.add = spring}}},
    // FX_CARS
    {.secs = 0.8, .seed = 15, .layers = {{.add = engine}}},
    // FX_BUY, FX_SELL
    three_notes({1046.5, 1318.5, 1568.0}, 1.01, 2, 0.35),
    three_notes({1568.0, 1318.5, 1046.5}, 0.99, 3, 0.5),
    // FX_NEWS
    {.secs = 0.06, .layers = {beep(1175.0, 1175.0, 0.04, 2, 0.35, 0.003, 0.015)}},
    // FX_ALARM: a fast trill between two notes marks it as a warning, unlike
    // the steady news beep.
    {.secs = 0.085, .layers = {beep(1976.0, 1568.0, 0.04, 2, 0.5, 0.002, 0.012)}},
    // FX_PROFIT: "ka", the drawer's two mechanical clacks; "ching", the
    // bell; coins tumbling after it. The bell is still ringing softly at
    // the end: it dies away, it does not stop.
    {.secs = 1.2, .seed = 16, .tail_fade = 0.3, .layers =
     {noise(0.0, 0.05, 2500, 1800, 0.9, 0.9, 0.0005, 0.008, 1),
      tone(0.0, 0.05, 190.0, 120.0, 0, 1.0, 0.6, 0.001, 0.015),
      noise(0.055, 0.05, 2500, 1800, 0.9, 0.9, 0.0005, 0.008, 1),
      tone(0.055, 0.05, 190.0, 120.0, 0, 1.0, 0.6, 0.001, 0.015), strike(0.12, 2093.0, &s_bell, 0.9),
      scatter(6, 0.16, 0.045, 0.0, 0.12, 3200.0, 2400.0, 1.0, 0.18, 0.0005, 0.02)}},
    // FX_LOSS
    {.secs = 2.1, .layers = {{.add = trombone}}},
    // FX_TICK
    {.secs = 0.03, .seed = 17, .layers =
     {noise(0.0, 0.01, 6000, 6000, 1.0, 0.5, 0.0002, 0.0015, 2),
      tone(0.0, 0.03, 1850.0, 1800.0, 0, 1.0, 0.8, 0.0005, 0.006),
      tone(0.0, 0.03, 3100.0, 3100.0, 0, 1.0, 0.3, 0.0005, 0.003)}},
    // FX_SMASH: the crash, a low thump under a broad burst and a scatter of
    // shards, then the cymbal.
    {.secs = 2.2, .seed = 18, .tail_fade = 0.3, .layers =
     {tone(0.0, 0.4, 90.0, 42.0, 0, 1.0, 1.0, 0.001, 0.1),
      noise(0.0, 0.5, 4000, 2500, 0.6, 1.0, 0.0008, 0.07, 1),
      scatter(9, 0.01, 0.03, 0.01, 0.2, 2500.0, 5000.0, 0.98, 0.25, 0.0005, 0.03), {.add = cymbal}}},
};

snd_buf* snd_fx(int which)
{
    if (which < 0 || which >= FX_COUNT) {
        return nullptr;
    }
    const fx_recipe* r = &s_recipes[which];
    snd_buf* b = snd_buf_secs(r->secs);
    if (!b) {
        return nullptr;
    }
    snd_noise rng;
    snd_noise_seed(&rng, r->seed);
    for (fx_layer l : r->layers) {
        if (!l.add) {
            break;
        }
        if (l.dur == 0.0) {
            l.dur = r->secs - l.start;
        }
        l.add(b, &rng, &l);
    }
    if (r->tail_fade > 0.0) {
        snd_fade(b, 0.0, r->tail_fade);
    }
    return b;
}

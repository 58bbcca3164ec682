#include "snd_music.h"

#include <algorithm>
#include <cmath>
#include <cstring>

static const double PI = 3.14159265358979323846;
static const double DT = 1.0 / SND_RATE;

enum {
    INST_MALLET,
    INST_SQUARE,
    INST_BRASS,
    INST_BASS,
    INST_PAD,
    INST_STAB,
    INST_ARP,
    INST_KICK,
    INST_CLAP,
    INST_HAT,
    INST_OPEN_HAT,
    INST_CYMBAL,
    INST_COUNT
};

static double midi_hz(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// What a note carries from one sample to the next.
struct note_state {
    double f;    // the note's pitch
    double dur;  // seconds of gate
    double phase;
    double phase2;
    snd_svf filt;
    snd_noise rng;
};

// Marimba-like: a fundamental, its fourth harmonic struck briefly, and a
// soft knock at the start.
static double mallet(note_state* n, double t)
{
    double f = n->f;
    double e = snd_env_perc(t, 0.002, 0.22);
    return e * std::sin(2.0 * PI * f * t) +
           0.35 * snd_env_perc(t, 0.001, 0.03) * std::sin(2.0 * PI * 4.0 * f * t) +
           0.2 * snd_env_perc(t, 0.0005, 0.006) * std::sin(2.0 * PI * 10.0 * f * t);
}

static double square(note_state* n, double t)
{
    double vib = 1.0 + 0.006 * std::min(1.0, t / 0.3) * std::sin(2.0 * PI * 5.5 * t);
    n->phase += n->f * vib * DT;
    return snd_env_adsr(t, n->dur, 0.006, 0.12, 0.55, 0.08) * snd_osc(n->phase, n->f, 2, 0.3);
}

static double brass(note_state* n, double t)
{
    double vib = 1.0 + 0.007 * std::min(1.0, std::max(0.0, t - 0.15) / 0.3) * std::sin(2.0 * PI * 5.0 * t);
    n->phase += n->f * vib * DT;
    double raw = snd_osc(n->phase, n->f, 1, 0.7);
    // The filter opens with the breath and settles, the bite of a horn.
    double cut = 600.0 + 3200.0 * snd_env_perc(t, 0.03, 0.25) + 900.0;
    snd_svf_out o = snd_svf_step(&n->filt, (float)raw, cut, 0.9);
    return snd_env_adsr(t, n->dur, 0.02, 0.2, 0.8, 0.12) * o.low;
}

static double bass(note_state* n, double t)
{
    n->phase += n->f * DT;
    return snd_env_adsr(t, n->dur, 0.004, 0.12, 0.65, 0.05) *
           (0.7 * std::sin(2.0 * PI * n->phase) + 0.5 * snd_osc(n->phase, n->f, 3, 0.5));
}

// Two copies a few cents apart give a slow, gentle chorus.
static double pad(note_state* n, double t)
{
    n->phase += n->f * 1.003 * DT;
    n->phase2 += n->f * 0.997 * DT;
    double raw = snd_osc(n->phase, n->f, 1, 0.25) + snd_osc(n->phase2, n->f, 1, 0.25);
    snd_svf_out o = snd_svf_step(&n->filt, (float)raw, 1800.0, 0.7);
    return snd_env_adsr(t, n->dur, 0.12, 0.4, 0.7, 0.4) * o.low * 0.5;
}

static double stab(note_state* n, double t)
{
    n->phase += n->f * DT;
    return snd_env_perc(t, 0.003, 0.07) * snd_osc(n->phase, n->f, 1, 0.4);
}

static double arp(note_state* n, double t)
{
    n->phase += n->f * DT;
    return snd_env_perc(t, 0.002, 0.06) * snd_osc(n->phase, n->f, 2, 0.2);
}

// A sine whose pitch drops from 150 to 48 Hz: felt more than heard.
static double kick(note_state* n, double t)
{
    n->phase += (48.0 + 100.0 * std::exp(-t / 0.03)) * DT;
    return snd_env_perc(t, 0.001, 0.14) * std::sin(2.0 * PI * n->phase);
}

static double clap(note_state* n, double t)
{
    snd_svf_out o = snd_svf_step(&n->filt, snd_noise_next(&n->rng), 1700.0, 0.8);
    n->phase += 190.0 * DT;
    return snd_env_perc(t, 0.001, 0.06) * o.band * 1.6 +
           0.4 * snd_env_perc(t, 0.001, 0.04) * std::sin(2.0 * PI * n->phase);
}

// High-passed noise, the metal of the kit; only its brightness and how
// long it rings set one apart from another.
static double metal(note_state* n, double t, double cutoff, double decay)
{
    snd_svf_out o = snd_svf_step(&n->filt, snd_noise_next(&n->rng), cutoff, 0.7);
    return snd_env_perc(t, 0.0005, decay) * o.high;
}

static double hat(note_state* n, double t)
{
    return metal(n, t, 8000.0, 0.018);
}

static double open_hat(note_state* n, double t)
{
    return metal(n, t, 8000.0, 0.09);
}

static double cymbal(note_state* n, double t)
{
    return metal(n, t, 5500.0, 0.5);
}

struct instrument {
    double tail;  // how long it rings after its note ends, in seconds
    double (*sample)(note_state* n, double t);
};

// In the order of the INST_ names.
static const instrument s_instruments[] = {
    {0.6, mallet}, {0.15, square}, {0.15, brass},    {0.15, bass}, {0.5, pad},       {0.15, stab},
    {0.15, arp},   {0.3, kick},    {0.3, clap},      {0.15, hat},  {0.35, open_hat}, {1.6, cymbal},
};
static_assert(sizeof s_instruments / sizeof s_instruments[0] == INST_COUNT);

// One note of an instrument, dur seconds of gate, into a new buffer that
// includes its tail. The noise seed comes from the caller, which counts
// notes, so the music is the same on every build.
static snd_buf* render(int inst, int note, double dur, uint32_t seed)
{
    const instrument* in = &s_instruments[inst];
    double len = dur + in->tail;
    snd_buf* b = snd_buf_secs(len);
    if (!b) {
        return nullptr;
    }
    note_state n = {};
    n.f = midi_hz(note);
    n.dur = dur;
    n.phase2 = 0.25;
    snd_noise_seed(&n.rng, seed);
    for (uint32_t i = 0; i < b->n; i++) {
        b->s[i] = (float)in->sample(&n, i * DT);
    }
    // Tails end exactly at zero: a note wrapped onto the loop's start must not
    // leave a step where its buffer ends.
    snd_fade(b, 0.0, std::min(0.02, len / 4.0));
    return b;
}

static void play(snd_buf* out, int wrap, uint32_t at, int inst, int note, double dur, double gain,
                 uint32_t seed)
{
    snd_buf* b = render(inst, note, dur, seed);
    if (!b) {
        return;
    }
    if (wrap) {
        snd_add_wrap(out, b, at, (float)gain);
    } else {
        snd_add(out, b, at, (float)gain);
    }
    snd_buf_free(b);
}

// Melody text, one bar per string: "E5.2" is E in octave 5 for two
// sixteenths, "F#5.3" and "Bb5.4" carry accidentals, "r.4" rests. Written
// as text so a tune reads like a lead sheet rather than a table of numbers.
struct melody_note {
    int step;
    int len;
    int note;
};

static int parse_bar(const char* text, melody_note* notes, int room)
{
    static const int pitch[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int count = 0;
    int step = 0;
    const char* p = text;
    while (*p) {
        while (*p == ' ') {
            p++;
        }
        if (!*p) {
            break;
        }
        int note = -1;
        if (*p == 'r') {
            p++;
        } else if (*p >= 'A' && *p <= 'G') {
            int pc = pitch[*p - 'A'];
            p++;
            if (*p == '#') {
                pc++;
                p++;
            } else if (*p == 'b') {
                pc--;
                p++;
            }
            int octave = *p - '0';
            p++;
            note = 12 * (octave + 1) + pc;
        }
        int len = 0;
        if (*p == '.') {
            p++;
            while (*p >= '0' && *p <= '9') {
                len = len * 10 + (*p - '0');
                p++;
            }
        }
        if (len == 0) {
            break;
        }
        if (note >= 0 && count < room) {
            notes[count].step = step;
            notes[count].len = len;
            notes[count].note = note;
            count++;
        }
        step += len;
    }
    return count;
}

struct song_def {
    double bpm;           // chosen so one beat is a whole number of samples
    int bars;
    int chord_root[16];   // per bar, MIDI note of the root in octave 3
    int chord_minor[16];
    const char* melody[16];
    int melody_bars;      // the melody repeats after this many bars
    int bass_style;       // 0 bouncy octaves, 1 driving eighths, 2 syncopated
    const char* kick;     // 16-step drum rows, x plays
    const char* clap;
    const char* hat;
    const char* open_hat;
    int lead;             // INST_MALLET or INST_SQUARE
    int stabs;            // off-beat chord stabs
    int pad;              // a held chord under each bar
    int arp_from;         // bar from which a quiet arpeggio joins in
};

enum { C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, Bb3 = 58 };

static const song_def s_songs[SND_SONG_COUNT] = {
    // Setup: C major, 120 bpm, 16 bars of 2 s.
    {.bpm = 120.0, .bars = 16,
     .chord_root = {C3, G3, A3, F3, C3, G3, F3, G3, A3, F3, C3, G3, F3, G3, C3, C3},
     .chord_minor = {0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
     .melody = {"E5.2 G5.2 C6.4 G5.2 E5.2 G5.4", "D5.2 G5.2 B5.4 A5.2 G5.2 D5.4",
      "C5.2 E5.2 A5.4 G5.2 E5.2 C5.4", "F5.4 A5.2 G5.2 F5.4 E5.4",
      "E5.2 G5.2 C6.4 D6.2 C6.2 G5.4", "B5.2 A5.2 G5.4 D5.4 G5.4",
      "A5.2 C6.2 A5.2 F5.2 G5.4 A5.4", "G5.6 r.2 D5.2 E5.2 F5.2 D5.2",
      "E5.4 C6.4 B5.2 A5.2 E5.4", "F5.4 A5.4 C6.4 A5.4",
      "G5.2 E5.2 G5.2 C6.2 E6.4 D6.4", "D6.4 B5.4 G5.4 r.4",
      "A5.2 G5.2 F5.2 A5.2 C6.4 A5.4", "B5.2 A5.2 G5.2 B5.2 D6.4 B5.4",
      "C6.6 G5.2 E5.4 G5.4", "C6.8 r.4 C5.2 D5.2"},
     .melody_bars = 16, .bass_style = 0,
     .kick = "x.......x.......", .clap = "....x.......x...",
     .hat = "..x...x...x...x.", .open_hat = "................",
     .lead = INST_MALLET, .stabs = 1, .pad = 0, .arp_from = 99},
    // Track 1: F major, 126 bpm (21000 samples a beat), 16 bars.
    {.bpm = 126.0, .bars = 16,
     .chord_root = {D3, Bb3, F3, C3, D3, Bb3, F3, C3, D3, Bb3, F3, C3, D3, Bb3, F3, C3},
     .chord_minor = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0},
     .melody = {"A5.3 A5.3 G5.2 F5.2 D5.2 F5.4", "F5.3 F5.3 G5.2 A5.4 r.4",
      "C6.3 A5.3 F5.2 A5.2 C6.2 A5.4", "G5.6 E5.2 G5.4 r.4",
      "A5.3 A5.3 C6.2 D6.4 A5.4", "Bb5.3 A5.3 F5.2 D5.4 F5.4",
      "A5.2 G5.2 F5.2 G5.2 A5.4 C6.4", "G5.8 E5.4 G5.4"},
     .melody_bars = 8, .bass_style = 1,
     .kick = "x...x...x...x...", .clap = "....x.......x...",
     .hat = "x.x.x.x.x.x.x.x.", .open_hat = "..x...x...x...x.",
     .lead = INST_SQUARE, .stabs = 0, .pad = 1, .arp_from = 8},
    // Track 2: G major, 140 bpm (18900 samples a beat), 16 bars.
    {.bpm = 140.0, .bars = 16,
     .chord_root = {G3, C3, E3, D3, G3, C3, E3, D3, G3, C3, E3, D3, G3, C3, E3, D3},
     .chord_minor = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
     .melody = {"D5.2 G5.2 B5.2 D6.4 B5.2 G5.4", "E6.3 D6.3 C6.2 G5.4 E5.4",
      "G5.2 B5.2 E6.4 D6.2 B5.2 G5.4", "F#5.4 A5.4 D6.4 C6.2 A5.2",
      "B5.2 D6.2 G6.4 F#6.2 D6.2 B5.4", "C6.3 E6.3 G6.2 E6.4 C6.4",
      "B5.2 G5.2 E5.4 G5.2 B5.2 E6.4", "D6.8 A5.4 F#5.4"},
     .melody_bars = 8, .bass_style = 2,
     .kick = "x.....x.x.......", .clap = "....x.......x...",
     .hat = "xxxxxxxxxxxxxxxx", .open_hat = "..x.......x.....",
     .lead = INST_SQUARE, .stabs = 1, .pad = 1, .arp_from = 8},
};

static double drum_gain(int inst, int step)
{
    // Off-beat hats a touch louder: the push that makes it bounce.
    if (inst == INST_HAT) {
        return (step % 4 == 2) ? 0.16 : 0.09;
    }
    switch (inst) {
    case INST_KICK:
        return 0.9;
    case INST_CLAP:
        return 0.32;
    default:
        return 0.12;
    }
}

// A feedback echo computed around the loop: each pass recomputes from the
// dry signal with the previous pass's wet tail, so after a few passes the
// echoes of the last bar sound over the first.
static void echo_loop(snd_buf* bus, uint32_t delay, float feedback)
{
    snd_buf* dry = snd_buf_make(bus->n);
    if (!dry) {
        return;
    }
    memcpy(dry->s, bus->s, (size_t)bus->n * sizeof(float));
    for (int pass = 0; pass < 4; pass++) {
        for (uint32_t i = 0; i < bus->n; i++) {
            uint32_t j = (i + bus->n - delay % bus->n) % bus->n;
            bus->s[i] = dry->s[i] + feedback * bus->s[j];
        }
    }
    snd_buf_free(dry);
}

// One pass over a song's bars: where its notes go and how many came before.
struct song_pass {
    const song_def* song;
    snd_buf* mix;   // drums, bass and chords
    snd_buf* lead;  // the tune, which has an echo of its own
    double step;    // a sixteenth, in samples
    double step_secs;
    uint32_t seed;  // counts the notes, each of which takes the next
    int bar;
};

// A note at sixteenth s of the pass's bar, wrapped around the loop.
static void song_note(song_pass* p, snd_buf* out, int s, int inst, int note, double dur, double gain)
{
    uint32_t at = (uint32_t)std::lround((p->bar * 16 + s) * p->step);
    play(out, 1, at, inst, note, dur, gain, p->seed++);
}

// The bar's chord tones kept between G3 and F#4, so the voicing moves by
// small steps from bar to bar instead of jumping with the root.
static void voice_chord(const song_def* song, int bar, int voiced[3])
{
    int root = song->chord_root[bar];
    int chord[3] = {root, root + (song->chord_minor[bar] ? 3 : 4), root + 7};
    for (int k = 0; k < 3; k++) {
        voiced[k] = chord[k];
        while (voiced[k] < 55) {
            voiced[k] += 12;
        }
        while (voiced[k] >= 67) {
            voiced[k] -= 12;
        }
    }
}

static void song_drums(song_pass* p)
{
    const song_def* song = p->song;
    const int insts[4] = {INST_KICK, INST_CLAP, INST_HAT, INST_OPEN_HAT};
    const char* rows[4] = {song->kick, song->clap, song->hat, song->open_hat};
    for (int s = 0; s < 16; s++) {
        for (int d = 0; d < 4; d++) {
            if (rows[d][s] == 'x') {
                song_note(p, p->mix, s, insts[d], 60, p->step_secs, drum_gain(insts[d], s));
            }
        }
    }
    // A cymbal marks the top of every eight-bar phrase.
    if (p->bar % 8 == 0) {
        song_note(p, p->mix, 0, INST_CYMBAL, 60, p->step_secs, 0.1);
    }
}

static void song_bass(song_pass* p)
{
    int bass_root = p->song->chord_root[p->bar] - 12;
    if (p->song->bass_style == 0) {
        for (int e = 0; e < 8; e++) {
            int n = (e & 1) ? bass_root + 12 : ((e / 2) % 2 ? bass_root + 7 : bass_root);
            song_note(p, p->mix, 2 * e, INST_BASS, n, p->step_secs * 1.7, 0.42);
        }
    } else if (p->song->bass_style == 1) {
        for (int e = 0; e < 8; e++) {
            int n = e == 7 ? bass_root + 12 : bass_root;
            song_note(p, p->mix, 2 * e, INST_BASS, n, p->step_secs * 1.6, 0.4);
        }
    } else {
        const int steps[6] = {0, 3, 6, 8, 11, 14};
        const int lens[6] = {3, 3, 2, 3, 3, 2};
        const int offs[6] = {0, 0, 7, 12, 0, 7};
        for (int k = 0; k < 6; k++) {
            double dur = p->step_secs * (lens[k] - 0.4);
            song_note(p, p->mix, steps[k], INST_BASS, bass_root + offs[k], dur, 0.42);
        }
    }
}

// The held pad, the off-beat stabs and the arpeggio, as the song has them.
static void song_chords(song_pass* p, const int voiced[3])
{
    if (p->song->pad) {
        for (int k = 0; k < 3; k++) {
            song_note(p, p->mix, 0, INST_PAD, voiced[k], p->step_secs * 15.0, 0.07);
        }
    }
    if (p->song->stabs) {
        for (int s = 2; s < 16; s += 4) {
            for (int k = 0; k < 3; k++) {
                song_note(p, p->mix, s, INST_STAB, voiced[k] + 12, p->step_secs, 0.07);
            }
        }
    }
    if (p->bar >= p->song->arp_from) {
        // Up and down through the chord over two octaves, in sixteenths.
        const int order[8] = {0, 1, 2, 3, 4, 5, 4, 3};
        for (int s = 0; s < 16; s++) {
            int idx = order[s % 8];
            int n = voiced[idx % 3] + 12 * (idx / 3) + 12;
            song_note(p, p->mix, s, INST_ARP, n, p->step_secs * 0.8, 0.06);
        }
    }
}

static void song_melody(song_pass* p)
{
    const song_def* song = p->song;
    melody_note notes[32];
    int count = parse_bar(song->melody[p->bar % song->melody_bars], notes, 32);
    for (int k = 0; k < count; k++) {
        double dur = p->step_secs * (notes[k].len - 0.3);
        song_note(p, p->lead, notes[k].step, song->lead, notes[k].note, dur, 0.3);
        // The second time round the tune is doubled an octave below.
        if (p->bar >= song->melody_bars && song->melody_bars < song->bars) {
            song_note(p, p->lead, notes[k].step, song->lead, notes[k].note - 12, dur, 0.14);
        }
    }
}

snd_buf* snd_song(int which)
{
    if (which < 0 || which >= SND_SONG_COUNT) {
        return nullptr;
    }
    const song_def* song = &s_songs[which];
    double beat = 60.0 * SND_RATE / song->bpm;
    uint32_t total = (uint32_t)std::lround(beat * 4.0 * song->bars);
    song_pass p = {};
    p.song = song;
    p.mix = snd_buf_make(total);
    p.lead = snd_buf_make(total);
    if (!p.mix || !p.lead) {
        snd_buf_free(p.mix);
        snd_buf_free(p.lead);
        return nullptr;
    }
    p.step = beat / 4.0;
    p.step_secs = p.step / SND_RATE;
    p.seed = 1000u * (uint32_t)(which + 1);
    for (p.bar = 0; p.bar < song->bars; p.bar++) {
        int voiced[3];
        voice_chord(song, p.bar, voiced);
        song_drums(&p);
        song_bass(&p);
        song_chords(&p, voiced);
        song_melody(&p);
    }
    // A dotted-eighth echo on the tune only, so the beat stays tight.
    echo_loop(p.lead, (uint32_t)std::lround(p.step * 3.0), 0.28f);
    snd_add(p.mix, p.lead, 0, 1.0f);
    snd_buf_free(p.lead);
    return p.mix;
}

struct fanfare_note {
    double at;
    double dur;
    int note;
    int inst;
    double gain;
};

snd_buf* snd_fanfare(int which)
{
    // 1: "da-da-da DAAA" up the C major triad to a full chord.
    static const fanfare_note one[] = {
        {0.00, 0.10, 67, INST_BRASS, 0.5},  {0.12, 0.10, 72, INST_BRASS, 0.5},
        {0.24, 0.10, 76, INST_BRASS, 0.5},  {0.36, 0.85, 79, INST_BRASS, 0.55},
        {1.30, 0.90, 72, INST_BRASS, 0.35}, {1.30, 0.90, 76, INST_BRASS, 0.35},
        {1.30, 0.90, 79, INST_BRASS, 0.35}, {1.30, 0.90, 84, INST_BRASS, 0.4},
        {1.30, 0.90, 48, INST_BASS, 0.5},   {1.30, 0.10, 60, INST_KICK, 0.8},
        {1.30, 0.10, 60, INST_CYMBAL, 0.35}, {0.00, 0.10, 60, INST_KICK, 0.5},
        {0.36, 0.10, 60, INST_KICK, 0.6},
    };
    // 2: three calls on G, a leap to C, a turn and a bright final chord with
    // a run of bells.
    static const fanfare_note two[] = {
        {0.00, 0.11, 67, INST_BRASS, 0.5},  {0.15, 0.11, 67, INST_BRASS, 0.5},
        {0.30, 0.11, 67, INST_BRASS, 0.5},  {0.45, 0.42, 72, INST_BRASS, 0.55},
        {0.95, 0.16, 76, INST_BRASS, 0.5},  {1.15, 0.16, 74, INST_BRASS, 0.5},
        {1.35, 0.16, 76, INST_BRASS, 0.5},  {1.55, 0.85, 79, INST_BRASS, 0.45},
        {1.55, 0.85, 76, INST_BRASS, 0.35}, {1.55, 0.85, 72, INST_BRASS, 0.35},
        {1.55, 0.85, 48, INST_BASS, 0.5},   {1.55, 0.10, 60, INST_KICK, 0.8},
        {1.55, 0.10, 60, INST_CYMBAL, 0.3}, {1.60, 0.1, 84, INST_MALLET, 0.25},
        {1.68, 0.1, 88, INST_MALLET, 0.25}, {1.76, 0.1, 91, INST_MALLET, 0.25},
        {1.84, 0.1, 96, INST_MALLET, 0.25}, {0.45, 0.10, 60, INST_KICK, 0.6},
    };
    const fanfare_note* notes = which == 0 ? one : two;
    int count = which == 0 ? (int)(sizeof one / sizeof one[0]) : (int)(sizeof two / sizeof two[0]);
    snd_buf* out = snd_buf_secs(which == 0 ? 2.6 : 2.8);
    if (!out) {
        return nullptr;
    }
    for (int k = 0; k < count; k++) {
        play(out, 0, snd_samples(notes[k].at), notes[k].inst, notes[k].note, notes[k].dur,
             notes[k].gain, 5000u + (uint32_t)k);
    }
    return out;
}

#include "snd_voice.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "snd_wav.h"

extern char** environ;

static const double PI = 3.14159265358979323846;

// Runs the engine with fixed arguments and no shell, so no text can be
// taken for a command. Returns the status code of snd_voice_say.
static int run_engine(const char* text, const char* work_path)
{
    char* argv[] = {
        const_cast<char*>("espeak-ng"),
        const_cast<char*>("-v"), const_cast<char*>(SND_VOICE_NAME),
        const_cast<char*>("-s"), const_cast<char*>(SND_VOICE_SPEED),
        const_cast<char*>("-p"), const_cast<char*>(SND_VOICE_PITCH),
        const_cast<char*>("-w"), const_cast<char*>(work_path),
        const_cast<char*>("--"), const_cast<char*>(text),
        nullptr,
    };
    pid_t pid = 0;
    int err = posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv, environ);
    if (err == ENOENT) {
        return SND_VOICE_NO_ENGINE;
    }
    if (err != 0) {
        return SND_VOICE_FAILED;
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) {
            return SND_VOICE_FAILED;
        }
    }
    if (!WIFEXITED(wstatus)) {
        return SND_VOICE_FAILED;
    }
    // A C library that reports a failed exec only through the child's exit.
    if (WEXITSTATUS(wstatus) == 127) {
        return SND_VOICE_NO_ENGINE;
    }
    return WEXITSTATUS(wstatus) == 0 ? SND_VOICE_OK : SND_VOICE_FAILED;
}

static double sinc(double x)
{
    return std::fabs(x) < 1e-9 ? 1.0 : std::sin(PI * x) / (PI * x);
}

snd_buf* snd_resample(const snd_buf* in, uint32_t rate_in)
{
    double step = (double)rate_in / SND_RATE;
    uint32_t n = (uint32_t)std::floor(in->n / step);
    snd_buf* out = snd_buf_make(n);
    if (!out) {
        return nullptr;
    }
    // Cut a little below the lower of the two Nyquist limits; 24 zero
    // crossings a side under a Blackman window keep images and ripple far
    // below hearing.
    double cut = 0.92 * (step > 1.0 ? 1.0 / step : 1.0);
    const int H = 24;
    double span = H / cut;
    // The kernel is tabulated finely once and interpolated, which keeps the
    // trigonometry out of the inner loop.
    const int FINE = 512;
    int nk = (int)std::ceil(span * FINE) + 2;
    snd_buf* kernel = snd_buf_make((uint32_t)nk);
    if (!kernel) {
        snd_buf_free(out);
        return nullptr;
    }
    for (int k = 0; k < nk; k++) {
        double d = (double)k / FINE;
        double w = d >= span ? 0.0
                             : 0.42 + 0.5 * std::cos(PI * d / span) + 0.08 * std::cos(2.0 * PI * d / span);
        kernel->s[k] = (float)(cut * sinc(d * cut) * w);
    }
    for (uint32_t i = 0; i < n; i++) {
        double t = i * step;
        int64_t lo = (int64_t)std::ceil(t - span);
        int64_t hi = (int64_t)std::floor(t + span);
        double sum = 0.0;
        for (int64_t j = lo; j <= hi; j++) {
            if (j < 0 || j >= (int64_t)in->n) {
                continue;
            }
            double pos = std::fabs(t - (double)j) * FINE;
            int k = (int)pos;
            if (k + 1 >= nk) {
                continue;
            }
            double frac = pos - k;
            sum += in->s[j] * (kernel->s[k] + (kernel->s[k + 1] - kernel->s[k]) * frac);
        }
        out->s[i] = (float)sum;
    }
    snd_buf_free(kernel);
    return out;
}

snd_buf* snd_voice_say(const char* text, const char* work_path, int* status)
{
    *status = run_engine(text, work_path);
    if (*status != SND_VOICE_OK) {
        return nullptr;
    }
    uint32_t rate = 0;
    snd_buf* raw = snd_wav_read(work_path, &rate);
    unlink(work_path);
    if (!raw || rate == 0) {
        snd_buf_free(raw);
        *status = SND_VOICE_FAILED;
        return nullptr;
    }
    snd_buf* up = rate == SND_RATE ? raw : snd_resample(raw, rate);
    if (up != raw) {
        snd_buf_free(raw);
    }
    if (!up) {
        *status = SND_VOICE_FAILED;
        return nullptr;
    }
    snd_dc_block(up);
    // The engine pads each line with silence; a voice-over should start on
    // the touch that triggers it.
    snd_buf* line = snd_trim(up, 0.004f, 0.03);
    snd_buf_free(up);
    if (!line) {
        *status = SND_VOICE_FAILED;
        return nullptr;
    }
    return line;
}

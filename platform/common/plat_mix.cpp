#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

struct plat_sound {
    char name[64];  // the file name without its folder
    void* sample;   // the driver's, null when silent
    uint32_t length_ms;
    int empty;      // no samples: playing it starts nothing and cuts nothing
};

struct mix_instance {
    plat_sound* sound;
    int channel;
    int primary;
    int loops;
    uint32_t serial;  // the order of starting, so the oldest can be found
};

// More than the game ever has at once: music, a voice-over and a handful
// of button sounds.
enum { MAX_INSTANCES = 64 };

// A sound is held whole in memory, converted to the device's format: ten
// minutes or 64 MiB of samples is far beyond any of the game's and keeps a
// damaged or foreign file from taking the kiosk's memory.
enum { SOUND_MAX_MS = 10 * 60 * 1000, SOUND_MAX_BYTES = 64 << 20 };

static mix_instance s_instances[MAX_INSTANCES];
static int s_ninstances;
static int s_device;
static uint32_t s_serial;

static void drop(int i)
{
    s_instances[i] = s_instances[--s_ninstances];
}

// Instances that ended on their own leave their channel to others.
static void retire_finished(void)
{
    for (int i = s_ninstances - 1; i >= 0; i--) {
        if (!mixdrv_busy(s_instances[i].channel)) {
            drop(i);
        }
    }
}

int plat_audio_open(void)
{
    s_device = mixdrv_open() == PLAT_OK;
    return PLAT_OK;
}

void plat_audio_close(void)
{
    for (int i = 0; i < s_ninstances; i++) {
        mixdrv_halt(s_instances[i].channel);
    }
    s_ninstances = 0;
    if (s_device) {
        mixdrv_close();
        s_device = 0;
    }
}

plat_sound* plat_sound_load(const char* path)
{
    plat_wav_info info;
    if (plat_wav_read_info(path, &info) != PLAT_OK || info.length_ms > SOUND_MAX_MS ||
        info.data_bytes > SOUND_MAX_BYTES) {
        return nullptr;
    }
    plat_sound* sound = static_cast<plat_sound*>(calloc(1, sizeof(plat_sound)));
    if (!sound) {
        return nullptr;
    }
    const char* slash = strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    size_t n = strnlen(name, sizeof sound->name - 1);
    memcpy(sound->name, name, n);
    sound->length_ms = info.length_ms;
    // Without a device the sound still exists and plays nothing, so the
    // game runs the same, only silent. A wave of no samples is the same.
    sound->sample = info.frames ? mixdrv_load(path) : nullptr;
    sound->empty = info.frames == 0;
    return sound;
}

// With every channel taken, the sound starting now matters more than the
// tail of the oldest short one: the beeps restart every frame or two, and a
// press or a voice-over must still be heard over them. Music and the one
// primary voice are never taken. 0 when nothing could be freed.
static int free_a_channel(void)
{
    int oldest = -1;
    for (int i = 0; i < s_ninstances; i++) {
        const mix_instance* m = &s_instances[i];
        if (m->primary || m->loops > 0) {
            continue;
        }
        if (oldest < 0 || static_cast<int32_t>(m->serial - s_instances[oldest].serial) < 0) {
            oldest = i;
        }
    }
    if (oldest < 0) {
        return 0;
    }
    mixdrv_halt(s_instances[oldest].channel);
    drop(oldest);
    return 1;
}

static void halt_instances_of(plat_sound* sound)
{
    for (int i = s_ninstances - 1; i >= 0; i--) {
        if (s_instances[i].sound == sound) {
            mixdrv_halt(s_instances[i].channel);
            drop(i);
        }
    }
}

void plat_sound_free(plat_sound* sound)
{
    if (!sound) {
        return;
    }
    halt_instances_of(sound);
    mixdrv_free(sound->sample);
    free(sound);
}

void plat_sound_play(plat_sound* sound, int primary, int loops)
{
    // A primary of no samples would only cut off the voice that speaks.
    if (!sound || sound->empty) {
        return;
    }
    retire_finished();
    if (loops < 0) {
        loops = 0;
    }
    // Music must never be cut off by a voice-over, so a looping sound is
    // secondary whatever its caller asked.
    if (loops > 0) {
        primary = 0;
    }
    primary = primary ? 1 : 0;
    if (primary) {
        for (int i = s_ninstances - 1; i >= 0; i--) {
            if (s_instances[i].primary) {
                mixdrv_note(PLAT_MIX_CUT, s_instances[i].sound->name, 1, 0);
                mixdrv_halt(s_instances[i].channel);
                drop(i);
            }
        }
    }
    mixdrv_note(PLAT_MIX_PLAY, sound->name, primary, loops);
    if (!sound->sample) {
        return;
    }
    int channel = mixdrv_start(sound->sample, sound->length_ms, loops);
    if (channel < 0 && free_a_channel()) {
        channel = mixdrv_start(sound->sample, sound->length_ms, loops);
    }
    if (channel < 0) {
        return;
    }
    // A channel handed out again means its old instance had ended.
    for (int i = s_ninstances - 1; i >= 0; i--) {
        if (s_instances[i].channel == channel) {
            drop(i);
        }
    }
    if (s_ninstances == MAX_INSTANCES) {
        mixdrv_halt(channel);
        return;
    }
    s_instances[s_ninstances++] = {sound, channel, primary, loops, s_serial++};
}

void plat_sound_stop(plat_sound* sound)
{
    if (!sound) {
        return;
    }
    mixdrv_note(PLAT_MIX_STOP, sound->name, 0, 0);
    halt_instances_of(sound);
}

void plat_sound_stop_all(void)
{
    mixdrv_note(PLAT_MIX_STOP, "*", 0, 0);
    for (int i = 0; i < s_ninstances; i++) {
        mixdrv_halt(s_instances[i].channel);
    }
    s_ninstances = 0;
}

int plat_mix_playing(const char* name)
{
    retire_finished();
    int n = 0;
    for (int i = 0; i < s_ninstances; i++) {
        if (strcmp(s_instances[i].sound->name, name) == 0) {
            n++;
        }
    }
    return n;
}

void plat_mix_forget(void)
{
    s_ninstances = 0;
}

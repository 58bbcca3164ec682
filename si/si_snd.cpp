#include "si_snd.h"

#include <cstdio>

#include "si_util.h"

// A looping sound repeats this often after its first play: long enough to
// outlast any screen that starts one.
enum { SND_LOOP_REPEATS = 1000 };

int si_snd_init(void)
{
    // A kiosk without a working sound card still runs the game, silent.
    plat_audio_open();
    return 1;
}

void si_snd_shutdown(void)
{
    plat_sound_stop_all();
    plat_audio_close();
}

si_snd* si_snd_create(const char* name, uint32_t flags)
{
    si_snd* sound = SI_ALLOC(si_snd);
    if (!sound) {
        return nullptr;
    }
    sound->flags = flags;
    char path[128];
    int length = snprintf(path, sizeof path, "sound/%s", name ? name : "");
    if (length > 0 && length < static_cast<int>(sizeof path)) {
        sound->segment = plat_sound_load(path);
    }
    if (!sound->segment) {
        // The operator needs to know which file to put back.
        si_report("si_snd:unable to create sound from wav file: %s", path);
        si_free(sound);
        return nullptr;
    }
    return sound;
}

void si_snd_play(si_snd* sound, int32_t secondary)
{
    if (!sound) {
        // Absent after its file failed to load, which was reported with the
        // file's name.
        si_report_quietly("si_snd:sound not valid");
        return;
    }
    // Music mixes over everything whatever the caller asks: only the short
    // voice-overs take turns as the one primary sound.
    if (sound->flags & SI_SND_LOOP) {
        plat_sound_play(sound->segment, 0, SND_LOOP_REPEATS);
        return;
    }
    plat_sound_play(sound->segment, secondary == 0, 0);
}

void si_snd_stop(si_snd* sound)
{
    if (!sound) {
        return;
    }
    plat_sound_stop(sound->segment);
}

void si_snd_destroy(si_snd* sound)
{
    if (!sound) {
        si_report("si_snd:attempting to destroy invalid sound");
        return;
    }
    si_snd_stop(sound);
    plat_sound_free(sound->segment);
    si_free(sound);
}

#pragma once
// Wave files from the sound folder: short sounds and looping music, mixed by
// the rules of primary, secondary and looping sounds.
#include <cstdint>

#include "platform/platform.h"

enum { SI_SND_LOOP = 1 };

struct si_snd {
    uint32_t flags;
    plat_sound* segment;
};

int si_snd_init(void);
void si_snd_shutdown(void);
si_snd* si_snd_create(const char* name, uint32_t flags);
// secondary 0 plays a short sound as the one primary sound; looping sounds
// always mix with everything.
void si_snd_play(si_snd* sound, int32_t secondary);
void si_snd_stop(si_snd* sound);
void si_snd_destroy(si_snd* sound);

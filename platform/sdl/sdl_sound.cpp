// The SDL twin's channel driver over SDL_mixer.
#include <SDL_mixer.h>

#include <cstdio>

#include "platform/common/plat_internal.h"
#include "sdl_twin.h"
#include "sdl_wave.h"

// Room for the music, a voice-over and a burst of overlapping clicks.
enum { CHANNELS = 32 };

static int s_open;

int mixdrv_open(void)
{
    if (s_open) {
        return PLAT_OK;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "bourselo: no sound: %s\n", SDL_GetError());
        return PLAT_FAIL;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        fprintf(stderr, "bourselo: no sound: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return PLAT_FAIL;
    }
    Mix_AllocateChannels(CHANNELS);
    s_open = 1;
    return PLAT_OK;
}

void mixdrv_close(void)
{
    if (!s_open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = 0;
}

void* mixdrv_load(const char* path)
{
    if (!s_open) {
        return nullptr;
    }
    return sdl_load_wave(path);
}

void mixdrv_free(void* sample)
{
    // The chunk's memory outlives the device: a sound freed after the audio
    // was closed must still give it back.
    if (sample) {
        Mix_FreeChunk(static_cast<Mix_Chunk*>(sample));
    }
}

int mixdrv_start(void* sample, uint32_t length_ms, int loops)
{
    (void)length_ms;
    if (!s_open || !sample) {
        return -1;
    }
    return Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(sample), loops);
}

void mixdrv_halt(int channel)
{
    if (s_open && channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

int mixdrv_busy(int channel)
{
    return s_open && channel >= 0 && Mix_Playing(channel);
}

void mixdrv_note(int op, const char* name, int primary, int loops)
{
    (void)op;
    (void)name;
    (void)primary;
    (void)loops;
}

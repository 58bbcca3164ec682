/*
 * Opens SDL_mixer with dlopen and fills a table of its functions, on a helper thread or, failing
 * that, inside the first call that needs them. The loader writes the table, the success flag and
 * the error text without a lock; callers read them only after joining it or after loading on their
 * own thread. The load runs once, and its outcome, good or bad, stands for the rest of the
 * process.
 */
#include "sdl_mixer_lib.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cstdio>

static const char LIBRARY[] = "libSDL2_mixer-2.0.so.0";

enum load_state { NOT_STARTED, LOADING, LOADED };

// The loader thread never touches this; the two public functions change it without a lock, so call
// both from one thread.
static load_state s_state;
static pthread_t s_loader;
static sdl_mixer_lib s_lib;
static int s_ok;
static char s_error[200];
static int s_told;

template <typename F>
static int find(void* handle, const char* name, F* out)
{
    *out = reinterpret_cast<F>(dlsym(handle, name));
    // Keeps the first missing name; later misses leave the text alone.
    if (!*out && !s_error[0]) {
        snprintf(s_error, sizeof s_error, "%s has no %s", LIBRARY, name);
    }
    return *out != nullptr;
}

// Every relocation is done here (RTLD_NOW), so none is left for the first
// sound to pay.
static void* load(void*)
{
    void* handle = dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        snprintf(s_error, sizeof s_error, "%s", why ? why : LIBRARY);
        return nullptr;
    }
    sdl_mixer_lib& m = s_lib;
    int ok = find(handle, "Mix_OpenAudio", &m.OpenAudio);
    // The lookup stands before && so that it still runs after an earlier miss.
    ok = find(handle, "Mix_CloseAudio", &m.CloseAudio) && ok;
    ok = find(handle, "Mix_QuerySpec", &m.QuerySpec) && ok;
    ok = find(handle, "Mix_AllocateChannels", &m.AllocateChannels) && ok;
    ok = find(handle, "Mix_LoadWAV_RW", &m.LoadWAV_RW) && ok;
    ok = find(handle, "Mix_FreeChunk", &m.FreeChunk) && ok;
    ok = find(handle, "Mix_PlayChannelTimed", &m.PlayChannelTimed) && ok;
    ok = find(handle, "Mix_Playing", &m.Playing) && ok;
    ok = find(handle, "Mix_HaltChannel", &m.HaltChannel) && ok;
    ok = find(handle, "Mix_LoadMUSType_RW", &m.LoadMUSType_RW) && ok;
    ok = find(handle, "Mix_FreeMusic", &m.FreeMusic) && ok;
    ok = find(handle, "Mix_MusicDuration", &m.MusicDuration) && ok;
    ok = find(handle, "Mix_PlayMusic", &m.PlayMusic) && ok;
    ok = find(handle, "Mix_PlayingMusic", &m.PlayingMusic) && ok;
    ok = find(handle, "Mix_HaltMusic", &m.HaltMusic) && ok;
    // The library stays loaded for the process's life, a failed one too.
    s_ok = ok;
    return nullptr;
}

void sdl_mixer_preload(void)
{
    if (s_state != NOT_STARTED) {
        return;
    }
    // Without a thread the first use loads it instead.
    if (pthread_create(&s_loader, nullptr, load, nullptr) == 0) {
        s_state = LOADING;
    }
}

const sdl_mixer_lib* sdl_mixer(void)
{
    if (s_state == LOADING) {
        // The join makes the loader's writes visible here, and may happen only once, hence the
        // move to LOADED.
        pthread_join(s_loader, nullptr);
        s_state = LOADED;
    } else if (s_state == NOT_STARTED) {
        load(nullptr);
        s_state = LOADED;
    }
    if (!s_ok && !s_told) {
        fprintf(stderr, "bourselo: %s: the game runs silent\n", s_error);
        s_told = 1;
    }
    return s_ok ? &s_lib : nullptr;
}

// Keeping the sound libraries under SDL out of the user's home folder.
#include <cstdlib>
#include <cstring>

#include "sdl_twin.h"

void sdl_audio_drivers_for_session(void)
{
    // Without a session's runtime folder no sound server of the user's can
    // be reached, and libpulse would make one under the home folder
    // (~/.config/pulse) only to look there. The other drivers are tried
    // instead, in SDL's own order, unless the operator chose one.
    if (getenv("XDG_RUNTIME_DIR") || getenv("PULSE_RUNTIME_PATH") || getenv("PULSE_SERVER")) {
        return;
    }
    const char* asked = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if (asked && *asked) {
        return;
    }
    char list[256] = "";
    size_t used = 0;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); i++) {
        const char* name = SDL_GetAudioDriver(i);
        // The file and the silent drivers SDL only takes when named.
        if (!name || strcmp(name, "pulseaudio") == 0 || strcmp(name, "disk") == 0 ||
            strcmp(name, "dummy") == 0) {
            continue;
        }
        size_t n = strlen(name);
        if (used + n + 2 > sizeof list) {
            break;
        }
        if (used) {
            list[used++] = ',';
        }
        memcpy(list + used, name, n + 1);
        used += n;
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, list);
}

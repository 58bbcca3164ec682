#pragma once
// SDL_mixer, loaded while the program starts instead of at its exec: the
// library and the format libraries under it (MIDI, MP3, Opus, FLAC, module
// players) that the game never plays cost some 9 ms of mapping and linking
// at every start, which a thread of their own now does while SDL opens the
// window.
#include <SDL_mixer.h>

struct sdl_mixer_lib {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_LoadMUSType_RW) LoadMUSType_RW;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_MusicDuration) MusicDuration;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_PlayingMusic) PlayingMusic;
    decltype(&Mix_HaltMusic) HaltMusic;
};

// Starts loading the library on a thread of its own and returns at once.
void sdl_mixer_preload(void);
// The library's functions, waiting for a load that runs; null when the
// library can't be had (said once on stderr: the game then runs silent).
const sdl_mixer_lib* sdl_mixer(void);

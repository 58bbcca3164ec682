// The SDL twin's channel driver over SDL_mixer. Long sounds (the music)
// play through the mixer's one stream from the frames the shared reader
// checked, read from their files as they play, so they are never held
// decoded in memory; short ones are decoded whole onto channels. SDL_mixer
// never parses a file of ours, only the plain header we write.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/common/plat_internal.h"
#include "sdl_twin.h"
#include "sdl_mixer_lib.h"
#include "sdl_wave.h"

// Room for the music, a voice-over and a burst of overlapping clicks.
enum { CHANNELS = 32 };
// The stream's own number among the channels the mixing rules see.
enum { STREAM_CHANNEL = CHANNELS };
// Longer than any effect or voice-over, shorter than any music loop: a
// sound of this length or more streams, a shorter one is decoded whole.
enum { STREAM_FROM_MS = 15000 };

struct sdl_sample {
    char path[256];
    Mix_Chunk* chunk;   // decoded whole
    Mix_Music* stream;  // played from the file's checked frames
};

static int s_open;
// The sample the stream plays, or null.
static sdl_sample* s_streaming;

// The sound libraries write their own complaints (ALSA's missing card, a
// sound server that isn't there) straight to stderr; an operator gets one
// line from us instead, through sdl_quietly.
static int open_device(void)
{
    sdl_audio_drivers_for_session();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return -1;
    }
    if (sdl_mixer()->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -1;
    }
    return 0;
}

int mixdrv_open(void)
{
    if (s_open) {
        return PLAT_OK;
    }
    // Without the library the game runs silent; it says so itself.
    if (!sdl_mixer()) {
        return PLAT_FAIL;
    }
    if (sdl_quietly(open_device) != 0) {
        fprintf(stderr, "bourselo: no sound device (%s): the game runs silent\n", SDL_GetError());
        return PLAT_FAIL;
    }
    sdl_mixer()->AllocateChannels(CHANNELS);
    s_open = 1;
    return PLAT_OK;
}

void mixdrv_close(void)
{
    if (!s_open) {
        return;
    }
    sdl_mixer()->HaltChannel(-1);
    sdl_mixer()->HaltMusic();
    s_streaming = nullptr;
    sdl_mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s_open = 0;
}

void* mixdrv_load(const char* path)
{
    if (!s_open) {
        return nullptr;
    }
    sdl_sample* sample = static_cast<sdl_sample*>(calloc(1, sizeof(sdl_sample)));
    if (!sample) {
        return nullptr;
    }
    snprintf(sample->path, sizeof sample->path, "%s", path);
    plat_wav_info info;
    if (plat_wav_read_info(path, &info) == PLAT_OK && info.length_ms >= STREAM_FROM_MS) {
        sample->stream = sdl_stream_wave(path);
    }
    if (!sample->stream) {
        sample->chunk = sdl_load_wave(path);
    }
    if (!sample->stream && !sample->chunk) {
        free(sample);
        return nullptr;
    }
    return sample;
}

void mixdrv_free(void* data)
{
    // The memory outlives the device: a sound freed after the audio was
    // closed must still give it back.
    sdl_sample* sample = static_cast<sdl_sample*>(data);
    if (!sample) {
        return;
    }
    if (sample == s_streaming) {
        sdl_mixer()->HaltMusic();
        s_streaming = nullptr;
    }
    if (sample->stream) {
        sdl_mixer()->FreeMusic(sample->stream);
    }
    if (sample->chunk) {
        sdl_mixer()->FreeChunk(sample->chunk);
    }
    free(sample);
}

int mixdrv_start(void* data, uint32_t length_ms, int loops)
{
    (void)length_ms;
    sdl_sample* sample = static_cast<sdl_sample*>(data);
    if (!s_open || !sample) {
        return -1;
    }
    if (sample->stream && !sdl_mixer()->PlayingMusic()) {
        // The stream counts plays, not repeats.
        if (sdl_mixer()->PlayMusic(sample->stream, loops + 1) == 0) {
            s_streaming = sample;
            return STREAM_CHANNEL;
        }
    }
    // A second long sound at once (or the same one twice) still mixes, as
    // the rules want: decoded whole the first time it is needed.
    if (!sample->chunk) {
        sample->chunk = sdl_load_wave(sample->path);
    }
    if (!sample->chunk) {
        return -1;
    }
    return sdl_mixer()->PlayChannelTimed(-1, sample->chunk, loops, -1);
}

void mixdrv_halt(int channel)
{
    if (!s_open || channel < 0) {
        return;
    }
    if (channel == STREAM_CHANNEL) {
        sdl_mixer()->HaltMusic();
        s_streaming = nullptr;
        return;
    }
    sdl_mixer()->HaltChannel(channel);
}

int mixdrv_busy(int channel)
{
    if (!s_open || channel < 0) {
        return 0;
    }
    return channel == STREAM_CHANNEL ? sdl_mixer()->PlayingMusic() : sdl_mixer()->Playing(channel);
}

void mixdrv_note(int op, const char* name, int primary, int loops)
{
    (void)op;
    (void)name;
    (void)primary;
    (void)loops;
}

#include "sdl_wave.h"


#include <cstdlib>
#include <cstring>

#include "platform/common/plat_internal.h"
#include "sdl_mixer_lib.h"

Mix_Chunk* sdl_load_wave(const char* path)
{
    if (!sdl_mixer()) {
        return nullptr;
    }
    plat_wav_info info;
    size_t size = 0;
    uint8_t* wave = plat_wav_load_plain(path, &info, &size);
    if (!wave || size > INT32_MAX) {
        free(wave);
        return nullptr;
    }
    Mix_Chunk* chunk = sdl_mixer()->LoadWAV_RW(SDL_RWFromConstMem(wave, static_cast<int>(size)), 1);
    free(wave);
    return chunk;
}

// What the mixer's stream reads: the plain header, then the checked frames
// straight from the file as it plays. The file stays open and is read a
// buffer at a time, so a minute of music costs kilobytes, not the
// megabytes of its samples.
struct wave_stream {
    FILE* file;
    uint8_t head[PLAT_WAV_HEAD];
    uint64_t data_offset;  // in the file
    int64_t size;          // of the stream: the header and the frames
    int64_t at;            // the stream's position
    int64_t file_at;       // where the file is, -1 when unknown
};

static wave_stream* stream_of(SDL_RWops* rw)
{
    return static_cast<wave_stream*>(rw->hidden.unknown.data1);
}

static Sint64 stream_size(SDL_RWops* rw)
{
    return stream_of(rw)->size;
}

static Sint64 stream_seek(SDL_RWops* rw, Sint64 offset, int whence)
{
    wave_stream* s = stream_of(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s->at : whence == RW_SEEK_END ? s->size : -1;
    if (base < 0 || offset < -s->size - 1 || offset > s->size + 1) {
        return SDL_SetError("wave stream: bad seek");
    }
    // Kept within the stream, as SDL's own memory streams do.
    s->at = SDL_clamp(base + offset, 0, s->size);
    return s->at;
}

// The frames a file holds can't change length under the mixer: bytes the
// file no longer has (cut since it was checked) play as silence, and
// nothing past the checked frames is ever read.
static size_t stream_read(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum)
{
    wave_stream* s = stream_of(rw);
    if (size == 0 || maxnum == 0 || s->at >= s->size) {
        return 0;
    }
    uint64_t left = static_cast<uint64_t>(s->size - s->at);
    uint64_t want = maxnum > left / size ? left / size * size : maxnum * size;
    uint8_t* out = static_cast<uint8_t*>(ptr);
    uint64_t done = 0;
    if (s->at < PLAT_WAV_HEAD) {
        uint64_t n = SDL_min(want, static_cast<uint64_t>(PLAT_WAV_HEAD - s->at));
        memcpy(out, s->head + s->at, n);
        done = n;
    }
    if (done < want) {
        int64_t from = s->at + static_cast<int64_t>(done) - PLAT_WAV_HEAD;
        if (s->file_at != from) {
            s->file_at = fseek(s->file, static_cast<long>(s->data_offset + from), SEEK_SET) == 0 ? from : -1;
        }
        size_t got = s->file_at == from ? fread(out + done, 1, want - done, s->file) : 0;
        s->file_at = got == want - done ? from + static_cast<int64_t>(got) : -1;
        memset(out + done + got, 0, want - done - got);
    }
    s->at += static_cast<int64_t>(want);
    return want / size;
}

static size_t stream_write(SDL_RWops*, const void*, size_t, size_t)
{
    return 0;
}

static int stream_close(SDL_RWops* rw)
{
    wave_stream* s = stream_of(rw);
    fclose(s->file);
    free(s);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* sdl_wave_stream_open(const char* path)
{
    FILE* file = plat_open_regular(path);
    if (!file) {
        return nullptr;
    }
    plat_wav_info info;
    wave_stream* s = nullptr;
    SDL_RWops* rw = nullptr;
    if (plat_wav_read_header(file, &info) == PLAT_OK) {
        s = static_cast<wave_stream*>(calloc(1, sizeof *s));
        rw = s ? SDL_AllocRW() : nullptr;
    }
    if (!rw) {
        free(s);
        fclose(file);
        return nullptr;
    }
    s->file = file;
    plat_wav_plain_head(&info, s->head);
    s->data_offset = info.data_offset;
    s->size = PLAT_WAV_HEAD + static_cast<int64_t>(info.data_bytes);
    s->file_at = -1;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = stream_size;
    rw->seek = stream_seek;
    rw->read = stream_read;
    rw->write = stream_write;
    rw->close = stream_close;
    rw->hidden.unknown.data1 = s;
    return rw;
}

Mix_Music* sdl_stream_wave(const char* path)
{
    if (!sdl_mixer()) {
        return nullptr;
    }
    SDL_RWops* rw = sdl_wave_stream_open(path);
    // The mixer closes the stream with the music, or at once if it refuses it.
    return rw ? sdl_mixer()->LoadMUSType_RW(rw, MUS_WAV, 1) : nullptr;
}

int64_t sdl_wave_device_frames(const char* path)
{
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!sdl_mixer() || !sdl_mixer()->QuerySpec(&rate, &format, &channels) || channels <= 0) {
        return -1;
    }
    Mix_Chunk* chunk = sdl_load_wave(path);
    if (!chunk) {
        return -1;
    }
    int64_t frame_bytes = static_cast<int64_t>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    int64_t frames = frame_bytes > 0 ? chunk->alen / frame_bytes : -1;
    sdl_mixer()->FreeChunk(chunk);
    return frames;
}

int64_t sdl_wave_stream_frames(const char* path)
{
    plat_wav_info info;
    Mix_Music* music = plat_wav_read_info(path, &info) == PLAT_OK ? sdl_stream_wave(path) : nullptr;
    if (!music) {
        return -1;
    }
    double seconds = sdl_mixer()->MusicDuration(music);
    sdl_mixer()->FreeMusic(music);
    return seconds < 0 ? -1 : static_cast<int64_t>(seconds * info.rate + 0.5);
}

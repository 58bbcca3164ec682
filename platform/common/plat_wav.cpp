#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

// What a real sound file holds. Anything outside is refused here, before a
// mixer sees it: converting a legal but absurd header (one sample a second)
// to the device's rate asks the mixer for gigabytes, and its size
// arithmetic overflows on the way.
enum {
    WAV_MIN_RATE = 8000,
    WAV_MAX_RATE = 192000,
    WAV_MAX_CHANNELS = 8,
    WAV_TAG_PCM = 1,
    WAV_TAG_EXTENSIBLE = 0xFFFE,
    // The extensible format's size, sub-format included.
    WAV_EXTENSIBLE_SIZE = 40
};

// The tail every standard sub-format shares after its 16-bit tag.
static const uint8_t WAV_GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                          0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

static uint32_t le32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

static uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads a format chunk of size bytes; 0 unless it is plain integer PCM of a
// shape a sound card plays.
static int read_format(FILE* f, uint32_t size, plat_wav_info* info)
{
    uint8_t fmt[WAV_EXTENSIBLE_SIZE] = {0};
    if (size < 16 || fread(fmt, 1, 16, f) != 16) {
        return 0;
    }
    uint16_t tag = le16(fmt);
    if (tag == WAV_TAG_EXTENSIBLE) {
        // The sub-format says what the samples really are.
        if (size < WAV_EXTENSIBLE_SIZE ||
            fread(fmt + 16, 1, WAV_EXTENSIBLE_SIZE - 16, f) != WAV_EXTENSIBLE_SIZE - 16 ||
            le16(fmt + 24) != WAV_TAG_PCM || memcmp(fmt + 26, WAV_GUID_TAIL, sizeof WAV_GUID_TAIL) != 0) {
            return 0;
        }
    } else if (tag != WAV_TAG_PCM) {
        return 0;
    }
    info->channels = le16(fmt + 2);
    info->rate = le32(fmt + 4);
    info->block_align = le16(fmt + 12);
    info->bits = le16(fmt + 14);
    int bits_ok = info->bits == 8 || info->bits == 16 || info->bits == 24 || info->bits == 32;
    return bits_ok && info->channels >= 1 && info->channels <= WAV_MAX_CHANNELS &&
           info->rate >= WAV_MIN_RATE && info->rate <= WAV_MAX_RATE &&
           info->block_align == info->channels * (info->bits / 8);
}

// The file's size once its RIFF header says WAVE, left just after that
// header; -1 when it is no wave file.
static long riff_end(FILE* f)
{
    uint8_t riff[12];
    if (fread(riff, 1, 12, f) != 12 || memcmp(riff, "RIFF", 4) != 0 || memcmp(riff + 8, "WAVE", 4) != 0) {
        return -1;
    }
    long end = -1;
    if (fseek(f, 0, SEEK_END) == 0) {
        end = ftell(f);
    }
    if (end < 12 || fseek(f, 12, SEEK_SET) != 0) {
        return -1;
    }
    return end;
}

// The samples of a data chunk of size bytes that starts at body.
static int take_data(uint64_t size, long body, long end, plat_wav_info* info)
{
    // A file cut short keeps the samples it has, and one cut before its
    // first is damaged; a partial frame at the end is no sample.
    uint64_t present = static_cast<uint64_t>(end - body);
    if (size > present) {
        if (present == 0) {
            return PLAT_FAIL;
        }
        size = present;
    }
    info->frames = static_cast<uint32_t>(size / info->block_align);
    info->data_bytes = info->frames * info->block_align;
    info->data_offset = static_cast<uint64_t>(body);
    info->length_ms = static_cast<uint32_t>(static_cast<uint64_t>(info->frames) * 1000 / info->rate);
    return PLAT_OK;
}

int plat_wav_read_header(FILE* f, plat_wav_info* info)
{
    memset(info, 0, sizeof *info);
    long end = riff_end(f);
    if (end < 0) {
        return PLAT_FAIL;
    }
    // Walk the chunks: the format must come before the data, as every
    // writer puts it, and only once, so no other reader can take another.
    int have_format = 0;
    uint8_t chunk[8];
    while (fread(chunk, 1, 8, f) == 8) {
        long body = ftell(f);
        if (body < 0) {
            return PLAT_FAIL;
        }
        uint64_t size = le32(chunk + 4);
        if (memcmp(chunk, "data", 4) == 0) {
            return have_format ? take_data(size, body, end, info) : PLAT_FAIL;
        }
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (have_format || !read_format(f, static_cast<uint32_t>(size), info)) {
                return PLAT_FAIL;
            }
            have_format = 1;
        }
        // Chunks are padded to an even size; counted in 64 bits, since the
        // pad of the largest odd size wraps to 0 in 32.
        uint64_t next = static_cast<uint64_t>(body) + size + (size & 1);
        if (next >= static_cast<uint64_t>(end) || fseek(f, static_cast<long>(next), SEEK_SET) != 0) {
            return PLAT_FAIL;
        }
    }
    return PLAT_FAIL;
}

int plat_wav_read_info(const char* path, plat_wav_info* info)
{
    memset(info, 0, sizeof *info);
    FILE* f = plat_open_regular(path);
    if (!f) {
        return PLAT_FAIL;
    }
    int result = plat_wav_read_header(f, info);
    fclose(f);
    return result;
}

static void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        p[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

static void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void plat_wav_plain_head(const plat_wav_info* info, uint8_t head[PLAT_WAV_HEAD])
{
    memcpy(head, "RIFF", 4);
    put32(head + 4, PLAT_WAV_HEAD - 8 + info->data_bytes);
    memcpy(head + 8, "WAVEfmt ", 8);
    put32(head + 16, 16);
    put16(head + 20, WAV_TAG_PCM);
    put16(head + 22, info->channels);
    put32(head + 24, info->rate);
    put32(head + 28, info->rate * info->block_align);
    put16(head + 32, info->block_align);
    put16(head + 34, info->bits);
    memcpy(head + 36, "data", 4);
    put32(head + 40, info->data_bytes);
}

uint8_t* plat_wav_read_plain(FILE* f, plat_wav_info* info, size_t* size)
{
    if (plat_wav_read_header(f, info) != PLAT_OK) {
        return nullptr;
    }
    uint8_t* wave = static_cast<uint8_t*>(malloc(PLAT_WAV_HEAD + static_cast<size_t>(info->data_bytes)));
    if (!wave) {
        return nullptr;
    }
    if (fread(wave + PLAT_WAV_HEAD, 1, info->data_bytes, f) != info->data_bytes) {
        free(wave);
        return nullptr;
    }
    plat_wav_plain_head(info, wave);
    *size = PLAT_WAV_HEAD + static_cast<size_t>(info->data_bytes);
    return wave;
}

uint8_t* plat_wav_load_plain(const char* path, plat_wav_info* info, size_t* size)
{
    FILE* f = plat_open_regular(path);
    if (!f) {
        return nullptr;
    }
    uint8_t* wave = plat_wav_read_plain(f, info, size);
    fclose(f);
    return wave;
}

/*
 * Converts between float sample buffers and 16-bit PCM RIFF files. Writing sends a fixed 44-byte
 * header and then the samples, each turned into a saturated integer. Reading loads the whole file
 * into memory and walks its chunks, taking the layout from the format chunk before it decodes the
 * data chunk. Header fields and samples go through the same byte helpers in both directions, so
 * the host's byte order doesn't matter.
 */
#include "snd_wav.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "si/si_util.h"

static void put_u32(uint8_t* p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
    p[2] = (uint8_t)(v >> 16);
    p[3] = (uint8_t)(v >> 24);
}

static void put_u16(uint8_t* p, uint16_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

static uint32_t get_u32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

static uint16_t get_u16(const uint8_t* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

static int16_t to_pcm(float x)
{
    double v = std::lround((double)x * 32767.0);
    if (v > 32767.0) {
        v = 32767.0;
    }
    if (v < -32768.0) {
        v = -32768.0;
    }
    return (int16_t)v;
}

int snd_wav_write(const char* path, const snd_buf* buf)
{
    FILE* f = fopen(path, "wb");
    if (!f) {
        return 0;
    }
    uint32_t data_bytes = buf->n * 2;
    uint8_t head[44];
    memcpy(head, "RIFF", 4);
    // The RIFF size leaves out its own 8-byte preamble: 100 samples make 200 data bytes, a size of
    // 236 and a file of 244.
    put_u32(head + 4, 36 + data_bytes);
    memcpy(head + 8, "WAVEfmt ", 8);
    put_u32(head + 16, 16);
    put_u16(head + 20, 1);
    put_u16(head + 22, 1);
    put_u32(head + 24, SND_RATE);
    put_u32(head + 28, SND_RATE * 2);
    put_u16(head + 32, 2);
    put_u16(head + 34, 16);
    memcpy(head + 36, "data", 4);
    put_u32(head + 40, data_bytes);
    int ok = fwrite(head, 1, sizeof head, f) == sizeof head;
    // Written in blocks so a long music loop costs a handful of calls.
    uint8_t block[8192];
    uint32_t i = 0;
    while (ok && i < buf->n) {
        uint32_t k = 0;
        while (k + 2 <= sizeof block && i < buf->n) {
            put_u16(block + k, (uint16_t)to_pcm(buf->s[i]));
            k += 2;
            i++;
        }
        ok = fwrite(block, 1, k, f) == k;
    }
    // Closing flushes buffered output, so a full disk may only show up here.
    if (fclose(f) != 0) {
        ok = 0;
    }
    return ok;
}

// Sets rate only when it returns a buffer; on null the caller's value is untouched.
snd_buf* snd_wav_read(const char* path, uint32_t* rate)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        return nullptr;
    }
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    // Also catches ftell's -1, and guarantees the 12 bytes the signature checks read.
    if (size < 12) {
        fclose(f);
        return nullptr;
    }
    uint8_t* bytes = static_cast<uint8_t*>(si_alloc((size_t)size, __FILE__, __LINE__));
    if (!bytes) {
        fclose(f);
        return nullptr;
    }
    size_t got = fread(bytes, 1, (size_t)size, f);
    fclose(f);
    snd_buf* out = nullptr;
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint16_t format = 0;
    uint32_t file_rate = 0;
    if (got == (size_t)size && memcmp(bytes, "RIFF", 4) == 0 && memcmp(bytes + 8, "WAVE", 4) == 0) {
        // A writer that streams may leave the data size unknown (all ones), so
        // a chunk is clamped to what the file holds.
        size_t pos = 12;
        while (pos + 8 <= (size_t)size && !out) {
            uint32_t len = get_u32(bytes + pos + 4);
            const uint8_t* body = bytes + pos + 8;
            size_t room = (size_t)size - (pos + 8);
            if (memcmp(bytes + pos, "fmt ", 4) == 0 && len >= 16 && room >= 16) {
                format = get_u16(body);
                channels = get_u16(body + 2);
                file_rate = get_u32(body + 4);
                bits = get_u16(body + 14);
            } else if (memcmp(bytes + pos, "data", 4) == 0) {
                // These stay zero until a format chunk is seen, so data that comes first is
                // rejected here.
                if (format != 1 || bits != 16 || channels < 1 || channels > 2) {
                    break;
                }
                if (len > room) {
                    len = (uint32_t)room;
                }
                // Division drops a trailing partial frame: 10 bytes of stereo give 2 frames.
                uint32_t frames = len / (2u * channels);
                out = snd_buf_make(frames);
                if (!out) {
                    break;
                }
                for (uint32_t i = 0; i < frames; i++) {
                    float sum = 0.0f;
                    for (uint16_t c = 0; c < channels; c++) {
                        // The int16_t cast restores the sign before widening, so 0xFFFF becomes
                        // -1, not 65535.
                        sum += (float)(int16_t)get_u16(body + 2u * (i * channels + c)) / 32768.0f;
                    }
                    out->s[i] = sum / (float)channels;
                }
                *rate = file_rate;
            }
            // Chunks are padded to even length: a 5-byte body advances pos by 14.
            pos += 8 + (size_t)len + (len & 1u);
        }
    }
    si_free(bytes);
    return out;
}

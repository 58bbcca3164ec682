#pragma once
// A short wave file a test writes for itself: mono 16-bit PCM at 22050 Hz,
// a quiet square wave, audible if anyone plays the file by hand.
#include <cstdint>
#include <cstdio>
#include <vector>

// Writes a mono 16-bit PCM wave at 22050 Hz lasting ms milliseconds.
inline bool test_write_wave(const char* path, uint32_t ms)
{
    const uint32_t rate = 22050;
    uint32_t samples = rate * ms / 1000;
    uint32_t data = samples * 2;
    uint8_t header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                          'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0};
    auto put32 = [&header](int at, uint32_t v) {
        for (int i = 0; i < 4; i++) {
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put32(4, 36 + data);
    put32(24, rate);
    put32(28, rate * 2);
    header[32] = 2;
    header[34] = 16;
    header[36] = 'd';
    header[37] = 'a';
    header[38] = 't';
    header[39] = 'a';
    put32(40, data);
    FILE* file = fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool ok = fwrite(header, sizeof header, 1, file) == 1;
    std::vector<uint8_t> pcm(data);
    for (uint32_t i = 0; i < samples; i++) {
        int16_t v = (i / 25) % 2 ? 2000 : -2000;
        pcm[i * 2] = static_cast<uint8_t>(v);
        pcm[i * 2 + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    }
    if (data) {
        ok = ok && fwrite(pcm.data(), pcm.size(), 1, file) == 1;
    }
    return fclose(file) == 0 && ok;
}

#pragma once
// Reads the game's bitmaps the way a strict loader would, for tests that
// check the generated art folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct art_test_bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0x00RRGGBB, rows from the top
    std::string error;          // empty when the file was read
};

// Only what the game may rely on: "BM", 24 bits, no compression, bottom-up
// rows padded to four bytes, and a file exactly as long as that implies.
inline art_test_bitmap art_test_read(const char* path)
{
    art_test_bitmap bmp;
    FILE* f = fopen(path, "rb");
    if (!f) {
        bmp.error = "missing";
        return bmp;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    fclose(f);
    auto le = [&bytes](size_t at, int count) {
        uint32_t v = 0;
        for (int i = count - 1; i >= 0; i--) {
            v = (v << 8) | bytes[at + static_cast<size_t>(i)];
        }
        return v;
    };
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        bmp.error = "not a bitmap";
        return bmp;
    }
    int32_t w = static_cast<int32_t>(le(18, 4));
    int32_t h = static_cast<int32_t>(le(22, 4));
    if (le(28, 2) != 24 || le(30, 4) != 0) {
        bmp.error = "not uncompressed 24-bit";
        return bmp;
    }
    if (w <= 0 || h <= 0) {
        bmp.error = "not bottom-up";
        return bmp;
    }
    size_t row = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
    size_t offset = le(10, 4);
    if (bytes.size() != offset + row * static_cast<size_t>(h)) {
        bmp.error = "length does not match padded rows";
        return bmp;
    }
    bmp.width = w;
    bmp.height = h;
    bmp.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; y++) {
        const uint8_t* src = bytes.data() + offset + row * static_cast<size_t>(h - 1 - y);
        for (int x = 0; x < w; x++) {
            bmp.rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (static_cast<uint32_t>(src[x * 3 + 2]) << 16) |
                (static_cast<uint32_t>(src[x * 3 + 1]) << 8) | src[x * 3];
        }
    }
    return bmp;
}

// A colour key 0xBBGGRR as the pixel value it stands for.
inline uint32_t art_test_key_pixel(uint32_t key)
{
    return ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
}

struct art_test_glyph_run {
    int band;
    int x;
    int width;
};

// The runs of ink columns per band of a font bitmap, in reading order. The
// key is compared as 0xRRGGBB, the way the engine's scan reads it; for the
// one font whose key reads differently in the two byte orders the bitmap
// follows the sprite order, so the scan is given that pixel value.
inline std::vector<art_test_glyph_run> art_test_glyph_runs(const art_test_bitmap& bmp, uint32_t key_pixel,
                                                           bool* touches_edge)
{
    std::vector<art_test_glyph_run> runs;
    int band_h = bmp.height / 10;
    *touches_edge = false;
    for (int r = 0; r < 10; r++) {
        bool inside = false;
        for (int x = 0; x < bmp.width; x++) {
            bool ink = false;
            for (int y = r * band_h; y < (r + 1) * band_h && !ink; y++) {
                ink = (bmp.rgb[static_cast<size_t>(y * bmp.width + x)] & 0xFFFFFF) != key_pixel;
            }
            if (ink && !inside) {
                runs.push_back({r, x, 0});
            }
            if (ink) {
                runs.back().width++;
            }
            inside = ink;
        }
        if (inside) {
            *touches_edge = true;
        }
    }
    return runs;
}

#pragma once
// Bitmap files a test writes for itself: 8-bit palette, 24- or 32-bit,
// bottom-up or top-down, with non-zero row padding so padding that leaks
// into pixels shows. Written here, away from the game's own readers and
// writers, so a fault in one can't hide behind the same fault in the other.
#include <cstdint>
#include <cstdio>
#include <vector>

// Little-endian fields, for tests that build a header by hand.
inline void test_put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void test_put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; i++) {
        b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

// The bytes of a bitmap file. pixels: w * h of them, top row first,
// 0x00RRGGBB; at bpp 8 each is a palette index in its low byte.
inline std::vector<uint8_t> test_bmp_bytes(int w, int h, int bpp, bool top_down,
                                           const std::vector<uint32_t>& pixels,
                                           const std::vector<uint32_t>& palette = {})
{
    size_t stride = (static_cast<size_t>(w) * static_cast<size_t>(bpp) / 8 + 3) & ~size_t(3);
    uint32_t pal_bytes = bpp == 8 ? static_cast<uint32_t>(palette.size() * 4) : 0;
    uint32_t offset = 54 + pal_bytes;
    uint32_t image = static_cast<uint32_t>(stride * static_cast<size_t>(h));
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    test_put32(b, offset + image);
    test_put32(b, 0);
    test_put32(b, offset);
    test_put32(b, 40);
    test_put32(b, static_cast<uint32_t>(w));
    test_put32(b, static_cast<uint32_t>(top_down ? -h : h));
    test_put16(b, 1);
    test_put16(b, static_cast<uint16_t>(bpp));
    test_put32(b, 0);
    test_put32(b, image);
    test_put32(b, 2835);
    test_put32(b, 2835);
    test_put32(b, bpp == 8 ? static_cast<uint32_t>(palette.size()) : 0);
    test_put32(b, 0);
    for (uint32_t c : palette) {
        test_put32(b, c);  // B, G, R, 0 in memory is 0x00RRGGBB little-endian
    }
    for (int r = 0; r < h; r++) {
        int row = top_down ? r : h - 1 - r;
        size_t start = b.size();
        for (int x = 0; x < w; x++) {
            uint32_t p = pixels[static_cast<size_t>(row) * static_cast<size_t>(w) +
                                static_cast<size_t>(x)];
            b.push_back(static_cast<uint8_t>(p & 0xFF));
            if (bpp != 8) {
                b.push_back(static_cast<uint8_t>((p >> 8) & 0xFF));
                b.push_back(static_cast<uint8_t>((p >> 16) & 0xFF));
                if (bpp == 32) {
                    b.push_back(0xFF);  // alpha, which the game ignores
                }
            }
        }
        while (b.size() - start < stride) {
            b.push_back(0xEE);  // padding must not leak into pixels
        }
    }
    return b;
}

// True when the file was written whole.
inline bool test_write_bytes(const char* path, const std::vector<uint8_t>& bytes)
{
    FILE* file = fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool ok = bytes.empty() || fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    return fclose(file) == 0 && ok;
}

// A 24-bit bottom-up bitmap, the form the game's art ships in; false when
// pixels does not hold width * height of them or the file was not written.
inline bool test_write_bmp(const char* path, int width, int height,
                           const std::vector<uint32_t>& pixels)
{
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    return test_write_bytes(path, test_bmp_bytes(width, height, 24, false, pixels));
}

inline bool test_write_bmp_fill(const char* path, int width, int height, uint32_t pixel)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    return test_write_bmp(path, width, height, pixels);
}

/*
 * Carries pictures between memory, as 0x00RRGGBB words with the top row first, and 24-bit bitmap
 * files, which store blue first. art_threshold fills such a picture from a cairo surface, and
 * art_bmp_write saves it; art_bmp_read brings a file back into the same form. Header fields pass
 * through two little-endian helpers, so the layout does not depend on the machine's byte order. No
 * state is kept between calls: the pixel buffer belongs to the caller, including the one the
 * reader allocates.
 */
#include "tools/art/art_bmp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

uint32_t art_key_rgb(uint32_t key_bgr)
{
    // The key has red in its lowest byte, so red and blue trade places: 0x71479C becomes 0x9C4771.
    uint32_t r = key_bgr & 0xFF;
    uint32_t g = (key_bgr >> 8) & 0xFF;
    uint32_t b = (key_bgr >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

uint32_t art_nudge(uint32_t rgb)
{
    // Green moves first: the eye notices a one-step change there least.
    uint32_t g = (rgb >> 8) & 0xFF;
    // 255 steps down, since 256 would carry into red: 0xFFFFFF gives 0xFFFEFF, 0x000000 gives
    // 0x000100.
    g = (g < 255) ? g + 1 : g - 1;
    return (rgb & 0xFF00FF) | (g << 8);
}

static void art_put_le(uint8_t* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        at[i] = (uint8_t)(value >> (8 * i));
    }
}

static uint32_t art_get_le(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: 36 00 becomes
    // 0x0036.
    for (int i = bytes - 1; i >= 0; i--) {
        value = (value << 8) | at[i];
    }
    return value;
}

int art_bmp_write(const char* path, const art_pixels* pic)
{
    // Rounds the row up to a multiple of four: 5 pixels take 15 bytes, stored as 16.
    int row_bytes = (pic->width * 3 + 3) & ~3;
    uint32_t image_bytes = (uint32_t)row_bytes * (uint32_t)pic->height;
    uint8_t header[54];
    memset(header, 0, sizeof(header));
    header[0] = 'B';
    header[1] = 'M';
    art_put_le(header + 2, 54 + image_bytes, 4);
    art_put_le(header + 10, 54, 4);
    art_put_le(header + 14, 40, 4);
    art_put_le(header + 18, (uint32_t)pic->width, 4);
    // A positive height declares the rows bottom-up, so it must agree with the write loop's
    // direction.
    art_put_le(header + 22, (uint32_t)pic->height, 4);
    art_put_le(header + 26, 1, 2);
    art_put_le(header + 28, 24, 2);
    art_put_le(header + 34, image_bytes, 4);
    // 2835 pixels per metre is 72 dpi; loaders ignore it, viewers like it set.
    art_put_le(header + 38, 2835, 4);
    art_put_le(header + 42, 2835, 4);

    FILE* out = fopen(path, "wb");
    if (!out) {
        return 0;
    }
    int ok = fwrite(header, 1, sizeof(header), out) == sizeof(header);
    // Zeroed once because the loop fills only width * 3 bytes; the padding after them stays zero
    // in each row.
    uint8_t* row = static_cast<uint8_t*>(calloc((size_t)row_bytes, 1));
    for (int y = pic->height - 1; ok && y >= 0; y--) {
        const uint32_t* src = pic->rgb + (size_t)y * (size_t)pic->width;
        for (int x = 0; x < pic->width; x++) {
            row[x * 3 + 0] = (uint8_t)(src[x]);
            row[x * 3 + 1] = (uint8_t)(src[x] >> 8);
            row[x * 3 + 2] = (uint8_t)(src[x] >> 16);
        }
        ok = fwrite(row, 1, (size_t)row_bytes, out) == (size_t)row_bytes;
    }
    free(row);
    // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
    if (fclose(out) != 0) {
        ok = 0;
    }
    return ok;
}

int art_bmp_read(const char* path, art_pixels* pic)
{
    // Cleared before anything can fail, so the caller may free pic->rgb whatever the result.
    pic->rgb = nullptr;
    FILE* in = fopen(path, "rb");
    if (!in) {
        return 0;
    }
    uint8_t header[54];
    if (fread(header, 1, sizeof(header), in) != sizeof(header) || header[0] != 'B' ||
        header[1] != 'M' || art_get_le(header + 28, 2) != 24) {
        fclose(in);
        return 0;
    }
    uint32_t offset = art_get_le(header + 10, 4);
    int width = (int)art_get_le(header + 18, 4);
    int height = (int)art_get_le(header + 22, 4);
    // A negative height marks a file with its top row first; the sign is kept here before it is
    // dropped.
    int bottom_up = height > 0;
    if (height < 0) {
        height = -height;
    }
    // The limits come before the allocations and keep the int arithmetic small: a row is at most
    // 24576 bytes.
    if (width <= 0 || height == 0 || width > 8192 || height > 8192 ||
        fseek(in, (long)offset, SEEK_SET) != 0) {
        fclose(in);
        return 0;
    }
    int row_bytes = (width * 3 + 3) & ~3;
    uint8_t* row = static_cast<uint8_t*>(malloc((size_t)row_bytes));
    pic->rgb = static_cast<uint32_t*>(malloc(sizeof(uint32_t) * (size_t)width * (size_t)height));
    pic->width = width;
    pic->height = height;
    int ok = 1;
    for (int i = 0; ok && i < height; i++) {
        ok = fread(row, 1, (size_t)row_bytes, in) == (size_t)row_bytes;
        int y = bottom_up ? height - 1 - i : i;
        uint32_t* dst = pic->rgb + (size_t)y * (size_t)width;
        for (int x = 0; ok && x < width; x++) {
            dst[x] = ((uint32_t)row[x * 3 + 2] << 16) | ((uint32_t)row[x * 3 + 1] << 8) | row[x * 3];
        }
    }
    free(row);
    fclose(in);
    // A short read, even one missing just the last row's padding, discards the whole picture.
    if (!ok) {
        free(pic->rgb);
        pic->rgb = nullptr;
    }
    return ok;
}

void art_threshold(cairo_surface_t* surface, uint32_t key_bgr, art_pixels* pic)
{
    uint32_t key = art_key_rgb(key_bgr);
    // Cairo may still hold pending drawing; flushing is required before its pixels are read
    // directly.
    cairo_surface_flush(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pic->height; y++) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + (size_t)y * (size_t)stride);
        uint32_t* dst = pic->rgb + (size_t)y * (size_t)pic->width;
        for (int x = 0; x < pic->width; x++) {
            uint32_t argb = src[x];
            uint32_t a = argb >> 24;
            // This test also keeps a zero alpha away from the division below.
            if (a < 128) {
                dst[x] = key;
                continue;
            }
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                uint32_t c = (argb >> shift) & 0xFF;
                // Cairo stores colour multiplied by alpha; this divides it out, rounding to
                // nearest. With alpha 128 and a stored 64, (16320 + 64) / 128 gives 128.
                c = (c * 255 + a / 2) / a;
                if (c > 255) {
                    c = 255;
                }
                out |= c << shift;
            }
            dst[x] = (out == key) ? art_nudge(out) : out;
        }
    }
}

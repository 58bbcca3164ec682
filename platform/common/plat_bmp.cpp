/*
 * Turns BMP files of 8, 24 or 32 bits a pixel into packed 0x00RRGGBB words with the top row first,
 * resamples such blocks and writes them out as 24-bit files. Reading goes in stages: the file is
 * taken whole into memory, read_layout checks the headers against the bytes there are, and only
 * then does decode_row touch pixels, without bounds checks of its own. Nothing is kept between
 * calls, and each block of pixels handed back comes from malloc and is the caller's to free.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

// Larger than any picture the game has, small enough that a damaged header
// can't ask for gigabytes.
enum { BMP_MAX_SIDE = 8192 };

static uint32_t le32(const uint8_t* p)
{
    // Only the top byte needs the cast: as an int, a value of 128 or more shifted by 24 would run
    // into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

static uint16_t le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

static void put32(uint8_t* p, uint32_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
    p[2] = (v >> 16) & 0xFF;
    p[3] = (v >> 24) & 0xFF;
}

static void put16(uint8_t* p, uint16_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

// The bits of a channel mask moved down and widened to eight.
static uint32_t channel(uint32_t word, uint32_t mask)
{
    if (!mask) {
        return 0;
    }
    // The loop ends because a zero mask has already returned. For the mask 0x7C00 the shift is 10
    // and top is 31, so a field of 16 becomes 16 * 255 / 31 = 131.
    int shift = 0;
    while (!((mask >> shift) & 1)) {
        shift++;
    }
    uint32_t top = mask >> shift;
    uint32_t v = (word & mask) >> shift;
    // Widened: a channel of more than 24 bits would overflow v * 255.
    return top == 0xFF ? v : static_cast<uint32_t>(static_cast<uint64_t>(v) * 255 / top);
}

// Gives one malloc block that the caller frees. An empty file, a failed seek, a short read or lack
// of memory gives null, and *size may be set even then, so the pointer is what tells success.
static uint8_t* read_whole(const char* path, size_t* size)
{
    FILE* f = plat_open_regular(path);
    if (!f) {
        return nullptr;
    }
    uint8_t* data = nullptr;
    if (fseek(f, 0, SEEK_END) == 0) {
        long n = ftell(f);
        if (n > 0 && fseek(f, 0, SEEK_SET) == 0) {
            data = static_cast<uint8_t*>(malloc(static_cast<size_t>(n)));
            if (data && fread(data, 1, static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
                free(data);
                data = nullptr;
            }
            *size = static_cast<size_t>(n);
        }
    }
    fclose(f);
    return data;
}

uint32_t* plat_bmp_read(const char* path, int* width, int* height)
{
    size_t size = 0;
    uint8_t* data = read_whole(path, &size);
    if (!data) {
        return nullptr;
    }
    uint32_t* out = plat_bmp_decode(data, size, width, height);
    free(data);
    return out;
}

// What the headers say about the pixels, checked against the file's size.
struct bmp_layout {
    int32_t w;
    int32_t h;
    int top_down;
    uint16_t bpp;
    uint32_t offset;
    size_t stride;
    uint32_t masks[3];
    uint32_t palette[256];
};

// The channel masks of a 32-bit picture; any other compression is refused.
static int read_masks(const uint8_t* data, size_t size, uint32_t compression, bmp_layout* l)
{
    // These stand for an uncompressed 32-bit word. Pictures of 8 and 24 bits never look at the
    // masks.
    l->masks[0] = 0x00FF0000;
    l->masks[1] = 0x0000FF00;
    l->masks[2] = 0x000000FF;
    if (l->bpp == 32 && compression == 3) {
        // The masks follow a plain header, or sit inside a larger one.
        if (14 + 40 + 12 > size) {
            return 0;
        }
        // 54 is the 14-byte file header plus 40 bytes of picture header, so the masks are found at
        // the same place in both forms.
        l->masks[0] = le32(data + 54);
        l->masks[1] = le32(data + 58);
        l->masks[2] = le32(data + 62);
        return 1;
    }
    return compression == 0;
}

static int read_palette(const uint8_t* data, size_t size, uint32_t header, uint32_t colours,
                        bmp_layout* l)
{
    // A stated count of 0 means all 256. A pixel beyond a shorter palette comes out black, as
    // plat_bmp_decode zeroes the layout first.
    uint32_t n = colours ? colours : 256;
    if (n > 256) {
        return 0;
    }
    size_t at = 14 + header;
    if (at + n * 4 > size) {
        return 0;
    }
    for (uint32_t i = 0; i < n; i++) {
        const uint8_t* e = data + at + i * 4;
        l->palette[i] = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
    }
    return 1;
}

// After a 1, every row of the picture lies inside data, h is positive and the row order is in
// top_down.
static int read_layout(const uint8_t* data, size_t size, bmp_layout* l)
{
    if (size < 54 || data[0] != 'B' || data[1] != 'M') {
        return 0;
    }
    l->offset = le32(data + 10);
    uint32_t header = le32(data + 14);
    if (header < 40 || 14 + static_cast<size_t>(header) > size) {
        return 0;
    }
    l->w = static_cast<int32_t>(le32(data + 18));
    l->h = static_cast<int32_t>(le32(data + 22));
    l->bpp = le16(data + 28);
    uint32_t compression = le32(data + 30);
    uint32_t colours = le32(data + 46);
    // Checked before the negation, which the most negative height would
    // overflow.
    if (l->w <= 0 || l->w > BMP_MAX_SIDE || l->h == 0 || l->h > BMP_MAX_SIDE || l->h < -BMP_MAX_SIDE) {
        return 0;
    }
    l->top_down = l->h < 0;
    if (l->top_down) {
        l->h = -l->h;
    }
    if (!read_masks(data, size, compression, l)) {
        return 0;
    }
    if (l->bpp != 8 && l->bpp != 24 && l->bpp != 32) {
        return 0;
    }
    if (l->bpp == 8 && !read_palette(data, size, header, colours, l)) {
        return 0;
    }
    // Rows are padded to four bytes: 5 pixels of 24 bits make 15 bytes and take 16.
    l->stride = (static_cast<size_t>(l->w) * l->bpp / 8 + 3) & ~static_cast<size_t>(3);
    // The offset is tested first so that size - offset can't wrap below zero. Sides of at most
    // 8192 keep the product small.
    return l->offset <= size && l->stride * static_cast<size_t>(l->h) <= size - l->offset;
}

static void decode_row(const bmp_layout* l, const uint8_t* src, uint32_t* dst)
{
    for (int col = 0; col < l->w; col++) {
        if (l->bpp == 8) {
            dst[col] = l->palette[src[col]];
        } else if (l->bpp == 24) {
            const uint8_t* p = src + col * 3;
            dst[col] = (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
        } else {
            uint32_t word = le32(src + col * 4);
            dst[col] = (channel(word, l->masks[0]) << 16) | (channel(word, l->masks[1]) << 8) |
                       channel(word, l->masks[2]);
        }
    }
}

uint32_t* plat_bmp_decode(const uint8_t* data, size_t size, int* width, int* height)
{
    bmp_layout l = {};
    if (!read_layout(data, size, &l)) {
        return nullptr;
    }
    uint32_t* out = static_cast<uint32_t*>(malloc(static_cast<size_t>(l.w) * l.h * 4));
    if (!out) {
        return nullptr;
    }
    for (int row = 0; row < l.h; row++) {
        // A file with a positive height starts with its bottom row: of 3 rows, output row 0 is
        // file row 2.
        int file_row = l.top_down ? row : l.h - 1 - row;
        decode_row(&l, data + l.offset + static_cast<size_t>(file_row) * l.stride,
                   out + static_cast<size_t>(row) * l.w);
    }
    *width = l.w;
    *height = l.h;
    return out;
}

uint32_t* plat_bmp_stretch(const uint32_t* src, int sw, int sh, int dw, int dh)
{
    if (dw <= 0 || dh <= 0 || dw > BMP_MAX_SIDE || dh > BMP_MAX_SIDE) {
        return nullptr;
    }
    uint32_t* out = static_cast<uint32_t*>(malloc(static_cast<size_t>(dw) * dh * 4));
    if (!out) {
        return nullptr;
    }
    for (int y = 0; y < dh; y++) {
        // Sample at the centre of each target pixel, so halving takes every
        // other pixel from the first and doubling repeats each one twice.
        int fy = static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * sh / (2 * static_cast<int64_t>(dh)));
        // Both source indices stay below the source's sides, since the last sample falls half a
        // target pixel short of the edge. Going from 2 columns to 3 reads columns 0, 1 and 1.
        for (int x = 0; x < dw; x++) {
            int fx = static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * sw / (2 * static_cast<int64_t>(dw)));
            out[static_cast<size_t>(y) * dw + x] = src[static_cast<size_t>(fy) * sw + fx];
        }
    }
    return out;
}

int plat_bmp_write(const char* path, const uint32_t* pixels, int width,
                   int height, int pitch_words)
{
    if (!pixels || width <= 0 || height <= 0) {
        return PLAT_FAIL;
    }
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    size_t image = stride * height;
    uint8_t head[54] = {0};
    head[0] = 'B';
    head[1] = 'M';
    put32(head + 2, static_cast<uint32_t>(54 + image));
    put32(head + 10, 54);
    put32(head + 14, 40);
    put32(head + 18, static_cast<uint32_t>(width));
    // A positive height declares the rows bottom-up, which is why the loop below starts from the
    // last one.
    put32(head + 22, static_cast<uint32_t>(height));
    put16(head + 26, 1);
    put16(head + 28, 24);
    put32(head + 34, static_cast<uint32_t>(image));
    FILE* f = fopen(path, "wb");
    if (!f) {
        return PLAT_FAIL;
    }
    int ok = fwrite(head, 1, sizeof head, f) == sizeof head;
    // Zeroed once, so the padding after the last pixel goes out as 0: the loop only writes the
    // first width * 3 bytes.
    uint8_t* row = static_cast<uint8_t*>(calloc(1, stride));
    ok = ok && row;
    for (int y = height - 1; ok && y >= 0; y--) {
        const uint32_t* src = pixels + static_cast<size_t>(y) * pitch_words;
        for (int x = 0; x < width; x++) {
            row[x * 3] = src[x] & 0xFF;
            row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
            row[x * 3 + 2] = (src[x] >> 16) & 0xFF;
        }
        ok = fwrite(row, 1, stride, f) == stride;
    }
    free(row);
    // Buffered bytes may fail to reach the disk only now, so closing counts towards the result.
    // After a failure the unfinished file stays at path.
    if (fclose(f) != 0) {
        ok = 0;
    }
    return ok ? PLAT_OK : PLAT_FAIL;
}

#pragma once
// Writing and reading the 24-bit bitmaps the game loads, and turning a drawn
// ARGB picture into one with hard colour-keyed edges.
#include <cstdint>

#include <cairo.h>

// A picture as 0x00RRGGBB words, row by row from the top.
struct art_pixels {
    int width;
    int height;
    uint32_t* rgb;
};

// The pixel value a 0xBBGGRR colour key stands for, as 0x00RRGGBB.
uint32_t art_key_rgb(uint32_t key_bgr);

// Bottom-up 24-bit BMP, rows padded to four bytes. 1 on success, 0 otherwise.
int art_bmp_write(const char* path, const art_pixels* pic);
// Reads what art_bmp_write writes (24-bit, either row order). The caller
// frees pic->rgb with free(). 1 on success.
int art_bmp_read(const char* path, art_pixels* pic);

// Pixels with alpha of at least 128 keep their colour, un-premultiplied and
// fully opaque; the rest become the key. An opaque pixel that happens to equal
// the key is moved one step away from it, so no part of a picture vanishes
// when it is drawn. The surface must be ARGB32 of pic's size; pic->rgb must
// have room for width x height words.
void art_threshold(cairo_surface_t* surface, uint32_t key_bgr, art_pixels* pic);

// The colour one step away from rgb, used whenever a drawn pixel must differ
// from the key.
uint32_t art_nudge(uint32_t rgb);

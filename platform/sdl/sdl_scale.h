#pragma once
// Fits the 640 x 480 picture into a window of any size: pixels repeated to
// the largest whole multiple that fits, then neighbours blended for the rest,
// so the picture stays crisp without uneven pixels. Plain memory, no SDL.
#include <cstdint>

// Source rows already scaled across, by row number: each thread that scales
// rows of one plan at the same time needs its own.
struct sdl_scale_cache {
    uint32_t* row[2];
    int at[2];
    uint32_t* right;  // the plain blend's right-hand pixels of a row
};

struct sdl_scale {
    int src_w, src_h;
    int win_w, win_h;
    int x, y, w, h;      // the picture in the window; the rest are bars
    int32_t* col0;       // per picture column: the source column on the left
    int32_t* col1;       // and its right neighbour, blended by col_lanes
    uint16_t* col_lanes; // the right one's weight (0 to 256, in steps of 4) for each of 4 bytes
    int col_plain;       // every column is one source column, unblended
    int col_identity;    // and that column is its own: rows are read as they are
    int col_repeat;      // the whole multiple when that is all the columns do
    // Bytes at a time through the processor's own vector instructions: 32,
    // 16, or 0 where it has no path of its own (the loops alone, which the
    // compiler vectorises).
    int lanes;
    // Four columns at a time where the processor can shuffle bytes: the
    // four source pixels from quad_base, picked and paired by quad_pick and
    // weighed in 64ths by quad_weight (two 16-byte blocks per quad each).
    int quads;
    int32_t* quad_base;
    uint8_t* quad_pick;
    uint8_t* quad_weight;
    int32_t* row0;
    int32_t* row1;
    uint16_t* row_weight;
    sdl_scale_cache own;  // the cache of sdl_scale_rows
};

// The picture's place in a window: as large as fits with its shape kept,
// centred. A window smaller than the picture still gets the whole picture.
void sdl_scale_fit(int src_w, int src_h, int win_w, int win_h, int* x, int* y, int* w,
                   int* h);
// 1, or 0 without memory (the plan is then empty).
int sdl_scale_plan(sdl_scale* s, int src_w, int src_h, int win_w, int win_h);
// The same with the processor's own vector paths held to at most lanes
// bytes at a time, 0 for the plain loops alone: every choice gives the same
// pixels, which is how the fast paths are checked and timed against them.
int sdl_scale_plan_lanes(sdl_scale* s, int src_w, int src_h, int win_w, int win_h, int lanes);
void sdl_scale_free(sdl_scale* s);
// Picture rows [y0, y1) written from src (pitch in pixels) to dst, which
// points at the picture's top-left pixel in the window.
void sdl_scale_rows(sdl_scale* s, const uint32_t* src, int src_pitch, uint32_t* dst,
                    int dst_pitch, int y0, int y1);
// The same through a cache of the caller's, so several threads can each
// scale their own rows of one plan at once.
void sdl_scale_rows_in(const sdl_scale* s, sdl_scale_cache* cache, const uint32_t* src,
                       int src_pitch, uint32_t* dst, int dst_pitch, int y0, int y1);
// A cache for the plan's rows; 1, or 0 without memory.
int sdl_scale_cache_make(const sdl_scale* s, sdl_scale_cache* cache);
void sdl_scale_cache_free(sdl_scale_cache* cache);
// The picture rows [*y0, *y1) that read any of the source rows first..last.
void sdl_scale_rows_of(const sdl_scale* s, int first, int last, int* y0, int* y1);

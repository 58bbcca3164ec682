#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

static plat_surface* s_surfaces;

// A restored surface holds this until it is drawn again, so a screen that
// forgets to redraw after a loss shows it plainly.
static const uint32_t RESTORED_JUNK = 0x00FF00FF;

// ---- keyed spans --------------------------------------------------------------
// Most pictures are opaque in long runs (a background with one see-through
// panel, a letter's strokes), so a keyed blit that knows where the runs are
// copies them whole instead of testing every pixel. The runs are found at
// the first keyed blit after the pixels change and dropped by any write.

// In pixels' worth of work: what one separate copy costs beyond its pixels,
// and the per-pixel rule's cost per pixel against a plain copy's one. A row
// whose runs are short and many is cheaper drawn with the rule in one go.
enum { SPAN_COPY_OVERHEAD = 4, SPAN_RULE_COST = 2 };

static void surface_changed(plat_surface* surface)
{
    surface->key_spans.valid = 0;
}

static void spans_free(plat_key_spans* k)
{
    free(k->spans);
    memset(k, 0, sizeof *k);
}

static int spans_push(plat_key_spans* k, int32_t from, int32_t length)
{
    if (k->count == k->capacity) {
        if (k->capacity > (1 << 28)) {
            return 0;
        }
        int capacity = k->capacity ? k->capacity * 2 : 64;
        void* grown = realloc(k->spans, static_cast<size_t>(capacity) * sizeof(plat_span));
        if (!grown) {
            return 0;
        }
        k->spans = static_cast<plat_span*>(grown);
        k->capacity = capacity;
    }
    k->spans[k->count++] = plat_span{from, 0, length};
    return 1;
}

// Places the spans for a destination pitch pixels wide. 0 when the last
// row's offset would not fit its type; the blit then uses the rule.
static int spans_aim(plat_surface* surface, int32_t pitch)
{
    plat_key_spans* k = &surface->key_spans;
    if (static_cast<int64_t>(surface->height) * pitch > INT32_MAX) {
        return 0;
    }
    const int32_t w = surface->width;
    for (int i = 0; i < k->count; i++) {
        int32_t from = k->spans[i].from;
        k->spans[i].to = (from / w) * pitch + from % w;
    }
    k->pitch = pitch;
    return 1;
}

// 0 when memory ran out; the blit then falls back on the per-pixel rule.
static int spans_build(plat_surface* surface, uint32_t key)
{
    plat_key_spans* k = &surface->key_spans;
    k->valid = 0;
    if (static_cast<int64_t>(surface->width) * surface->height > INT32_MAX) {
        return 0;
    }
    k->count = 0;
    const int32_t w = surface->width;
    for (int row = 0; row < surface->height; row++) {
        const int32_t base = row * w;
        const uint32_t* p = surface->pixels + base;
        const int first = k->count;
        int64_t copy_cost = 0;
        int32_t col = 0;
        while (col < w) {
            while (col < w && p[col] == key) {
                col++;
            }
            if (col == w) {
                break;
            }
            int32_t start = col;
            while (col < w && p[col] != key) {
                col++;
            }
            if (!spans_push(k, base + start, col - start)) {
                return 0;
            }
            copy_cost += SPAN_COPY_OVERHEAD + (col - start);
        }
        if (k->count > first) {
            // The whole row, so that every such row of a sprite runs the
            // same loop and its branches are foreseen.
            if (static_cast<int64_t>(SPAN_RULE_COST) * w <= copy_cost) {
                k->spans[first] = plat_span{base, 0, -w};
                k->count = first + 1;
            }
        }
    }
    k->rule_only = 1;
    // A row's one run spans it whole only when the row is wholly opaque,
    // so as many such runs as rows means no key pixel anywhere.
    k->opaque = k->count == surface->height;
    for (int i = 0; i < k->count; i++) {
        if (k->spans[i].length > 0) {
            k->rule_only = 0;
        }
        if (k->spans[i].length != w) {
            k->opaque = 0;
        }
    }
    k->pitch = 0;
    k->key = key;
    k->valid = 1;
    return 1;
}

// The per-pixel rule in chunks of eight with a select instead of a branch:
// every destination pixel is stored, its own value where the key matched,
// so the compiler makes vector code with no data-dependent branch.
// Inlined: sprite rows are short, and a call per row costs as much as the
// row itself.
__attribute__((always_inline)) static inline void keyed_row(uint32_t* __restrict to,
                                                            const uint32_t* __restrict from,
                                                            int n, uint32_t key)
{
    int col = 0;
    for (; col + 8 <= n; col += 8) {
        for (int k = 0; k < 8; k++) {
            uint32_t p = from[col + k];
            to[col + k] = p == key ? to[col + k] : p;
        }
    }
    for (; col < n; col++) {
        uint32_t p = from[col];
        to[col] = p == key ? to[col] : p;
    }
}

// Sprites are small and their runs short, so a call to memcpy per run
// would cost more than the copying; short runs take two fixed-size moves
// that may overlap, which the compiler turns into a pair of vector moves.
__attribute__((always_inline)) static inline void copy_run(uint32_t* __restrict to,
                                                           const uint32_t* __restrict from,
                                                           int32_t n)
{
    if (n >= 16) {
        memcpy(to, from, static_cast<size_t>(n) * 4);
    } else if (n >= 8) {
        memcpy(to, from, 32);
        memcpy(to + n - 8, from + n - 8, 32);
    } else if (n >= 4) {
        memcpy(to, from, 16);
        memcpy(to + n - 4, from + n - 4, 16);
    } else if (n >= 2) {
        memcpy(to, from, 8);
        memcpy(to + n - 2, from + n - 2, 8);
    } else if (n == 1) {
        to[0] = from[0];
    }
}

// Out of line, so that the loop has the registers to itself rather than
// sharing them with the checks of the blit around it.
__attribute__((noinline)) static void blit_keyed_spans(uint32_t* to, const plat_surface* src,
                                                       uint32_t key)
{
    const uint32_t* from = src->pixels;
    const plat_span* span = src->key_spans.spans;
    const plat_span* end = span + src->key_spans.count;
    for (; span < end; span++) {
        const plat_span s = *span;
        if (s.length > 0) {
            copy_run(to + s.to, from + s.from, s.length);
        } else {
            keyed_row(to + s.to, from + s.from, -s.length, key);
        }
    }
}

// Chunks of eight, as in keyed_row, so both loops become vector code.
__attribute__((always_inline)) static inline void fill_run(uint32_t* __restrict to, int32_t n,
                                                           uint32_t fill)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; k++) {
            to[i + k] = fill;
        }
    }
    for (; i < n; i++) {
        to[i] = fill;
    }
}

__attribute__((always_inline)) static inline void keyed_row_over_fill(uint32_t* __restrict to,
                                                                      const uint32_t* __restrict from,
                                                                      int32_t n, uint32_t key,
                                                                      uint32_t fill)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; k++) {
            uint32_t p = from[i + k];
            to[i + k] = p == key ? fill : p;
        }
    }
    for (; i < n; i++) {
        uint32_t p = from[i];
        to[i] = p == key ? fill : p;
    }
}

// A picture the size of the whole buffer over a fill still pending: the fill
// goes only where the picture shows it, in the same pass, instead of over
// the whole buffer first and then mostly hidden (a background with a
// see-through panel over the frame's clear). src is as wide as to.
__attribute__((noinline)) static void blit_keyed_spans_over_fill(uint32_t* to, const plat_surface* src,
                                                                 uint32_t key, uint32_t fill)
{
    const uint32_t* from = src->pixels;
    const plat_span* span = src->key_spans.spans;
    const plat_span* end = span + src->key_spans.count;
    int32_t done = 0;
    for (; span < end; span++) {
        const plat_span s = *span;
        fill_run(to + done, s.to - done, fill);
        if (s.length > 0) {
            copy_run(to + s.to, from + s.from, s.length);
            done = s.to + s.length;
        } else {
            keyed_row_over_fill(to + s.to, from + s.from, -s.length, key, fill);
            done = s.to - s.length;
        }
    }
    fill_run(to + done, src->width * src->height - done, fill);
}

// Whether src's spans for key are there, built if need be, and aimed at a
// destination pitch pixels wide.
static int spans_ready(plat_surface* src, uint32_t key, int32_t pitch)
{
    plat_key_spans* k = &src->key_spans;
    if (src->locks) {
        return 0;
    }
    if (!(k->valid && k->key == key) && !spans_build(src, key)) {
        return 0;
    }
    if (k->rule_only) {
        return 0;
    }
    return k->pitch == pitch || spans_aim(src, pitch);
}

// ---- surfaces -------------------------------------------------------------------

plat_surface* plat_surface_make(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    plat_surface* surface = static_cast<plat_surface*>(calloc(1, sizeof(plat_surface)));
    if (!surface) {
        return nullptr;
    }
    surface->pixels = static_cast<uint32_t*>(
        calloc(static_cast<size_t>(width) * static_cast<size_t>(height), sizeof(uint32_t)));
    if (!surface->pixels) {
        free(surface);
        return nullptr;
    }
    surface->width = width;
    surface->height = height;
    surface->next = s_surfaces;
    s_surfaces = surface;
    return surface;
}

plat_surface* plat_surface_create(int width, int height)
{
    if (!plat_twin_surface_allowed()) {
        return nullptr;
    }
    return plat_surface_make(width, height);
}

void plat_surface_destroy(plat_surface* surface)
{
    if (!surface) {
        return;
    }
    for (plat_surface** link = &s_surfaces; *link; link = &(*link)->next) {
        if (*link == surface) {
            *link = surface->next;
            break;
        }
    }
    spans_free(&surface->key_spans);
    free(surface->pixels);
    free(surface);
}

void plat_surface_mark_all(int lost)
{
    for (plat_surface* s = s_surfaces; s; s = s->next) {
        // A loss acts on the memory, not through the calls that know of a
        // pending fill, so the fill goes into the memory first.
        plat_surface_materialise(s);
        s->lost = lost;
        surface_changed(s);
    }
}

void plat_surface_size(const plat_surface* surface, int* width, int* height)
{
    *width = surface ? surface->width : 0;
    *height = surface ? surface->height : 0;
}

int plat_surface_lock(plat_surface* surface, uint32_t** pixels, int* pitch)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    plat_surface_materialise(surface);
    surface->locks++;
    surface_changed(surface);
    *pixels = surface->pixels;
    *pitch = surface->width * 4;
    return PLAT_OK;
}

void plat_surface_unlock(plat_surface* surface)
{
    if (!surface) {
        return;
    }
    if (surface->locks > 0) {
        surface->locks--;
    }
    surface_changed(surface);
}

static void fill_now(plat_surface* surface, uint32_t pixel)
{
    size_t n = static_cast<size_t>(surface->width) * static_cast<size_t>(surface->height);
    uint32_t* __restrict to = surface->pixels;
    if (pixel == (pixel & 0xFF) * 0x01010101u) {
        memset(to, static_cast<int>(pixel & 0xFF), n * 4);
        return;
    }
    // Chunks of eight become vector stores, where a plain loop stays one
    // word at a time at the optimisation level we build with.
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; k++) {
            to[i + k] = pixel;
        }
    }
    for (; i < n; i++) {
        to[i] = pixel;
    }
}

void plat_surface_materialise(plat_surface* surface)
{
    if (surface->fill_pending) {
        surface->fill_pending = 0;
        fill_now(surface, surface->fill_pixel);
    }
}

int plat_surface_fill(plat_surface* surface, uint32_t pixel)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    surface_changed(surface);
    // Whoever holds a lock may be reading the memory right now.
    if (surface->locks) {
        fill_now(surface, pixel);
        return PLAT_OK;
    }
    surface->fill_pending = 1;
    surface->fill_pixel = pixel;
    return PLAT_OK;
}

int plat_surface_blit(plat_surface* dst, int x, int y, plat_surface* src,
                      int keyed, uint32_t key)
{
    if (!dst || !src) {
        return PLAT_FAIL;
    }
    if (dst->lost || src->lost) {
        return PLAT_LOST;
    }
    // No clipping: a picture that would hang over an edge is not drawn.
    if (x < 0 || y < 0 || src->width > dst->width - x || src->height > dst->height - y) {
        return PLAT_INVALID;
    }
    // Wholly on itself means at (0, 0): every pixel lands where it was.
    if (dst == src) {
        return PLAT_OK;
    }
    plat_surface_materialise(src);
    const int spans = keyed && spans_ready(src, key, dst->width);
    // Of the same size it can only be at (0, 0); a keyed blit hides all
    // of dst only when the source has no key pixel.
    const int hides_dst = src->width == dst->width && src->height == dst->height &&
                          (!keyed || (spans && src->key_spans.opaque));
    if (hides_dst) {
        dst->fill_pending = 0;
    } else if (spans && dst->fill_pending && src->width == dst->width &&
               src->height == dst->height) {
        dst->fill_pending = 0;
        surface_changed(dst);
        blit_keyed_spans_over_fill(dst->pixels, src, key, dst->fill_pixel);
        return PLAT_OK;
    } else {
        plat_surface_materialise(dst);
    }
    surface_changed(dst);
    if (spans) {
        blit_keyed_spans(dst->pixels + static_cast<size_t>(y) * dst->width + x, src, key);
        return PLAT_OK;
    }
    for (int row = 0; row < src->height; row++) {
        const uint32_t* from = src->pixels + static_cast<size_t>(row) * src->width;
        uint32_t* to = dst->pixels + static_cast<size_t>(y + row) * dst->width + x;
        if (keyed) {
            keyed_row(to, from, src->width, key);
        } else {
            memcpy(to, from, static_cast<size_t>(src->width) * 4);
        }
    }
    return PLAT_OK;
}

int plat_surface_restore(plat_surface* surface)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        surface->lost = 0;
        plat_surface_fill(surface, RESTORED_JUNK);
    }
    return PLAT_OK;
}

int plat_surface_is_lost(const plat_surface* surface)
{
    return surface && surface->lost;
}

static int on_surface(const plat_surface* surface, int x, int y)
{
    return surface && x >= 0 && y >= 0 && x < surface->width && y < surface->height;
}

uint32_t plat_surface_get_colorref(plat_surface* surface, int x, int y)
{
    if (!on_surface(surface, x, y) || surface->lost) {
        return 0;
    }
    plat_surface_materialise(surface);
    uint32_t p = surface->pixels[static_cast<size_t>(y) * surface->width + x];
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

int plat_surface_set_colorref(plat_surface* surface, int x, int y,
                              uint32_t colorref)
{
    if (!on_surface(surface, x, y)) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    plat_surface_materialise(surface);
    surface_changed(surface);
    uint32_t c = colorref;
    surface->pixels[static_cast<size_t>(y) * surface->width + x] =
        ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return PLAT_OK;
}

// ---- bitmap files -----------------------------------------------------------

plat_image* plat_image_load(const char* path, int width, int height)
{
    int fw = 0;
    int fh = 0;
    uint32_t* pixels = plat_bmp_read(path, &fw, &fh);
    if (!pixels) {
        return nullptr;
    }
    // A size of 0 asks for the file's own.
    int w = width > 0 ? width : fw;
    int h = height > 0 ? height : fh;
    if (w != fw || h != fh) {
        uint32_t* stretched = plat_bmp_stretch(pixels, fw, fh, w, h);
        free(pixels);
        pixels = stretched;
        if (!pixels) {
            return nullptr;
        }
    }
    plat_image* image = static_cast<plat_image*>(calloc(1, sizeof(plat_image)));
    if (!image) {
        free(pixels);
        return nullptr;
    }
    image->width = w;
    image->height = h;
    image->pixels = pixels;
    return image;
}

void plat_image_free(plat_image* image)
{
    if (!image) {
        return;
    }
    free(image->pixels);
    free(image);
}

int plat_image_copy(plat_surface* dst, const plat_image* image, int sx, int sy)
{
    if (!dst || !image) {
        return PLAT_FAIL;
    }
    if (dst->lost) {
        return PLAT_LOST;
    }
    plat_surface_materialise(dst);
    surface_changed(dst);
    // Where the region reaches past the picture the surface gets black, as a
    // copy from beyond a bitmap's edge gives.
    // The columns that lie on the picture, the same for every row.
    const int64_t lo = std::clamp<int64_t>(-static_cast<int64_t>(sx), 0, dst->width);
    const int64_t hi = std::clamp<int64_t>(static_cast<int64_t>(image->width) - sx, lo, dst->width);
    for (int row = 0; row < dst->height; row++) {
        uint32_t* to = dst->pixels + static_cast<size_t>(row) * dst->width;
        int64_t iy = static_cast<int64_t>(sy) + row;
        if (iy < 0 || iy >= image->height || lo == hi) {
            memset(to, 0, static_cast<size_t>(dst->width) * 4);
            continue;
        }
        memset(to, 0, static_cast<size_t>(lo) * 4);
        memcpy(to + lo, image->pixels + static_cast<size_t>(iy) * image->width + (sx + lo),
               static_cast<size_t>(hi - lo) * 4);
        memset(to + hi, 0, static_cast<size_t>(dst->width - hi) * 4);
    }
    return PLAT_OK;
}

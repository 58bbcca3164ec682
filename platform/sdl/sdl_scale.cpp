#include "sdl_scale.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>
#define SCALE_X86 1
#endif

void sdl_scale_fit(int src_w, int src_h, int win_w, int win_h, int* x, int* y, int* w,
                   int* h)
{
    int64_t wide = static_cast<int64_t>(win_w) * src_h;
    int64_t tall = static_cast<int64_t>(win_h) * src_w;
    if (wide >= tall) {
        *h = win_h;
        *w = static_cast<int>(tall / src_h);
    } else {
        *w = win_w;
        *h = static_cast<int>(wide / src_w);
    }
    if (*w < 1 || *h < 1) {
        *w = *w < 1 ? 1 : *w;
        *h = *h < 1 ? 1 : *h;
    }
    *x = (win_w - *w) / 2;
    *y = (win_h - *h) / 2;
}

// One axis: each output place samples the picture repeated k times between
// its two nearest repeated pixels. Both fall in one source pixel except
// where the sample straddles the seam of two, so only a thin band of blended
// pixels lies between crisp ones. Weights come in 256ths rounded to whole
// steps.
static void plan_axis(int src, int out, int k, int step, int32_t* from, int32_t* to,
                      uint16_t* weight)
{
    int n = src * k;
    for (int i = 0; i < out; i++) {
        double u = (i + 0.5) * n / out - 0.5;
        if (u < 0) {
            u = 0;
        }
        int i0 = static_cast<int>(u);
        if (i0 > n - 1) {
            i0 = n - 1;
        }
        int i1 = i0 + 1 < n ? i0 + 1 : n - 1;
        int w = static_cast<int>(std::lround((u - i0) * 256.0));
        w = (w + step / 2) / step * step;
        int a = i0 / k;
        int b = i1 / k;
        if (a == b || w == 0) {
            b = a;
            w = 0;
        } else if (w >= 256) {
            a = b;
            w = 0;
        }
        from[i] = a;
        to[i] = b;
        weight[i] = static_cast<uint16_t>(w);
    }
}

// Where a quad's 16 bytes of picks (or weights) for its first two columns
// start; those for its last two lie 32 bytes on.
static inline int quad_table(int q)
{
    return (q / 2) * 64 + (q % 2) * 16;
}

// The widest vector path the processor has, up to lanes bytes.
static int vector_lanes(int lanes)
{
#if defined(SCALE_X86)
    if (lanes >= 32 && __builtin_cpu_supports("avx2")) {
        return 32;
    }
    return lanes >= 16 ? 16 : 0;
#else
    (void)lanes;
    return 0;
#endif
}

// Each quad of columns reads a window of four source pixels; a picture
// shrunk below its own size spreads wider and keeps the plain blends.
static void plan_quads(sdl_scale* s)
{
    s->quads = 0;
#if defined(SCALE_X86)
    if (!s->lanes || s->col_plain || s->src_w < 4 || !__builtin_cpu_supports("ssse3")) {
        return;
    }
    int n = s->w / 4;
    // Two quads' tables interleaved, so a 32-byte register takes both.
    size_t pairs = static_cast<size_t>(n / 2 + 1);
    s->quad_base = static_cast<int32_t*>(calloc(pairs * 2, sizeof(int32_t)));
    s->quad_pick = static_cast<uint8_t*>(calloc(pairs * 64, 1));
    s->quad_weight = static_cast<uint8_t*>(calloc(pairs * 64, 1));
    if (!s->quad_base || !s->quad_pick || !s->quad_weight) {
        return;
    }
    for (int q = 0; q < n; q++) {
        int base = s->col0[q * 4];
        base = base > s->src_w - 4 ? s->src_w - 4 : base;
        s->quad_base[q] = base;
        for (int j = 0; j < 4; j++) {
            int i = q * 4 + j;
            int a = s->col0[i] - base;
            int b = s->col1[i] - base;
            if (a < 0 || b > 3) {
                return;
            }
            int w = s->col_lanes[i * 4] / 4;
            int at = quad_table(q) + (j / 2) * 32 + (j % 2) * 8;
            for (int byte = 0; byte < 4; byte++) {
                uint8_t* pick = s->quad_pick + at + byte * 2;
                pick[0] = static_cast<uint8_t>(a * 4 + byte);
                pick[1] = static_cast<uint8_t>(b * 4 + byte);
                uint8_t* weight = s->quad_weight + at + byte * 2;
                weight[0] = static_cast<uint8_t>(64 - w);
                weight[1] = static_cast<uint8_t>(w);
            }
        }
    }
    s->quads = n;
#endif
}

#if defined(SCALE_X86)
// Pairs each column's two source pixels byte by byte and multiplies and adds
// each pair in one step.
__attribute__((target("ssse3"))) static void quads_across(const sdl_scale* s, int from,
                                                          const uint32_t* src, uint32_t* out)
{
    for (int q = from; q < s->quads; q++) {
        const uint8_t* pick = s->quad_pick + quad_table(q);
        const uint8_t* weight = s->quad_weight + quad_table(q);
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + s->quad_base[q]));
        __m128i lo = _mm_maddubs_epi16(
            _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pick))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight)));
        __m128i hi = _mm_maddubs_epi16(
            _mm_shuffle_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pick + 32))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + 32)));
        __m128i r = _mm_packus_epi16(_mm_srli_epi16(lo, 6), _mm_srli_epi16(hi, 6));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + q * 4), r);
    }
}

// The same, two quads at once in the two halves of a 32-byte register.
__attribute__((target("avx2"))) static void quads_across_wide(const sdl_scale* s,
                                                              const uint32_t* src, uint32_t* out)
{
    int pairs = s->quads / 2;
    for (int p = 0; p < pairs; p++) {
        const __m256i* pick = reinterpret_cast<const __m256i*>(s->quad_pick + p * 64);
        const __m256i* weight = reinterpret_cast<const __m256i*>(s->quad_weight + p * 64);
        __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + s->quad_base[2 * p]));
        __m128i v1 =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + s->quad_base[2 * p + 1]));
        __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(v0), v1, 1);
        __m256i lo = _mm256_maddubs_epi16(_mm256_shuffle_epi8(v, _mm256_loadu_si256(pick)),
                                          _mm256_loadu_si256(weight));
        __m256i hi = _mm256_maddubs_epi16(_mm256_shuffle_epi8(v, _mm256_loadu_si256(pick + 1)),
                                          _mm256_loadu_si256(weight + 1));
        __m256i r = _mm256_packus_epi16(_mm256_srli_epi16(lo, 6), _mm256_srli_epi16(hi, 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + p * 8), r);
    }
    quads_across(s, pairs * 2, src, out);
}
#endif

void sdl_scale_free(sdl_scale* s)
{
    free(s->col0);
    free(s->col1);
    free(s->col_lanes);
    free(s->quad_base);
    free(s->quad_pick);
    free(s->quad_weight);
    free(s->row0);
    free(s->row1);
    free(s->row_weight);
    sdl_scale_cache_free(&s->own);
    memset(s, 0, sizeof *s);
}

int sdl_scale_cache_make(const sdl_scale* s, sdl_scale_cache* cache)
{
    sdl_scale_cache_free(cache);
    // Rounded up to a whole 4 columns for the blends that take 4 at a time.
    size_t wide = (static_cast<size_t>(s->w) + 3) & ~static_cast<size_t>(3);
    cache->row[0] = static_cast<uint32_t*>(calloc(wide, sizeof(uint32_t)));
    cache->row[1] = static_cast<uint32_t*>(calloc(wide, sizeof(uint32_t)));
    cache->right = static_cast<uint32_t*>(calloc(wide, sizeof(uint32_t)));
    if (!cache->row[0] || !cache->row[1] || !cache->right) {
        sdl_scale_cache_free(cache);
        return 0;
    }
    return 1;
}

void sdl_scale_cache_free(sdl_scale_cache* cache)
{
    free(cache->row[0]);
    free(cache->row[1]);
    free(cache->right);
    cache->row[0] = nullptr;
    cache->row[1] = nullptr;
    cache->right = nullptr;
    cache->at[0] = -1;
    cache->at[1] = -1;
}

int sdl_scale_plan(sdl_scale* s, int src_w, int src_h, int win_w, int win_h)
{
    return sdl_scale_plan_lanes(s, src_w, src_h, win_w, win_h, 32);
}

int sdl_scale_plan_lanes(sdl_scale* s, int src_w, int src_h, int win_w, int win_h, int lanes)
{
    sdl_scale_free(s);
    s->src_w = src_w;
    s->src_h = src_h;
    s->win_w = win_w;
    s->win_h = win_h;
    sdl_scale_fit(src_w, src_h, win_w, win_h, &s->x, &s->y, &s->w, &s->h);
    int kx = s->w / src_w;
    int ky = s->h / src_h;
    int k = kx < ky ? kx : ky;
    k = k < 1 ? 1 : k;
    // Rounded up to a whole 4 columns for the blends that take 4 at a time.
    int wide = (s->w + 3) & ~3;
    s->col0 = static_cast<int32_t*>(calloc(wide, sizeof(int32_t)));
    s->col1 = static_cast<int32_t*>(calloc(wide, sizeof(int32_t)));
    s->col_lanes = static_cast<uint16_t*>(calloc(static_cast<size_t>(wide) * 4, sizeof(uint16_t)));
    s->row0 = static_cast<int32_t*>(calloc(s->h, sizeof(int32_t)));
    s->row1 = static_cast<int32_t*>(calloc(s->h, sizeof(int32_t)));
    s->row_weight = static_cast<uint16_t*>(calloc(s->h, sizeof(uint16_t)));
    uint16_t* col_weight = static_cast<uint16_t*>(calloc(wide, sizeof(uint16_t)));
    if (!s->col0 || !s->col1 || !s->col_lanes || !s->row0 || !s->row1 || !s->row_weight ||
        !col_weight || !sdl_scale_cache_make(s, &s->own)) {
        free(col_weight);
        sdl_scale_free(s);
        return 0;
    }
    // Columns in 64ths, the finest the byte-pair multiply of the four-column
    // paths takes, so every path gives the same pixels; rows blend in
    // eighths of their own (blend_rows).
    plan_axis(src_w, s->w, k, 4, s->col0, s->col1, col_weight);
    plan_axis(src_h, s->h, k, 1, s->row0, s->row1, s->row_weight);
    s->col_plain = 1;
    s->col_identity = s->w == src_w;
    for (int i = 0; i < s->w; i++) {
        s->col_identity = s->col_identity && s->col0[i] == i && col_weight[i] == 0;
        s->col_plain = s->col_plain && col_weight[i] == 0;
    }
    s->col_repeat = s->w == src_w * k && s->col_plain ? k : 0;
    for (int i = 0; i < s->w; i++) {
        // A blend always reads a pixel and its right neighbour; the last
        // column reads its left one at full weight instead of past the row.
        if (!s->col_plain && s->col0[i] == src_w - 1 && src_w > 1) {
            s->col0[i] = src_w - 2;
            col_weight[i] = 256;
        }
        s->col1[i] = s->col0[i] + (!s->col_plain && src_w > 1 ? 1 : 0);
        for (int lane = 0; lane < 4; lane++) {
            s->col_lanes[i * 4 + lane] = col_weight[i];
        }
    }
    free(col_weight);
    s->lanes = vector_lanes(lanes);
    plan_quads(s);
    return 1;
}

#if defined(SCALE_X86)
// Each byte of two pixels spread over 16-bit lanes: a * (256 - w) + b * w,
// over 256 (exactly a with w = 0), as blend_across blends them.
static inline __m128i blend_lanes(__m128i a, __m128i b, __m128i w)
{
    __m128i v = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, v), _mm_mullo_epi16(b, w)), 8);
}

static inline __m128i blend_quad(__m128i a, __m128i b, __m128i w_lo, __m128i w_hi)
{
    __m128i zero = _mm_setzero_si128();
    __m128i lo = blend_lanes(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), w_lo);
    __m128i hi = blend_lanes(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), w_hi);
    return _mm_packus_epi16(lo, hi);
}
#endif

// Whole multiples only: each source pixel repeated k times.
static void repeat_across(const uint32_t* src, int n, int k, int lanes,
                          uint32_t* __restrict out)
{
    int i = 0;
#if defined(SCALE_X86)
    if (k == 2 && lanes) {
        for (; i + 4 <= n; i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 4), _mm_unpackhi_epi32(v, v));
        }
    }
#else
    (void)lanes;
#endif
    // The commonest multiple on its own, so the compiler pairs the stores.
    if (k == 2) {
        for (; i < n; i++) {
            out[2 * i] = src[i];
            out[2 * i + 1] = src[i];
        }
        return;
    }
    for (; i < n; i++) {
        for (int j = 0; j < k; j++) {
            out[i * k + j] = src[i];
        }
    }
}

// The plain loops over the columns from..n: what a processor without a
// path of its own runs. The source pixels are fetched first, each column's
// pair into out and right; the blend then runs over whole rows of bytes,
// in 16-bit lanes, which the compiler vectorises.
static void blend_across(const uint32_t* src, const int32_t* col, const uint16_t* lanes,
                         uint32_t* __restrict right, uint32_t* __restrict out, int from, int n)
{
    // Both pixels in one 8-byte load; the first is its low half where the
    // processor stores the low byte first.
    const int first = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 32;
    for (int i = from; i < n; i++) {
        uint64_t pair;
        memcpy(&pair, src + col[i], sizeof pair);
        out[i] = static_cast<uint32_t>(pair >> first);
        right[i] = static_cast<uint32_t>(pair >> (32 - first));
    }
    uint8_t* a = reinterpret_cast<uint8_t*>(out);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(right);
    for (int i = from * 4; i < n * 4; i++) {
        uint16_t w = lanes[i];
        a[i] = static_cast<uint8_t>((a[i] * (256 - w) + b[i] * w) >> 8);
    }
}

static void scale_across(const sdl_scale* s, sdl_scale_cache* c, const uint32_t* src,
                         uint32_t* out)
{
    if (s->col_repeat) {
        repeat_across(src, s->src_w, s->col_repeat, s->lanes, out);
        return;
    }
    int i = 0;
    if (s->col_plain) {
        for (; i < s->w; i++) {
            out[i] = src[s->col0[i]];
        }
        return;
    }
#if defined(SCALE_X86)
    if (s->quads) {
        if (s->lanes == 32) {
            quads_across_wide(s, src, out);
        } else {
            quads_across(s, 0, src, out);
        }
        i = s->quads * 4;
    }
    // Each column blends a source pixel with its right neighbour, so one
    // 8-byte load fetches both.
    for (; s->lanes && i + 4 <= s->w; i += 4) {
        const int32_t* c = s->col0 + i;
        __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + c[0]));
        __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + c[1]));
        __m128i p2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + c[2]));
        __m128i p3 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + c[3]));
        __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(p0, p1));
        __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(p2, p3));
        __m128i a = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
        __m128i b = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)));
        const __m128i* w = reinterpret_cast<const __m128i*>(s->col_lanes + i * 4);
        __m128i r = blend_quad(a, b, _mm_loadu_si128(w), _mm_loadu_si128(w + 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
    }
#endif
    blend_across(src, s->col0, s->col_lanes, c->right, out, i, s->w);
}

// Rows blend in eighths, each a halving step: a and b averaged three times
// over, byte by byte, cost hardly more than a copy. An eighth is finer than
// the eye sees in the one-pixel band between two source rows.
#if defined(SCALE_X86)
// The three halving steps 32 bytes at a time; returns the pixels done.
__attribute__((target("avx2"))) static int blend_rows_wide(const uint32_t* a,
                                                           const uint32_t* const* step,
                                                           uint32_t* out, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        for (int k = 0; k < 3; k++) {
            x = _mm256_avg_epu8(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(step[k] + i)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), x);
    }
    return i;
}
#endif

// Each byte the average of x's and y's, rounded up, as the vector average
// does.
static inline uint32_t average_bytes(uint32_t x, uint32_t y)
{
    return (x | y) - (((x ^ y) >> 1) & 0x7F7F7F7Fu);
}

// The plain loop of the three halving steps over the pixels from..n, the
// steps' rows apart so the compiler vectorises it.
static void average_rows(const uint32_t* a, const uint32_t* s0, const uint32_t* s1,
                         const uint32_t* s2, uint32_t* __restrict out, int from, int n)
{
    for (int i = from; i < n; i++) {
        out[i] = average_bytes(average_bytes(average_bytes(a[i], s0[i]), s1[i]), s2[i]);
    }
}

static void blend_rows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* __restrict out,
                       int n, int lanes)
{
    int eighths = static_cast<int>((w + 16) / 32);
    if (eighths <= 0 || eighths >= 8) {
        memcpy(out, eighths <= 0 ? a : b, static_cast<size_t>(n) * 4);
        return;
    }
    const uint32_t* step[3];
    for (int bit = 0; bit < 3; bit++) {
        step[bit] = (eighths >> bit) & 1 ? b : a;
    }
    int i = 0;
#if defined(SCALE_X86)
    if (lanes == 32) {
        i = blend_rows_wide(a, step, out, n);
    }
    for (; lanes && i + 4 <= n; i += 4) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        for (const uint32_t* y : step) {
            x = _mm_avg_epu8(x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), x);
    }
#else
    (void)lanes;
#endif
    average_rows(a, step[0], step[1], step[2], out, i, n);
}

// A source row scaled across, kept while the next picture rows still read it.
static const uint32_t* across(const sdl_scale* s, sdl_scale_cache* c, const uint32_t* src,
                              int src_pitch, int row, int keep)
{
    if (s->col_identity) {
        return src + static_cast<size_t>(row) * src_pitch;
    }
    for (int slot = 0; slot < 2; slot++) {
        if (c->at[slot] == row) {
            return c->row[slot];
        }
    }
    int slot = c->at[0] <= c->at[1] ? 0 : 1;
    if (keep >= 0 && c->at[slot] == keep) {
        slot = 1 - slot;
    }
    scale_across(s, c, src + static_cast<size_t>(row) * src_pitch, c->row[slot]);
    c->at[slot] = row;
    return c->row[slot];
}

void sdl_scale_rows(sdl_scale* s, const uint32_t* src, int src_pitch, uint32_t* dst,
                    int dst_pitch, int y0, int y1)
{
    sdl_scale_rows_in(s, &s->own, src, src_pitch, dst, dst_pitch, y0, y1);
}

void sdl_scale_rows_in(const sdl_scale* s, sdl_scale_cache* c, const uint32_t* src,
                       int src_pitch, uint32_t* dst, int dst_pitch, int y0, int y1)
{
    if (!s->row0 || (!s->col_identity && (!c->row[0] || !c->row[1]))) {
        return;
    }
    // The source may have changed since the last call.
    c->at[0] = -1;
    c->at[1] = -1;
    size_t bytes = static_cast<size_t>(s->w) * 4;
    for (int y = y0 < 0 ? 0 : y0; y < y1 && y < s->h; y++) {
        uint32_t* out = dst + static_cast<size_t>(y) * dst_pitch;
        const uint32_t* a = across(s, c, src, src_pitch, s->row0[y], -1);
        if (s->row_weight[y] == 0) {
            memcpy(out, a, bytes);
            continue;
        }
        const uint32_t* b = across(s, c, src, src_pitch, s->row1[y], s->row0[y]);
        blend_rows(a, b, s->row_weight[y], out, s->w, s->lanes);
    }
}

void sdl_scale_rows_of(const sdl_scale* s, int first, int last, int* y0, int* y1)
{
    *y0 = 0;
    *y1 = 0;
    if (!s->row0 || first > last) {
        return;
    }
    int y = 0;
    while (y < s->h && s->row1[y] < first) {
        y++;
    }
    *y0 = y;
    while (y < s->h && s->row0[y] <= last) {
        y++;
    }
    *y1 = y;
}

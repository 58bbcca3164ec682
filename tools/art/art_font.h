#pragma once
// Font bitmaps: the 94 printable ASCII glyphs rendered from a real typeface
// and packed, in code order, into ten bands of one bitmap.
#include <cstdint>

struct art_font_desc {
    const char* file;
    int width;
    int height;
    uint32_t key_bgr;   // background, 0xBBGGRR like every key
    uint32_t ink_rgb;   // 0x00RRGGBB
    const char* family; // a fontconfig family name
    int bold;
    // The face has capitals only: lower case is drawn as smaller capitals so
    // "Gold" and "GOLD" still look different.
    int small_caps;
    // Null, or the characters the game draws with this font: they take the
    // full band height, and every other glyph shrinks until the set packs.
    const char* drawn = nullptr;
    // Glyphs drawn this much narrower than the face (0 or 1: as designed).
    double squeeze = 0.0;
    // The largest type size tried, in pixels (0: as large as the band and
    // the packing allow): a squeezed face keeps the height it had.
    double size_cap = 0.0;
};

// The nine fonts the game creates at start-up, ended by a null file name.
extern const art_font_desc g_art_fonts[];

// Renders the font into dir/file. Reports the chosen type size through
// *size_out when it is not null. 1 on success, 0 when no size packs or the
// file cannot be written.
int art_font_write(const char* dir, const art_font_desc* desc, double* size_out);

// Counts glyph runs the way the game's font loader does (ink columns in
// bands of height / 10, compared with the key's pixel value).
int art_font_count_runs(const uint32_t* rgb, int width, int height, uint32_t key_bgr);

#pragma once
// The contrast ratio of two colours from their relative luminances, as web
// accessibility guidelines define it, and a label's letters measured on a
// generated picture: how tall they are and how they stand out from what
// else the area holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "tests/art/art_bitmap.h"

inline double contrast_channel(uint32_t c)
{
    double v = static_cast<double>(c & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

inline double contrast_luminance(uint32_t rgb)
{
    return 0.2126 * contrast_channel(rgb >> 16) + 0.7152 * contrast_channel(rgb >> 8) +
           0.0722 * contrast_channel(rgb);
}

inline double contrast_ratio(uint32_t a, uint32_t b)
{
    double la = contrast_luminance(a);
    double lb = contrast_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Within a few steps per channel: the painter's edge pixels are blends, but a
// letter's body is its colour give or take the rounding of the blend.
inline bool contrast_near(uint32_t a, uint32_t b, int by = 6)
{
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -by || d > by) {
            return false;
        }
    }
    return true;
}

struct contrast_area {
    int x, y, w, h;
};

struct contrast_measured {
    int height = 0;            // rows holding a letter pixel
    int left = -1, right = -1; // columns of the letters
    int top = -1, bottom = -1;
    double worst_ratio = 0.0;  // against every colour making up a fifth of the rest
    uint32_t background = 0;
};

// The letters are the pixels of their colour (give or take the blend's
// rounding); the outline round them, when there is one, and the blends
// along it are left out of the background.
inline contrast_measured contrast_measure(const art_test_bitmap& bmp, contrast_area a, uint32_t ink,
                                          uint32_t outline)
{
    contrast_measured m;
    std::map<uint32_t, int> others;
    int other_count = 0;
    for (int y = a.y; y < a.y + a.h; y++) {
        for (int x = a.x; x < a.x + a.w; x++) {
            uint32_t p = bmp.rgb[static_cast<size_t>(y * bmp.width + x)];
            if (contrast_near(p, ink, 6)) {
                m.top = m.top < 0 ? y : m.top;
                m.bottom = y;
                m.left = m.left < 0 || x < m.left ? x : m.left;
                m.right = x > m.right ? x : m.right;
            } else if (!(outline && contrast_near(p, outline, 24))) {
                others[p]++;
                other_count++;
            }
        }
    }
    m.height = m.top < 0 ? 0 : m.bottom - m.top + 1;
    m.worst_ratio = 1e9;
    for (const auto& [colour, count] : others) {
        if (count * 5 >= other_count) {
            double r = contrast_ratio(ink, colour);
            if (r < m.worst_ratio) {
                m.worst_ratio = r;
                m.background = colour;
            }
        }
    }
    return m;
}

#pragma once
// Font bitmaps with a known glyph layout for the widget tests: every glyph
// is a run of ink columns whose first column is solid and whose others hold
// one ink pixel each, so both the scan and the drawn picture can be checked
// pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless.h"
#include "si/si_font.h"
#include "tests/si/si_fixture.h"

struct widget_sheet {
    int width = 0;
    int height = 0;
    int band = 0;
    uint32_t background = 0;
    uint32_t ink = 0;
    std::vector<uint32_t> pixels;
    std::vector<si_font_rect> rects;  // where each run lies, in reading order

    uint32_t at(int x, int y) const
    {
        return pixels[static_cast<size_t>(y * width + x)];
    }
    void set(int x, int y, uint32_t p)
    {
        pixels[static_cast<size_t>(y * width + x)] = p;
    }
    // Blanks one column of a band: a glyph with such a column splits in two.
    void clear_column(int x, int band_index)
    {
        for (int y = band_index * band; y < (band_index + 1) * band; y++) {
            set(x, y, background);
        }
    }
};

// The glyph widths of the standard layout: 1, 2 or 3 columns, so narrow
// and wide runs sit side by side.
inline std::vector<int> widget_widths(int glyphs)
{
    std::vector<int> widths;
    for (int k = 0; k < glyphs; k++) {
        widths.push_back(1 + k % 3);
    }
    return widths;
}

// Lays the glyphs out band by band (counts[r] glyphs in band r). Band r
// starts at column r % 2, so some glyphs open on column 0; glyphs are 1 or 2
// background columns apart. When edge_band is given, that band's last glyph
// ends on the bitmap's last column. The rows below the ten bands are solid
// ink, which the scan must never look at.
inline widget_sheet widget_make_sheet(int width, int height, uint32_t background,
                                      uint32_t ink, const std::vector<int>& counts,
                                      const std::vector<int>& widths,
                                      int edge_band = -1)
{
    widget_sheet sheet;
    sheet.width = width;
    sheet.height = height;
    sheet.band = height / 10;
    sheet.background = background;
    sheet.ink = ink;
    sheet.pixels.assign(static_cast<size_t>(width * height), background);
    for (int y = sheet.band * 10; y < height; y++) {
        for (int x = 0; x < width; x++) {
            sheet.set(x, y, ink);
        }
    }
    size_t k = 0;
    for (size_t r = 0; r < counts.size(); r++) {
        int x = static_cast<int>(r % 2);
        int top = static_cast<int>(r) * sheet.band;
        for (int i = 0; i < counts[r] && k < widths.size(); i++, k++) {
            int w = widths[k];
            if (static_cast<int>(r) == edge_band && i == counts[r] - 1) {
                x = width - w;
            }
            // A run past the last column would wrap into the next row and
            // silently test some other layout.
            if (x + w > width ||
                (!sheet.rects.empty() && sheet.rects.back().y == top &&
                 x <= sheet.rects.back().x + sheet.rects.back().width)) {
                ADD_FAILURE() << "glyph " << k << " does not fit band " << r;
                return sheet;
            }
            for (int c = 0; c < w; c++) {
                if (c == 0) {
                    for (int y = top; y < top + sheet.band; y++) {
                        sheet.set(x, y, ink);
                    }
                } else {
                    sheet.set(x + c, top + (c * 7 + static_cast<int>(k)) % sheet.band, ink);
                }
            }
            sheet.rects.push_back({x, top, w, sheet.band});
            x += w + 1 + static_cast<int>(k % 2);
        }
    }
    return sheet;
}

// 94 glyphs: four bands of 10 and six of 9.
inline std::vector<int> widget_counts94(void)
{
    return {10, 10, 10, 10, 9, 9, 9, 9, 9, 9};
}

inline widget_sheet widget_sheet94(int width, int height, uint32_t background,
                                   uint32_t ink, int edge_band = -1)
{
    return widget_make_sheet(width, height, background, ink, widget_counts94(),
                             widget_widths(94), edge_band);
}

inline bool widget_write_sheet(const char* name, const widget_sheet& sheet)
{
    char path[256];
    snprintf(path, sizeof path, "art/%s", name);
    return test_write_bmp(path, sheet.width, sheet.height, sheet.pixels);
}

// Every pixel of glyph k drawn at point: the ink where the sheet has ink,
// the untouched buffer colour where it has background.
inline void widget_expect_glyph(const widget_sheet& sheet, size_t k, si_point point,
                                uint32_t buffer_colour)
{
    const si_font_rect& r = sheet.rects[k];
    int wrong = 0;
    for (int dy = 0; dy < r.height; dy++) {
        for (int dx = 0; dx < r.width; dx++) {
            uint32_t want = sheet.at(r.x + dx, r.y + dy) == sheet.background
                                ? buffer_colour
                                : sheet.at(r.x + dx, r.y + dy);
            if (headless_pixel(point.x + dx, point.y + dy) != want) {
                wrong++;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "glyph " << k << " at (" << point.x << ", " << point.y << ")";
}

// Pixels of the buffer's rectangle that are not buffer_colour.
inline int widget_count_drawn(int x, int y, int w, int h, uint32_t buffer_colour)
{
    int drawn = 0;
    for (int dy = 0; dy < h; dy++) {
        for (int dx = 0; dx < w; dx++) {
            if (headless_pixel(x + dx, y + dy) != buffer_colour) {
                drawn++;
            }
        }
    }
    return drawn;
}

// The words a child must read, measured on the generated pictures and font
// bitmaps themselves: how tall their letters are drawn and how they stand out
// from what they are drawn on (the contrast ratio of relative luminances, as
// web accessibility guidelines define it). A label that shrinks, or a colour
// that fades into its panel, fails here before anyone plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/art/art_bitmap.h"

namespace {

double channel(uint32_t c)
{
    double v = static_cast<double>(c & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t rgb)
{
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double contrast(uint32_t a, uint32_t b)
{
    double la = luminance(a);
    double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Within a few steps per channel: the painter's edge pixels are blends, but a
// letter's body is its colour give or take the rounding of the blend.
bool near(uint32_t a, uint32_t b, int by = 6)
{
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -by || d > by) {
            return false;
        }
    }
    return true;
}

struct rect {
    int x, y, w, h;
};

struct label_case {
    const char* what;
    const char* file;
    rect area;          // holds the label and what it is drawn on, nothing else
    uint32_t ink;       // the letters' colour, 0x00RRGGBB
    uint32_t outline;   // an outline round the letters, left out of the background; 0 for none
    int min_height;     // rows of the letters' body
    double min_ratio;
};

// The picture colours named once: the day's labels, the tables' headers and
// the lesson's words use them.
enum : uint32_t {
    INK = 0x22264B,
    WHITE = 0xFAFAFA,
    YELLOW = 0xFFD23F,
    SKY = 0x56C4F5,
    GREY = 0x9AA3B5,
    PURPLE = 0x8B4FD8,
    UP_GREEN = 0x7FE29A,
    DOWN_PINK = 0xF7A29D
};

// Each company button holds its name on two lines of a cream plate; the
// pressed one sinks the plate 2 rows.
const label_case k_labels[] = {
    {"GREEDY", "greedygold.bmp", {10, 59, 79, 26}, INK, 0, 20, 4.5},
    {"GOLD", "greedygold.bmp", {10, 86, 79, 24}, INK, 0, 20, 4.5},
    {"GREEDY pressed", "greedygold_on.bmp", {10, 61, 79, 26}, INK, 0, 20, 4.5},
    {"GOLD pressed", "greedygold_on.bmp", {10, 88, 79, 24}, INK, 0, 20, 4.5},
    {"TRENDY", "trendytoys.bmp", {10, 59, 91, 26}, INK, 0, 20, 4.5},
    {"TOYS", "trendytoys.bmp", {10, 86, 91, 24}, INK, 0, 20, 4.5},
    {"TRENDY pressed", "trendytoys_on.bmp", {10, 61, 91, 26}, INK, 0, 20, 4.5},
    {"TOYS pressed", "trendytoys_on.bmp", {10, 88, 91, 24}, INK, 0, 20, 4.5},
    {"CRAZY", "amazingautos.bmp", {10, 59, 92, 26}, INK, 0, 20, 4.5},
    {"CARS", "amazingautos.bmp", {10, 86, 92, 24}, INK, 0, 20, 4.5},
    {"CRAZY pressed", "amazingautos_on.bmp", {10, 61, 92, 26}, INK, 0, 20, 4.5},
    {"CARS pressed", "amazingautos_on.bmp", {10, 88, 92, 24}, INK, 0, 20, 4.5},
    // The trading day's own labels on its background.
    {"CASH", "bg.bmp", {560, 264, 64, 18}, GREY, 0, 12, 4.5},
    {"UP", "bg.bmp", {404, 176, 72, 20}, UP_GREEN, 0, 12, 4.5},
    {"DOWN", "bg.bmp", {404, 202, 72, 20}, DOWN_PINK, 0, 12, 4.5},
    {"NEWS", "bg.bmp", {30, 96, 64, 24}, YELLOW, 0, 12, 4.5},
    {"COMPANIES", "bg.bmp", {30, 426, 106, 18}, GREY, 0, 12, 4.5},
    {"PICK A", "select_stock_flasher.bmp", {8, 8, 66, 26}, WHITE, INK, 12, 4.5},
    {"COMPANY", "select_stock_flasher.bmp", {8, 34, 66, 26}, WHITE, INK, 12, 4.5},
    {"SHARE CERTIFICATE gold", "gold_certificate.bmp", {180, 71, 170, 18}, 0x795B02, 0, 12, 4.5},
    {"SHARE CERTIFICATE toys", "toys_certificate.bmp", {180, 71, 170, 18}, 0x7F3754, 0, 12, 4.5},
    {"SHARE CERTIFICATE cars", "cars_certificate.bmp", {180, 71, 170, 18}, 0x74201E, 0, 12, 4.5},
    // The tables' column headers, left and right column.
    {"NAME", "best_traders_bg.bmp", {45, 108, 60, 22}, SKY, 0, 12, 4.5},
    {"SCORE", "best_traders_bg.bmp", {200, 108, 100, 22}, SKY, 0, 12, 4.5},
    {"DIVIDENDS", "most_dividends_bg.bmp", {500, 108, 120, 22}, SKY, 0, 12, 4.5},
    {"PROFIT", "biggest_profits_bg.bmp", {500, 108, 120, 22}, SKY, 0, 12, 4.5},
    {"NAME right", "biggest_profits_bg.bmp", {363, 108, 60, 22}, SKY, 0, 12, 4.5},
    // The operator's button and the lesson's first page.
    {"RESET SCORES", "button_reset_up.bmp", {14, 14, 171, 36}, INK, 0, 12, 4.5},
    {"RESET SCORES pressed", "button_reset_down.bmp", {14, 18, 171, 36}, INK, 0, 12, 4.5},
    {"PICK A COMPANY", "desc_stocks.bmp", {10, 16, 337, 40}, PURPLE, 0, 20, 4.5},
    {"lesson GOLD", "desc_stocks.bmp", {24, 252, 80, 30}, INK, 0, 20, 4.5},
    {"lesson CARS", "desc_stocks.bmp", {138, 252, 80, 30}, INK, 0, 20, 4.5},
    {"lesson TOYS", "desc_stocks.bmp", {252, 252, 80, 30}, INK, 0, 20, 4.5},
    {"TOUCH TO START", "touch_to_start.bmp", {72, 222, 210, 54}, INK, 0, 20, 3.0},
};

struct measured {
    int height = 0;            // rows holding a letter pixel
    double worst_ratio = 0.0;  // against the label's commonest backgrounds
    uint32_t background = 0;
};

// The letters are the pixels of their colour; the background is what else
// the area holds, its outline and the blends along the letters' edges left
// out: every colour that makes up a fifth or more of the rest.
measured measure(const art_test_bitmap& bmp, const label_case& c)
{
    measured m;
    int top = -1;
    int bottom = -1;
    std::map<uint32_t, int> others;
    int other_count = 0;
    for (int y = c.area.y; y < c.area.y + c.area.h; y++) {
        for (int x = c.area.x; x < c.area.x + c.area.w; x++) {
            uint32_t p = bmp.rgb[static_cast<size_t>(y * bmp.width + x)];
            if (near(p, c.ink)) {
                top = top < 0 ? y : top;
                bottom = y;
            } else if (!(c.outline && near(p, c.outline, 24))) {
                others[p]++;
                other_count++;
            }
        }
    }
    m.height = top < 0 ? 0 : bottom - top + 1;
    m.worst_ratio = 1e9;
    for (const auto& [colour, count] : others) {
        if (count * 5 >= other_count) {
            double r = contrast(c.ink, colour);
            if (r < m.worst_ratio) {
                m.worst_ratio = r;
                m.background = colour;
            }
        }
    }
    return m;
}

TEST(Labels, EveryWordAChildReadsIsTallAndStandsOutFromItsPanel)
{
    for (const label_case& c : k_labels) {
        SCOPED_TRACE(c.what);
        art_test_bitmap bmp = art_test_read((std::string("art/") + c.file).c_str());
        ASSERT_TRUE(bmp.error.empty()) << c.file << ": " << bmp.error;
        ASSERT_LE(c.area.x + c.area.w, bmp.width);
        ASSERT_LE(c.area.y + c.area.h, bmp.height);
        measured m = measure(bmp, c);
        EXPECT_GE(m.height, c.min_height);
        // The area holds only the label: its letters end inside it.
        EXPECT_LT(m.height, c.area.h);
        EXPECT_GE(m.worst_ratio, c.min_ratio) << std::hex << "on 0x" << m.background;
    }
}

// The fonts the game writes with: a capital fills most of its band and reads
// on the panel each is drawn on (sampled from the picture under it).
struct font_case {
    const char* file;
    uint32_t key;       // 0x00RRGGBB
    const char* panel;  // the picture the font writes on
    int px, py;         // a pixel of that panel where the text goes
    int min_height;
};

const font_case k_fonts[] = {
    {"font_best_trader_white.bmp", 0x000000, "best_traders_bg.bmp", 40, 170, 12},
    {"font_best_trader_white.bmp", 0x000000, "best_traders_bg.bmp", 40, 150, 12},
    {"font_best_trader_yellow.bmp", 0x000000, "best_traders_bg.bmp", 40, 170, 12},
    {"font_best_trader_yellow.bmp", 0x000000, "best_traders_bg.bmp", 40, 150, 12},
    {"font_impact_finalscore_24_yellow.bmp", 0x000000, "final_score.bmp", 400, 190, 20},
    {"font_impact_finalscore_24_yellow.bmp", 0x000000, "final_score.bmp", 300, 415, 20},
    {"font_impact_29_yellow.bmp", 0x000000, "bg.bmp", 560, 300, 20},
    {"font_impact_33_white.bmp", 0x9C4771, "bg.bmp", 552, 120, 20},
    {"font_impact_21_green.bmp", 0x000000, "bg.bmp", 200, 108, 12},
};

TEST(Labels, TheGamesFontsFillTheirBandsAndReadOnTheirPanels)
{
    for (const font_case& c : k_fonts) {
        SCOPED_TRACE(testing::Message() << c.file << " on " << c.panel);
        art_test_bitmap font = art_test_read((std::string("art/") + c.file).c_str());
        art_test_bitmap panel = art_test_read((std::string("art/") + c.panel).c_str());
        ASSERT_TRUE(font.error.empty() && panel.error.empty());
        // The capital H, found by the game's own column scan: its ink rows.
        bool edge = false;
        std::vector<art_test_glyph_run> runs = art_test_glyph_runs(font, c.key, &edge);
        ASSERT_EQ(runs.size(), 94u);
        const art_test_glyph_run& h = runs['H' - 33];
        int band_h = font.height / 10;
        int top = -1;
        int bottom = -1;
        std::map<uint32_t, int> inks;
        for (int y = h.band * band_h; y < (h.band + 1) * band_h; y++) {
            for (int x = h.x; x < h.x + h.width; x++) {
                uint32_t p = font.rgb[static_cast<size_t>(y * font.width + x)];
                if (p != c.key) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    inks[p]++;
                }
            }
        }
        int tallest = top < 0 ? 0 : bottom - top + 1;
        EXPECT_GE(tallest, c.min_height);
        uint32_t ink = 0;
        int most = 0;
        for (const auto& [colour, count] : inks) {
            if (count > most) {
                most = count;
                ink = colour;
            }
        }
        uint32_t under = panel.rgb[static_cast<size_t>(c.py * panel.width + c.px)];
        EXPECT_GE(contrast(ink, under), 4.5) << std::hex << "0x" << ink << " on 0x" << under;
    }
}

}  // namespace

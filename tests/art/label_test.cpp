// The words drawn into the pictures, measured on the generated pictures and
// font bitmaps themselves: how tall their letters are drawn, how they stand
// out from the fill they are drawn on, outline left out (the contrast ratio
// of relative luminances, as web accessibility guidelines define it: 4.5 : 1,
// or 3 : 1 for letters 24 pixels and taller), and that they keep 4 pixels
// inside the panel that holds them. A label that shrinks, a colour that
// fades into its panel or a word that crowds its edge fails here before
// anyone plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/art/art_bitmap.h"
#include "tests/art/contrast.h"

namespace {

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
    rect panel = {0, 0, 0, 0};  // the inside of the letters' panel; 0 wide when none
    bool round = false;         // the panel is the ellipse inside that rectangle
};

// Text of this many rows and more may stand at the lower ratio.
const int k_large_text = 24;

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
    DOWN_PINK = 0xF7A29D,
    GREEN = 0x3DBE4F,
    DEEP_RED = 0xBA3430,
    // The certificates' short names: each company's colour, deepened.
    GOLD_DARK = 0x6D5202,
    TOYS_DARK = 0x73324C,
    CARS_DARK = 0x681D1B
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
    // The day's buttons, up, pressed and glowing: white on their own face.
    {"BUY", "buy.bmp", {12, 14, 109, 36}, WHITE, INK, 20, 4.5, {7, 7, 119, 45}},
    {"BUY pressed", "buy_on.bmp", {12, 20, 109, 36}, WHITE, INK, 20, 4.5, {7, 13, 119, 45}},
    {"BUY glowing", "buy_glow.bmp", {12, 14, 109, 36}, WHITE, INK, 20, 4.5, {7, 7, 119, 45}},
    {"SELL", "sell.bmp", {12, 15, 109, 38}, WHITE, INK, 20, 4.5, {7, 7, 119, 49}},
    {"SELL pressed", "sell_on.bmp", {12, 21, 109, 38}, WHITE, INK, 20, 4.5, {7, 14, 119, 48}},
    {"SELL glowing", "sell_glow.bmp", {12, 15, 109, 38}, WHITE, INK, 20, 4.5, {7, 7, 119, 49}},
    {"TIME!", "time_flasher.bmp", {6, 7, 63, 26}, WHITE, INK, 12, 4.5, {5, 5, 65, 30}},
    {"NEWS!", "news_flasher.bmp", {6, 6, 54, 26}, WHITE, INK, 12, 4.5, {5, 5, 56, 28}},
    {"PICK A framed", "select_stock_flasher.bmp", {8, 8, 66, 26}, WHITE, INK, 12, 4.5, {5, 5, 98, 58}},
    {"COMPANY framed", "select_stock_flasher.bmp", {8, 34, 66, 26}, WHITE, INK, 12, 4.5, {5, 5, 98, 58}},
    {"TIME", "bg.bmp", {22, 20, 66, 26}, YELLOW, 0, 12, 4.5, {17, 15, 606, 36}},
    {"PAID", "bg.bmp", {70, 284, 78, 22}, YELLOW, 0, 12, 4.5},
    {"PRICE", "bg.bmp", {270, 284, 94, 22}, YELLOW, 0, 12, 4.5},
    {"cash $", "bg.bmp", {494, 282, 18, 28}, GREEN, 0, 12, 4.5},
    // The balloons: the word and what it does to the clock, on the balloon.
    {"PROFIT!", "profit_balloon.bmp", {80, 72, 194, 44}, YELLOW, INK, 24, 3.0, {15, 50, 324, 196}, true},
    {"MORE TIME!", "profit_balloon.bmp", {110, 182, 190, 26}, WHITE, INK, 12, 4.5, {15, 50, 324, 196}, true},
    {"LOSS", "loss_balloon.bmp", {80, 72, 194, 44}, WHITE, INK, 24, 3.0, {15, 50, 324, 196}, true},
    {"LESS TIME", "loss_balloon.bmp", {110, 182, 190, 26}, WHITE, INK, 12, 4.5, {15, 50, 324, 196}, true},
    // The certificates' seals: the short name whole inside the cream disc.
    {"seal GOLD", "gold_certificate.bmp", {376, 36, 38, 28}, GOLD_DARK, 0, 12, 4.5, {371, 26, 48, 48}, true},
    {"seal TOYS", "toys_certificate.bmp", {376, 36, 38, 28}, TOYS_DARK, 0, 12, 4.5, {371, 26, 48, 48}, true},
    {"seal CARS", "cars_certificate.bmp", {376, 36, 38, 28}, CARS_DARK, 0, 12, 4.5, {371, 26, 48, 48}, true},
    {"certificate SHARES", "gold_certificate.bmp", {200, 52, 130, 20}, INK, 0, 12, 4.5},
    {"certificate GREEDY", "gold_certificate.bmp", {94, 20, 104, 22}, 0x856503, 0, 12, 4.5},
    {"certificate GOLD", "gold_certificate.bmp", {94, 46, 104, 26}, 0x856503, 0, 12, 4.5},
    {"HIGH", "high_glow.bmp", {24, 6, 32, 20}, INK, 0, 12, 4.5, {12, 4, 45, 24}},
    {"LOW", "low_glow.bmp", {22, 6, 30, 21}, INK, 0, 12, 4.5, {10, 4, 43, 25}},
    // The new high score's banner.
    {"NEW HIGH", "high_score.bmp", {14, 46, 130, 22}, YELLOW, INK, 12, 4.5, {11, 45, 136, 48}},
    {"SCORE!", "high_score.bmp", {14, 69, 130, 22}, YELLOW, INK, 12, 4.5, {11, 45, 136, 48}},
    // The tables' titles on their yellow plates.
    {"BEST TRADERS", "best_traders_bg.bmp", {190, 38, 426, 48}, INK, 0, 20, 4.5, {184, 26, 438, 70}},
    {"MOST DIVIDENDS", "most_dividends_bg.bmp", {190, 38, 426, 48}, INK, 0, 20, 4.5, {184, 26, 438, 70}},
    {"BIGGEST PROFITS", "biggest_profits_bg.bmp", {190, 38, 426, 48}, INK, 0, 20, 4.5, {184, 26, 438, 70}},
    // The tally's words.
    {"YOUR SCORE", "final_score.bmp", {100, 40, 440, 62}, YELLOW, 0, 24, 3.0},
    {"tally CASH", "final_score.bmp", {140, 174, 192, 30}, WHITE, 0, 12, 4.5},
    {"tally SHARES", "final_score.bmp", {140, 234, 192, 30}, WHITE, 0, 12, 4.5},
    {"tally DIVIDENDS", "final_score.bmp", {140, 292, 192, 30}, WHITE, 0, 12, 4.5},
    {"TOTAL", "final_score.bmp", {100, 396, 160, 40}, YELLOW, 0, 24, 3.0},
    // The attract loop's own words.
    {"BUY AND SELL SHARES!", "gamename.bmp", {100, 238, 440, 34}, YELLOW, 0, 12, 4.5, {93, 235, 454, 40}},
    {"GAMES THAT MAKE YOU SMILE", "vexo.bmp", {150, 440, 340, 26}, 0xA9C4FF, 0, 12, 4.5},
    // Name entry.
    {"ENTER YOUR NAME", "bg_login.bmp", {110, 14, 420, 50}, YELLOW, 0, 24, 3.0},
    {"OK", "login_ok.bmp", {12, 15, 82, 33}, WHITE, INK, 20, 4.5, {7, 7, 92, 48}},
    {"OK pressed", "login_ok_down.bmp", {12, 21, 82, 33}, WHITE, INK, 20, 4.5, {7, 13, 92, 48}},
    {"CLEAR", "login_clear.bmp", {12, 15, 99, 33}, WHITE, INK, 12, 4.5, {7, 7, 109, 48}},
    {"CLEAR pressed", "login_clear_down.bmp", {12, 21, 99, 33}, WHITE, INK, 12, 4.5, {7, 13, 109, 48}},
    {"SPACE", "space_off.bmp", {8, 12, 47, 46}, INK, 0, 12, 4.5, {5, 5, 53, 61}},
    {"SPACE pressed", "space_selected.bmp", {8, 18, 47, 46}, INK, 0, 12, 4.5, {5, 11, 53, 61}},
    // Character select.
    {"PICK YOUR", "menu_select_character.bmp", {12, 22, 208, 32}, YELLOW, INK, 20, 4.5, {6, 6, 220, 104}},
    {"ANIMAL!", "menu_select_character.bmp", {12, 62, 208, 38}, WHITE, INK, 20, 4.5, {6, 6, 220, 104}},
    {"menu OK", "menu_ok_up.bmp", {12, 15, 77, 31}, WHITE, INK, 20, 4.5, {7, 7, 87, 46}},
    {"menu OK pressed", "menu_ok_down.bmp", {12, 21, 77, 31}, WHITE, INK, 20, 4.5, {7, 13, 87, 46}},
    // How to play: the title, the buttons, the pages' words and their count.
    {"HOW TO PLAY", "desc_bg.bmp", {20, 20, 400, 60}, YELLOW, 0, 24, 3.0},
    {"lesson OK", "ok_flash.bmp", {10, 9, 60, 31}, WHITE, INK, 20, 4.5, {7, 7, 66, 33}},
    {"lesson SKIP", "skip_flash.bmp", {12, 13, 83, 30}, WHITE, INK, 20, 4.5, {7, 7, 93, 61}},
    {"page 1/3", "desc_stocks.bmp", {380, 14, 84, 38}, YELLOW, 0, 20, 4.5, {375, 9, 94, 48}},
    {"THERE ARE 3", "desc_stocks.bmp", {20, 100, 200, 26}, INK, 0, 12, 4.5},
    {"TO PICK FROM:", "desc_stocks.bmp", {20, 128, 200, 26}, INK, 0, 12, 4.5},
    {"lesson GREEDY", "desc_stocks.bmp", {24, 226, 80, 26}, INK, 0, 20, 4.5, {20, 220, 88, 68}},
    {"lesson CRAZY", "desc_stocks.bmp", {138, 226, 80, 26}, INK, 0, 20, 4.5, {134, 220, 88, 68}},
    {"lesson TRENDY", "desc_stocks.bmp", {252, 226, 80, 26}, INK, 0, 20, 4.5, {248, 220, 88, 68}},
    {"SEE ITS PRICE GO UP AND DOWN", "desc_stocks.bmp", {12, 306, 333, 24}, INK, 0, 12, 4.5},
    {"page 2/3", "desc_buy_sell.bmp", {380, 14, 84, 38}, YELLOW, 0, 20, 4.5, {375, 9, 94, 48}},
    {"lesson BUY", "desc_buy_sell.bmp", {22, 26, 96, 32}, WHITE, INK, 20, 4.5, {19, 21, 102, 40}},
    {"SPENDS YOUR CASH", "desc_buy_sell.bmp", {132, 24, 212, 24}, INK, 0, 12, 4.5},
    {"ON SHARES", "desc_buy_sell.bmp", {132, 48, 212, 24}, INK, 0, 12, 4.5},
    {"lesson TIME", "desc_buy_sell.bmp", {18, 104, 56, 30}, YELLOW, 0, 12, 4.5, {15, 101, 218, 60}},
    {"IT RUNS OUT!", "desc_buy_sell.bmp", {40, 136, 150, 22}, WHITE, 0, 12, 4.5, {15, 101, 218, 60}},
    {"lesson SELL", "desc_buy_sell.bmp", {22, 198, 96, 30}, WHITE, INK, 20, 4.5, {19, 191, 102, 44}},
    {"SELLS THEM ALL", "desc_buy_sell.bmp", {132, 202, 212, 26}, INK, 0, 12, 4.5},
    {"lesson PROFIT", "desc_buy_sell.bmp", {24, 278, 136, 24}, WHITE, INK, 12, 4.5, {15, 267, 155, 74}},
    {"= MORE TIME", "desc_buy_sell.bmp", {24, 309, 136, 22}, WHITE, INK, 12, 4.5, {15, 267, 155, 74}},
    {"lesson LOSS", "desc_buy_sell.bmp", {195, 278, 136, 24}, WHITE, INK, 12, 4.5, {186, 267, 155, 74}},
    {"= LESS TIME", "desc_buy_sell.bmp", {195, 309, 136, 22}, WHITE, INK, 12, 4.5, {186, 267, 155, 74}},
    {"page 3/3", "desc_cash.bmp", {380, 14, 84, 38}, YELLOW, 0, 20, 4.5, {375, 9, 94, 48}},
    {"THIS IS YOUR CASH", "desc_cash.bmp", {90, 18, 256, 26}, INK, 0, 12, 4.5},
    {"BUY LOW,", "desc_cash.bmp", {90, 112, 150, 24}, PURPLE, 0, 12, 4.5},
    {"SELL HIGH!", "desc_cash.bmp", {90, 136, 150, 24}, PURPLE, 0, 12, 4.5},
    {"END THE DAY WITH", "desc_cash.bmp", {90, 168, 256, 26}, INK, 0, 12, 4.5},
    {"THE MOST MONEY!", "desc_cash.bmp", {90, 194, 256, 26}, DEEP_RED, 0, 12, 4.5},
    {"A DIVIDEND IS MONEY", "desc_cash.bmp", {90, 230, 258, 20}, INK, 0, 12, 4.5},
    {"A COMPANY GIVES YOU", "desc_cash.bmp", {90, 252, 258, 20}, INK, 0, 12, 4.5},
    {"FOR HOLDING SHARES!", "desc_cash.bmp", {90, 274, 258, 20}, INK, 0, 12, 4.5},
};

// The pictures drawn once per animal or key: the same label in each.
std::vector<label_case> repeated_labels()
{
    std::vector<label_case> cases;
    // Character select: each animal's name under its picture, up and
    // chosen, and on its big picture its name and its power in two lines.
    static const char* const animals[7] = {"turtle", "snake", "toad", "ali", "monkey", "bull", "hippo"};
    static std::vector<std::string> files;
    files.clear();
    files.reserve(7 * 3);
    for (const char* a : animals) {
        for (const char* kind : {"off", "on", "big"}) {
            files.push_back(std::string("menu_") + a + "_" + kind + ".bmp");
        }
    }
    for (size_t i = 0; i < files.size(); i++) {
        const char* file = files[i].c_str();
        if (i % 3 == 2) {
            cases.push_back({"animal's name", file, {14, 104, 214, 26}, INK, 0, 14, 4.5, {6, 6, 230, 196}});
            cases.push_back({"power, first line", file, {16, 142, 210, 22}, YELLOW, 0, 14, 4.5, {12, 136, 218, 62}});
            cases.push_back({"power, second line", file, {16, 170, 210, 22}, YELLOW, 0, 14, 4.5, {12, 136, 218, 62}});
            continue;
        }
        art_test_bitmap bmp = art_test_read((std::string("art/") + file).c_str());
        int w = bmp.width;
        int h = bmp.height;
        cases.push_back({"name under the picture", file, {16, h - 28, w - 32, 20}, INK, 0, 12, 4.5,
                         {11, h - 30, w - 22, 24}});
    }
    // The keyboard's letters, up and down (the cap sinks 6 rows).
    static std::vector<std::string> keys;
    keys.clear();
    keys.reserve(52);
    for (char c = 'a'; c <= 'z'; c++) {
        keys.push_back(std::string(1, c) + "_off.bmp");
        keys.push_back(std::string(1, c) + "_selected.bmp");
    }
    for (size_t i = 0; i < keys.size(); i++) {
        art_test_bitmap bmp = art_test_read((std::string("art/") + keys[i]).c_str());
        int sink = i % 2 ? 6 : 0;
        // Clear of the rounded corners' outline; the face's inside is the panel.
        rect area = {8, 12 + sink, bmp.width - 16, bmp.height - 29};
        rect face = {5, 5 + sink, bmp.width - 10, bmp.height - 14};
        cases.push_back({"key cap", keys[i].c_str(), area, INK, 0, 20, 4.5, face});
    }
    return cases;
}

struct measured {
    int height = 0;            // rows holding a letter pixel
    double worst_ratio = 0.0;  // against the label's commonest backgrounds
    uint32_t background = 0;
    int margin = 1 << 20;      // fewest pixels between a letter pixel and the panel's edge
};

// How far (x, y) lies inside the panel: the distance to its nearest edge,
// or for a round panel how many pixels the ellipse could shrink by and
// still hold the point. Negative outside.
int inside_by(const label_case& c, int x, int y)
{
    const rect& p = c.panel;
    if (!c.round) {
        return std::min(std::min(x - p.x, p.x + p.w - 1 - x), std::min(y - p.y, p.y + p.h - 1 - y));
    }
    double cx = p.x + p.w / 2.0;
    double cy = p.y + p.h / 2.0;
    for (int by = 0;; by++) {
        double rx = p.w / 2.0 - by;
        double ry = p.h / 2.0 - by;
        if (rx <= 0 || ry <= 0) {
            return by - 1;
        }
        double dx = (x + 0.5 - cx) / rx;
        double dy = (y + 0.5 - cy) / ry;
        if (dx * dx + dy * dy > 1.0) {
            return by - 1;
        }
    }
}

// The letters are the pixels of their colour; the background is what else
// the area holds, its outline and the blends along the letters' edges left
// out: every colour that makes up a fifth or more of the rest.
measured measure(const art_test_bitmap& bmp, const label_case& c)
{
    measured m;
    int top = -1;
    int bottom = -1;
    std::map<uint32_t, int> others;
    std::map<uint32_t, uint32_t> first_of;
    int other_count = 0;
    for (int y = c.area.y; y < c.area.y + c.area.h; y++) {
        for (int x = c.area.x; x < c.area.x + c.area.w; x++) {
            uint32_t p = bmp.rgb[static_cast<size_t>(y * bmp.width + x)];
            if (contrast_near(p, c.ink)) {
                top = top < 0 ? y : top;
                bottom = y;
                if (c.panel.w > 0) {
                    m.margin = std::min(m.margin, inside_by(c, x, y));
                }
            } else if (!(c.outline && contrast_near(p, c.outline, 24))) {
                // Colours 16 steps apart per channel count as one, so a
                // gradient's rows add up to the fill they make.
                uint32_t bucket = (p >> 4) & 0x0F0F0F;
                if (!others.count(bucket)) {
                    first_of[bucket] = p;
                }
                others[bucket]++;
                other_count++;
            }
        }
    }
    m.height = top < 0 ? 0 : bottom - top + 1;
    m.worst_ratio = 1e9;
    for (const auto& [bucket, count] : others) {
        if (count * 5 >= other_count) {
            uint32_t colour = first_of[bucket];
            double r = contrast_ratio(c.ink, colour);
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
    std::vector<label_case> cases(std::begin(k_labels), std::end(k_labels));
    std::vector<label_case> repeated = repeated_labels();
    cases.insert(cases.end(), repeated.begin(), repeated.end());
    for (const label_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " in " << c.file);
        art_test_bitmap bmp = art_test_read((std::string("art/") + c.file).c_str());
        EXPECT_TRUE(bmp.error.empty()) << bmp.error;
        bool fits = c.area.x + c.area.w <= bmp.width && c.area.y + c.area.h <= bmp.height;
        EXPECT_TRUE(fits) << "the label's area lies outside the " << bmp.width << " x " << bmp.height << " picture";
        if (!bmp.error.empty() || !fits) {
            continue;
        }
        measured m = measure(bmp, c);
        EXPECT_GE(m.height, c.min_height);
        // The area holds only the label: its letters end inside it.
        EXPECT_LT(m.height, c.area.h);
        EXPECT_GE(m.worst_ratio, c.min_ratio) << std::hex << "on 0x" << m.background;
        // Only large letters may stand at the lower ratio.
        EXPECT_GE(c.min_ratio, m.height >= k_large_text ? 3.0 : 4.5) << m.height << " rows";
        if (c.panel.w > 0) {
            EXPECT_GE(m.margin, 4) << "from the panel's edge";
        }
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
        EXPECT_GE(contrast_ratio(ink, under), 4.5) << std::hex << "0x" << ink << " on 0x" << under;
    }
}

}  // namespace

// Every bitmap the game loads must be in art/ at the size its loader asks
// for, because the loader stretches a wrong-sized file silently and the
// glyph scan and the screen layout then go wrong without a message.
#include <gtest/gtest.h>

#include <string>

#include "tests/art/art_bitmap.h"

namespace {

// Checks the generated pictures against one table that gives each file's name, size and key
// colour. All three tests turn a name into a path, have the strict reader decode the file and stop
// at the first one it rejects. The first test then compares sizes. The other two turn the key into
// a pixel value and count exact matches: sprites need some but not all, opaque pictures need none.
// The tests share only constant data, so they can run in any order, but art/ must lie in the
// working directory.
enum : uint32_t {
    BLACK = 0x000000,
    GREEN = 0x00FF00,
    WHITE = 0xFFFFFF,
    TOUCH = 0x010001,
    FINAL = 0xFF0100,
    TOYS = 0xF40000
};

// One row drives several checks: the size test reads every row, the sprite test skips some by size
// or name, and the opaque test looks up its key here by name.
struct wanted {
    const char* name;
    int width;
    int height;
    // Stored as 0xBBGGRR, while decoded pixels are 0xRRGGBB, so it has to go through
    // art_test_key_pixel before any comparison. BLACK, GREEN, WHITE and TOUCH read the same both
    // ways; FINAL, TOYS and the key of font_impact_33_white.bmp do not.
    uint32_t key;
};

// Names, sizes and keys as the screens load them; full-screen backgrounds
// are left out of the see-through check below.
const wanted k_wanted[] = {
    {"cur_plus.bmp", 30, 30, BLACK},
    {"graph_ball.bmp", 10, 10, BLACK},
    {"bg.bmp", 640, 480, GREEN},
    {"buy.bmp", 133, 65, GREEN},
    {"buy_on.bmp", 133, 65, GREEN},
    {"sell.bmp", 133, 70, GREEN},
    {"sell_on.bmp", 133, 70, GREEN},
    {"graph_ball_shadow.bmp", 10, 10, BLACK},
    {"trendytoys.bmp", 111, 127, GREEN},
    {"trendytoys_on.bmp", 111, 127, GREEN},
    {"amazingautos.bmp", 112, 127, GREEN},
    {"amazingautos_on.bmp", 112, 127, GREEN},
    {"greedygold.bmp", 99, 127, GREEN},
    {"greedygold_on.bmp", 99, 127, GREEN},
    {"turtle.bmp", 132, 139, GREEN},
    {"toad.bmp", 132, 139, GREEN},
    {"snake.bmp", 132, 139, GREEN},
    {"monkey.bmp", 132, 139, GREEN},
    {"hippo.bmp", 132, 139, GREEN},
    {"bull.bmp", 132, 139, GREEN},
    {"alligator.bmp", 132, 139, GREEN},
    {"graph_ball_2.bmp", 10, 10, BLACK},
    {"graph_ball_shadow_2.bmp", 10, 10, GREEN},
    {"graph_ball_3.bmp", 10, 10, BLACK},
    {"graph_ball_shadow_3.bmp", 10, 10, GREEN},
    {"big_ball.bmp", 25, 25, BLACK},
    {"big_ball_bright.bmp", 25, 25, BLACK},
    {"arrow.bmp", 25, 22, BLACK},
    {"cetificate_arrow_red.bmp", 36, 33, BLACK},
    {"time_flasher.bmp", 75, 40, BLACK},
    {"time_up.bmp", 300, 100, BLACK},
    {"news_flasher.bmp", 66, 38, BLACK},
    {"high_glow.bmp", 61, 32, BLACK},
    {"low_glow.bmp", 57, 33, BLACK},
    {"select_stock_flasher.bmp", 108, 68, BLACK},
    {"graph_buy_icon.bmp", 52, 52, WHITE},
    {"buy_glow.bmp", 133, 65, WHITE},
    {"sell_glow.bmp", 133, 70, WHITE},
    {"gold_certificate.bmp", 442, 100, GREEN},
    {"toys_certificate.bmp", 442, 100, TOYS},
    {"cars_certificate.bmp", 442, 100, GREEN},
    {"loss_balloon.bmp", 354, 287, WHITE},
    {"profit_balloon.bmp", 354, 287, WHITE},
    {"vexo.bmp", 640, 480, BLACK},
    {"gamename.bmp", 640, 480, BLACK},
    {"best_traders_bg.bmp", 640, 480, BLACK},
    {"most_dividends_bg.bmp", 640, 480, BLACK},
    {"biggest_profits_bg.bmp", 640, 480, BLACK},
    {"touch_to_start.bmp", 349, 283, TOUCH},
    {"high_score.bmp", 158, 129, GREEN},
    {"bg_login.bmp", 640, 480, BLACK},
    {"login_ok.bmp", 106, 69, BLACK},
    {"login_ok_down.bmp", 106, 69, BLACK},
    {"login_clear.bmp", 123, 69, BLACK},
    {"login_clear_down.bmp", 123, 69, BLACK},
    {"button_reset_up.bmp", 199, 69, BLACK},
    {"button_reset_down.bmp", 199, 69, BLACK},
    {"under_cursor.bmp", 10, 2, BLACK},
    {"a_off.bmp", 55, 73, BLACK}, {"b_off.bmp", 52, 73, BLACK}, {"c_off.bmp", 52, 73, BLACK},
    {"d_off.bmp", 52, 73, BLACK}, {"e_off.bmp", 52, 73, BLACK}, {"f_off.bmp", 52, 73, BLACK},
    {"g_off.bmp", 52, 73, BLACK}, {"h_off.bmp", 52, 73, BLACK}, {"i_off.bmp", 50, 73, BLACK},
    {"j_off.bmp", 52, 74, BLACK}, {"k_off.bmp", 52, 74, BLACK}, {"l_off.bmp", 52, 74, BLACK},
    {"m_off.bmp", 52, 74, BLACK}, {"n_off.bmp", 51, 73, BLACK}, {"o_off.bmp", 52, 74, BLACK},
    {"p_off.bmp", 52, 74, BLACK}, {"q_off.bmp", 52, 74, BLACK}, {"r_off.bmp", 52, 74, BLACK},
    {"s_off.bmp", 52, 74, BLACK}, {"t_off.bmp", 52, 75, BLACK}, {"u_off.bmp", 53, 75, BLACK},
    {"v_off.bmp", 51, 75, BLACK}, {"w_off.bmp", 52, 75, BLACK}, {"x_off.bmp", 52, 75, BLACK},
    {"y_off.bmp", 52, 75, BLACK}, {"z_off.bmp", 52, 75, BLACK},
    {"a_selected.bmp", 55, 73, BLACK}, {"b_selected.bmp", 52, 73, BLACK}, {"c_selected.bmp", 52, 73, BLACK},
    {"d_selected.bmp", 52, 73, BLACK}, {"e_selected.bmp", 52, 73, BLACK}, {"f_selected.bmp", 52, 73, BLACK},
    {"g_selected.bmp", 52, 73, BLACK}, {"h_selected.bmp", 52, 73, BLACK}, {"i_selected.bmp", 50, 73, BLACK},
    {"j_selected.bmp", 52, 74, BLACK}, {"k_selected.bmp", 52, 74, BLACK}, {"l_selected.bmp", 52, 74, BLACK},
    {"m_selected.bmp", 52, 74, BLACK}, {"n_selected.bmp", 51, 73, BLACK}, {"o_selected.bmp", 52, 74, BLACK},
    {"p_selected.bmp", 52, 74, BLACK}, {"q_selected.bmp", 52, 74, BLACK}, {"r_selected.bmp", 52, 74, BLACK},
    {"s_selected.bmp", 52, 74, BLACK}, {"t_selected.bmp", 52, 75, BLACK}, {"u_selected.bmp", 53, 75, BLACK},
    {"v_selected.bmp", 51, 75, BLACK}, {"w_selected.bmp", 52, 75, BLACK}, {"x_selected.bmp", 52, 75, BLACK},
    {"y_selected.bmp", 52, 75, BLACK}, {"z_selected.bmp", 52, 75, BLACK},
    {"space_off.bmp", 63, 75, BLACK}, {"space_selected.bmp", 63, 75, BLACK},
    {"backspace_off.bmp", 63, 75, BLACK}, {"backspace_selected.bmp", 63, 75, BLACK},
    {"bg_select_charcter.bmp", 640, 480, BLACK},
    {"menu_select_character.bmp", 232, 116, BLACK},
    {"menu_turtle_off.bmp", 118, 115, BLACK}, {"menu_turtle_on.bmp", 118, 115, BLACK},
    {"menu_snake_off.bmp", 120, 118, BLACK}, {"menu_snake_on.bmp", 120, 118, BLACK},
    {"menu_toad_off.bmp", 119, 121, BLACK}, {"menu_toad_on.bmp", 119, 121, BLACK},
    {"menu_ali_off.bmp", 116, 117, BLACK}, {"menu_ali_on.bmp", 116, 117, BLACK},
    {"menu_monkey_off.bmp", 116, 121, BLACK}, {"menu_monkey_on.bmp", 116, 121, BLACK},
    {"menu_bull_off.bmp", 124, 118, BLACK}, {"menu_bull_on.bmp", 124, 118, BLACK},
    {"menu_hippo_off.bmp", 124, 120, BLACK}, {"menu_hippo_on.bmp", 124, 120, BLACK},
    {"menu_turtle_big.bmp", 242, 208, GREEN}, {"menu_snake_big.bmp", 242, 208, GREEN},
    {"menu_toad_big.bmp", 242, 208, GREEN}, {"menu_ali_big.bmp", 242, 208, GREEN},
    {"menu_monkey_big.bmp", 242, 208, GREEN}, {"menu_bull_big.bmp", 242, 208, GREEN},
    {"menu_hippo_big.bmp", 242, 208, GREEN},
    {"menu_ok_up.bmp", 101, 66, BLACK},
    {"menu_ok_down.bmp", 101, 66, BLACK},
    {"desc_bg.bmp", 640, 480, BLACK},
    {"desc_stocks.bmp", 478, 341, BLACK},
    {"desc_buy_sell.bmp", 518, 357, BLACK},
    {"desc_cash.bmp", 478, 302, BLACK},
    {"ok_flash.bmp", 80, 52, BLACK},
    {"skip_flash.bmp", 107, 83, BLACK},
    {"final_score.bmp", 640, 480, FINAL},
    {"font_impact_33_white.bmp", 134, 372, 0x71479C},
    {"font_impact_29_yellow.bmp", 114, 403, BLACK},
    {"font_cgothic_certificate_yellow.bmp", 158, 262, BLACK},
    {"impact_font_box.bmp", 198, 320, WHITE},
    {"font_impact_21_green.bmp", 154, 251, BLACK},
    {"font_impact_17_black.bmp", 155, 250, WHITE},
    {"font_best_trader_white.bmp", 95, 223, BLACK},
    {"font_best_trader_yellow.bmp", 95, 223, BLACK},
    {"font_impact_finalscore_24_yellow.bmp", 168, 290, BLACK},
};

// The path is relative, so it resolves against the folder the test process runs in.
std::string art_path(const char* name)
{
    return std::string("art/") + name;
}

TEST(ArtFiles, EveryBitmapIsA24BitBottomUpFileOfItsSize)
{
    for (const wanted& w : k_wanted) {
        // Puts the bitmap's name into any failure message of this pass; without it a wrong size
        // would not say which file it belongs to.
        SCOPED_TRACE(w.name);
        // The reader ties the header's size to the file length. For cur_plus.bmp a row is 30 x 3 =
        // 90 bytes, padded to 92, so 30 rows must add 2760 bytes after the pixel offset.
        art_test_bitmap bmp = art_test_read(art_path(w.name).c_str());
        // An empty error means the file was decoded. Anything else leaves the whole test here, so
        // the rows after a bad file are not looked at in that run.
        ASSERT_EQ(bmp.error, "");
        // Width and height are expectations rather than assertions, so one run reports every wrong
        // size in the table.
        EXPECT_EQ(bmp.width, w.width);
        EXPECT_EQ(bmp.height, w.height);
    }
}

// A picture drawn over others must leave something out and draw something:
// a key read in the wrong byte order, or an edge blended into the key,
// shows up as a sprite with no key pixel (a coloured box) or nothing but
// key (an invisible sprite).
TEST(ArtFiles, SpritesShowTheirBackgroundThroughTheKeyColour)
{
    for (const wanted& w : k_wanted) {
        // Backgrounds are recognised by size alone, so any 640 x 480 row is skipped. The caret is
        // small but solid, and has to be left out by name because it has no key pixel to find.
        if ((w.width == 640 && w.height == 480) || std::string(w.name) == "under_cursor.bmp") {
            continue;
        }
        SCOPED_TRACE(w.name);
        art_test_bitmap bmp = art_test_read(art_path(w.name).c_str());
        ASSERT_EQ(bmp.error, "");
        // For TOYS, 0xF40000 becomes 0x0000F4, a blue of 244; compared unconverted it would look
        // for red.
        uint32_t key = art_test_key_pixel(w.key);
        size_t keyed = 0;
        for (uint32_t p : bmp.rgb) {
            // The match is exact: with a BLACK key, a pixel of 0x000100 already counts as drawn.
            keyed += (p == key);
        }
        // Together the two limits ask for a mix: a 30 x 30 sprite has 900 pixels, so 1 to 899 of
        // them may be key.
        EXPECT_GT(keyed, 0u);
        EXPECT_LT(keyed, bmp.rgb.size());
    }
}

// The caret and the full-screen pictures are drawn opaque: no key pixel may
// punch a hole into them.
TEST(ArtFiles, OpaquePicturesHaveNoKeyPixel)
{
    // Each name must be spelled as in k_wanted, since its key is looked up there.
    const char* opaque[] = {"bg.bmp", "under_cursor.bmp", "final_score.bmp", "bg_login.bmp",
                            "bg_select_charcter.bmp", "best_traders_bg.bmp", "desc_bg.bmp"};
    for (const char* name : opaque) {
        SCOPED_TRACE(name);
        // Zero equals BLACK, so a name with no row in the table would be checked against black.
        uint32_t key_bgr = 0;
        for (const wanted& w : k_wanted) {
            // Wrapping one side in a std::string compares the characters; two bare char pointers
            // would compare addresses.
            if (std::string(w.name) == name) {
                key_bgr = w.key;
            }
        }
        art_test_bitmap bmp = art_test_read(art_path(name).c_str());
        ASSERT_EQ(bmp.error, "");
        // For final_score.bmp 0xFF0100 becomes 0x0001FF, a blue with one step of green, so pure
        // blue 0x0000FF is no hole.
        uint32_t key = art_test_key_pixel(key_bgr);
        size_t holes = 0;
        for (uint32_t p : bmp.rgb) {
            holes += (p == key);
        }
        // A single matching pixel among the 307200 of a full-screen picture is enough to fail.
        EXPECT_EQ(holes, 0u);
    }
}

}  // namespace

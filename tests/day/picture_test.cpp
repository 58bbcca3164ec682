// What the trading day draws, checked against the generated art and the
// fonts' own glyphs: the time bar, the graph's rows and glows, the flashers
// and their sounds, the name, and the 30 ms floor of a trading frame.
#include "day_fixture.h"

#include <cstring>

namespace {

using DayPicture = DayFixture;

// A running day on Greedy Gold with every graph point at one price and the
// ticker quiet, drawn once more.
class DayDrawn : public DayFixture {
protected:
    void begin()
    {
        start();
        enter_real_day();
        pick(DAY_BTN_GOLD);
    }

    void flat(float price)
    {
        corp* gold = g_day.wi.corps[CORP_GOLD];
        for (float& p : gold->history) {
            p = price;
        }
        gold->price = price;
    }

    // One drawn frame of the current state without the rules: the display
    // step, then the draw, shown.
    void draw()
    {
        g_frame_time = timeGetTime();
        day_view_update();
        ASSERT_EQ(day_draw(), 1);
        si_video_present(&g_client_rect);
    }
};

struct bar_case {
    int32_t clock;
    int32_t red_to;  // last red column, 0 for none
};

class DayTimeBar : public DayDrawn, public testing::WithParamInterface<bar_case> {};

TEST_P(DayTimeBar, TheBarIsAsLongAsTheClock)
{
    begin();
    g_day.clock = GetParam().clock;
    draw();
    for (int y : {21, 32, 44}) {
        for (int x = 93; x < 640; x++) {
            bool red = GetParam().red_to && x <= GetParam().red_to;
            ASSERT_EQ(headless_pixel(x, y) == 0xFFFF0000u, red) << x << "," << y;
        }
        EXPECT_NE(headless_pixel(92, y), 0xFFFF0000u);
    }
    EXPECT_NE(headless_pixel(100, 20), 0xFFFF0000u);
    EXPECT_NE(headless_pixel(100, 45), 0xFFFF0000u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DayTimeBar,
                         testing::Values(bar_case{509, 601}, bar_case{200, 292}, bar_case{3, 95},
                                         bar_case{2, 0}, bar_case{1, 0}, bar_case{-1, 0},
                                         // Never past the buffer, whatever the clock says.
                                         bar_case{5000, 639}));

TEST_F(DayDrawn, ALostBackBufferGetsNoBarAndTheNextFrameDrawsAgain)
{
    begin();
    headless_lose_surfaces();
    draw();
    g_day.clock = 509;
    draw();
    EXPECT_EQ(headless_pixel(300, 30), 0xFFFF0000u);
}

struct graph_case {
    float price;
    int32_t row;
    bool high;
    bool low;
};

class DayGraph : public DayDrawn, public testing::WithParamInterface<graph_case> {};

TEST_P(DayGraph, APriceSitsOnItsRowAndLightsItsGlow)
{
    begin();
    flat(GetParam().price);
    draw();
    si_sprite* ball = day_art_sprite("graph_ball.bmp");
    // Point 268, the last ball before the newest point's arrow.
    EXPECT_EQ(day_sprite_misses(ball, 68 + 268, GetParam().row), 0);
    EXPECT_EQ(day_sprite_misses(day_art_sprite("arrow.bmp"), 367, GetParam().row - 5), 0);
    EXPECT_EQ(day_sprite_misses(g_day.sprites.high_glow, 395, 136) == 0, GetParam().high);
    EXPECT_EQ(day_sprite_misses(g_day.sprites.low_glow, 397, 226) == 0, GetParam().low);
}

INSTANTIATE_TEST_SUITE_P(Prices, DayGraph,
                         testing::Values(graph_case{25.0f, 140, true, false},
                                         // The high glow lights just above 20.
                                         graph_case{20.01f, 162, true, false},
                                         graph_case{20.0f, 163, false, false},
                                         graph_case{12.34f, 198, false, false},
                                         graph_case{5.0f, 232, false, false},
                                         graph_case{4.99f, 232, false, true},
                                         graph_case{1.0f, 250, false, true}));

// A lone point high above the rest: the line climbs to it and falls back
// unbroken, every row between them in the line's colour, and the shadow's
// dark edge shows just above the point, 2 up and 2 right of where its own
// sprite would put it alone.
TEST_F(DayDrawn, TheLineRunsUnbrokenUpToALonePointAndBack)
{
    begin();
    flat(1.0f);
    g_day.wi.corps[CORP_GOLD]->history[100] = 20.0f;
    draw();
    // The line's colour where it runs flat, the dark edge just above it.
    const uint32_t gold = headless_pixel(68 + 20 + 6, 250 + 3);
    const uint32_t edge = headless_pixel(68 + 20 + 6, 250);
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16}) {
            int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d < -8 || d > 8) {
                return false;
            }
        }
        return true;
    };
    ASSERT_FALSE(near(gold, edge));
    EXPECT_TRUE(near(headless_pixel(68 + 100 + 6, 163 + 3), gold));
    EXPECT_TRUE(near(headless_pixel(68 + 100 + 6, 163), edge));
    EXPECT_FALSE(near(headless_pixel(68 + 100 + 6, 163 - 3), edge)) << "paper above the edge";
    for (int y = 163 + 3; y <= 250 + 3; y++) {
        bool lit = false;
        for (int x = 68 + 100; x < 68 + 100 + 12 && !lit; x++) {
            lit = near(headless_pixel(x, y), gold);
        }
        EXPECT_TRUE(lit) << "row " << y;
    }
}

TEST_F(DayDrawn, ABuyMarksItsPointWithTheIconAndShowsThePricePaid)
{
    begin();
    trade(DAY_BTN_BUY, 4.0f);
    flat(10.0f);
    corp* gold = g_day.wi.corps[CORP_GOLD];
    int marked = -1;
    for (int i = 0; i < CORP_HISTORY; i++) {
        if (gold->buy_mark[i]) {
            marked = i;
        }
    }
    // The buy marks the second-newest point; that frame's step moved it on.
    EXPECT_EQ(marked, CORP_HISTORY - 3);
    draw();
    EXPECT_EQ(day_sprite_misses(g_day.sprites.buy_icon, 68 + marked - 27, 209 - 27), 0);
    EXPECT_EQ(day_text_misses(g_font_impact17_black, "4.00", 170, 282), 0);
    EXPECT_EQ(day_text_misses(g_font_impact17_black, "10.00", 393, 282), 0);
    EXPECT_EQ(day_text_misses(g_font_certificate_yellow, "250", 262, 361), 0);
}

struct certificate_case {
    int32_t button;
    si_sprite* day_sprites::*certificate;
    uint32_t shares;
    const char* count;
    int32_t count_x;
};

class DayCertificate : public DayDrawn, public testing::WithParamInterface<certificate_case> {};

// The held company's certificate, with the count placed by its width and
// the red arrow beside it on three frames out of six.
TEST_P(DayCertificate, HeldSharesShowTheirCertificateAndCount)
{
    const certificate_case& c = GetParam();
    start();
    enter_real_day();
    pick(c.button);
    player()->cash = static_cast<float>(c.shares);
    trade(DAY_BTN_BUY, 1.0f);
    ASSERT_EQ(player()->holdings[g_day.selected_corp].shares, c.shares);
    int arrows = 0;
    for (int i = 0; i < 12; i++) {
        draw();
        // The count is drawn over the certificate's lower part.
        EXPECT_EQ(day_sprite_misses(g_day.sprites.*c.certificate, 20, 345, 16), 0);
        EXPECT_EQ(day_text_misses(g_font_certificate_yellow, c.count, c.count_x, 361), 0);
        arrows += day_sprite_misses(g_day.sprites.cert_arrow, 461, 378) == 0;
    }
    EXPECT_EQ(arrows, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Holdings, DayCertificate,
    testing::Values(certificate_case{DAY_BTN_GOLD, &day_sprites::gold_certificate, 5, "5", 274},
                    certificate_case{DAY_BTN_TOYS, &day_sprites::toys_certificate, 42, "42", 268},
                    certificate_case{DAY_BTN_CARS, &day_sprites::cars_certificate, 250, "250", 262},
                    certificate_case{DAY_BTN_CARS, &day_sprites::cars_certificate, 1234, "1,234", 256},
                    certificate_case{DAY_BTN_TOYS, &day_sprites::toys_certificate, 15000, "15,000",
                                     250}));

TEST_F(DayDrawn, ThePlayerPanelShowsThePortraitAndTheCash)
{
    begin();
    draw();
    EXPECT_EQ(day_sprite_misses(player()->portrait, 492, 139), 0);
    EXPECT_EQ(day_text_misses(g_font_impact29_yellow, "1,000.00", 515, 277), 0);
}

TEST_F(DayDrawn, NoSharesOfTheSelectedCompanyReadsZeroPaid)
{
    begin();
    draw();
    EXPECT_EQ(day_text_misses(g_font_impact17_black, "0.00", 170, 282), 0);
}

struct flasher_case {
    int32_t clock;
    bool shown;
};

class DayTimeFlasher : public DayDrawn, public testing::WithParamInterface<flasher_case> {};

TEST_P(DayTimeFlasher, TimeRunningLowFlashesWithItsSound)
{
    begin();
    headless_clear_sound_events();
    g_day.clock = GetParam().clock;
    draw();
    EXPECT_EQ(day_sprite_misses(g_day.sprites.time_flasher, 20, 13) == 0, GetParam().shown);
    EXPECT_EQ(sounds_played("game_time_flash.wav"), GetParam().shown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DayTimeFlasher,
                         testing::Values(flasher_case{72, true}, flasher_case{6, true},
                                         flasher_case{73, false}, flasher_case{78, false},
                                         flasher_case{300, false}));

// The clock running out freezes the picture: the banner says why on every
// frame of the end pause, never before it.
TEST_F(DayDrawn, TimesUpShowsForTheWholeEndPause)
{
    begin();
    g_day.clock = 2;
    int before = 0;
    int pause_frames = 0;
    int pause_shown = 0;
    for (int i = 0; g_state == SS_DAY_RUN; i++) {
        ASSERT_LT(i, 200);
        bool running = g_day.clock > 0;
        frame();
        if (g_state != SS_DAY_RUN) {
            break;
        }
        bool shown = day_sprite_misses(g_day.sprites.time_up, 76, 150) == 0;
        if (running && g_day.clock > 0) {
            before += shown;
        } else if (g_day.clock < 0) {
            pause_frames++;
            pause_shown += shown;
        }
    }
    EXPECT_EQ(before, 0);
    EXPECT_GE(pause_frames, 80);
    EXPECT_EQ(pause_shown, pause_frames);
}

TEST_F(DayDrawn, AnAnnouncementFlashesSixTimesAndSoundsTenTimes)
{
    begin();
    headless_clear_sound_events();
    g_day.news_flash = 20;
    int shown = 0;
    for (int i = 0; i < 25; i++) {
        draw();
        shown += day_sprite_misses(g_day.sprites.news_flasher, 29, 89) == 0;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(sounds_played("game_news_flash.wav"), 10u);
}

TEST_F(DayPicture, ThePickFlasherBlinksWithItsSoundWhileTheDayWaits)
{
    start();
    enter_real_day();
    headless_clear_sound_events();
    int shown = 0;
    bool was_shown = true;
    for (int i = 0; i < 12; i++) {
        uint32_t sounds = sounds_played("game_select_stock_flash.wav");
        frame();
        bool is_shown = day_sprite_misses(g_day.sprites.select_flasher, 29, 358) == 0;
        shown += is_shown;
        // The sound comes with the first frame of a blink.
        if (sounds_played("game_select_stock_flash.wav") != sounds) {
            EXPECT_TRUE(is_shown && !was_shown) << "frame " << i;
        }
        was_shown = is_shown;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(sounds_played("game_select_stock_flash.wav"), 2u);
}

struct name_case {
    const char* typed;
    const char* shown;
};

class DayName : public DayFixture, public testing::WithParamInterface<name_case> {};

// The whole name, up to the ten letters the keyboard types, is centred on
// x 558 by the width the font really draws.
TEST_P(DayName, TheNameIsCentredOnItsPlate)
{
    start();
    si_copy_text(g_player_name, sizeof g_player_name, GetParam().typed);
    enter_real_day();
    frame();
    si_font* font = g_font_impact33_white;
    int width = 0;
    for (const char* p = GetParam().shown; *p; p++) {
        width += *p == ' ' ? font->space_width
                           : font->rects[*p - SI_FONT_FIRST_CHAR].width + font->spacing;
    }
    width -= font->spacing;
    EXPECT_LE(width, 128);
    EXPECT_EQ(day_text_misses(font, GetParam().shown, 558 - width / 2, 99), 0);
}

INSTANTIATE_TEST_SUITE_P(Names, DayName,
                         testing::Values(name_case{"ABC", "ABC"}, name_case{"ABCDEFGHI", "ABCDEFGHI"},
                                         name_case{"MAXIMILIAN", "MAXIMILIAN"}, name_case{"A B", "A B"},
                                         name_case{"I", "I"}, name_case{"MMMMMMMMMM", "MMMMMMMMMM"},
                                         name_case{"WWWWWWWWWW", "WWWWWWWWWW"}, name_case{"AB ", "AB "},
                                         // Longer than the keyboard types: cut where the plate ends.
                                         name_case{"WWWWWWWWWWWW", "WWWWWWWWWW"}));

TEST_F(DayPicture, ATradingFrameWaitsThirtyMillisecondsAcrossTheClockWrap)
{
    start();
    enter_real_day();
    for (uint32_t start_time : {1000u, 0xFFFFFFF0u}) {
        headless_set_time(start_time);
        g_frame_time = start_time;
        day_draw();
        EXPECT_EQ(timeGetTime() - start_time, 30u) << start_time;
    }
}

}  // namespace

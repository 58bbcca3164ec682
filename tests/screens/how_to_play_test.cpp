// The how-to-play pages on the headless twin with the generated art: the OK
// button's delay, each page's voice ending the last, the pages that move on
// by themselves, Skip, the buttons always shown, quitting, and a failed enter.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "screens/fonts.h"
#include "screens/how_to_play.h"
#include "si/si_font.h"
#include "tests/screens/screen_fixture.h"

namespace {


const char* const k_voices[3] = {"desc_stock_buttons.wav", "desc_buy_sell_button.wav",
                                 "desc_cash.wav"};
const char* const k_pictures[3] = {"desc_stocks.bmp", "desc_buy_sell.bmp", "desc_cash.bmp"};
const int k_ok_x = 361 + 40;
const int k_ok_y = 224 + 26;
const int k_skip_x = 482 + 53;
const int k_skip_y = 6 + 41;
const screen_rect k_ok_area = {361, 224, 80, 52};
// The cash page's plate, where the screen writes the starting cash.
const screen_rect k_cash_plate = {115 + 94, 114 + 48, 206, 52};

struct HowToPlay : ScreenTest {
    HowToPlay() { screen_ = {how_to_play_enter, how_to_play_update, how_to_play_exit, SS_HOWTO_RUN}; }
    // The page on the screen, told by its picture (the OK button may cover
    // part of it).
    int page_shown()
    {
        for (int p = 0; p < 3; p++) {
            if (picture_mismatches(k_pictures[p], 115, 114, 0x000000, k_ok_area, k_cash_plate) == 0) {
                return p;
            }
        }
        return -1;
    }
};

TEST_F(HowToPlay, OkWaitsForItsDelaySkipDoesNot)
{
    // A press on frame n, after n - 1 quiet frames: the OK button is looked
    // at only from the fifteenth frame of the page on.
    for (int n : {1, 2, 8, 14, 15, 16}) {
        SCOPED_TRACE(n);
        enter();
        steps(n - 1);
        press(k_ok_x, k_ok_y);
        steps(3);
        EXPECT_EQ(sound_plays(k_voices[1]).primary, n >= 15 ? 1 : 0);
        EXPECT_EQ(page_shown(), n >= 15 ? 1 : 0);
        how_to_play_exit();
        headless_clear_sound_events();
    }
    // Skip leaves from the first frame.
    enter();
    press(k_skip_x, k_skip_y);
    step();
    EXPECT_EQ(g_state, SS_HOWTO_RUN);
    uint32_t shown = headless_present_count();
    step();
    EXPECT_EQ(g_state, SS_HOWTO_EXIT);
    EXPECT_EQ(headless_present_count(), shown);
    how_to_play_exit();
    EXPECT_EQ(g_state, SS_DAY_ENTER);
    EXPECT_EQ(sound_plays(k_voices[1]).total() + sound_plays(k_voices[2]).total(), 0);
}

TEST_F(HowToPlay, EachPageVoiceEndsTheLast)
{
    enter();
    step();
    EXPECT_EQ(sound_plays(k_voices[0]).primary, 1);
    steps(14);
    // OK on the first page says the page's voice again as it is touched.
    press(k_ok_x, k_ok_y);
    EXPECT_EQ(sound_plays(k_voices[0]).secondary, 1);
    EXPECT_EQ(headless_sound_playing(k_voices[0]), 2);
    // The click turns the page for the next frame: this one shows the page
    // it began with.
    step();
    EXPECT_EQ(page_shown(), 0);
    step();
    EXPECT_EQ(sound_plays(k_voices[1]).primary, 1);
    EXPECT_EQ(headless_sound_playing(k_voices[0]), 0);
    EXPECT_EQ(headless_sound_playing(k_voices[1]), 1);
    EXPECT_EQ(page_shown(), 1);

    steps(14);
    press(k_ok_x, k_ok_y);
    steps(2);
    EXPECT_EQ(sound_plays(k_voices[2]).primary, 1);
    EXPECT_EQ(headless_sound_playing(k_voices[1]), 0);
    EXPECT_EQ(headless_sound_playing(k_voices[2]), 1);
    EXPECT_EQ(page_shown(), 2);

    // The last page's OK is silent and ends the lesson.
    steps(14);
    int plays = static_cast<int>(headless_sound_event_count());
    press(k_ok_x, k_ok_y);
    EXPECT_EQ(static_cast<int>(headless_sound_event_count()), plays);
    step();
    EXPECT_EQ(g_state, SS_HOWTO_RUN);
    step();
    EXPECT_EQ(g_state, SS_HOWTO_EXIT);
    how_to_play_exit();
    // Leaving silences the lesson.
    EXPECT_EQ(headless_sound_playing(k_voices[2]), 0);
}

TEST_F(HowToPlay, UntouchedPagesMoveOnSilently)
{
    enter();
    steps(1000);
    EXPECT_EQ(page_shown(), 0);
    // The frame whose timer turns the page still shows the old one.
    step();
    EXPECT_EQ(page_shown(), 0);
    step();
    EXPECT_EQ(page_shown(), 1);
    steps(999);
    EXPECT_EQ(page_shown(), 1);
    step();
    step();
    EXPECT_EQ(page_shown(), 2);
    steps(1000);
    EXPECT_EQ(g_state, SS_HOWTO_RUN);
    step();
    EXPECT_EQ(g_state, SS_HOWTO_EXIT);
    EXPECT_EQ(sound_plays(k_voices[0]).total(), 1);
    EXPECT_EQ(sound_plays(k_voices[1]).total(), 0);
    EXPECT_EQ(sound_plays(k_voices[2]).total(), 0);
    how_to_play_exit();
    EXPECT_EQ(g_state, SS_DAY_ENTER);
}

TEST_F(HowToPlay, AnEarlierPagesOkStillTurnsThePage)
{
    enter();
    steps(1002);
    EXPECT_EQ(page_shown(), 1);
    press(k_ok_x, k_ok_y);
    // The first page's button, with the first page's voice.
    EXPECT_EQ(sound_plays(k_voices[0]).secondary, 1);
    steps(2);
    EXPECT_EQ(page_shown(), 2);
    EXPECT_EQ(sound_plays(k_voices[1]).total(), 0);
    EXPECT_EQ(sound_plays(k_voices[2]).primary, 1);
    EXPECT_EQ(headless_sound_playing(k_voices[0]), 0);
}

TEST_F(HowToPlay, BothButtonsShowOnEveryFrameOfEveryPage)
{
    enter();
    for (int page = 0; page < 3; page++) {
        SCOPED_TRACE(page);
        // The pointer away from both, so the cursor covers neither.
        point_at(40, 460);
        for (int f = 1; f <= 16; f++) {
            step();
            EXPECT_EQ(page_shown(), page);
            EXPECT_EQ(picture_mismatches("skip_flash.bmp", 482, 6, 0x000000), 0) << f;
            EXPECT_EQ(picture_mismatches("ok_flash.bmp", 361, 224, 0x000000), 0) << f;
        }
        press(k_ok_x, k_ok_y);
        steps(2);
    }
}

TEST_F(HowToPlay, EscapeOrQEndsTheProgramOnAnyPage)
{
    for (uint8_t code : {uint8_t(DIK_ESCAPE), uint8_t(DIK_Q)}) {
        for (int page = 0; page < 3; page++) {
            SCOPED_TRACE(page);
            g_quit_requested = 0;
            enter();
            for (int p = 0; p < page; p++) {
                steps(15);
                press(k_ok_x, k_ok_y);
            }
            steps(2);
            EXPECT_EQ(page_shown(), page);
            key(code);
            EXPECT_EQ(g_quit_requested, 1u);
            EXPECT_EQ(g_state, SS_DAY_ENTER);
            EXPECT_EQ(headless_sound_playing(k_voices[page]), 0);
        }
    }
    // F11 ends only the trading day and the tally.
    g_quit_requested = 0;
    enter();
    key(DIK_F11);
    EXPECT_EQ(g_quit_requested, 0u);
    EXPECT_EQ(g_state, SS_HOWTO_RUN);
}

// The cash page shows the cash this player's day starts with, centred on
// its plate in the day's cash lettering: the toad starts with more.
TEST_F(HowToPlay, TheCashPageShowsThePlayersOwnStartingCash)
{
    struct cash_case {
        int32_t character;
        const char* text;
    };
    for (cash_case c : {cash_case{CHAR_TOAD, "$100,000.00"}, cash_case{CHAR_MONKEY, "$1,000.00"},
                        cash_case{-1, "$1,000.00"}}) {
        SCOPED_TRACE(c.text);
        g_character = c.character;
        enter();
        steps(15);
        press(k_ok_x, k_ok_y);
        steps(16);
        press(k_ok_x, k_ok_y);
        steps(2);
        ASSERT_EQ(page_shown(), 2);
        const si_font* font = g_font_impact29_yellow;
        int w = 0;
        for (const char* ch = c.text; *ch; ch++) {
            w += font->rects[*ch - SI_FONT_FIRST_CHAR].width + font->spacing;
        }
        w -= font->spacing;
        EXPECT_TRUE(screen_text(font, c.text, 115 + 197 - w / 2, 114 + 54));
        how_to_play_exit();
    }
}

TEST_F(HowToPlay, WithoutItsButtonsOrCursorTheDayBeginsWithoutTheLesson)
{
    for (const char* missing : {"skip_flash.bmp", "ok_flash.bmp", "cur_plus.bmp"}) {
        SCOPED_TRACE(missing);
        restart({missing});
        g_state = SS_HOWTO_ENTER;
        EXPECT_EQ(how_to_play_enter(), 0);
        EXPECT_EQ(g_state, SS_DAY_ENTER);
        EXPECT_EQ(si_report_seen("how_to_play:how_to_play_enter:unable to make the buttons or the cursor"), 1);
    }
    // A missing page picture or voice leaves only that page empty.
    restart({"desc_buy_sell.bmp", "desc_stock_buttons.wav"});
    enter();
    steps(15);
    press(k_ok_x, k_ok_y);
    steps(2);
    EXPECT_EQ(sound_plays(k_voices[1]).primary, 1);
    EXPECT_EQ(page_shown(), -1);
    how_to_play_exit();
}

}  // namespace

// The character-select screen on the headless twin with the generated art:
// picking, the big picture, the last player's animal, the purchase limit,
// where OK leads, quitting, and a failed enter.
#include <gtest/gtest.h>

#include "game/game.h"
#include "screens/character_select.h"
#include "tests/screens/screen_fixture.h"

namespace {


struct animal {
    const char* stem;
    int x, y, width, height;
    int cx() const { return x + width / 2; }
    int cy() const { return y + height / 2; }
};

const animal k_animals[7] = {
    {"turtle", 435, 279, 118, 115}, {"snake", 465, 150, 120, 118},
    {"toad", 415, 22, 119, 121},    {"ali", 268, 12, 116, 117},
    {"monkey", 128, 24, 116, 121},  {"bull", 51, 150, 124, 118},
    {"hippo", 79, 274, 124, 120},
};

const int k_ok_x = 223 + 50;
const int k_ok_y = 363 + 33;

std::string file(const animal& a, const char* look)
{
    return std::string("menu_") + a.stem + "_" + look + ".bmp";
}

struct CharacterSelect : ScreenTest {
    CharacterSelect()
    {
        screen_ = {character_select_enter, character_select_update, character_select_exit,
                   SS_CHARSEL_RUN};
    }
    using ScreenTest::press;
    using ScreenTest::tap;
    void press(const animal& a) { press(a.cx(), a.cy()); }
    void tap(const animal& a) { tap(a.cx(), a.cy()); }

    // The frame with the pointer away from everything, so nothing covers
    // the pictures being compared.
    void still()
    {
        point_at(620, 470);
        step();
    }
    // The big picture's green is see-through: none of it reaches the screen.
    int big_mismatches(const animal& a)
    {
        return picture_mismatches(file(a, "big").c_str(), 197, 143, 0x00FF00) +
               screen_colour_count(0x00FF00, {197, 143, 242, 208});
    }
    int ok_mismatches() { return picture_mismatches("menu_ok_up.bmp", 223, 363, 0x000000); }
};

TEST_F(CharacterSelect, TheFirstPlayerPicksTheBull)
{
    enter();
    EXPECT_EQ(sound_plays("choosechar_say_sel_char.wav").secondary, 1);
    still();
    EXPECT_EQ(picture_mismatches("menu_select_character.bmp", 203, 182, 0x000000), 0);
    EXPECT_GT(ok_mismatches(), 0);
    // OK is hidden and a touch on its place does nothing.
    tap(k_ok_x, k_ok_y);
    EXPECT_EQ(g_state, SS_CHARSEL_RUN);
    EXPECT_EQ(g_character, CHAR_NONE);

    const animal& bull = k_animals[CHAR_BULL];
    press(bull);
    // Chosen on the frame of the touch, with its name said.
    EXPECT_EQ(g_character, CHAR_BULL);
    EXPECT_EQ(sound_plays("choosechar_char_bull.wav").secondary, 1);
    still();
    EXPECT_EQ(big_mismatches(bull), 0);
    EXPECT_EQ(picture_mismatches(file(bull, "on").c_str(), bull.x, bull.y, 0x000000), 0);
    EXPECT_EQ(ok_mismatches(), 0);
}

TEST_F(CharacterSelect, ASecondAnimalReleasesTheFirst)
{
    enter();
    tap(k_animals[CHAR_SNAKE]);
    EXPECT_EQ(g_character, CHAR_SNAKE);
    const animal& toad = k_animals[CHAR_TOAD];
    press(toad);
    EXPECT_EQ(g_character, CHAR_TOAD);
    still();
    const animal& snake = k_animals[CHAR_SNAKE];
    EXPECT_EQ(picture_mismatches(file(snake, "off").c_str(), snake.x, snake.y, 0x000000), 0);
    EXPECT_EQ(picture_mismatches(file(toad, "on").c_str(), toad.x, toad.y, 0x000000), 0);
    EXPECT_EQ(big_mismatches(toad), 0);
}

TEST_F(CharacterSelect, TheNextPlayerFindsTheLastAnimalPicked)
{
    g_character = CHAR_ALLIGATOR;
    enter();
    still();
    const animal& ali = k_animals[CHAR_ALLIGATOR];
    EXPECT_EQ(picture_mismatches(file(ali, "on").c_str(), ali.x, ali.y, 0x000000), 0);
    EXPECT_EQ(big_mismatches(ali), 0);
    EXPECT_EQ(ok_mismatches(), 0);
    uint32_t shown = headless_present_count();
    tap(k_ok_x, k_ok_y);
    EXPECT_EQ(g_state, SS_CHARSEL_EXIT);
    // The confirming frame draws nothing.
    EXPECT_EQ(headless_present_count(), shown + 1);
    EXPECT_EQ(sound_plays("hit_ok.wav").secondary, 1);
    EXPECT_EQ(g_character, CHAR_ALLIGATOR);
}

TEST_F(CharacterSelect, TheMonkeyBuysMoreAndOkLeadsOn)
{
    const struct {
        int32_t character;
        uint32_t day_played;
        uint32_t shares;
        int32_t next;
    } cases[] = {
        {CHAR_TURTLE, 0, 15000, SS_HOWTO_ENTER}, {CHAR_SNAKE, 1, 15000, SS_DAY_ENTER},
        {CHAR_TOAD, 0, 15000, SS_HOWTO_ENTER},   {CHAR_ALLIGATOR, 1, 15000, SS_DAY_ENTER},
        {CHAR_MONKEY, 0, 25000, SS_HOWTO_ENTER}, {CHAR_MONKEY, 1, 25000, SS_DAY_ENTER},
        {CHAR_BULL, 1, 15000, SS_DAY_ENTER},     {CHAR_HIPPO, 0, 15000, SS_HOWTO_ENTER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(k_animals[c.character].stem);
        g_character = CHAR_NONE;
        g_day.max_shares = 0;
        g_day_played = c.day_played;
        enter();
        tap(k_animals[c.character]);
        tap(k_ok_x, k_ok_y);
        ASSERT_EQ(g_state, SS_CHARSEL_EXIT);
        character_select_exit();
        EXPECT_EQ(g_character, c.character);
        EXPECT_EQ(g_day.max_shares, c.shares);
        EXPECT_EQ(g_state, c.next);
    }
}

TEST_F(CharacterSelect, EscapeOrQEndsTheProgram)
{
    for (uint8_t code : {uint8_t(DIK_ESCAPE), uint8_t(DIK_Q)}) {
        g_quit_requested = 0;
        g_character = CHAR_MONKEY;
        enter();
        key(code);
        EXPECT_EQ(g_quit_requested, 1u);
        // The exit step ran: the limit is set for the animal.
        EXPECT_EQ(g_day.max_shares, 25000u);
        EXPECT_EQ(g_state, SS_HOWTO_ENTER);
    }
}

TEST_F(CharacterSelect, AFailedEnterReleasesAllAndHandsBackToTheAttractLoop)
{
    for (const char* missing : {"cur_plus.bmp", "menu_ok_up.bmp", "menu_hippo_off.bmp"}) {
        expect_hand_back(missing, SS_CHARSEL_ENTER,
                         "character_select:character_select_enter:unable to make the buttons or the cursor",
                         "choosechar_say_sel_char.wav");
    }
    // A missing big picture only leaves the stage empty.
    restart({"menu_toad_big.bmp"});
    g_character = CHAR_TOAD;
    enter();
    still();
    EXPECT_EQ(g_state, SS_CHARSEL_RUN);
}

}  // namespace

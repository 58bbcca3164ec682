// The name-entry screen on the headless twin with the generated art: typing
// on the screen's keys and on a keyboard, the ten-letter limit, the key
// repeat, the previous player's name, Reset, leaving, and a failed enter.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/highs.h"
#include "screens/fonts.h"
#include "screens/name_entry.h"
#include "si/si_font.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/file_bytes.h"

namespace {


const char* const k_tables[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};

// Centres of some on-screen keys and buttons.
struct place {
    int x, y;
};
const place k_key_a = {81 + 27, 151 + 36};
const place k_key_b = {136 + 26, 151 + 36};
const place k_key_q = {422 + 26, 224 + 37};
const place k_key_space = {73 + 31, 298 + 37};
const place k_key_backspace = {500 + 31, 298 + 37};
const place k_ok = {156 + 53, 393 + 34};
const place k_clear = {262 + 61, 393 + 34};
const place k_reset = {385 + 99, 393 + 34};

std::vector<uint8_t> file_bytes(const char* name)
{
    return test_file_bytes(name, HIGHS_FILE_SIZE + 1);
}

struct NameEntry : ScreenTest {
    NameEntry() { screen_ = {name_entry_enter, name_entry_update, name_entry_exit, SS_NAME_RUN}; }
    using ScreenTest::tap;
    void tap(place p) { tap(p.x, p.y); }

    // The name the exit step stores.
    std::string leave()
    {
        name_entry_exit();
        EXPECT_EQ(g_state, SS_CHARSEL_ENTER);
        return g_player_name;
    }
};

TEST_F(NameEntry, KeyboardLettersMapThroughTheKeyCodeTable)
{
    // The codes follow the keyboard's rows: a letter is never code minus a
    // constant, so arithmetic on the code types the wrong letter.
    const struct {
        uint8_t code;
        char letter;
    } cases[] = {{30, 'A'}, {48, 'B'}, {46, 'C'}, {32, 'D'}, {18, 'E'}, {50, 'M'},
                 {49, 'N'}, {24, 'O'}, {25, 'P'}, {19, 'R'}, {44, 'Z'}};
    enter();
    std::string want;
    for (const auto& c : cases) {
        key(c.code);
        want += c.letter;
        if (want.size() == 10) {
            EXPECT_EQ(leave(), want);
            enter();
            want.clear();
            // The previous name comes back; empty it for the next run.
            tap(k_clear);
        }
    }
    EXPECT_EQ(leave(), want);
}

TEST_F(NameEntry, AnEleventhLetterIsRefusedWithItsVoice)
{
    enter();
    for (int i = 0; i < 10; i++) {
        key(g_key_letters[i]);
    }
    EXPECT_EQ(sound_plays("entername_no_more_space.wav").total(), 0);
    key(DIK_A);
    EXPECT_EQ(sound_plays("entername_no_more_space.wav").secondary, 1);
    tap(k_key_b);
    EXPECT_EQ(sound_plays("entername_no_more_space.wav").secondary, 2);
    // A refused blank on the screen's space key is silent.
    tap(k_key_space);
    EXPECT_EQ(sound_plays("entername_no_more_space.wav").total(), 2);
    EXPECT_EQ(leave(), "ABCDEFGHIJ");
}

TEST_F(NameEntry, AHeldKeyRepeatsEvery150Milliseconds)
{
    // The wait sums the clock from frame to frame, from the screen's start
    // and from every typed key, and must pass 150 ms. Under the present
    // rules the key types as it goes down, and the wait counts from there.
    const struct {
        int32_t rule;
        uint32_t frame_ms;
        int frames;
        const char* typed;
    } cases[] = {
        {INPUT_RULE_SHIFTED, 16, 9, ""},    {INPUT_RULE_SHIFTED, 16, 10, "A"},
        {INPUT_RULE_SHIFTED, 16, 20, "AA"}, {INPUT_RULE_SHIFTED, 50, 3, ""},
        {INPUT_RULE_SHIFTED, 50, 12, "AAA"}, {INPUT_RULE_SHIFTED, 100, 4, "AA"},
        {INPUT_RULE_SHIFTED, 151, 3, "AAA"},
        {INPUT_RULE_TOUCH, 16, 1, "A"},     {INPUT_RULE_TOUCH, 16, 10, "A"},
        {INPUT_RULE_TOUCH, 16, 11, "AA"},   {INPUT_RULE_TOUCH, 16, 21, "AAA"},
        {INPUT_RULE_TOUCH, 50, 4, "A"},     {INPUT_RULE_TOUCH, 50, 5, "AA"},
        {INPUT_RULE_TOUCH, 100, 4, "AA"},   {INPUT_RULE_TOUCH, 151, 3, "AAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rules " << c.rule << ", " << c.frames << " frames of "
                                        << c.frame_ms << " ms");
        g_input_rule = c.rule;
        g_player_name[0] = 0;
        enter();
        headless_set_key(DIK_A, 1);
        for (int f = 0; f < c.frames; f++) {
            step(c.frame_ms);
        }
        headless_set_key(DIK_A, 0);
        // The keyboard is read with the key up before the next case.
        step();
        EXPECT_EQ(leave(), c.typed);
    }
}

// A person types a key every 80 to 150 ms, lifting each after some 30 to
// 130 ms, often after the next one went down: every key types once.
TEST_F(NameEntry, EveryKeyTypedAtAPersonsSpeedTypesOnce)
{
    const struct {
        const char* word;
        int gap_frames;   // from one key going down to the next, 17 ms each
        int hold_frames;  // how long each stays down
    } cases[] = {
        {"HELLO", 7, 3},   // 119 ms apart, held 51 ms
        {"HELLO", 5, 2},   // 85 ms apart
        {"WORDS", 7, 8},   // each still down when the next goes down
        {"ZIGZAG", 9, 1},  // taps seen on one frame each
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << ", a key every " << c.gap_frames << " frames held "
                                        << c.hold_frames);
        g_player_name[0] = 0;
        enter();
        int n = static_cast<int>(strlen(c.word));
        for (int f = 0; f < n * c.gap_frames + c.hold_frames + 2; f++) {
            uint8_t down[256] = {};
            for (int k = 0; k < n; k++) {
                int from = k * c.gap_frames;
                down[g_key_letters[c.word[k] - 'A']] |= f >= from && f < from + c.hold_frames;
            }
            for (int k = 0; k < n; k++) {
                headless_set_key(g_key_letters[c.word[k] - 'A'], down[g_key_letters[c.word[k] - 'A']]);
            }
            step(17);
        }
        EXPECT_EQ(leave(), c.word);
    }
}

TEST_F(NameEntry, BackspaceSpaceAndClear)
{
    si_copy_text(g_player_name, sizeof g_player_name, "ANNA");
    enter();
    key(DIK_BACK);
    // Backspace plays its own sound and the letter sound after it, both
    // over the music.
    EXPECT_EQ(sound_plays("entername_hit_backspace.wav").secondary, 1);
    EXPECT_EQ(sound_plays("entername_hit_letter.wav").secondary, 1);
    key(DIK_SPACE);
    tap(k_key_a);
    tap(k_key_backspace);
    tap(k_key_space);
    EXPECT_EQ(leave(), "ANN  ");
    enter();
    tap(k_clear);
    EXPECT_EQ(sound_plays("entername_hit_clear.wav").total(), 1);
    EXPECT_EQ(leave(), "");
    // Clear and backspace on an empty name change nothing.
    enter();
    tap(k_clear);
    key(DIK_BACK);
    tap(k_key_backspace);
    EXPECT_EQ(leave(), "");
}

TEST_F(NameEntry, ThePreviousNameIsInTheTextBox)
{
    // The text box on the screen, empty and then holding the last name.
    auto box_pixels = [] {
        std::vector<uint32_t> pixels;
        for (int y = 86; y < 134; y++) {
            for (int x = 178; x < 472; x++) {
                pixels.push_back(headless_pixel(x, y));
            }
        }
        return pixels;
    };
    enter();
    step();
    std::vector<uint32_t> empty = box_pixels();
    leave();
    si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
    enter();
    step();
    std::vector<uint32_t> named = box_pixels();
    int inked = 0;
    for (size_t i = 0; i < empty.size(); i++) {
        inked += empty[i] != named[i];
    }
    // Three glyphs of the name font, far more than the caret's 20 pixels.
    EXPECT_GT(inked, 150);
    tap(k_key_a);
    EXPECT_EQ(leave(), "ZOEA");
}

TEST_F(NameEntry, ANameLongerThanTheBoxKeepsItsFirstTen)
{
    // The whole field, with and without its terminating zero: nothing
    // past the field is read.
    for (size_t filled : {sizeof g_player_name - 1, sizeof g_player_name}) {
        SCOPED_TRACE(filled);
        memset(g_player_name, 0, sizeof g_player_name);
        for (size_t i = 0; i < filled; i++) {
            g_player_name[i] = static_cast<char>('A' + i % 26);
        }
        enter();
        EXPECT_EQ(leave(), "ABCDEFGHIJ");
    }
}

TEST_F(NameEntry, QOnTheKeyboardEndsTheProgramTheScreenKeyTypesIt)
{
    enter();
    tap(k_key_q);
    key(DIK_Q);
    EXPECT_EQ(g_quit_requested, 1u);
    EXPECT_EQ(g_state, SS_CHARSEL_ENTER);
    EXPECT_STREQ(g_player_name, "Q");
}

TEST_F(NameEntry, EscapeEndsTheProgramAndKeepsTheName)
{
    enter();
    tap(k_key_b);
    key(DIK_ESCAPE);
    EXPECT_EQ(g_quit_requested, 1u);
    EXPECT_EQ(g_state, SS_CHARSEL_ENTER);
    EXPECT_STREQ(g_player_name, "B");
}

TEST_F(NameEntry, AnEmptyNameCannotBeConfirmed)
{
    enter();
    step();
    // OK is hidden: the background shows where it would be.
    EXPECT_GT(picture_mismatches("login_ok.bmp", 156, 393, 0x000000), 0);
    key(DIK_RETURN);
    tap(k_ok);
    EXPECT_EQ(g_state, SS_NAME_RUN);
    tap(k_key_a);
    step();
    EXPECT_EQ(picture_mismatches("login_ok.bmp", 156, 393, 0x000000), 0);
}

TEST_F(NameEntry, OkOrReturnWithANameLeavesWithoutDrawing)
{
    for (bool by_return : {false, true}) {
        SCOPED_TRACE(by_return ? "Return" : "OK");
        g_player_name[0] = 0;
        enter();
        tap(k_key_a);
        uint32_t shown = headless_present_count();
        if (by_return) {
            key(DIK_RETURN);
        } else {
            tap(k_ok);
            // The press frame still draws; the click frame does not.
            shown++;
        }
        EXPECT_EQ(g_state, SS_NAME_EXIT);
        EXPECT_EQ(headless_present_count(), shown);
        EXPECT_EQ(leave(), "A");
    }
}

TEST_F(NameEntry, ResetRewritesTheThreeDefaultTables)
{
    ASSERT_TRUE(highs_write_defaults());
    std::vector<uint8_t> defaults[3];
    for (int t = 0; t < 3; t++) {
        defaults[t] = file_bytes(k_tables[t]);
        ASSERT_EQ(defaults[t].size(), static_cast<size_t>(HIGHS_FILE_SIZE));
        // A day's entry and a damaged file.
        FILE* f = fopen(k_tables[t], "wb");
        ASSERT_NE(f, nullptr);
        fputs(t == 1 ? "short" : std::string(HIGHS_FILE_SIZE, 'x').c_str(), f);
        fclose(f);
    }
    si_copy_text(g_player_name, sizeof g_player_name, "MAX");
    enter();
    tap(k_reset);
    for (int t = 0; t < 3; t++) {
        EXPECT_EQ(file_bytes(k_tables[t]), defaults[t]) << k_tables[t];
    }
    // The Reset button sounds like OK through its own copy of the sound.
    EXPECT_EQ(sound_plays("hit_ok.wav").total(), 1);
    EXPECT_EQ(g_state, SS_NAME_RUN);
    EXPECT_EQ(leave(), "MAX");
    // The shared OK sound outlives the screen.
    si_snd_play(g_snd_hit_ok, 1);
    EXPECT_EQ(sound_plays("hit_ok.wav").total(), 2);
}

TEST_F(NameEntry, EveryKeyAndButtonShowsInItsPlaceAndTheNameInTheBox)
{
    const struct {
        const char* file;
        int x, y;
    } cases[] = {
        {"a_off.bmp", 81, 151},   {"b_off.bmp", 136, 151}, {"c_off.bmp", 188, 151}, {"d_off.bmp", 240, 151},
        {"e_off.bmp", 292, 151},  {"f_off.bmp", 344, 151}, {"g_off.bmp", 396, 151}, {"h_off.bmp", 448, 151},
        {"i_off.bmp", 500, 151},  {"j_off.bmp", 59, 224},  {"k_off.bmp", 111, 224}, {"l_off.bmp", 163, 224},
        {"m_off.bmp", 215, 224},  {"n_off.bmp", 267, 224}, {"o_off.bmp", 318, 224}, {"p_off.bmp", 370, 224},
        {"q_off.bmp", 422, 224},  {"r_off.bmp", 474, 224}, {"s_off.bmp", 526, 224}, {"space_off.bmp", 73, 298},
        {"t_off.bmp", 139, 298},  {"u_off.bmp", 188, 298}, {"v_off.bmp", 241, 298}, {"w_off.bmp", 292, 298},
        {"x_off.bmp", 344, 298},  {"y_off.bmp", 396, 298}, {"z_off.bmp", 448, 298}, {"backspace_off.bmp", 500, 298},
        {"login_ok.bmp", 156, 393}, {"login_clear.bmp", 262, 393}, {"button_reset_up.bmp", 385, 393},
    };
    si_copy_text(g_player_name, sizeof g_player_name, "W");
    enter();
    step();
    for (const auto& c : cases) {
        EXPECT_EQ(picture_mismatches(c.file, c.x, c.y, 0x000000), 0) << c.file;
    }
    name_entry_exit();
    // The name is centred in its box (168..471, middle 320), 10 below the
    // box's corner, whatever its length: the longest the keyboard types, a
    // short one, one letter and one with a blank.
    for (const char* name : {"WWWWWWWWWW", "ZOE", "W", "MIA BELLA"}) {
        SCOPED_TRACE(name);
        si_copy_text(g_player_name, sizeof g_player_name, name);
        enter();
        step();
        int width = si_font_text_width(g_font_certificate_yellow, name);
        int left = 320 - width / 2;
        EXPECT_TRUE(screen_text(g_font_certificate_yellow, name, left, 86 + 10));
        int right = left + width;
        EXPECT_LE(std::abs((left - 168) - (472 - right)), 1);
        EXPECT_GE(left - 168, 20);
        name_entry_exit();
    }
}

// An empty box says what to do first; the first letter, typed on the screen
// or on a keyboard, takes its place, and a name kept from the last player
// needs no hint. An emptied box shows it again.
TEST_F(NameEntry, TheEmptyBoxShowsItsHintUntilALetterIsTyped)
{
    auto hint = []() { return picture_mismatches("entername_hint.bmp", 176, 84, 0x000000) == 0; };
    struct hint_case {
        const char* what;
        const char* kept;
        bool keyboard;
    };
    for (hint_case c : {hint_case{"a touch", "", false}, hint_case{"a key", "", true}}) {
        SCOPED_TRACE(c.what);
        si_copy_text(g_player_name, sizeof g_player_name, c.kept);
        enter();
        step();
        EXPECT_TRUE(hint());
        if (c.keyboard) {
            key(DIK_A);
        } else {
            tap(k_key_a);
        }
        step();
        EXPECT_FALSE(hint());
        tap(k_clear);
        step();
        EXPECT_TRUE(hint());
        leave();
    }
    si_copy_text(g_player_name, sizeof g_player_name, "ZOE");
    enter();
    step();
    EXPECT_FALSE(hint());
    leave();
}

// As under the first rules: the pressed look for the press's own frame.
TEST_F(NameEntry, ALetterKeyShowsItsPressedLookWhileTouched)
{
    g_input_rule = INPUT_RULE_SHIFTED;
    enter();
    step();
    EXPECT_EQ(picture_mismatches("b_off.bmp", 136, 151, 0x000000), 0);
    press(k_key_b.x, k_key_b.y);
    auto cursor = cursor_at(k_key_b.x, k_key_b.y);
    EXPECT_EQ(picture_mismatches("b_selected.bmp", 136, 151, 0x000000, cursor), 0);
    EXPECT_GT(picture_mismatches("b_off.bmp", 136, 151, 0x000000, cursor), 100);
    EXPECT_EQ(sound_plays("entername_hit_letter.wav").secondary, 1);
    step();
    EXPECT_EQ(picture_mismatches("b_off.bmp", 136, 151, 0x000000, cursor), 0);
    EXPECT_EQ(leave(), "B");
}

TEST_F(NameEntry, EnteringGreetsThePlayerOverTheMusic)
{
    enter();
    EXPECT_EQ(sound_plays("entername_say_entername.wav").secondary, 1);
    EXPECT_EQ(sound_plays("entername_say_entername.wav").primary, 0);
}

TEST_F(NameEntry, AFailedEnterReleasesAllAndHandsBackToTheAttractLoop)
{
    for (const char* missing : {"cur_plus.bmp", "q_off.bmp", "login_ok.bmp", "button_reset_up.bmp"}) {
        expect_hand_back(missing, SS_NAME_ENTER,
                         "name_entry:name_entry_enter:unable to make the keyboard or the cursor",
                         "entername_say_entername.wav");
    }
    // Nothing half-made stays behind: a later enter with the files back
    // makes a whole screen.
    restart({});
    si_copy_text(g_player_name, sizeof g_player_name, "LEO");
    enter();
    step();
    EXPECT_EQ(leave(), "LEO");
}

}  // namespace

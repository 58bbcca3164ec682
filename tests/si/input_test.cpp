#include <initializer_list>

#include "si/input.h"
#include "si_fixture.h"

namespace {

class InputTest : public SiFixture {
protected:
    void SetUp() override
    {
        SiFixture::SetUp();
        g_input_rule = INPUT_RULE_NOW;
        ASSERT_EQ(Input_Create(nullptr, nullptr), 1);
    }

    void TearDown() override
    {
        Input_Destroy();
        g_input_rule = INPUT_RULE_NOW;
        SiFixture::TearDown();
    }
};

// Exactly these keys held, every other one up.
void hold_only(std::initializer_list<uint8_t> down)
{
    for (int code = 0; code < 256; code++) {
        headless_set_key(static_cast<uint8_t>(code), 0);
    }
    for (uint8_t code : down) {
        headless_set_key(code, 1);
    }
}

// With all codes in down held together, key is what Input_GetKey must return and any what
// Input_AnyKey must.
struct key_case {
    const char* what;
    std::initializer_list<uint8_t> down;
    int32_t key;
    int32_t any;
};

enum { DIK_TAB = 15, DIK_LSHIFT = 42, DIK_B = 48, DIK_M = 50, DIK_N = 49,
       DIK_E = 18, DIK_W = 17, DIK_Z = 44, DIK_5 = 6 };

TEST_F(InputTest, GetKeyReturnsTheFirstKeyOfTheGamesOrder)
{
    const key_case cases[] = {
        {"nothing", {}, 0, 0},
        {"letter before Escape", {DIK_ESCAPE, DIK_A}, DIK_A, 1},
        {"Q before Escape", {DIK_Q, DIK_ESCAPE}, DIK_Q, 1},
        {"alphabet, not code order: A before B", {DIK_B, DIK_A}, DIK_A, 1},
        {"M (50) before N (49)", {DIK_N, DIK_M}, DIK_M, 1},
        {"E (18) before W (17)", {DIK_W, DIK_E}, DIK_E, 1},
        {"letters before digits", {DIK_5, DIK_Z}, DIK_Z, 1},
        {"0 before 1", {DIK_1, DIK_0}, DIK_0, 1},
        {"digits before Space", {DIK_SPACE, DIK_5}, DIK_5, 1},
        {"Space before Backspace", {DIK_BACK, DIK_SPACE}, DIK_SPACE, 1},
        {"Backspace before Return", {DIK_RETURN, DIK_BACK}, DIK_BACK, 1},
        {"Return before Escape", {DIK_ESCAPE, DIK_RETURN}, DIK_RETURN, 1},
        {"Escape before keypad +", {DIK_ADD, DIK_ESCAPE}, DIK_ESCAPE, 1},
        {"keypad + before =", {DIK_EQUALS, DIK_ADD}, DIK_ADD, 1},
        {"= before the arrows", {DIK_RIGHT, DIK_EQUALS}, DIK_EQUALS, 1},
        {"right before left", {DIK_LEFT, DIK_RIGHT}, DIK_RIGHT, 1},
        {"left before up", {DIK_UP, DIK_LEFT}, DIK_LEFT, 1},
        {"up before down", {DIK_DOWN, DIK_UP}, DIK_UP, 1},
        {"down before F11", {DIK_F11, DIK_DOWN}, DIK_DOWN, 1},
        {"F11 alone", {DIK_F11}, DIK_F11, 1},
        {"only Shift", {DIK_LSHIFT}, 0, 1},
        {"only Tab", {DIK_TAB}, 0, 1},
        {"the last code", {255}, 0, 1},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        hold_only(c.down);
        EXPECT_EQ(Input_GetKey(), c.key);
        EXPECT_EQ(Input_AnyKey(), c.any);
    }
}

struct named_key {
    const char* name;
    uint8_t code;
};

// Every key the game reads, held at once and released one at a time in the
// game's order: each release must uncover exactly the next key, so a wrong
// code anywhere (a letter that can't be typed) or a key out of place shows.
TEST_F(InputTest, EveryKeyIsReadUnderItsOwnCodeInItsPlace)
{
    // The codes are literal numbers, so this check does not depend on the DIK_ constants being
    // right.
    const named_key order[] = {
        {"A", 30}, {"B", 48}, {"C", 46}, {"D", 32}, {"E", 18}, {"F", 33},
        {"G", 34}, {"H", 35}, {"I", 23}, {"J", 36}, {"K", 37}, {"L", 38},
        {"M", 50}, {"N", 49}, {"O", 24}, {"P", 25}, {"Q", 16}, {"R", 19},
        {"S", 31}, {"T", 20}, {"U", 22}, {"V", 47}, {"W", 17}, {"X", 45},
        {"Y", 21}, {"Z", 44},
        {"0", 11}, {"1", 2}, {"2", 3}, {"3", 4}, {"4", 5}, {"5", 6},
        {"6", 7}, {"7", 8}, {"8", 9}, {"9", 10},
        {"Space", 57}, {"Backspace", 14}, {"Return", 28}, {"Escape", 1},
        {"keypad +", 78}, {"=", 13}, {"right", 205}, {"left", 203},
        {"up", 200}, {"down", 208}, {"F11", 87},
    };
    for (const named_key& k : order) {
        headless_set_key(k.code, 1);
    }
    for (const named_key& k : order) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Input_GetKey(), k.code);
        EXPECT_EQ(Input_AnyKey(), 1);
        // Released only after both reads, so at least this key is still down when Input_AnyKey is
        // asked.
        headless_set_key(k.code, 0);
    }
    EXPECT_EQ(Input_GetKey(), 0);
    EXPECT_EQ(Input_AnyKey(), 0);
}

// Reading does not use up a key: the result follows whether it is down, so a caller wanting one
// action per press must watch for the release itself.
TEST_F(InputTest, HeldKeyIsReturnedOnEveryRead)
{
    headless_set_key(DIK_A, 1);
    for (int frame = 0; frame < 3; frame++) {
        EXPECT_EQ(Input_GetKey(), DIK_A) << "frame " << frame;
    }
    headless_set_key(DIK_A, 0);
    EXPECT_EQ(Input_GetKey(), 0);
}

// Escape stays down throughout, so losing the focus hides the key without clearing it, and no new
// press is needed afterwards.
TEST_F(InputTest, NothingIsReadWithoutTheFocus)
{
    headless_set_key(DIK_ESCAPE, 1);
    headless_set_focus(0);
    EXPECT_EQ(Input_GetKey(), 0);
    EXPECT_EQ(Input_AnyKey(), 0);
    headless_set_focus(1);
    EXPECT_EQ(Input_GetKey(), DIK_ESCAPE);
    EXPECT_EQ(Input_AnyKey(), 1);
}

struct pointer_case {
    int32_t x, y;
    int32_t want_x;
};

// As a session recorded under the first rules replays.
TEST_F(InputTest, PointerIsReportedTwentyPixelsLeftUnderTheFirstRules)
{
    g_input_rule = INPUT_RULE_SHIFTED;
    const pointer_case cases[] = {{100, 200, 80}, {10, 200, -10}, {0, 479, -20},
                                  {639, 0, 619}};
    for (const pointer_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        headless_set_pointer(c.x, c.y);
        EXPECT_EQ(Input_GetPointer(&g_input), &g_input);
        EXPECT_EQ(g_input.pointer_x, c.want_x);
        EXPECT_EQ(g_input.pointer_y, c.y);
    }
}

TEST_F(InputTest, PointerIsWhereTheSystemHasItAndAPressFrameActsWhereThePressCameDown)
{
    struct press_case {
        const char* what;
        si_point system;       // the pointer when the frame reads it
        uint32_t press;        // a press since the last frame
        si_point pressed_at;
        si_point want;
    };
    const press_case cases[] = {
        {"no press", {100, 200}, 0, {300, 300}, {100, 200}},
        {"the corners", {0, 479}, 0, {0, 0}, {0, 479}},
        {"a tap that moved on before the frame", {400, 50}, 1, {120, 330}, {120, 330}},
        {"a press where the pointer still is", {639, 0}, 1, {639, 0}, {639, 0}},
    };
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_set_pointer(c.system.x, c.system.y);
        si_input state = {};
        state.primary_press = c.press;
        state.press_placed = c.press;
        state.press_x = c.pressed_at.x;
        state.press_y = c.pressed_at.y;
        EXPECT_EQ(Input_GetPointer(&state), &state);
        EXPECT_EQ(state.pointer_x, c.want.x);
        EXPECT_EQ(state.pointer_y, c.want.y);
    }
}

// A key that goes down while another is still held is a new key, though
// Input_GetKey keeps returning the one first in the game's order; a held
// key is new only on the read it went down.
TEST_F(InputTest, NewKeyIsTheFirstKeyThatWentDownSinceTheLastRead)
{
    struct read_step {
        std::initializer_list<uint8_t> down;
        int32_t key;
        int32_t fresh;
    };
    const read_step steps[] = {
        {{}, 0, 0},
        {{DIK_B}, DIK_B, DIK_B},
        {{DIK_B}, DIK_B, 0},                   // held
        {{DIK_B, DIK_A}, DIK_A, DIK_A},        // A comes while B is held
        {{DIK_B, DIK_E}, DIK_B, DIK_E},        // B held all along: E is the new one
        {{DIK_E}, DIK_E, 0},                   // B lifted: E is not new again
        {{}, 0, 0},
        {{DIK_E}, DIK_E, DIK_E},               // the same key again after a lift
        {{DIK_E, DIK_BACK, DIK_Z}, DIK_E, DIK_Z},  // two at once: the first in order
    };
    int n = 0;
    for (const read_step& s : steps) {
        SCOPED_TRACE(testing::Message() << "read " << n++);
        hold_only(s.down);
        EXPECT_EQ(Input_GetKey(), s.key);
        EXPECT_EQ(si_input_new_key(), s.fresh);
    }
    // A key held while the window was not in front is new once it is back.
    headless_set_focus(0);
    EXPECT_EQ(Input_GetKey(), 0);
    EXPECT_EQ(si_input_new_key(), 0);
    headless_set_focus(1);
    EXPECT_EQ(Input_GetKey(), DIK_E);
    EXPECT_EQ(si_input_new_key(), DIK_E);
}

// Before start-up made the devices and after shut-down released them the
// reads find nothing and leave the state alone.
TEST_F(InputTest, NoDevicesNoInput)
{
    Input_Destroy();
    headless_set_key(DIK_A, 1);
    headless_set_pointer(100, 200);
    si_input state = {};
    state.pointer_x = 7;
    state.pointer_y = 8;
    state.primary_press = 1;
    EXPECT_EQ(Input_GetKey(), 0);
    EXPECT_EQ(Input_AnyKey(), 0);
    EXPECT_EQ(Input_GetPointer(&state), nullptr);
    EXPECT_EQ(state.pointer_x, 7);
    EXPECT_EQ(state.pointer_y, 8);
    EXPECT_EQ(state.primary_press, 1u);

    ASSERT_EQ(Input_Create(nullptr, nullptr), 1);
    EXPECT_EQ(Input_GetKey(), DIK_A);
    state.primary_press = 0;
    EXPECT_EQ(Input_GetPointer(&state), &state);
    EXPECT_EQ(state.pointer_x, 100);
}

}  // namespace

#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "si_fixture.h"

namespace {

// The four colours differ from one another and from the black that frame clears to, so a single
// pixel tells which sprite was drawn, or that none was.
const uint32_t kNormal = 0x00112233;
const uint32_t kPressed = 0x00445566;
const uint32_t kHover = 0x00778899;
const uint32_t kArrow = 0x00ABCDEF;

class ButtonTest : public SiFixture {
protected:
    void SetUp() override
    {
        SiFixture::SetUp();
        ASSERT_EQ(si_snd_init(), 1);
        normal_ = sprite("normal.bmp", 40, 100, kNormal);
        pressed_ = sprite("pressed.bmp", 40, 100, kPressed);
        hover_ = sprite("hover.bmp", 40, 100, kHover);
        arrow32_ = sprite("arrow32.bmp", 32, 32, kArrow);
        arrow31_ = sprite("arrow31.bmp", 31, 31, kArrow);
        ASSERT_TRUE(test_write_wave("sound/click.wav", 200));
        click_ = si_snd_create("click.wav", 0);
        ASSERT_NE(click_, nullptr);
        cursor_ = si_cursor_create(arrow32_, {0, 0});
        ASSERT_NE(cursor_, nullptr);
        headless_clear_sound_events();
        // The tests below were written for the first rules, under which a
        // recorded session replays; TouchRules are the present ones.
        g_input_rule = INPUT_RULE_SHIFTED;
    }

    void TearDown() override
    {
        si_cursor_destroy(cursor_);
        si_snd_destroy(click_);
        for (si_sprite* s : {normal_, pressed_, hover_, arrow32_, arrow31_}) {
            si_sprite_destroy(s);
        }
        si_snd_shutdown();
        g_input_rule = INPUT_RULE_NOW;
        SiFixture::TearDown();
    }

    // Writes a one-colour picture and makes a sprite of its full size, with no see-through colour.
    // The checks are EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    si_sprite* sprite(const char* name, int w, int h, uint32_t colour)
    {
        char path[64];
        snprintf(path, sizeof path, "art/%s", name);
        EXPECT_TRUE(test_write_bmp_fill(path, w, h, colour));
        si_sprite* s = Si_Sprite_Create(name, {w, h}, {w, h}, SI_NO_KEY, nullptr);
        EXPECT_NE(s, nullptr);
        return s;
    }

    si_button* button(uint32_t flags, si_point at, si_sprite* hover = nullptr)
    {
        si_button* b = si_button_create(7, flags, normal_, pressed_, hover, at, click_);
        EXPECT_NE(b, nullptr);
        return b;
    }

    // One frame of a screen: the cursor follows the pointer (placed so its
    // hot spot is at hot), the buttons update and are drawn. held: the
    // finger is still down as the frame runs.
    void frame(bool press, si_point hot, std::initializer_list<si_button*> buttons, bool held = false)
    {
        cursor_->position = {hot.x - 16, hot.y - 16};
        cursor_->hot = hot;
        si_input input = {};
        input.primary_press = press ? 1 : 0;
        input.primary_held = held ? 1 : 0;
        ASSERT_EQ(si_video_clear(0), 1);
        for (si_button* b : buttons) {
            si_button_update(b, cursor_, &input);
            button_display(b, cursor_);
        }
    }

    // Counts plays since SetUp, not since the last frame, so a test with several presses sees a
    // running total.
    int clicks_played(void)
    {
        int plays = 0;
        for (uint32_t i = 0; i < headless_sound_event_count(); i++) {
            const headless_sound_event* e = headless_sound_event_at(i);
            if (e->op == HEADLESS_SND_PLAY && std::string(e->name) == "click.wav") {
                EXPECT_EQ(e->primary, 0) << "a button's sound mixes over the music";
                plays++;
            }
        }
        return plays;
    }

    si_sprite* normal_ = nullptr;
    si_sprite* pressed_ = nullptr;
    si_sprite* hover_ = nullptr;
    si_sprite* arrow32_ = nullptr;
    si_sprite* arrow31_ = nullptr;
    si_snd* click_ = nullptr;
    si_cursor* cursor_ = nullptr;
};

// Inside means left < x < left + 40 and top < y < top + 100, with both ends excluded. With the hot
// spot at x = 116, a button at 115 passes and one at 116 fails; at the other end 77 passes, since
// 116 < 117, and 76 fails, since 76 + 40 is 116.
TEST_F(ButtonTest, HotSpotMustLieStrictlyInsideTheButton)
{
    struct hot_case {
        si_sprite* arrow;
        si_point cursor, button;
        bool inside;
    };
    const hot_case cases[] = {
        {arrow32_, {100, 100}, {115, 50}, true},   // hot spot (116, 116)
        {arrow32_, {100, 100}, {116, 50}, false},  // on the left column
        {arrow32_, {100, 100}, {77, 50}, true},
        {arrow32_, {100, 100}, {76, 50}, false},   // on the right column
        {arrow32_, {100, 100}, {100, 115}, true},
        {arrow32_, {100, 100}, {100, 116}, false}, // on the top row
        {arrow32_, {100, 100}, {100, 17}, true},
        {arrow32_, {100, 100}, {100, 16}, false},  // on the bottom row
        {arrow31_, {100, 100}, {114, 50}, true},   // an odd width halves down: 115
        {arrow31_, {100, 100}, {115, 50}, false},
    };
    for (const hot_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "arrow " << c.arrow->width << " at (" << c.cursor.x
                                        << ", " << c.cursor.y << "), button at (" << c.button.x
                                        << ", " << c.button.y << ")");
        si_cursor* cursor = si_cursor_create(c.arrow, c.cursor);
        si_button* b = button(0, c.button);
        EXPECT_EQ(button_cursor_inside(b, cursor) != 0, c.inside);
        si_button_destroy(b);
        si_cursor_destroy(cursor);
    }
    si_cursor* cursor = si_cursor_create(arrow32_, {100, 100});
    si_point hot = si_cursor_hot_spot(cursor);
    EXPECT_EQ(hot.x, 116);
    EXPECT_EQ(hot.y, 116);
    si_cursor_destroy(cursor);
}

TEST_F(ButtonTest, PressShowsPressedAndSoundsThenTheNextFrameClicks)
{
    si_button* b = button(0, {200, 100});
    si_point in = {220, 150};

    frame(true, in, {b});
    // The flags are compared as a whole, so a click reported too early would fail here.
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_PRESSED));
    EXPECT_EQ(headless_pixel(220, 150), kPressed);
    EXPECT_EQ(clicks_played(), 1);

    // The click comes without a new press: the button was down and the hot spot is still on it.
    // Pressed gives way to clicked, and the normal picture is back.
    frame(false, in, {b});
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_CLICKED));
    EXPECT_EQ(headless_pixel(220, 150), kNormal);

    frame(false, in, {b});
    EXPECT_EQ(b->flags, 0u);
    // Still one play, because the sound belongs to the press and not to the click.
    EXPECT_EQ(clicks_played(), 1);
    si_button_destroy(b);
}

TEST_F(ButtonTest, SlidingOffBeforeTheNextFrameCancelsTheClick)
{
    si_button* b = button(0, {200, 100});
    frame(true, {220, 150}, {b});
    frame(false, {400, 150}, {b});
    EXPECT_EQ(b->flags, 0u);
    // A press elsewhere also cancels a press in progress.
    frame(true, {220, 150}, {b});
    frame(true, {400, 150}, {b});
    EXPECT_EQ(b->flags, 0u);
    // Coming back over the button does not revive the cancelled press; a click needs a new one.
    frame(false, {220, 150}, {b});
    EXPECT_EQ(b->flags, 0u);
    si_button_destroy(b);
}

TEST_F(ButtonTest, LatchingButtonStaysDownUntilAPressLandsOutside)
{
    si_button* b = button(SI_BTN_LATCH, {200, 100});
    si_point in = {220, 150};
    frame(true, in, {b});
    frame(false, in, {b});
    EXPECT_EQ(b->flags, SI_BTN_LATCH | SI_BTN_PRESSED | SI_BTN_CLICKED);
    // Latched, it reports a click on every frame the hot spot stays on it,
    // and none once the pointer has moved away.
    frame(false, in, {b});
    EXPECT_EQ(b->flags, SI_BTN_LATCH | SI_BTN_PRESSED | SI_BTN_CLICKED);
    frame(false, {400, 150}, {b});
    EXPECT_EQ(b->flags, SI_BTN_LATCH | SI_BTN_PRESSED);
    EXPECT_EQ(headless_pixel(220, 150), kPressed);

    // Pressed again while latched: silent, but the next frame clicks again.
    frame(true, in, {b});
    // The click flag drops out for the frame of the press itself and returns on the next.
    EXPECT_EQ(b->flags, SI_BTN_LATCH | SI_BTN_PRESSED);
    frame(false, in, {b});
    EXPECT_EQ(b->flags, SI_BTN_LATCH | SI_BTN_PRESSED | SI_BTN_CLICKED);
    EXPECT_EQ(clicks_played(), 1);

    // A press outside is what lets the latch go. Merely moving away, as above, left it pressed.
    frame(true, {400, 150}, {b});
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_LATCH));
    frame(false, {400, 150}, {b});
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_LATCH));
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    si_button_destroy(b);
}

TEST_F(ButtonTest, PickingOneLatchingButtonReleasesTheOther)
{
    si_button* left = button(SI_BTN_LATCH, {100, 100});
    si_button* right = button(SI_BTN_LATCH, {300, 100});
    frame(true, {120, 150}, {left, right});
    frame(false, {120, 150}, {left, right});
    EXPECT_TRUE(left->flags & SI_BTN_PRESSED);
    // The buttons cover columns 100 to 139 and 300 to 339, so this one press at 320 lands on the
    // right button and outside the left, which releases it. Neither button needs to know about the
    // other.
    frame(true, {320, 150}, {left, right});
    frame(false, {320, 150}, {left, right});
    EXPECT_EQ(left->flags, static_cast<uint32_t>(SI_BTN_LATCH));
    EXPECT_EQ(right->flags, SI_BTN_LATCH | SI_BTN_PRESSED | SI_BTN_CLICKED);
    EXPECT_EQ(clicks_played(), 2);
    si_button_destroy(left);
    si_button_destroy(right);
}

TEST_F(ButtonTest, HiddenButtonWorksSilentlyAndIsNotDrawn)
{
    si_button* b = button(SI_BTN_HIDDEN, {200, 100});
    frame(true, {220, 150}, {b});
    EXPECT_EQ(b->flags, SI_BTN_HIDDEN | SI_BTN_PRESSED);
    // Black is the cleared background, so nothing was drawn although the button took the press.
    EXPECT_EQ(headless_pixel(220, 150), 0u);
    frame(false, {220, 150}, {b});
    EXPECT_EQ(b->flags, SI_BTN_HIDDEN | SI_BTN_CLICKED);
    EXPECT_EQ(clicks_played(), 0);

    si_button_show(b);
    // Showing removes the hidden flag and leaves the pending click alone; the next frame's update
    // clears it.
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_CLICKED));
    frame(false, {220, 150}, {b});
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    si_button_hide(b);
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_HIDDEN));
    si_button_hide(nullptr);
    si_button_destroy(b);
}

TEST_F(ButtonTest, HoverSpriteShowsOnlyUnderTheCursorAndWhileNotPressed)
{
    si_button* b = button(0, {200, 100}, hover_);
    frame(false, {220, 150}, {b});
    EXPECT_EQ(headless_pixel(220, 150), kHover);
    frame(false, {400, 150}, {b});
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    frame(true, {220, 150}, {b});
    EXPECT_EQ(headless_pixel(220, 150), kPressed);
    // Without a cursor the button cannot be under it.
    ASSERT_EQ(si_video_clear(0), 1);
    // The press above would otherwise still select the pressed picture and hide what is being
    // tested. The cursor's position is still over the button, so the null argument alone decides
    // the result.
    b->flags = 0;
    button_display(b, nullptr);
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    si_button_destroy(b);
}

TEST_F(ButtonTest, MissingButtonOrSpriteIsReported)
{
    // The normal sprite is required: without it no button is made and the problem is reported
    // once. The tests above pass a null hover sprite without trouble.
    EXPECT_EQ(si_button_create(1, 0, nullptr, pressed_, nullptr, {0, 0}, click_), nullptr);
    EXPECT_EQ(si_report_seen("si_button:si_button_create:sprite is null"), 1);
    si_input input = {};
    si_button_update(nullptr, cursor_, &input);
    EXPECT_EQ(si_report_seen("si_button:si_button_update:attempting to update NULL button"), 1);
    button_display(nullptr, cursor_);
    EXPECT_EQ(si_report_seen("si_button:button_display:attempting to display NULL button"), 1);
}

TEST_F(ButtonTest, CursorIsDrawnAtItsCorner)
{
    ASSERT_EQ(si_video_clear(0), 1);
    cursor_->position = {300, 200};
    si_cursor_display(cursor_);
    EXPECT_EQ(headless_pixel(300, 200), kArrow);
    // The arrow covers 300 to 331 across and 200 to 231 down, so this is its last pixel; the two
    // checks after it look just past the left and right edges.
    EXPECT_EQ(headless_pixel(331, 231), kArrow);
    EXPECT_EQ(headless_pixel(299, 200), 0u);
    EXPECT_EQ(headless_pixel(332, 231), 0u);
    si_cursor_display(nullptr);
    // Displaying a null cursor is quietly ignored, unlike a null button, which is reported.
    EXPECT_EQ(si_report_total(), 0u);
}

// The present rules: the touch point itself is tested, on every pixel of
// the button, and the pressed look lasts while the finger does.
class TouchRules : public ButtonTest {
protected:
    void SetUp() override
    {
        ButtonTest::SetUp();
        g_input_rule = INPUT_RULE_TOUCH;
    }
};

TEST_F(TouchRules, EveryPixelOfTheButtonActsOnIt)
{
    struct point_case {
        si_point at;
        bool inside;
    };
    // The button covers x 200 to 239 and y 100 to 199.
    const point_case cases[] = {
        {{200, 100}, true},  {{239, 100}, true},  {{200, 199}, true},  {{239, 199}, true},
        {{220, 150}, true},  {{199, 150}, false}, {{240, 150}, false}, {{220, 99}, false},
        {{220, 200}, false},
    };
    si_button* b = button(0, {200, 100});
    for (const point_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        // Placed as a screen places it: the picture centred on the pointer.
        si_cursor_place(cursor_, c.at);
        si_point hot = si_cursor_hot_spot(cursor_);
        EXPECT_EQ(hot.x, c.at.x);
        EXPECT_EQ(hot.y, c.at.y);
        EXPECT_EQ(cursor_->position.x, c.at.x - 16);
        EXPECT_EQ(cursor_->position.y, c.at.y - 16);
        EXPECT_EQ(button_cursor_inside(b, cursor_) != 0, c.inside);
    }
    // Kept on the display at its corner, the picture moves and the point
    // tested does not: a button in the corner is touched in the corner.
    si_button* corner = button(0, {0, 0});
    si_cursor_place(cursor_, {0, 0});
    EXPECT_EQ(cursor_->position.x, 0);
    EXPECT_EQ(cursor_->position.y, 0);
    EXPECT_TRUE(button_cursor_inside(corner, cursor_));
    si_cursor_place(cursor_, {40, 0});
    EXPECT_FALSE(button_cursor_inside(corner, cursor_));
    si_button_destroy(corner);
    si_button_destroy(b);
}

// A keyed picture acts where it is not its key: from the leftmost,
// topmost, rightmost and lowest pixel of either look, and a picture swapped
// in later (a glow) adds its own.
TEST_F(TouchRules, TheHitAreaIsWhereThePicturesShow)
{
    auto framed = [](const char* name, int left, int top, int right, int bottom) {
        std::vector<uint32_t> pixels(40 * 100, 0);
        for (int y = top; y <= bottom; y++) {
            for (int x = left; x <= right; x++) {
                pixels[static_cast<size_t>(y * 40 + x)] = 0x00336699;
            }
        }
        char path[64];
        snprintf(path, sizeof path, "art/%s", name);
        EXPECT_TRUE(test_write_bmp(path, 40, 100, pixels));
        si_sprite* sprite = Si_Sprite_Create(name, {40, 100}, {40, 100}, 0x000000, nullptr);
        EXPECT_NE(sprite, nullptr);
        return sprite;
    };
    si_sprite* up = framed("up.bmp", 5, 10, 34, 80);
    si_sprite* down = framed("down.bmp", 3, 12, 30, 89);
    si_sprite* glow = framed("glow.bmp", 0, 0, 39, 99);
    si_button* b = si_button_create(1, 0, up, down, nullptr, {200, 100}, click_);
    ASSERT_NE(b, nullptr);
    struct point_case {
        si_point at;
        bool inside;
    };
    const point_case cases[] = {
        {{203, 150}, true},  {{202, 150}, false}, {{234, 150}, true},  {{235, 150}, false},
        {{220, 110}, true},  {{220, 109}, false}, {{220, 189}, true},  {{220, 190}, false},
    };
    for (const point_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.at.x << ", " << c.at.y << ")");
        si_cursor_place(cursor_, c.at);
        EXPECT_EQ(button_cursor_inside(b, cursor_) != 0, c.inside);
    }
    b->normal = glow;
    frame(false, {400, 400}, {b});
    si_cursor_place(cursor_, {200, 100});
    EXPECT_TRUE(button_cursor_inside(b, cursor_));
    // Swapped back, the area keeps the glow's: the button does not shrink
    // under a finger between two flashes.
    b->normal = up;
    frame(false, {400, 400}, {b});
    si_cursor_place(cursor_, {239, 199});
    EXPECT_TRUE(button_cursor_inside(b, cursor_));
    si_button_destroy(b);
    for (si_sprite* sprite : {up, down, glow}) {
        si_sprite_destroy(sprite);
    }
}

TEST_F(TouchRules, ATapShowsThePressedLookForItsFramesAndClicksAsBefore)
{
    si_button* b = button(0, {200, 100});
    si_point in = {220, 150};
    // A tap shorter than a frame: pressed and lifted before the frame.
    frame(true, in, {b});
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_PRESSED));
    EXPECT_EQ(clicks_played(), 1);
    for (int f = 1; f < SI_BTN_LOOK_FRAMES; f++) {
        SCOPED_TRACE(testing::Message() << "frame " << f << " after the tap");
        frame(false, in, {b});
        EXPECT_EQ(b->flags, f == 1 ? static_cast<uint32_t>(SI_BTN_CLICKED) : 0u);
        EXPECT_EQ(headless_pixel(220, 150), kPressed);
    }
    frame(false, in, {b});
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    EXPECT_EQ(clicks_played(), 1);
    si_button_destroy(b);
}

TEST_F(TouchRules, AFingerKeepsThePressedLookWhileItStaysOnTheButton)
{
    si_button* b = button(0, {200, 100});
    si_button* other = button(0, {300, 100});
    si_point in = {220, 150};
    frame(true, in, {b, other}, true);
    frame(false, in, {b, other}, true);
    EXPECT_EQ(b->flags, static_cast<uint32_t>(SI_BTN_CLICKED));
    // Half a second and more, held still.
    for (int f = 0; f < 40; f++) {
        frame(false, in, {b, other}, true);
        ASSERT_EQ(headless_pixel(220, 150), kPressed) << "frame " << f;
    }
    // Slid onto the other button, which the press never came down on, and
    // back: only the button pressed looks pressed, and nothing clicks.
    frame(false, {320, 150}, {b, other}, true);
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    EXPECT_EQ(headless_pixel(320, 150), kNormal);
    frame(false, in, {b, other}, true);
    EXPECT_EQ(headless_pixel(220, 150), kPressed);
    EXPECT_EQ(b->flags, 0u);
    // Lifted: the look ends with the finger.
    frame(false, in, {b, other}, false);
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    EXPECT_EQ(clicks_played(), 1);
    // A press elsewhere, held, never gives this button the look.
    frame(true, {320, 150}, {b, other}, true);
    frame(false, in, {b, other}, true);
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    si_button_destroy(other);
    si_button_destroy(b);
}

// Only the press the child sees acts on the look: a tap on another button
// ends it at once, and a button hidden when pressed shows none once shown.
TEST_F(TouchRules, APressElsewhereOrWhileHiddenLeavesNoLook)
{
    si_button* b = button(0, {200, 100});
    si_button* other = button(0, {300, 100});
    frame(true, {220, 150}, {b, other});
    EXPECT_EQ(headless_pixel(220, 150), kPressed);
    frame(true, {320, 150}, {b, other});
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    EXPECT_EQ(headless_pixel(320, 150), kPressed);

    si_button_hide(b);
    frame(true, {220, 150}, {b, other});
    si_button_show(b);
    frame(false, {220, 150}, {b, other});
    EXPECT_EQ(headless_pixel(220, 150), kNormal);
    si_button_destroy(other);
    si_button_destroy(b);
}

// The trading day hides BUY on the frame after its press, when SELL takes
// over: the tap's look stays for its frames all the same, then it is gone.
TEST_F(TouchRules, AButtonHiddenAfterItsTapStillShowsTheTapsLook)
{
    si_button* b = button(0, {200, 100});
    frame(true, {220, 150}, {b});
    si_button_hide(b);
    for (int f = 1; f < SI_BTN_LOOK_FRAMES; f++) {
        frame(false, {220, 150}, {b});
        ASSERT_EQ(headless_pixel(220, 150), kPressed) << "frame " << f << " after the tap";
    }
    frame(false, {220, 150}, {b});
    EXPECT_EQ(headless_pixel(220, 150), 0u);
    si_button_destroy(b);
}

TEST_F(TouchRules, TheLiveButtonsAreListedInTheOrderMade)
{
    si_button* first = button(0, {0, 0});
    si_button* second = button(0, {100, 0});
    si_button* third = button(0, {200, 0});
    uint32_t base = 0;
    while (si_button_alive(base) && si_button_alive(base) != first) {
        base++;
    }
    EXPECT_EQ(si_button_alive(base), first);
    EXPECT_EQ(si_button_alive(base + 1), second);
    EXPECT_EQ(si_button_alive(base + 2), third);
    si_button_destroy(second);
    EXPECT_EQ(si_button_alive(base + 1), third);
    EXPECT_EQ(si_button_alive(base + 2), nullptr);
    si_button_destroy(first);
    si_button_destroy(third);
    EXPECT_EQ(si_button_alive(base), nullptr);
}

}  // namespace

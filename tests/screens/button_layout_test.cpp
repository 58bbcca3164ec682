// Every button of every screen, in each state that shows a different set of
// them: each pixel of a button's face (its pictures' pixels that are not
// their key colour, where the screen draws them) acts on that button and on
// no other, and no point of the screen acts on two buttons. A child's
// finger may land anywhere on what it sees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/globals.h"
#include "screens/character_select.h"
#include "screens/how_to_play.h"
#include "screens/name_entry.h"
#include "screens/trading_day.h"
#include "screens/trading_day_draw.h"
#include "screens/screen_kit.h"
#include "si/si_button.h"
#include "si/si_cursor.h"
#include "si/si_video.h"
#include "tests/screens/screen_fixture.h"

namespace {

// Two backgrounds no face can match at once: a pixel that differs from
// either is drawn by the button.
const uint32_t k_ground_a = 0x00FF00FF;
const uint32_t k_ground_b = 0x0000FF01;

struct ButtonLayout : ScreenTest {
    // The buttons a child can touch now, as the screen made them.
    static std::vector<si_button*> shown_buttons(void)
    {
        std::vector<si_button*> shown;
        for (uint32_t i = 0; si_button_alive(i); i++) {
            si_button* b = si_button_alive(i);
            if (!(b->flags & SI_BTN_HIDDEN)) {
                shown.push_back(b);
            }
        }
        return shown;
    }

    // Where the button draws in one of its looks, on an empty back buffer.
    static std::vector<si_point> face(si_button* b, bool pressed)
    {
        uint32_t flags = b->flags;
        uint32_t look = b->look_frames;
        b->flags = pressed ? (flags | SI_BTN_PRESSED) : (flags & ~SI_BTN_PRESSED);
        b->look_frames = 0;
        std::vector<uint8_t> drawn(640 * 480, 0);
        for (uint32_t ground : {k_ground_a, k_ground_b}) {
            EXPECT_EQ(si_video_clear(ground), 1);
            button_display(b, nullptr);
            for (int y = 0; y < 480; y++) {
                for (int x = 0; x < 640; x++) {
                    drawn[static_cast<size_t>(y * 640 + x)] |= headless_pixel(x, y) != ground;
                }
            }
        }
        b->flags = flags;
        b->look_frames = look;
        std::vector<si_point> points;
        for (int i = 0; i < 640 * 480; i++) {
            if (drawn[static_cast<size_t>(i)]) {
                points.push_back({i % 640, i / 640});
            }
        }
        return points;
    }

    // The buttons whose area holds the point, the cursor placed there as
    // the screens place it.
    static std::vector<si_button*> acting_at(const std::vector<si_button*>& shown, si_cursor* cursor,
                                             si_point at)
    {
        si_cursor_place(cursor, at);
        std::vector<si_button*> acting;
        for (si_button* b : shown) {
            if (button_cursor_inside(b, cursor)) {
                acting.push_back(b);
            }
        }
        return acting;
    }

    static std::string name(const si_button* b)
    {
        return std::string(b->normal->name) + " at (" + std::to_string(b->position.x) + ", " +
               std::to_string(b->position.y) + ")";
    }

    // The whole check for the buttons shown now.
    void check_screen(const char* state)
    {
        SCOPED_TRACE(state);
        std::vector<si_button*> shown = shown_buttons();
        ASSERT_FALSE(shown.empty());
        si_sprite* arrow = screen_sprite("cur_plus.bmp", {30, 30}, 0x000000);
        si_cursor* cursor = si_cursor_create(arrow, {0, 0});
        ASSERT_NE(cursor, nullptr);
        for (si_button* b : shown) {
            for (bool pressed : {false, true}) {
                std::vector<si_point> points = face(b, pressed);
                EXPECT_FALSE(points.empty()) << name(b);
                int misses = 0;
                for (si_point p : points) {
                    std::vector<si_button*> acting = acting_at(shown, cursor, p);
                    if ((acting.size() != 1 || acting[0] != b) && misses++ < 3) {
                        ADD_FAILURE() << name(b) << (pressed ? " pressed" : "") << ": its pixel (" << p.x
                                      << ", " << p.y << ") acts on " << acting.size() << " buttons"
                                      << (acting.empty() ? "" : ", the first " + name(acting[0]));
                    }
                }
                EXPECT_EQ(misses, 0) << name(b) << (pressed ? " pressed" : "");
            }
        }
        int shared = 0;
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                std::vector<si_button*> acting = acting_at(shown, cursor, {x, y});
                if (acting.size() > 1 && shared++ < 3) {
                    ADD_FAILURE() << "(" << x << ", " << y << ") acts on " << name(acting[0]) << " and "
                                  << name(acting[1]);
                }
            }
        }
        EXPECT_EQ(shared, 0);
        si_cursor_destroy(cursor);
        si_sprite_destroy(arrow);
    }

    // The trading day's frame as the frame loop runs it: update, then draw,
    // which decides which of its buttons show.
    void day_step(void)
    {
        headless_advance(34);
        g_frame_time = timeGetTime();
        day_update();
        day_draw();
        g_input.primary_press = 0;
        g_input.press_placed = 0;
    }

    void day_tap(int32_t id)
    {
        si_button* b = get_button(id);
        ASSERT_NE(b, nullptr);
        point_at(b->position.x + b->normal->width / 2, b->position.y + b->normal->height / 2);
        g_input.primary_press = 1;
        day_step();
        day_step();
        point_at(620, 470);
    }
};

TEST_F(ButtonLayout, NameEntry)
{
    screen_ = {name_entry_enter, name_entry_update, name_entry_exit, SS_NAME_RUN};
    g_player_name[0] = 0;
    enter();
    point_at(620, 5);
    step();
    check_screen("an empty name, no OK");
    key(DIK_A);
    step();
    check_screen("a name, OK shown");
}

TEST_F(ButtonLayout, CharacterSelect)
{
    screen_ = {character_select_enter, character_select_update, character_select_exit, SS_CHARSEL_RUN};
    g_character = CHAR_NONE;
    enter();
    point_at(620, 5);
    step();
    check_screen("no animal picked, no OK");
    g_character = CHAR_TOAD;
    screen_.exit();
    g_state = SS_CHARSEL_ENTER;
    enter();
    step();
    check_screen("an animal picked, OK shown");
}

TEST_F(ButtonLayout, HowToPlay)
{
    screen_ = {how_to_play_enter, how_to_play_update, how_to_play_exit, SS_HOWTO_RUN};
    enter();
    point_at(320, 470);
    // The buttons blink together: a frame that shows them.
    int checked = 0;
    for (int f = 0; f < 40 && !checked; f++) {
        step();
        if (shown_buttons().size() == 2) {
            check_screen("OK and SKIP shown");
            checked = 1;
        }
    }
    EXPECT_EQ(checked, 1);
}

TEST_F(ButtonLayout, TradingDay)
{
    // As character select leaves it.
    g_character = CHAR_BULL;
    g_day.max_shares = day_max_shares(CHAR_BULL);
    g_state = SS_DAY_ENTER;
    ASSERT_EQ(day_enter(), 1);
    point_at(620, 470);
    for (int f = 0; f < 25; f++) {
        day_step();
    }
    check_screen("awaiting the first pick: the companies");
    day_tap(DAY_BTN_GOLD);
    ASSERT_EQ(g_day.selected_corp, CORP_GOLD);
    // BUY and SELL flash once in three frames: each frame of the turn.
    for (int f = 0; f < 3; f++) {
        day_step();
        check_screen("a company picked: the companies and BUY");
    }
    day_tap(DAY_BTN_BUY);
    ASSERT_EQ(g_day.holding, 1);
    for (int f = 0; f < 3; f++) {
        day_step();
        check_screen("shares held: SELL");
    }
    day_exit();
}

}  // namespace

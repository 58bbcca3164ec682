#pragma once
// The game started on the headless twin in a scratch folder that holds the
// generated art and sound, with frames run the way the frame loop runs them
// and touches, keys and picture checks a trading-day test needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/game_init.h"
#include "app/winmain.h"
#include "game/corp.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/news.h"
#include "game/trader.h"
#include "game/wave.h"
#include "platform/headless.h"
#include "screens/fonts.h"
#include "screens/trading_day.h"
#include "screens/trading_day_art.h"
#include "screens/trading_day_draw.h"
#include "si/input.h"
#include "si/si_button.h"
#include "si/si_font.h"
#include "si/si_rand.h"
#include "si/si_sprite.h"
#include "si/si_ticker.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "si/si_wait.h"
#include "tests/support/scratch.h"
#include "tests/support/screen_check.h"

// The headless twin's back buffer and a sprite's own pixels, 0x00RRGGBB.
inline uint32_t day_shown(int x, int y)
{
    return headless_pixel(x, y) & 0x00FFFFFFu;
}

inline uint32_t day_sprite_pixel(si_sprite* sprite, int x, int y)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!sprite || plat_surface_lock(sprite->surface, &pixels, &pitch) != PLAT_OK) {
        return 0xFFFFFFFFu;
    }
    uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(pitch / 4) + x] & 0x00FFFFFFu;
    plat_surface_unlock(sprite->surface);
    return p;
}

// Counts the pixels of the sprite drawn at (x, y) that the back buffer
// differs in, key pixels left out; 0 when the sprite shows whole there, -1
// for a sprite that can't be read. With rows, only its top rows are looked
// at (what is drawn over it lies below).
inline int day_sprite_misses(si_sprite* sprite, int x, int y, int rows = 0)
{
    std::vector<uint32_t> pixels;
    return check_misses(check_sprite(sprite, &pixels), x, y, rows);
}

// The same for a text as the font draws it from its own glyphs.
inline int day_text_misses(si_font* font, const char* text, int x, int y)
{
    std::vector<uint32_t> pixels;
    return check_text(font, text, x, y, [&](int index) { return check_sprite(font->glyphs[index], &pixels); })
        .misses;
}

// Every test of the program runs in a scratch folder of its own.
inline const int g_day_scratch = support_scratch_folder_per_test();

class DayFixture : public testing::Test {
protected:
    // Links the generated art and sound into the test's folder, leaving the
    // named files out, and starts the game there.
    void start(const char* missing_art = nullptr, const char* missing_sound = nullptr)
    {
        si_report_reset();
        test_scratch_link_files(BOURSELO_GAME_DIR, "art", leave_out(missing_art));
        test_scratch_link_files(BOURSELO_GAME_DIR, "sound", leave_out(missing_sound));
        ASSERT_EQ(game_init(), 1);
        g_input_rule = INPUT_RULE_NOW;
        game_frame_own_screens();
        si_srand(1234);
        // Out of the way of everything the day draws.
        headless_set_pointer(620, 470);
        started_ = true;
    }

    void TearDown() override
    {
        if (started_) {
            if (g_day.wi.player) {
                day_exit();
            }
            game_shutdown();
        }
    }

    // One frame as the frame loop runs it, then the wait to the end of the
    // frame's class (or to pace ms after its start instead).
    void frame(uint32_t pace = 0)
    {
        uint32_t t0 = frame_step();
        if (pace) {
            si_wait_until(t0, pace);
        } else {
            frame_pace(t0);
        }
    }

    void frames(int n)
    {
        for (int i = 0; i < n; i++) {
            frame();
        }
    }

    // A demonstration day's frame as the attract loop runs it.
    void demo_frame()
    {
        g_frame_time = timeGetTime();
        uint32_t t0 = g_frame_time;
        day_update();
        day_draw();
        si_wait_until(t0, 34);
    }

    void enter_real_day(int32_t character = CHAR_NONE)
    {
        g_character = character;
        g_state = SS_DAY_ENTER;
        frame();
        ASSERT_EQ(g_state, SS_DAY_RUN);
    }

    void enter_demo_day()
    {
        g_state = SS_ATTRACT_RUN;
        g_attract_mode = ATTRACT_MODE_DEMO;
        ASSERT_EQ(day_enter(), 1);
        g_state = SS_ATTRACT_RUN;
    }

    // A touch on the button's centre: the frame of the press, then the
    // frame that reports the click. The pointer goes back out of the way.
    void touch(int32_t id)
    {
        press(id);
        frame();
        release();
    }

    void press(int32_t id)
    {
        si_button* b = get_button(id);
        ASSERT_NE(b, nullptr);
        // Under the first rules the cursor sits 20 pixels left of the
        // system pointer and tests its centre, 15 pixels in.
        int32_t shift_x = g_input_rule == INPUT_RULE_SHIFTED ? 5 : 0;
        int32_t shift_y = g_input_rule == INPUT_RULE_SHIFTED ? -15 : 0;
        headless_set_pointer(b->position.x + b->normal->width / 2 + shift_x,
                             b->position.y + b->normal->height / 2 + shift_y);
        g_input.primary_press = 1;
        frame();
    }

    void release()
    {
        headless_set_pointer(620, 470);
    }

    // Picks a company once the buttons are read, the way a player does.
    void pick(int32_t id)
    {
        for (int i = 0; g_day.input_delay > 0; i++) {
            ASSERT_LT(i, 20) << "the input delay does not run out";
            frame();
        }
        touch(id);
        ASSERT_EQ(g_day.await_pick, 0);
    }

    // Makes p the selected company's price and newest point.
    void set_price(float p)
    {
        corp* c = g_day.wi.corps[g_day.selected_corp];
        c->price = p;
        c->history[CORP_HISTORY - 1] = p;
    }

    // The frame that acts on a touch of buy or sell, at this price and with
    // no clock tick in it.
    void trade(int32_t id, float price)
    {
        press(id);
        set_price(price);
        g_day.tick_ms = 0;
        g_day.tick_last = timeGetTime();
        frame();
        release();
    }

    void key(uint8_t code)
    {
        headless_set_key(code, 1);
    }

    // Sound operations of the kind on the file (any file for null).
    static uint32_t sound_events(int op, const char* name)
    {
        uint32_t n = 0;
        for (uint32_t i = 0; i < headless_sound_event_count(); i++) {
            const headless_sound_event* e = headless_sound_event_at(i);
            n += e->op == op && (!name || std::string(e->name) == name);
        }
        return n;
    }

    static uint32_t sounds_played(const char* name)
    {
        return sound_events(HEADLESS_SND_PLAY, name);
    }

    trader* player() const
    {
        return g_day.wi.player;
    }

private:
    static std::set<std::string> leave_out(const char* missing)
    {
        return missing ? std::set<std::string>{missing} : std::set<std::string>{};
    }

    bool started_ = false;
};

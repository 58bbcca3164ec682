// A screen's draw reads its state and changes none of it: around every draw
// nothing the game can see moves (the state, the globals the screens write,
// the clock, the sounds, the presents), and a run that draws every frame
// three times shows the very pictures, states and sounds of a run that
// draws it once. Each screen runs through the frames where its blinks,
// counters and pages move, under the real frame loop's steps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "game/game.h"
#include "game/globals.h"
#include "game/highs.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/attract.h"
#include "screens/trading_day.h"
#include "si/input.h"
#include "si/si_rand.h"
#include "si/si_util.h"
#include "tests/screens/screen_fixture.h"

namespace {

// What the game can see of a frame, beside its picture.
struct observable {
    int32_t state, attract_mode, character;
    std::string name;
    uint32_t new_highs[3];
    uint32_t quit;
    float day_score;
    uint32_t max_shares;
    std::vector<uint8_t> hs_view;
    uint32_t clock, sounds, presents, reports;
    bool operator==(const observable&) const = default;
};

observable observe(void)
{
    return {g_state,
            g_attract_mode,
            g_character,
            g_player_name,
            {g_new_high_oneday, g_new_high_divs, g_new_high_bigprofit},
            g_quit_requested,
            g_day_score,
            g_day.max_shares,
            std::vector<uint8_t>(g_hs_view, g_hs_view + sizeof g_hs_view),
            timeGetTime(),
            headless_sound_event_count(),
            headless_present_count(),
            si_report_total()};
}

uint64_t backbuffer_hash(void)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    if (plat_surface_lock(plat_backbuffer(), &px, &pitch) != PLAT_OK) {
        return 0;
    }
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            hash = (hash ^ px[y * (pitch / 4) + x]) * 0x100000001b3ull;
        }
    }
    plat_surface_unlock(plat_backbuffer());
    return hash;
}

struct frame_seen {
    uint64_t picture;
    observable after;
    bool operator==(const frame_seen&) const = default;
};

// The trading day stands still: it is entered and left, and shows nothing,
// so the screens around it run on their own.
const screen_ops k_still_day = {
    [] {
        g_state = SS_DAY_RUN;
        return 1;
    },
    [] {},
    [] { return 0; },
    [] {},
};

// A demonstration day that draws a patch of its own and changes nothing.
const screen_ops k_demo_day = {
    [] {
        g_state = SS_DAY_RUN;
        return 1;
    },
    [] {},
    [] {
        plat_surface_fill(plat_backbuffer(), 0x00336699);
        return 1;
    },
    [] {},
};

struct draw_case {
    const char* label;
    int32_t entering;
    int frames;
    void (*setup)(void);
    // The input of frame i, set before it runs.
    void (*input)(int i);
};

void no_setup(void)
{
}

void hold_key(uint8_t code, int i, int from, int to)
{
    if (i == from) {
        headless_set_key(code, 1);
    }
    if (i == to) {
        headless_set_key(code, 0);
    }
}

// A touch at (x, y) on frame i: the press, and the frame after it.
void touch_on(int i, int at, int32_t x, int32_t y)
{
    if (i == at) {
        headless_set_pointer(x, y);
        g_input.primary_press = 1;
        g_input.primary_held = 1;
    }
    if (i == at + 1) {
        g_input.primary_held = 0;
    }
}

const draw_case k_cases[] = {
    // The game name, the demonstration day and the first tables: the
    // touch-to-start picture comes and goes, a row after another hides.
    {"attract_regular", SS_ATTRACT_ENTER, 520,
     [] { g_attract_mode = ATTRACT_MODE_NEXT_VISIT; },
     [](int i) { headless_set_calendar(1000 + i / 20); }},
    // A new row blinks, the banner comes on its 41st frame with its jingle,
    // and the visit ends on its timer into the regular loop.
    {"attract_new_high", SS_ATTRACT_ENTER, 160,
     [] {
         g_new_high_oneday = 1;
         g_new_row_oneday = 3;
     },
     [](int i) { headless_set_calendar(1000 + i / 20); }},
    // Letters typed on the keyboard and on the screen, the caret blinking
    // after them, Clear, and letters again.
    {"name_entry", SS_NAME_ENTER, 90, no_setup,
     [](int i) {
         hold_key(DIK_A, i, 5, 25);
         touch_on(i, 30, 162, 187);
         touch_on(i, 50, 323, 427);
         touch_on(i, 60, 162, 187);
     }},
    // An animal picked, then another; its big picture and OK show.
    {"character_select", SS_CHARSEL_ENTER, 50, no_setup,
     [](int i) {
         touch_on(i, 10, 113, 209);
         touch_on(i, 30, 474, 82);
     }},
    // OK turns the page after its delay, Skip ends the lesson on a frame
    // that is not shown.
    {"how_to_play", SS_HOWTO_ENTER, 60, no_setup,
     [](int i) {
         touch_on(i, 20, 401, 250);
         touch_on(i, 50, 535, 47);
     }},
    // The lines, the count-up with its ticks, the smash and the verdict, and
    // the frame that records the day and leaves.
    {"final_tally", SS_TALLY_ENTER, 470,
     [] {
         g_end_cash = 1000.0f;
         g_end_shares = 100;
         g_end_price = 12.5f;
         g_dividends = 30.0f;
     },
     [](int) {}},
};

void PrintTo(const draw_case& c, std::ostream* os)
{
    *os << c.label;
}

struct ScreenDraw : ScreenTest, testing::WithParamInterface<draw_case> {
    void TearDown() override
    {
        game_frame_own_screens();
        attract_use_day(nullptr);
        ScreenTest::TearDown();
    }

    // The screen the run ended on lets go of what it made: the attract loop
    // by its quit key, which ends its sub-mode first.
    static void leave(void)
    {
        if (g_state == SS_ATTRACT_RUN) {
            headless_set_key(DIK_ESCAPE, 1);
            frame();
            headless_set_key(DIK_ESCAPE, 0);
        } else {
            game_frame_screen(g_state)->exit();
        }
    }

    // The case from a fresh start, each frame's picture drawn 1 + extra
    // times; what each frame showed.
    std::vector<frame_seen> run(int extra)
    {
        restart({});
        headless_set_time(100000);
        headless_set_pointer(620, 470);
        si_srand(7);
        attract_reset();
        // What a start-up leaves alone and an earlier run set.
        si_copy_text(g_player_name, sizeof g_player_name, "");
        memset(g_hs_view, 0, sizeof g_hs_view);
        g_day.max_shares = 0;
        game_frame_use_screen(&trading_day_screen, &k_still_day);
        attract_use_day(&k_demo_day);
        const draw_case& c = GetParam();
        c.setup();
        g_state = c.entering;
        std::vector<frame_seen> seen;
        uint32_t presents_before = headless_present_count();
        for (int i = 0; i < c.frames; i++) {
            c.input(i);
            headless_advance(17);
            frame();
            for (int k = 0; k < extra; k++) {
                observable before = observe();
                game_frame_screen(g_state)->draw();
                EXPECT_TRUE(observe() == before) << "frame " << i << ", state " << g_state;
            }
            seen.push_back({backbuffer_hash(), observe()});
            seen.back().after.presents -= presents_before;
        }
        headless_set_key(DIK_A, 0);
        leave();
        return seen;
    }
};

TEST_P(ScreenDraw, ChangesNothingItsNextFramesWouldShow)
{
    std::vector<frame_seen> once = run(0);
    std::vector<frame_seen> thrice = run(2);
    ASSERT_EQ(once.size(), thrice.size());
    for (size_t i = 0; i < once.size(); i++) {
        if (!(once[i] == thrice[i])) {
            ADD_FAILURE() << GetParam().label << ": frame " << i << " differs when drawn three times: state "
                          << once[i].after.state << " / " << thrice[i].after.state << ", sounds "
                          << once[i].after.sounds << " / " << thrice[i].after.sounds << ", presents "
                          << once[i].after.presents << " / " << thrice[i].after.presents
                          << (once[i].picture == thrice[i].picture ? "" : ", another picture");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenDraw, testing::ValuesIn(k_cases),
                         [](const testing::TestParamInfo<draw_case>& i) { return std::string(i.param.label); });

}  // namespace

// A screen's draw reads its state and changes none of it: around every draw
// nothing the game can see moves (the state, the globals the screens write,
// the trading day's record, the clock, the sounds, the presents), and a run
// that draws every frame three times shows the very pictures, states and
// sounds of a run that draws it once. Each screen runs through the frames where its blinks,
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
#include "screens/trading_day_draw.h"
#include "si/input.h"
#include "si/si_button.h"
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

// What a frame shows that a case is there to reach.
enum sight : uint32_t {
    SIGHT_DEMO_DAY = 1u << 0,
    SIGHT_AWAITING_PICK = 1u << 1,
    SIGHT_BALLOON = 1u << 2,
    SIGHT_END_PAUSE = 1u << 3,
};

uint32_t sights_now(void)
{
    if (!day_drawn_now()) {
        return 0;
    }
    const struct {
        bool shown;
        sight what;
    } day[] = {{g_state == SS_ATTRACT_RUN, SIGHT_DEMO_DAY},
               {g_day.await_pick != 0, SIGHT_AWAITING_PICK},
               {g_day.balloon != 0, SIGHT_BALLOON},
               {g_day.clock < 0, SIGHT_END_PAUSE}};
    uint32_t seen = 0;
    for (const auto& d : day) {
        seen |= d.shown ? static_cast<uint32_t>(d.what) : 0u;
    }
    return seen;
}

struct draw_case {
    const char* label;
    int32_t entering;
    int frames;
    void (*setup)(void);
    // The input of frame i, set before it runs.
    void (*input)(int i);
    // What the run must have shown at least once.
    uint32_t sights = 0;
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

// A touch on a button of the day, on its centre.
void touch_day_button(int i, int at, int32_t id)
{
    int32_t x = 0, y = 0;
    if (i == at) {
        const si_button* b = get_button(id);
        ASSERT_NE(b, nullptr);
        x = b->position.x + b->normal->width / 2;
        y = b->position.y + b->normal->height / 2;
    }
    touch_on(i, at, x, y);
}

const draw_case k_cases[] = {
    // The game name, the demonstration day and the first tables: the
    // touch-to-start picture comes and goes, a row after another hides.
    {"attract_regular", SS_ATTRACT_ENTER, 520,
     [] { g_attract_mode = ATTRACT_MODE_NEXT_VISIT; },
     [](int i) { headless_set_calendar(1000 + i / 20); }, SIGHT_DEMO_DAY},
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
    // A day waiting for the pick while its arrow and the companies blink,
    // Greedy Gold picked, bought and sold (the balloon and its sound), and
    // the clock run down into the end pause, its flashing TIME'S UP and the
    // hand-off to the tally.
    {"trading_day", SS_DAY_ENTER, 180, [] { g_character = CHAR_BULL; },
     [](int i) {
         touch_day_button(i, 30, DAY_BTN_GOLD);
         touch_day_button(i, 40, DAY_BTN_BUY);
         touch_day_button(i, 60, DAY_BTN_SELL);
         if (i == 80) {
             g_day.clock = 1;
         }
     },
     SIGHT_AWAITING_PICK | SIGHT_BALLOON | SIGHT_END_PAUSE},
};

void PrintTo(const draw_case& c, std::ostream* os)
{
    *os << c.label;
}

struct ScreenDraw : ScreenTest, testing::WithParamInterface<draw_case> {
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
    // times; what each frame showed, and in *sights what the frames reached.
    std::vector<frame_seen> run(int extra, uint32_t* sights = nullptr)
    {
        restart({});
        headless_set_time(100000);
        headless_set_pointer(620, 470);
        si_srand(7);
        attract_reset();
        const draw_case& c = GetParam();
        c.setup();
        g_state = c.entering;
        std::vector<frame_seen> seen;
        uint32_t presents_before = headless_present_count();
        bool changed = false;
        for (int i = 0; i < c.frames; i++) {
            c.input(i);
            headless_advance(17);
            frame();
            if (sights) {
                *sights |= sights_now();
            }
            for (int k = 0; k < extra; k++) {
                observable before = observe();
                std::vector<uint8_t> day(sizeof g_day);
                memcpy(day.data(), &g_day, sizeof g_day);
                game_frame_screen(g_state)->draw();
                bool same_day = memcmp(day.data(), &g_day, sizeof g_day) == 0;
                if (!changed && (!(observe() == before) || !same_day)) {
                    changed = true;
                    ADD_FAILURE() << c.label << ": drawing frame " << i << " again changed "
                                  << (same_day ? "what the game sees" : "the day's record") << ", state "
                                  << g_state;
                }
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
    uint32_t sights = 0;
    std::vector<frame_seen> once = run(0, &sights);
    EXPECT_EQ(sights & GetParam().sights, GetParam().sights) << "the frames never showed what the case is for";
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

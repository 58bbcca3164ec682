// RESET SCORES held on a kiosk, several times in one visit of name entry:
// an operator may reset, see a day's row come in, and reset again without
// the screen being left in between.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/options.h"
#include "app/winmain.h"
#include "game/highs.h"
#include "screens/name_entry.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/file_bytes.h"

namespace {

const char* const k_tables[] = {HIGHS_FILE_ONEDAY, HIGHS_FILE_DIVS, HIGHS_FILE_BIGPROFIT};

struct ResetHold : ScreenTest {
    std::vector<uint8_t> defaults[3];

    void SetUp() override
    {
        ScreenTest::SetUp();
        const char* args[] = {"bourselo", "--kiosk"};
        app_options options;
        ASSERT_EQ(app_options_parse(2, args, &options, nullptr, nullptr), APP_OPTIONS_RUN);
        app_options_apply(&options);
        screen_.enter = name_entry_enter;
        screen_.update = name_entry_update;
        screen_.exit = name_entry_exit;
        screen_.running = SS_NAME_RUN;
        for (int t = 0; t < 3; t++) {
            defaults[t] = test_file_bytes(k_tables[t], HIGHS_FILE_SIZE + 1);
        }
    }

    // Tables a day's rows have changed since the last reset.
    static void play_into_tables()
    {
        const std::vector<uint8_t> played(HIGHS_FILE_SIZE, 'x');
        for (const char* table : k_tables) {
            FILE* f = fopen(table, "wb");
            ASSERT_NE(f, nullptr);
            fwrite(played.data(), 1, played.size(), f);
            fclose(f);
        }
    }

    // 1 when every table holds the defaults, 0 when none does, -1 between.
    int tables_reset() const
    {
        int reset = 0;
        for (int t = 0; t < 3; t++) {
            reset += test_file_bytes(k_tables[t], HIGHS_FILE_SIZE + 1) == defaults[t];
        }
        return reset == 3 ? 1 : reset == 0 ? 0 : -1;
    }

    // The left button comes down on RESET SCORES and stays for ms.
    void hold_for(uint32_t ms)
    {
        const int32_t x = 385 + 99;
        const int32_t y = 393 + 34;
        point_at(x, y);
        plat_msg down = {nullptr, PLAT_WM_LBUTTONDOWN, 0, x, y};
        WindowProc(nullptr, &down);
        step();
        for (uint32_t held = 100; held <= ms; held += 100) {
            step(100);
        }
    }

    void lift()
    {
        plat_msg up = {nullptr, PLAT_WM_LBUTTONUP, 0, 0, 0};
        WindowProc(nullptr, &up);
        steps(10);
    }
};

// Each hold of five seconds resets once: staying on after the reset does
// not reset again, a new hold in the same visit does, and a new hold
// lifted early does not.
TEST_F(ResetHold, EveryNewHoldOfFiveSecondsResetsAgain)
{
    g_state = SS_NAME_ENTER;
    enter();
    headless_clear_sound_events();
    const struct {
        const char* label;
        bool lift_first;  // a new hold, not the finger still there
        uint32_t hold_ms;
        int reset;
    } holds[] = {
        {"the first hold", true, 5000, 1},
        {"the same finger, 5 s more", false, 5000, 0},
        {"a second hold", true, 5000, 1},
        {"a third one lifted at 4.9 s", true, 4900, 0},
        {"a fourth one", true, 5000, 1},
    };
    int resets = 0;
    int presses = 0;
    for (const auto& h : holds) {
        SCOPED_TRACE(h.label);
        play_into_tables();
        if (h.lift_first) {
            lift();
            hold_for(h.hold_ms);
            presses++;
        } else {
            steps(h.hold_ms / 17 + 1);
        }
        resets += h.reset;
        EXPECT_EQ(tables_reset(), h.reset);
        // The button sounds at each press, and again at each reset.
        EXPECT_EQ(sound_plays("hit_ok.wav").total(), presses + resets);
    }
    lift();
    EXPECT_EQ(g_state, SS_NAME_RUN);
    name_entry_exit();
}

}  // namespace

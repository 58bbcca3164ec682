// The whole program on the headless twin, started into name entry,
// character select or how to play: Q or Escape held on the keyboard ends it
// through the screen's own exit step, with status 0 and one shut-down.
#include <gtest/gtest.h>

#include "app/game_frame.h"
#include "app/winmain.h"
#include "screens/attract.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/scratch.h"

namespace {

int32_t s_first_screen;

struct quit_case {
    const char* label;
    int32_t first;   // the screen the attract loop hands over to
    uint8_t key;
    int32_t after;   // g_state once the screen's exit step ran
};

class QuitFromScreen : public testing::TestWithParam<quit_case> {
protected:
    void SetUp() override
    {
        test_scratch_link_files(BOURSELO_GAME_DIR, "art");
        test_scratch_link_files(BOURSELO_GAME_DIR, "sound");
        // Start-up leaves the program's options alone, and a kiosk test run
        // before in the same process leaves the quit keys switched off.
        g_kiosk = 0;
        g_idle_return_s = 0;
        // The attract loop stands aside: its first frame hands straight over.
        static const screen_ops attract = {
            [] {
                g_state = SS_ATTRACT_RUN;
                return 1;
            },
            [] { g_state = s_first_screen; },
            [] { return 0; },
            [] {},
        };
        game_frame_use_screen(&attract_screen, &attract);
    }
    void TearDown() override { game_frame_own_screens(); }
};

TEST_P(QuitFromScreen, EndsWithStatusZero)
{
    s_first_screen = GetParam().first;
    headless_set_key(GetParam().key, 1);
    EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), 0);
    EXPECT_EQ(g_quit_requested, 1u);
    EXPECT_EQ(g_state, GetParam().after);
    EXPECT_EQ(headless_video_closes(), 1u);
    // Every file was there: the screen entered, and left by its own key.
    EXPECT_EQ(si_report_total(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, QuitFromScreen,
    testing::Values(quit_case{"name_entry_q", SS_NAME_ENTER, DIK_Q, SS_CHARSEL_ENTER},
                    quit_case{"name_entry_escape", SS_NAME_ENTER, DIK_ESCAPE, SS_CHARSEL_ENTER},
                    quit_case{"character_select_q", SS_CHARSEL_ENTER, DIK_Q, SS_HOWTO_ENTER},
                    quit_case{"character_select_escape", SS_CHARSEL_ENTER, DIK_ESCAPE, SS_HOWTO_ENTER},
                    quit_case{"how_to_play_q", SS_HOWTO_ENTER, DIK_Q, SS_DAY_ENTER},
                    quit_case{"how_to_play_escape", SS_HOWTO_ENTER, DIK_ESCAPE, SS_DAY_ENTER}),
    [](const testing::TestParamInfo<quit_case>& i) { return std::string(i.param.label); });

}  // namespace

// The day's display step and its drawer: the step decides on the frame the
// day is drawn (the entering frame of a real day included) and the drawer
// only reads, on every kind of frame that blinks or counts down.
#include "day_fixture.h"

#include <iterator>
#include <vector>

namespace {

// The bytes of everything a draw could change: the record and what it
// points to, the hand-off values, and the sounds played so far.
struct day_snapshot {
    std::vector<uint8_t> bytes;
    uint32_t sounds = 0;
};

template <class T>
void add_bytes(std::vector<uint8_t>* out, const T* p, size_t n = 1)
{
    if (!p) {
        return;
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    out->insert(out->end(), b, b + sizeof(T) * n);
}

day_snapshot snapshot()
{
    day_snapshot s;
    add_bytes(&s.bytes, &g_day);
    for (uint32_t i = 0; i < g_day.wi.nbuttons; i++) {
        add_bytes(&s.bytes, g_day.wi.buttons[i]);
    }
    if (const trader* t = g_day.wi.trader) {
        add_bytes(&s.bytes, t);
        add_bytes(&s.bytes, t->holdings, t->nholdings);
    }
    for (uint32_t i = 0; i < g_day.wi.ncorps; i++) {
        add_bytes(&s.bytes, g_day.wi.corps[i]);
    }
    if (const si_ticker* ticker = g_day.news_ticker) {
        add_bytes(&s.bytes, ticker);
        add_bytes(&s.bytes, ticker->buffer, ticker->capacity);
    }
    add_bytes(&s.bytes, g_day.cursor);
    const float hand_off[] = {g_end_cash, g_end_price, g_dividends, g_best_profit,
                              g_last_profit, g_buy_cost, g_day_score};
    add_bytes(&s.bytes, hand_off, std::size(hand_off));
    add_bytes(&s.bytes, &g_end_shares);
    add_bytes(&s.bytes, &g_state);
    s.sounds = headless_sound_event_count();
    return s;
}

// The first byte the two differ in, -1 when they don't.
long first_change(const day_snapshot& a, const day_snapshot& b)
{
    if (a.bytes.size() != b.bytes.size()) {
        return 0;
    }
    for (size_t i = 0; i < a.bytes.size(); i++) {
        if (a.bytes[i] != b.bytes[i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::vector<uint32_t> back_buffer()
{
    std::vector<uint32_t> pixels;
    pixels.reserve(640 * 480);
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            pixels.push_back(headless_pixel(x, y));
        }
    }
    return pixels;
}

class DayView : public DayFixture {
public:
    // A real day on Greedy Gold, its buttons read.
    void picked()
    {
        start();
        enter_real_day();
        pick(DAY_BTN_GOLD);
    }

    void waiting()
    {
        start();
        enter_real_day();
        frame();
        ASSERT_EQ(g_day.await_pick, 1);
    }

    void balloon()
    {
        picked();
        trade(DAY_BTN_BUY, 1.0f);
        trade(DAY_BTN_SELL, 2.0f);
        ASSERT_NE(g_day.balloon, 0);
    }

    void held()
    {
        picked();
        trade(DAY_BTN_BUY, 1.0f);
        ASSERT_EQ(g_day.holding, 1);
    }

    void announced()
    {
        picked();
        g_day.news_flash = 20;
        frame();
    }

    // On a frame of the end pause whose time flasher shows.
    void end_pause()
    {
        picked();
        g_day.clock = 1;
        for (int i = 0; !(g_day.clock < 0 && g_day.end_blink == 1); i++) {
            ASSERT_LT(i, 40);
            frame();
        }
    }

    void demonstration()
    {
        start();
        enter_demo_day();
        for (int i = 0; i < 3; i++) {
            demo_frame();
        }
    }
};

struct view_case {
    const char* name;
    void (DayView::*setup)();
};

class DayDrawOnly : public DayView, public testing::WithParamInterface<view_case> {};

// On each of a few frames, the draw after the frame's update changes nothing
// of the day and plays nothing, and drawing it again shows the same picture.
TEST_P(DayDrawOnly, TheDrawAfterAnUpdateChangesNothing)
{
    (this->*GetParam().setup)();
    if (HasFatalFailure()) {
        return;
    }
    const bool demo = g_state == SS_ATTRACT_RUN;
    for (int i = 0; i < 3; i++) {
        if (demo) {
            g_frame_time = timeGetTime();
            day_update();
        } else {
            game_frame();
        }
        day_snapshot before = snapshot();
        ASSERT_EQ(trading_day_screen.draw(), 1) << "frame " << i;
        std::vector<uint32_t> first = back_buffer();
        ASSERT_EQ(trading_day_screen.draw(), 1) << "frame " << i;
        day_snapshot after = snapshot();
        EXPECT_EQ(first_change(before, after), -1) << "frame " << i;
        EXPECT_EQ(after.sounds, before.sounds) << "frame " << i;
        EXPECT_TRUE(back_buffer() == first) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DayDrawOnly,
                         testing::Values(view_case{"WaitingForThePick", &DayView::waiting},
                                         view_case{"BalloonShowing", &DayView::balloon},
                                         view_case{"SharesHeld", &DayView::held},
                                         view_case{"Announcement", &DayView::announced},
                                         view_case{"EndPause", &DayView::end_pause},
                                         view_case{"Demonstration", &DayView::demonstration}),
                         [](const testing::TestParamInfo<view_case>& info) { return info.param.name; });

struct drawn_case {
    int32_t state;
    int32_t attract_mode;
    bool day_up;
    int drawn;
};

class DayDrawnWhen : public DayFixture, public testing::WithParamInterface<drawn_case> {};

// Only the running day and the attract loop's demonstration are drawn, and
// only a day that is set up; otherwise the back buffer is left as it was,
// for the screen that is showing.
TEST_P(DayDrawnWhen, OnlyARunningDayIsDrawn)
{
    const drawn_case& c = GetParam();
    start();
    if (c.day_up) {
        enter_real_day();
    }
    g_state = c.state;
    g_attract_mode = c.attract_mode;
    si_video_clear(0x123456);
    g_frame_time = timeGetTime();
    EXPECT_EQ(trading_day_screen.draw(), c.drawn);
    EXPECT_EQ(day_shown(300, 200) == 0x123456u, c.drawn == 0);
    g_state = SS_DAY_RUN;
}

INSTANTIATE_TEST_SUITE_P(
    States, DayDrawnWhen,
    testing::Values(drawn_case{SS_DAY_RUN, ATTRACT_MODE_LOGO, true, 1},
                    drawn_case{SS_ATTRACT_RUN, ATTRACT_MODE_DEMO, true, 1},
                    drawn_case{SS_ATTRACT_RUN, ATTRACT_MODE_NAME, true, 0},
                    drawn_case{SS_DAY_EXIT, ATTRACT_MODE_DEMO, true, 0},
                    drawn_case{SS_DAY_ENTER, ATTRACT_MODE_LOGO, true, 0},
                    // A demonstration day whose set-up failed.
                    drawn_case{SS_ATTRACT_RUN, ATTRACT_MODE_DEMO, false, 0},
                    drawn_case{SS_DAY_RUN, ATTRACT_MODE_LOGO, false, 0}));

using DayEntered = DayView;

// The frame loop draws a real day on the frame that enters it, so that
// frame's display step has run: the pick flasher's blink started there.
TEST_F(DayEntered, ARealDayShowsThePickFlasherOnItsEnteringFrame)
{
    start();
    g_state = SS_DAY_ENTER;
    frame();
    ASSERT_EQ(g_state, SS_DAY_RUN);
    EXPECT_EQ(day_sprite_misses(g_day.sprites.select_flasher, 29, 358), 0);
    EXPECT_EQ(g_day.select_flash, 5);
}

// The attract loop draws its demonstration day only after an update: the
// enter decides nothing of the picture and starts no sound.
TEST_F(DayEntered, ADemonstrationDayEnterLeavesTheDisplayToItsFirstUpdate)
{
    start();
    headless_clear_sound_events();
    enter_demo_day();
    EXPECT_EQ(g_day.music_on, 0);
    EXPECT_EQ(sounds_played(nullptr), 0u);
    demo_frame();
    EXPECT_EQ(g_day.music_on, 0);
    EXPECT_EQ(sounds_played(nullptr), 0u);
}

}  // namespace

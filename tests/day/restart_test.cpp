// A game started again in the same process begins as a fresh one: what a
// day carries into the next (the news schedule, the hippo's count, the
// purchase limit, the player's choices, the tables' flags, the day played)
// goes with start-up, however the day before left it.
#include "day_fixture.h"

#include <map>
#include <string>

#include "game/highs.h"

namespace {

using DayRestart = DayFixture;

struct carried_global {
    const char* name;
    int64_t (*read)(void);
};

const carried_global CARRIED[] = {
    // The wait, the effect and the headline in one: a headline's effect
    // period holds the wait still, so not all three move at once.
    {"news schedule",
     [] { return int64_t{g_day.news_wait} << 32 | int64_t{g_day.news_effect} << 16 | (g_day.news_cur + 1); }},
    {"hippo count", [] { return int64_t{g_day.hippo_count}; }},
    {"purchase limit", [] { return int64_t{g_day.max_shares}; }},
    {"character", [] { return int64_t{g_character}; }},
    {"player name", [] { return int64_t{g_player_name[0]}; }},
    {"day played", [] { return int64_t{g_day_played}; }},
    {"one-day row", [] { return int64_t{g_new_row_oneday}; }},
    {"shown table", [] { return int64_t{g_hs_view[0]}; }},
};

std::map<std::string, int64_t> carried_now(void)
{
    std::map<std::string, int64_t> values;
    for (const carried_global& g : CARRIED) {
        values[g.name] = g.read();
    }
    return values;
}

TEST_F(DayRestart, AGameStartedAgainBeginsAsAFreshOne)
{
    start();
    const std::map<std::string, int64_t> fresh = carried_now();
    // A hippo's day under a monkey's limit, after the tables had shown and
    // entered a row, left with the schedule in the middle of its work.
    g_day.max_shares = 25000;
    g_player_name[0] = 'P';
    g_new_row_oneday = 3;
    g_hs_view[0] = 'A';
    enter_real_day(CHAR_HIPPO);
    pick(DAY_BTN_GOLD);
    frames(100);
    day_exit();
    const std::map<std::string, int64_t> left = carried_now();
    for (const carried_global& g : CARRIED) {
        ASSERT_NE(left.at(g.name), fresh.at(g.name)) << g.name << " did not move";
    }
    game_shutdown();
    ASSERT_EQ(game_init(), 1);
    EXPECT_EQ(carried_now(), fresh);
}

}  // namespace

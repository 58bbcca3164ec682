// A replayed session's start line: the animal's rules as the character
// select would set them, the player's name, and the trading day entered;
// a start this replayer does not know changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/globals.h"
#include "replay/start.h"

namespace {

struct start_case {
    const char* text;
    int32_t character;
    uint32_t max_shares;
    const char* name;
};

TEST(ReplayStart, EachAnimalStartsTheDayWithItsPurchaseLimit)
{
    const start_case cases[] = {
        {"day turtle", CHAR_TURTLE, 15000, "PLAYER"},  {"day snake ZOE", CHAR_SNAKE, 15000, "ZOE"},
        {"day toad", CHAR_TOAD, 15000, "PLAYER"},      {"day alligator", CHAR_ALLIGATOR, 15000, "PLAYER"},
        {"day monkey", CHAR_MONKEY, 25000, "PLAYER"},  {"day 4 MONKEY", CHAR_MONKEY, 25000, "MONKEY"},
        {"day Monkey", CHAR_MONKEY, 25000, "PLAYER"},  {"day bull", CHAR_BULL, 15000, "PLAYER"},
        {"day hippo TENLETTERS", CHAR_HIPPO, 15000, "TENLETTERS"},
    };
    for (const start_case& k : cases) {
        // What the run before left: the other limit, another screen.
        g_day.max_shares = k.max_shares == 25000 ? 15000 : 25000;
        g_character = CHAR_NONE;
        g_state = SS_ATTRACT_RUN;
        ASSERT_TRUE(start_valid(k.text)) << k.text;
        start_apply(k.text);
        EXPECT_EQ(g_character, k.character) << k.text;
        EXPECT_EQ(g_day.max_shares, k.max_shares) << k.text;
        EXPECT_EQ(std::string(g_player_name), k.name) << k.text;
        EXPECT_EQ(g_state, SS_DAY_ENTER) << k.text;
    }
}

TEST(ReplayStart, AStartItDoesNotKnowChangesNothing)
{
    for (const char* text : {"", "day", "day cat", "day 7", "night monkey", "day monkey ELEVENCHARS"}) {
        g_day.max_shares = 15000;
        g_character = CHAR_TOAD;
        g_state = SS_ATTRACT_RUN;
        EXPECT_FALSE(start_valid(text)) << text;
        start_apply(text);
        EXPECT_EQ(g_character, CHAR_TOAD) << text;
        EXPECT_EQ(g_day.max_shares, 15000u) << text;
        EXPECT_EQ(g_state, SS_ATTRACT_RUN) << text;
    }
}

}  // namespace

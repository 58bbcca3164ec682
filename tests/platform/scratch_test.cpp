// The scratch folder the replayer, the benches and the tests run in: what
// it holds, that it is entered and removed with what was written there, and
// that a failed start leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/scratch.h"
#include "tests/support/bitmap.h"

namespace fs = std::filesystem;

namespace {

enum sub_kind { NONE, EMPTY, LINKED };

sub_kind kind_of(const fs::path& p)
{
    std::error_code ec;
    if (fs::is_symlink(p, ec)) {
        return LINKED;
    }
    return fs::is_directory(p, ec) ? EMPTY : NONE;
}

struct content_case {
    const char* label;
    unsigned content;
    bool game_has_sound;
    sub_kind art;
    sub_kind sound;
};

class ScratchContent : public testing::TestWithParam<content_case> {};

// A game folder beside the test, named relative to it as bourselo_replay's
// --game is: the links must still lead there once the folder is entered.
TEST_P(ScratchContent, HoldsWhatWasAskedAndGoesAwayWithWhatWasWritten)
{
    const content_case& c = GetParam();
    fs::create_directories("game/art");
    if (c.game_has_sound) {
        fs::create_directories("game/sound");
    }
    ASSERT_TRUE(test_write_bytes("game/art/a.bmp", {1}));
    const fs::path home = fs::current_path();

    plat_scratch s;
    ASSERT_EQ(plat_scratch_enter(&s, "bourselo_scratch_test", c.content, "game"), 1);
    const fs::path made = s.path;
    EXPECT_EQ(fs::current_path(), made);
    EXPECT_EQ(made.parent_path(), fs::path("/tmp"));
    EXPECT_EQ(made.filename().string().rfind("bourselo_scratch_test_", 0), 0u) << made;
    EXPECT_EQ(kind_of("art"), c.art);
    EXPECT_EQ(kind_of("sound"), c.sound);
    if (c.art == LINKED) {
        EXPECT_TRUE(fs::exists("art/a.bmp"));
    }
    ASSERT_TRUE(test_write_bytes("table.txt", {1}));

    EXPECT_EQ(plat_scratch_leave(&s), 1);
    EXPECT_EQ(fs::current_path(), home);
    EXPECT_FALSE(fs::exists(made));
    EXPECT_EQ(s.path[0], 0);
    // The game folder the links led to is untouched.
    EXPECT_TRUE(fs::exists("game/art/a.bmp"));
    // Left twice, or never entered: nothing to do.
    EXPECT_EQ(plat_scratch_leave(&s), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scratch, ScratchContent,
    testing::Values(
        content_case{"nothing", 0, true, NONE, NONE},
        content_case{"empty", PLAT_SCRATCH_ART | PLAT_SCRATCH_SOUND, true, EMPTY, EMPTY},
        content_case{"linked", PLAT_SCRATCH_GAME_ART | PLAT_SCRATCH_GAME_SOUND, true, LINKED, LINKED},
        // Tests that write their own waves link the art only.
        content_case{"linked_art_own_sound", PLAT_SCRATCH_GAME_ART | PLAT_SCRATCH_SOUND, true, LINKED, EMPTY},
        // A link wins over an empty folder of the same name.
        content_case{"link_over_empty", PLAT_SCRATCH_ART | PLAT_SCRATCH_GAME_ART, true, LINKED, NONE},
        // A game folder without sound gives a folder without sound/.
        content_case{"game_without_sound", PLAT_SCRATCH_GAME_ART | PLAT_SCRATCH_GAME_SOUND, false, LINKED, NONE}),
    [](const testing::TestParamInfo<content_case>& info) { return std::string(info.param.label); });

size_t tmp_entries(const char* prefix)
{
    size_t n = 0;
    for (const fs::directory_entry& e : fs::directory_iterator("/tmp")) {
        n += e.path().filename().string().rfind(prefix, 0) == 0;
    }
    return n;
}

// A failed start stays where it was and leaves no folder in /tmp. The
// names carry the process's id, so no other run's folders are counted.
TEST(Scratch, AFailedStartLeavesNothingBehind)
{
    const fs::path home = fs::current_path();
    const std::string mine = "bourselo_scratch_fail_" + std::to_string(getpid());
    const std::string too_long = mine + std::string(60, 'x');
    struct {
        const char* label;
        const char* prefix;
        unsigned content;
    } cases[] = {
        {"a link without a game folder", mine.c_str(), PLAT_SCRATCH_GAME_ART},
        {"a sound link without a game folder", mine.c_str(), PLAT_SCRATCH_ART | PLAT_SCRATCH_GAME_SOUND},
        {"a name longer than the field", too_long.c_str(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        plat_scratch s;
        EXPECT_EQ(plat_scratch_enter(&s, c.prefix, c.content, nullptr), 0);
        EXPECT_EQ(s.path[0], 0);
        EXPECT_EQ(fs::current_path(), home);
        EXPECT_EQ(tmp_entries(mine.c_str()), 0u);
        EXPECT_EQ(plat_scratch_leave(&s), 1);
    }
}

}  // namespace

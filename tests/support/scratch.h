#pragma once
// A fresh working folder under /tmp for a test that writes files: entered
// when made, removed with everything in it when left, so no test touches
// another's files or the build's own.
#include <filesystem>
#include <set>
#include <string>

#include "platform/scratch.h"

// What the folder holds besides the test's own files. Tests that write
// their own waves take an empty sound/: a link would let them overwrite the
// generated ones.
enum test_scratch_content : unsigned {
    TEST_SCRATCH_ART = PLAT_SCRATCH_ART,
    TEST_SCRATCH_SOUND = PLAT_SCRATCH_SOUND,
    TEST_SCRATCH_GAME_ART = PLAT_SCRATCH_GAME_ART,
    TEST_SCRATCH_GAME_SOUND = PLAT_SCRATCH_GAME_SOUND,
};

typedef plat_scratch test_scratch;

// Goes back to where the test started and removes the folder; nothing when
// no folder is entered.
inline bool test_scratch_leave(test_scratch* s)
{
    return plat_scratch_leave(s) == 1;
}

// Makes the folder with the given content and enters it; game_dir is the
// ready-to-run folder the links point into. False, with no folder left
// behind, when any step fails.
inline bool test_scratch_enter(test_scratch* s, unsigned content, const char* game_dir = nullptr)
{
    return plat_scratch_enter(s, "bourselo_test", content, game_dir) == 1;
}

// Links each file of the ready-to-run folder's sub (art or sound) into a
// folder of that name here, but those in leave_out: a test can then take a
// single file away without touching the build's own.
inline void test_scratch_link_files(const char* game_dir, const char* sub,
                                    const std::set<std::string>& leave_out = {})
{
    std::filesystem::path from = std::filesystem::path(game_dir) / sub;
    std::filesystem::create_directory(sub);
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
        std::string file = entry.path().filename().string();
        if (file[0] != '.' && !leave_out.count(file)) {
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(sub) / file);
        }
    }
}

// ctest runs the tests of one program side by side in the same working
// folder; a program whose tests write fixed file names there calls this from
// a static initializer, and each of its tests then runs in a scratch folder
// of its own (a failed test's picture is kept where the test started).
int support_scratch_folder_per_test(void);

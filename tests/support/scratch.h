#pragma once
// A fresh working folder under /tmp for a test that writes files: entered
// when made, removed with everything in it when left, so no test touches
// another's files or the build's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// What the folder holds besides the test's own files.
enum test_scratch_content : unsigned {
    TEST_SCRATCH_ART = 1,         // an empty art/
    TEST_SCRATCH_SOUND = 2,       // an empty sound/
    TEST_SCRATCH_GAME_ART = 4,    // art/ linked to the generated art
    TEST_SCRATCH_GAME_SOUND = 8,  // sound/ linked to the generated sound
};

struct test_scratch {
    std::string home;  // where the test was before
    std::string path;  // empty while no folder is entered
};

// Goes back to where the test started and removes the folder; nothing when
// no folder is entered.
inline bool test_scratch_leave(test_scratch* s)
{
    if (s->path.empty()) {
        return true;
    }
    bool back = chdir(s->home.c_str()) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(s->path, ignored);
    s->path.clear();
    return back;
}

// Makes the folder with the given content and enters it; game_dir is the
// ready-to-run folder the links point into. False, with no folder left
// behind, when any step fails.
inline bool test_scratch_enter(test_scratch* s, unsigned content, const char* game_dir = nullptr)
{
    test_scratch_leave(s);
    std::error_code err;
    s->home = std::filesystem::current_path(err).string();
    char templ[] = "/tmp/bourselo_test_XXXXXX";
    if (err || !mkdtemp(templ)) {
        return false;
    }
    std::filesystem::path dir(templ);
    std::filesystem::path game(game_dir ? game_dir : "");
    bool ok = true;
    // Tests that write their own waves get an empty sound/: a link would let
    // them overwrite the generated ones.
    if (content & TEST_SCRATCH_GAME_ART) {
        std::filesystem::create_directory_symlink(game / "art", dir / "art", err);
        ok = ok && game_dir && !err;
    } else if (content & TEST_SCRATCH_ART) {
        ok = ok && std::filesystem::create_directory(dir / "art", err);
    }
    if (content & TEST_SCRATCH_GAME_SOUND) {
        std::filesystem::create_directory_symlink(game / "sound", dir / "sound", err);
        ok = ok && game_dir && !err;
    } else if (content & TEST_SCRATCH_SOUND) {
        ok = ok && std::filesystem::create_directory(dir / "sound", err);
    }
    if (!ok || chdir(templ) != 0) {
        std::filesystem::remove_all(dir, err);
        return false;
    }
    s->path = templ;
    return true;
}

// ctest runs the tests of one program side by side in the same working
// folder; a program whose tests write fixed file names there calls this from
// a static initializer, and each of its tests then runs in a scratch folder
// of its own (a failed test's picture is kept where the test started).
int support_scratch_folder_per_test(void);

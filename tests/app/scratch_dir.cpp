/*
 * Moves the process into a temporary folder and back. Entering records the new folder and the old
 * one in two statics; leaving returns by them, deletes the folder and does nothing when none is
 * recorded.
 */
#include "scratch_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

static std::string s_dir;
static std::string s_home;

void scratch_dir_enter(bool with_art)
{
    char templ[] = "/tmp/bourselo_app_XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    s_dir = templ;
    s_home = std::filesystem::current_path().string();
    std::filesystem::path game(BOURSELO_GAME_DIR);
    if (with_art) {
        std::filesystem::create_directory_symlink(game / "art", s_dir + "/art");
    }
    // Tests write their own wave files here: a link would let them overwrite
    // the generated ones.
    std::filesystem::create_directory(s_dir + "/sound");
    ASSERT_EQ(chdir(s_dir.c_str()), 0);
}

void scratch_dir_leave(void)
{
    if (s_dir.empty()) {
        return;
    }
    if (chdir(s_home.c_str()) != 0) {
        ADD_FAILURE() << "could not return to " << s_home;
    }
    // Removal deletes the art link itself, not the folder it points to, and the error_code keeps a
    // failure from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(s_dir, ignored);
    s_dir.clear();
}

std::string scratch_dir_path(void)
{
    return s_dir;
}

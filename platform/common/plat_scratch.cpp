/*
 * Makes a temporary folder under /tmp, gives it art and sound as empty folders or links, and makes
 * it the working folder; leaving goes back and deletes it. An empty path in the struct means not
 * entered, so the path must be empty before the first enter, and a second leave does nothing.
 */
#include "platform/scratch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

int plat_scratch_leave(plat_scratch* s)
{
    if (!s->path[0]) {
        return 1;
    }
    int back = chdir(s->home) == 0;
    std::error_code ignored;
    // Links are removed themselves, not followed, so the game's own art and sound stay.
    fs::remove_all(s->path, ignored);
    s->path[0] = 0;
    return back;
}

// An empty folder, or a link to the game folder's, as content asks.
static bool scratch_sub(const fs::path& dir, const char* name, unsigned content, unsigned empty,
                        unsigned linked, const fs::path* game)
{
    std::error_code err;
    if (content & linked) {
        if (!game) {
            return false;
        }
        // A folder the game lacks is not an error: the link is left out.
        if (!fs::exists(*game / name, err)) {
            return true;
        }
        fs::create_directory_symlink(*game / name, dir / name, err);
        return !err;
    }
    if (content & empty) {
        return fs::create_directory(dir / name, err);
    }
    return true;
}

int plat_scratch_enter(plat_scratch* s, const char* prefix, unsigned content, const char* game_dir)
{
    plat_scratch_leave(s);
    char templ[sizeof s->path];
    int n = snprintf(templ, sizeof templ, "/tmp/%s_XXXXXX", prefix);
    if (n < 0 || static_cast<size_t>(n) >= sizeof templ || !getcwd(s->home, sizeof s->home)) {
        return 0;
    }
    std::error_code err;
    fs::path game;
    if (game_dir) {
        // Made absolute because a relative link would be resolved from inside the scratch folder.
        game = fs::absolute(game_dir, err);
    }
    if (err || !mkdtemp(templ)) {
        return 0;
    }
    fs::path dir(templ);
    const fs::path* linked = game_dir ? &game : nullptr;
    bool ok = scratch_sub(dir, "art", content, PLAT_SCRATCH_ART, PLAT_SCRATCH_GAME_ART, linked) &&
              scratch_sub(dir, "sound", content, PLAT_SCRATCH_SOUND, PLAT_SCRATCH_GAME_SOUND, linked);
    if (!ok || chdir(templ) != 0) {
        fs::remove_all(dir, err);
        return 0;
    }
    // Set last, so a failed enter leaves the struct as not entered.
    snprintf(s->path, sizeof s->path, "%s", templ);
    return 1;
}

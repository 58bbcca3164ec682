/*
 * Moves the process into a folder that holds an art directory, unless it already stands in one.
 * The second candidate comes from the running program's path, cut at its last slash, and the same
 * directory test decides again after the move. When that test fails the process stays where it
 * moved to.
 */
#include "game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

static int has_art(void)
{
    struct stat st;
    return stat("art", &st) == 0 && S_ISDIR(st.st_mode);
}

int game_folder_of(const char* path, char* out, size_t size)
{
    const char* slash = path ? strrchr(path, '/') : nullptr;
    if (!slash || size == 0) {
        return 0;
    }
    // A slash at the very start is kept: "/game" gives "/", while "/opt/game" gives "/opt".
    size_t n = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (n >= size) {
        return 0;
    }
    memcpy(out, path, n);
    out[n] = 0;
    return 1;
}

int game_folder_enter(const char* exe)
{
    if (has_art()) {
        return 1;
    }
    // Read before chdir, so the failure line can still name the starting folder.
    char here[PATH_MAX] = "the current folder";
    if (!getcwd(here, sizeof here)) {
        snprintf(here, sizeof here, "the current folder");
    }
    // The kernel's own link names the program even when it was started
    // through a symbolic link or by a bare name found on the PATH.
    char self[PATH_MAX];
    // readlink adds no terminator, so one byte is kept back for it.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = 0;
    } else {
        snprintf(self, sizeof self, "%s", exe ? exe : "");
    }
    char folder[PATH_MAX];
    if (game_folder_of(self, folder, sizeof folder) && chdir(folder) == 0 && has_art()) {
        return 1;
    }
    fprintf(stderr, "bourselo: art: no art folder in %s nor beside the program in %s\n", here,
            game_folder_of(self, folder, sizeof folder) ? folder : "an unknown folder");
    return 0;
}

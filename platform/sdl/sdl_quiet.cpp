// Keeping the libraries below SDL from writing to the operator's log.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "sdl_twin.h"

int sdl_quietly(int (*fn)(void))
{
    fflush(stderr);
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) {
        dup2(null, 2);
    }
    int result = fn();
    fflush(stderr);
    if (saved >= 0 && null >= 0) {
        dup2(saved, 2);
    }
    if (null >= 0) {
        close(null);
    }
    if (saved >= 0) {
        close(saved);
    }
    return result;
}

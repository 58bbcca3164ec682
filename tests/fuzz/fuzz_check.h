#pragma once
// A broken promise stops the fuzzer with the line that broke it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(ok)                                                    \
    do {                                                                  \
        if (!(ok)) {                                                      \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #ok);      \
            abort();                                                      \
        }                                                                 \
    } while (0)

#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A folder of the fuzzer's own in /tmp, made current, and removed when the
// run ends (a crash leaves it beside the finding).
inline void fuzz_enter_scratch(const char* name)
{
    static std::string dir;
    dir = std::string("/tmp/") + name + "_XXXXXX";
    FUZZ_CHECK(mkdtemp(dir.data()) != nullptr && chdir(dir.c_str()) == 0);
    atexit([] {
        if (chdir("/") == 0) {
            nftw(dir.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); },
                 8, FTW_DEPTH | FTW_PHYS);
        }
    });
}

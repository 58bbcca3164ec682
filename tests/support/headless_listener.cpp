// Every test starts on a fresh headless twin, and a failed test leaves the
// back buffer as <suite>.<test>.bmp in the working directory, so a wrong
// picture can be looked at instead of guessed from a pixel value.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/headless.h"

namespace {

struct headless_listener : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override
    {
        (void)info;
        headless_reset();
    }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (!info.result()->Failed()) {
            return;
        }
        char path[256];
        snprintf(path, sizeof path, "%s.%s.bmp", info.test_suite_name(), info.name());
        for (char* p = path; *p; p++) {
            if (*p == '/') {
                *p = '_';
            }
        }
        if (headless_write_backbuffer(path) == PLAT_OK) {
            printf("back buffer written to %s\n", path);
        }
    }
};

// gtest_main builds its listener list before main's body runs the tests, so
// adding ours at static-init time puts it in every test program.
int register_listener(void)
{
    testing::UnitTest::GetInstance()->listeners().Append(new headless_listener);
    return 0;
}

const int s_registered = register_listener();

}  // namespace

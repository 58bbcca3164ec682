// Every test starts on a fresh headless twin, and a failed test leaves the
// back buffer as <suite>.<test>.bmp in the working directory, so a wrong
// picture can be looked at instead of guessed from a pixel value.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "scratch.h"

static bool s_scratch_per_test;

int support_scratch_folder_per_test(void)
{
    s_scratch_per_test = true;
    return 1;
}

namespace {

struct headless_listener : testing::EmptyTestEventListener {
    test_scratch scratch;

    void OnTestStart(const testing::TestInfo& info) override
    {
        (void)info;
        headless_reset();
        if (!s_scratch_per_test) {
            return;
        }
        // Without a folder the test runs where it stands.
        test_scratch_enter(&scratch, 0);
    }

    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (info.result()->Failed()) {
            std::string path = std::string(info.test_suite_name()) + "." + info.name() + ".bmp";
            for (char& c : path) {
                if (c == '/') {
                    c = '_';
                }
            }
            if (scratch.path[0]) {
                path = std::string(scratch.home) + "/" + path;
            }
            if (headless_write_backbuffer(path.c_str()) == PLAT_OK) {
                printf("back buffer written to %s\n", path.c_str());
            }
        }
        test_scratch_leave(&scratch);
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

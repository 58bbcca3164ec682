#pragma once
// A fresh headless display in a scratch folder that holds art/ and sound/,
// with the shared writers for the small bitmap and wave files an engine test
// needs.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tests/support/bitmap.h"
#include "tests/support/scratch.h"
#include "tests/support/wave_file.h"
#include "si/si_image.h"
#include "si/si_util.h"
#include "si/si_video.h"

// Every test starts from a reset platform, an empty report, the display open
// at 640 x 480 and the current directory a new folder with art/ and sound/.
class SiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless_reset();
        si_report_reset();
        ASSERT_TRUE(test_scratch_enter(&scratch_, TEST_SCRATCH_ART | TEST_SCRATCH_SOUND));
        si_image_set_folder("art");
        ASSERT_EQ(si_video_create(nullptr, 640, 480, 1, 32), 1);
    }

    void TearDown() override
    {
        si_video_destroy(nullptr);
        EXPECT_TRUE(test_scratch_leave(&scratch_));
    }

    test_scratch scratch_;
};

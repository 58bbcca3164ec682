#pragma once
// A fresh headless display in a temporary folder that holds art/ and sound/,
// with writers for the small bitmap and wave files an engine test needs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/headless.h"
#include "tests/support/scratch.h"
#include "tests/support/wave_file.h"
#include "si/si_image.h"
#include "si/si_util.h"
#include "si/si_video.h"

// Writes a 24-bit bottom-up BMP of 0x00RRGGBB pixels given row by row from
// the top; true when the file was written whole.
inline bool si_test_write_bmp(const char* path, int width, int height,
                              const std::vector<uint32_t>& pixels)
{
    if (static_cast<int>(pixels.size()) != width * height) {
        return false;
    }
    int row = (width * 3 + 3) & ~3;
    uint32_t image = static_cast<uint32_t>(row * height);
    uint8_t header[54] = {'B', 'M'};
    auto put32 = [&header](int at, uint32_t v) {
        for (int i = 0; i < 4; i++) {
            header[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put32(2, 54 + image);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    header[26] = 1;
    header[28] = 24;
    put32(34, image);
    FILE* file = fopen(path, "wb");
    if (!file) {
        return false;
    }
    bool ok = fwrite(header, sizeof header, 1, file) == 1;
    std::vector<uint8_t> line(static_cast<size_t>(row), 0);
    for (int y = height - 1; y >= 0 && ok; y--) {
        for (int x = 0; x < width; x++) {
            uint32_t p = pixels[static_cast<size_t>(y * width + x)];
            line[static_cast<size_t>(x * 3)] = static_cast<uint8_t>(p);
            line[static_cast<size_t>(x * 3 + 1)] = static_cast<uint8_t>(p >> 8);
            line[static_cast<size_t>(x * 3 + 2)] = static_cast<uint8_t>(p >> 16);
        }
        ok = fwrite(line.data(), line.size(), 1, file) == 1;
    }
    return fclose(file) == 0 && ok;
}

inline bool si_test_write_bmp_fill(const char* path, int width, int height,
                                   uint32_t pixel)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width * height), pixel);
    return si_test_write_bmp(path, width, height, pixels);
}

// Writes a mono 16-bit PCM wave at 22050 Hz lasting ms milliseconds.
inline bool si_test_write_wav(const char* path, uint32_t ms)
{
    return test_write_wave(path, ms);
}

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

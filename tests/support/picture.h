#pragma once
// A block of pixels in plain memory, for comparing a surface with what the
// plain per-pixel rule would have drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct picture {
    int w, h;
    std::vector<uint32_t> px;

    uint32_t& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
};

inline void picture_load(plat_surface* surface, const picture& p)
{
    uint32_t* px = nullptr;
    int pitch = 0;
    ASSERT_EQ(plat_surface_lock(surface, &px, &pitch), PLAT_OK);
    for (int y = 0; y < p.h; y++) {
        for (int x = 0; x < p.w; x++) {
            px[y * (pitch / 4) + x] = p.px[static_cast<size_t>(y) * p.w + x];
        }
    }
    plat_surface_unlock(surface);
}

inline picture picture_read(plat_surface* surface)
{
    picture p{0, 0, {}};
    plat_surface_size(surface, &p.w, &p.h);
    uint32_t* px = nullptr;
    int pitch = 0;
    EXPECT_EQ(plat_surface_lock(surface, &px, &pitch), PLAT_OK);
    if (px) {
        for (int y = 0; y < p.h; y++) {
            for (int x = 0; x < p.w; x++) {
                p.px.push_back(px[y * (pitch / 4) + x]);
            }
        }
    }
    plat_surface_unlock(surface);
    return p;
}

// The rule itself: every source pixel but those equal to the key when keyed.
inline void picture_rule_blit(picture* dst, int x, int y, const picture& src, bool keyed,
                              uint32_t key)
{
    for (int row = 0; row < src.h; row++) {
        for (int col = 0; col < src.w; col++) {
            uint32_t p = src.px[static_cast<size_t>(row) * src.w + col];
            if (!keyed || p != key) {
                dst->at(x + col, y + row) = p;
            }
        }
    }
}

#pragma once
// Points and sizes in pixels of the 640 x 480 screen, x right and y down.
#include <cstdint>

struct si_point {
    int32_t x, y;
};

struct si_size {
    int32_t width, height;
};

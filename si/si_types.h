#pragma once
// Points and sizes in pixels of the 640 x 480 screen, x right and y down.
// si is the engine library, all of si/: the layer the game stands on, over the platform.
#include <cstdint>

struct si_point {
    int32_t x, y;
};

struct si_size {
    int32_t width, height;
};

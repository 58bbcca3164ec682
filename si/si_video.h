#pragma once
// The display: the 640 x 480 back buffer every screen draws on, its clear and
// its present.
#include <cstdint>

#include "platform/platform.h"
#include "si_types.h"

struct si_video {
    int32_t width;
    int32_t height;
    uint32_t bits_per_pixel;
    uint32_t fullscreen;
    plat_surface* backbuffer;  // null until the display is open
    plat_window* window;       // owner of the boxes the engine must show
};

extern si_video* g_video;

int si_video_create(plat_window* window, int32_t width, int32_t height,
                    uint32_t fullscreen, uint32_t bits_per_pixel);
void si_video_destroy(plat_window* window);
// Fills the back buffer with a raw 0x00RRGGBB pixel. 1 when there is no
// display yet; 0 when a display exists without a back buffer.
int si_video_clear(uint32_t color);
// Writes a raw pixel into a rectangle of the back buffer, cut to the buffer;
// nothing while the buffer can't be locked (lost until the next present).
void si_video_fill(si_point at, si_size size, uint32_t pixel);
// Shows the back buffer; after a loss the surfaces are restored and the next
// frame draws everything again.
void si_video_present(const plat_rect* rect);

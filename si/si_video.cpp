#include "si_video.h"

#include "si_util.h"

si_video* g_video;

static int s_open;

int si_video_create(plat_window* window, int32_t width, int32_t height,
                    uint32_t fullscreen, uint32_t bits_per_pixel)
{
    if (g_video) {
        si_video_destroy(window);
    }
    si_video* video = SI_ALLOC(si_video);
    if (!video) {
        return 0;
    }
    video->width = width;
    video->height = height;
    video->bits_per_pixel = bits_per_pixel;
    video->fullscreen = fullscreen;
    video->window = window;
    g_video = video;
    // A display that can't be opened leaves the record without a back
    // buffer: start-up gives up on a 0, and the clear tells the case apart.
    if (plat_video_open(window, width, height) != PLAT_OK) {
        return 0;
    }
    s_open = 1;
    video->backbuffer = plat_backbuffer();
    if (!video->backbuffer) {
        return 0;
    }
    return 1;
}

void si_video_destroy(plat_window* window)
{
    (void)window;
    if (!g_video) {
        return;
    }
    g_video->backbuffer = nullptr;
    if (s_open) {
        plat_video_close();
        s_open = 0;
    }
    si_free(g_video);
    g_video = nullptr;
}

int si_video_clear(uint32_t color)
{
    if (!g_video) {
        return 1;
    }
    if (!g_video->backbuffer) {
        return 0;
    }
    // A lost back buffer skips this frame's clear; the present restores it.
    plat_surface_fill(g_video->backbuffer, color);
    return 1;
}

void si_video_fill(si_point at, si_size size, uint32_t pixel)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    if (!g_video || !g_video->backbuffer ||
        plat_surface_lock(g_video->backbuffer, &pixels, &pitch) != PLAT_OK) {
        return;
    }
    int width = 0;
    int height = 0;
    plat_surface_size(g_video->backbuffer, &width, &height);
    int32_t x0 = at.x < 0 ? 0 : at.x;
    int32_t y0 = at.y < 0 ? 0 : at.y;
    int32_t x1 = at.x + size.width > width ? width : at.x + size.width;
    int32_t y1 = at.y + size.height > height ? height : at.y + size.height;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(pixels);
    for (int32_t y = y0; y < y1; y++) {
        uint32_t* row =
            reinterpret_cast<uint32_t*>(bytes + static_cast<size_t>(y) * static_cast<size_t>(pitch));
        for (int32_t x = x0; x < x1; x++) {
            row[x] = pixel;
        }
    }
    plat_surface_unlock(g_video->backbuffer);
}

void si_video_present(const plat_rect* rect)
{
    (void)rect;
    if (!g_video || !g_video->backbuffer) {
        return;
    }
    if (plat_present() == PLAT_LOST) {
        // This frame's picture is gone; the next frame draws everything
        // onto the restored buffer and sprites restore themselves as drawn.
        plat_surface_restore(g_video->backbuffer);
    }
}

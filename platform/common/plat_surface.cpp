#include <cstdlib>
#include <cstring>

#include "plat_internal.h"

static plat_surface* s_surfaces;

// A restored surface holds this until it is drawn again, so a screen that
// forgets to redraw after a loss shows it plainly.
static const uint32_t RESTORED_JUNK = 0x00FF00FF;

plat_surface* plat_surface_make(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    plat_surface* surface = static_cast<plat_surface*>(calloc(1, sizeof(plat_surface)));
    if (!surface) {
        return nullptr;
    }
    surface->pixels = static_cast<uint32_t*>(
        calloc(static_cast<size_t>(width) * static_cast<size_t>(height), sizeof(uint32_t)));
    if (!surface->pixels) {
        free(surface);
        return nullptr;
    }
    surface->width = width;
    surface->height = height;
    surface->next = s_surfaces;
    s_surfaces = surface;
    return surface;
}

plat_surface* plat_surface_create(int width, int height)
{
    if (!plat_twin_surface_allowed()) {
        return nullptr;
    }
    return plat_surface_make(width, height);
}

void plat_surface_destroy(plat_surface* surface)
{
    if (!surface) {
        return;
    }
    for (plat_surface** link = &s_surfaces; *link; link = &(*link)->next) {
        if (*link == surface) {
            *link = surface->next;
            break;
        }
    }
    free(surface->pixels);
    free(surface);
}

void plat_surface_mark_all(int lost)
{
    for (plat_surface* s = s_surfaces; s; s = s->next) {
        s->lost = lost;
    }
}

void plat_surface_size(const plat_surface* surface, int* width, int* height)
{
    *width = surface ? surface->width : 0;
    *height = surface ? surface->height : 0;
}

int plat_surface_lock(plat_surface* surface, uint32_t** pixels, int* pitch)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    *pixels = surface->pixels;
    *pitch = surface->width * 4;
    return PLAT_OK;
}

void plat_surface_unlock(plat_surface* surface)
{
    (void)surface;
}

int plat_surface_fill(plat_surface* surface, uint32_t pixel)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    size_t n = static_cast<size_t>(surface->width) * static_cast<size_t>(surface->height);
    for (size_t i = 0; i < n; i++) {
        surface->pixels[i] = pixel;
    }
    return PLAT_OK;
}

int plat_surface_blit(plat_surface* dst, int x, int y, plat_surface* src,
                      int keyed, uint32_t key)
{
    if (!dst || !src) {
        return PLAT_FAIL;
    }
    if (dst->lost || src->lost) {
        return PLAT_LOST;
    }
    // No clipping: a picture that would hang over an edge is not drawn.
    if (x < 0 || y < 0 || src->width > dst->width - x || src->height > dst->height - y) {
        return PLAT_INVALID;
    }
    for (int row = 0; row < src->height; row++) {
        const uint32_t* from = src->pixels + static_cast<size_t>(row) * src->width;
        uint32_t* to = dst->pixels + static_cast<size_t>(y + row) * dst->width + x;
        if (!keyed) {
            memcpy(to, from, static_cast<size_t>(src->width) * 4);
            continue;
        }
        for (int col = 0; col < src->width; col++) {
            if (from[col] != key) {
                to[col] = from[col];
            }
        }
    }
    return PLAT_OK;
}

int plat_surface_restore(plat_surface* surface)
{
    if (!surface) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        surface->lost = 0;
        plat_surface_fill(surface, RESTORED_JUNK);
    }
    return PLAT_OK;
}

int plat_surface_is_lost(const plat_surface* surface)
{
    return surface && surface->lost;
}

static int on_surface(const plat_surface* surface, int x, int y)
{
    return surface && x >= 0 && y >= 0 && x < surface->width && y < surface->height;
}

uint32_t plat_surface_get_colorref(plat_surface* surface, int x, int y)
{
    if (!on_surface(surface, x, y) || surface->lost) {
        return 0;
    }
    uint32_t p = surface->pixels[static_cast<size_t>(y) * surface->width + x];
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

int plat_surface_set_colorref(plat_surface* surface, int x, int y,
                              uint32_t colorref)
{
    if (!on_surface(surface, x, y)) {
        return PLAT_FAIL;
    }
    if (surface->lost) {
        return PLAT_LOST;
    }
    uint32_t c = colorref;
    surface->pixels[static_cast<size_t>(y) * surface->width + x] =
        ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return PLAT_OK;
}

// ---- bitmap files -----------------------------------------------------------

plat_image* plat_image_load(const char* path, int width, int height)
{
    int fw = 0;
    int fh = 0;
    uint32_t* pixels = plat_bmp_read(path, &fw, &fh);
    if (!pixels) {
        return nullptr;
    }
    // A size of 0 asks for the file's own.
    int w = width > 0 ? width : fw;
    int h = height > 0 ? height : fh;
    if (w != fw || h != fh) {
        uint32_t* stretched = plat_bmp_stretch(pixels, fw, fh, w, h);
        free(pixels);
        pixels = stretched;
        if (!pixels) {
            return nullptr;
        }
    }
    plat_image* image = static_cast<plat_image*>(calloc(1, sizeof(plat_image)));
    if (!image) {
        free(pixels);
        return nullptr;
    }
    image->width = w;
    image->height = h;
    image->pixels = pixels;
    return image;
}

void plat_image_free(plat_image* image)
{
    if (!image) {
        return;
    }
    free(image->pixels);
    free(image);
}

void plat_image_size(const plat_image* image, int* width, int* height)
{
    *width = image ? image->width : 0;
    *height = image ? image->height : 0;
}

int plat_image_copy(plat_surface* dst, const plat_image* image, int sx, int sy)
{
    if (!dst || !image) {
        return PLAT_FAIL;
    }
    if (dst->lost) {
        return PLAT_LOST;
    }
    // Where the region reaches past the picture the surface gets black, as a
    // copy from beyond a bitmap's edge gives.
    for (int row = 0; row < dst->height; row++) {
        uint32_t* to = dst->pixels + static_cast<size_t>(row) * dst->width;
        int iy = sy + row;
        for (int col = 0; col < dst->width; col++) {
            int ix = sx + col;
            int inside = ix >= 0 && iy >= 0 && ix < image->width && iy < image->height;
            to[col] = inside ? image->pixels[static_cast<size_t>(iy) * image->width + ix] : 0;
        }
    }
    return PLAT_OK;
}

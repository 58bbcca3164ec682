// The SDL twin's display: the back buffer in memory, shown through a
// streaming texture scaled to the screen with its shape kept.
#include <cmath>
#include <cstdio>

#include "platform/common/plat_internal.h"
#include "sdl_twin.h"

static SDL_Renderer* s_renderer;
static SDL_Texture* s_texture;
static plat_surface* s_backbuffer;

SDL_Renderer* sdl_twin_renderer(void)
{
    return s_renderer;
}

int plat_twin_surface_allowed(void)
{
    return 1;
}

static int s_smooth;

// Nonzero when the renderer's drawing is done by the processor: SDL's own
// software renderer, or a GL driver without a graphics card behind it.
static int renders_in_software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return 0;
    }
    if (info.flags & SDL_RENDERER_SOFTWARE) {
        return 1;
    }
    if (!info.name || SDL_strncmp(info.name, "opengl", 6) != 0) {
        return 0;
    }
    typedef const unsigned char* (*gl_get_string)(unsigned int);
    gl_get_string get = reinterpret_cast<gl_get_string>(SDL_GL_GetProcAddress("glGetString"));
    if (!get) {
        return 0;
    }
    const unsigned int GL_RENDERER_NAME = 0x1F01;
    const char* name = reinterpret_cast<const char*>(get(GL_RENDERER_NAME));
    if (!name) {
        return 0;
    }
    const char* software[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};
    for (const char* s : software) {
        if (SDL_strstr(name, s)) {
            return 1;
        }
    }
    return 0;
}

static int make_texture(void)
{
    if (s_texture) {
        SDL_DestroyTexture(s_texture);
    }
    // 0x00RRGGBB words, the back buffer's own layout: no conversion.
    s_texture = SDL_CreateTexture(s_renderer, SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, s_backbuffer->width,
                                  s_backbuffer->height);
    if (!s_texture) {
        return 0;
    }
    SDL_SetTextureScaleMode(s_texture, s_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return 1;
}

void sdl_twin_device_reset(void)
{
    if (s_renderer && s_backbuffer) {
        make_texture();
    }
}

int plat_video_open(plat_window* window, int width, int height)
{
    if (s_backbuffer) {
        plat_video_close();
    }
    SDL_Window* native = sdl_twin_window();
    if (!window || !window->alive || !native) {
        return PLAT_FAIL;
    }
    // No vertical-sync wait in the present: the frame loop does its own
    // pacing and a second clock would halve the frame rate.
    s_renderer = SDL_CreateRenderer(native, -1, SDL_RENDERER_ACCELERATED);
    s_smooth = 1;
    if (s_renderer && renders_in_software(s_renderer)) {
        // A graphics library that rasterises on the processor spends most
        // of a core on every present; SDL's own blitter scales the picture
        // on one thread for a fraction of that.
        SDL_DestroyRenderer(s_renderer);
        s_renderer = nullptr;
    }
    if (!s_renderer) {
        s_renderer = SDL_CreateRenderer(native, -1, SDL_RENDERER_SOFTWARE);
        // Smoothing doubles the software present's cost.
        s_smooth = 0;
    }
    if (!s_renderer) {
        fprintf(stderr, "bourselo: SDL: %s\n", SDL_GetError());
        return PLAT_FAIL;
    }
    // The picture keeps its shape with black bars; the display's own mode
    // is never touched.
    SDL_RenderSetLogicalSize(s_renderer, width, height);
    s_backbuffer = plat_surface_make(width, height);
    if (!s_backbuffer || !make_texture()) {
        plat_video_close();
        return PLAT_FAIL;
    }
    return PLAT_OK;
}

void plat_video_close(void)
{
    if (s_texture) {
        SDL_DestroyTexture(s_texture);
        s_texture = nullptr;
    }
    if (s_renderer) {
        SDL_DestroyRenderer(s_renderer);
        s_renderer = nullptr;
    }
    plat_surface_destroy(s_backbuffer);
    s_backbuffer = nullptr;
}

plat_surface* plat_backbuffer(void)
{
    return s_backbuffer;
}

int plat_present(void)
{
    if (!s_backbuffer || !s_renderer) {
        return PLAT_FAIL;
    }
    // A device reset may come back before the device can take a texture
    // again; a kiosk must not stay black for want of a second try.
    if (!s_texture && !make_texture()) {
        return PLAT_FAIL;
    }
    if (s_backbuffer->lost) {
        return PLAT_LOST;
    }
    plat_surface_materialise(s_backbuffer);
    SDL_UpdateTexture(s_texture, nullptr, s_backbuffer->pixels, s_backbuffer->width * 4);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    SDL_RenderCopy(s_renderer, s_texture, nullptr, nullptr);
    SDL_RenderPresent(s_renderer);
    return PLAT_OK;
}

// ---- the icon -----------------------------------------------------------------

SDL_Surface* sdl_twin_make_icon(void)
{
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) {
        return nullptr;
    }
    uint32_t* px = static_cast<uint32_t*>(icon->pixels);
    int stride = icon->pitch / 4;
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            double dx = x + 0.5 - 16.0;
            double dy = y + 0.5 - 16.0;
            double r = std::sqrt(dx * dx + dy * dy);
            uint32_t c = 0x00000000;  // transparent
            if (r < 15.0) {
                c = 0xFF9A6A00;  // the coin's dark rim
            }
            if (r < 13.0) {
                // Gold, lighter towards the top left like a lit coin.
                int shade = static_cast<int>(30.0 * (-dx - dy) / 26.0);
                int red = 0xF0 + shade / 3;
                int green = 0xC0 + shade;
                red = red > 255 ? 255 : red;
                green = green > 255 ? 255 : green < 0 ? 0 : green;
                c = 0xFF000000u | (static_cast<uint32_t>(red) << 16) |
                    (static_cast<uint32_t>(green) << 8) | 0x20;
            }
            // The green arrow: a head from row 7 to 15, a shaft below it.
            int cx = x - 16;
            int in_head = y >= 7 && y < 16 && cx >= -(y - 7) && cx < (y - 7);
            int in_shaft = y >= 16 && y < 25 && cx >= -3 && cx < 3;
            if (in_head || in_shaft) {
                c = 0xFF1E9E3A;
            }
            px[y * stride + x] = c;
        }
    }
    return icon;
}

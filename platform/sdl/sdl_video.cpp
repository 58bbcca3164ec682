// The SDL twin's display: the back buffer in memory, scaled by the
// processor straight into the window's own pixels and sent to the screen.
// No renderer: a graphics library without a graphics card behind it only
// adds copies, threads and start-up time.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/plat_internal.h"
#include "sdl_scale.h"
#include "sdl_twin.h"

static plat_surface* s_backbuffer;
// The picture last sent, so an unchanged frame is not sent again and a
// changed one sends only the band of rows that changed.
static uint32_t* s_shown;
static int s_shown_valid;
static SDL_Surface* s_window_surface;  // the surface the plan is for
static sdl_scale s_scale;
// Where the window's pixels are not 0x00RRGGBB words the picture is scaled
// here first and converted by SDL.
static SDL_Surface* s_staging;
// The whole window is sent next time, bars included: it is new, resized or
// its content was lost.
static int s_resend = 1;

int plat_twin_surface_allowed(void)
{
    return 1;
}

void sdl_twin_window_changed(void)
{
    s_resend = 1;
}

int sdl_twin_to_picture(int wx, int wy, int32_t* x, int32_t* y)
{
    SDL_Window* native = sdl_twin_window();
    int ww = 0;
    int wh = 0;
    if (native) {
        SDL_GetWindowSize(native, &ww, &wh);
    }
    int bw = s_backbuffer ? s_backbuffer->width : 640;
    int bh = s_backbuffer ? s_backbuffer->height : 480;
    if (ww < 1 || wh < 1) {
        *x = wx;
        *y = wy;
        return wx >= 0 && wx < bw && wy >= 0 && wy < bh;
    }
    int px, py, pw, ph;
    sdl_scale_fit(bw, bh, ww, wh, &px, &py, &pw, &ph);
    int64_t dx = wx - px;
    int64_t dy = wy - py;
    *x = static_cast<int32_t>(dx >= 0 ? dx * bw / pw : -1);
    *y = static_cast<int32_t>(dy >= 0 ? dy * bh / ph : -1);
    return *x >= 0 && *x < bw && *y >= 0 && *y < bh;
}

static void forget_window(void)
{
    sdl_scale_free(&s_scale);
    if (s_staging) {
        SDL_FreeSurface(s_staging);
        s_staging = nullptr;
    }
    s_window_surface = nullptr;
    s_resend = 1;
}

int plat_video_open(plat_window* window, int width, int height)
{
    if (s_backbuffer) {
        plat_video_close();
    }
    if (!window || !window->alive || !sdl_twin_window()) {
        return PLAT_FAIL;
    }
    s_backbuffer = plat_surface_make(width, height);
    s_shown = static_cast<uint32_t*>(calloc(static_cast<size_t>(width) * height, 4));
    if (!s_backbuffer || !s_shown) {
        plat_video_close();
        return PLAT_FAIL;
    }
    s_shown_valid = 0;
    forget_window();
    return PLAT_OK;
}

void plat_video_close(void)
{
    forget_window();
    free(s_shown);
    s_shown = nullptr;
    s_shown_valid = 0;
    plat_surface_destroy(s_backbuffer);
    s_backbuffer = nullptr;
}

plat_surface* plat_backbuffer(void)
{
    return s_backbuffer;
}

// The window's surface is made again whenever its size changes.
static SDL_Surface* window_surface(SDL_Window* native)
{
    SDL_Surface* surface = SDL_GetWindowSurface(native);
    if (!surface) {
        return nullptr;
    }
    if (surface == s_window_surface && surface->w == s_scale.win_w &&
        surface->h == s_scale.win_h) {
        return surface;
    }
    forget_window();
    if (!sdl_scale_plan(&s_scale, s_backbuffer->width, s_backbuffer->height, surface->w,
                        surface->h)) {
        return nullptr;
    }
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
        s_staging = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                   SDL_PIXELFORMAT_RGB888);
        if (!s_staging) {
            forget_window();
            return nullptr;
        }
    }
    s_window_surface = surface;
    return surface;
}

// The first and last rows that differ from the picture last sent (shown,
// pitch in pixels); 0 when none does.
static int changed_rows(const uint32_t* shown, int pitch, int* first, int* last)
{
    int w = s_backbuffer->width;
    int h = s_backbuffer->height;
    *first = 0;
    *last = h - 1;
    if (!s_shown_valid) {
        return 1;
    }
    size_t bytes = static_cast<size_t>(w) * 4;
    const uint32_t* now = s_backbuffer->pixels;
    int f = 0;
    while (f < h && memcmp(now + static_cast<size_t>(f) * w, shown + static_cast<size_t>(f) * pitch,
                           bytes) == 0) {
        f++;
    }
    if (f == h) {
        return 0;
    }
    int l = h - 1;
    while (l > f && memcmp(now + static_cast<size_t>(l) * w, shown + static_cast<size_t>(l) * pitch,
                           bytes) == 0) {
        l--;
    }
    *first = f;
    *last = l;
    return 1;
}

// Black beside the picture, written only when the window is new to us.
static void clear_bars(SDL_Surface* target)
{
    const sdl_scale& s = s_scale;
    SDL_Rect bars[4] = {
        {0, 0, s.win_w, s.y},
        {0, s.y + s.h, s.win_w, s.win_h - s.y - s.h},
        {0, s.y, s.x, s.h},
        {s.x + s.w, s.y, s.win_w - s.x - s.w, s.h},
    };
    Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_FillRect(target, &bar, black);
        }
    }
}

int plat_present(void)
{
    SDL_Window* native = sdl_twin_window();
    if (!s_backbuffer || !native) {
        return PLAT_FAIL;
    }
    if (s_backbuffer->lost) {
        return PLAT_LOST;
    }
    SDL_Surface* surface = window_surface(native);
    if (!surface) {
        return PLAT_FAIL;
    }
    plat_surface_materialise(s_backbuffer);
    // Neither the window's surface nor the staging one is ever encoded, so
    // their pixels are there without a lock.
    SDL_Surface* target = s_staging ? s_staging : surface;
    int pitch = target->pitch / 4;
    uint32_t* corner = static_cast<uint32_t*>(target->pixels) +
                       static_cast<size_t>(s_scale.y) * pitch + s_scale.x;
    // At the picture's own size the window holds the last picture itself,
    // which spares a copy of every frame.
    int in_place = s_scale.col_identity && s_scale.h == s_backbuffer->height;
    int first = 0;
    int last = 0;
    int changed = in_place ? changed_rows(corner, pitch, &first, &last)
                           : changed_rows(s_shown, s_backbuffer->width, &first, &last);
    // Where the screen may keep an old picture, every frame goes out whole,
    // changed or not.
    if (!sdl_twin_partial_presents_trusted()) {
        s_resend = 1;
    }
    if (!changed && !s_resend) {
        return PLAT_OK;
    }
    if (s_resend) {
        clear_bars(target);
    }
    int y0 = 0;
    int y1 = 0;
    if (changed) {
        sdl_scale_rows_of(&s_scale, first, last, &y0, &y1);
    }
    sdl_scale_rows(&s_scale, s_backbuffer->pixels, s_backbuffer->width, corner, pitch, y0, y1);
    SDL_Rect band = {s_scale.x, s_scale.y + y0, s_scale.w, y1 - y0};
    if (s_staging) {
        SDL_BlitSurface(s_staging, s_resend ? nullptr : &band, surface,
                        s_resend ? nullptr : &band);
    }
    if (s_resend) {
        SDL_UpdateWindowSurface(native);
    } else if (band.h > 0) {
        SDL_UpdateWindowSurfaceRects(native, &band, 1);
    }
    if (changed && !in_place) {
        size_t w = static_cast<size_t>(s_backbuffer->width);
        memcpy(s_shown + first * w, s_backbuffer->pixels + first * w,
               (static_cast<size_t>(last - first) + 1) * w * 4);
    }
    s_shown_valid = 1;
    s_resend = 0;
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

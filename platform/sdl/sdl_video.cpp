// The SDL twin's display: the back buffer in memory, scaled by the
// processor straight into the window's own pixels and sent to the screen.
// No renderer: a graphics library without a graphics card behind it only
// adds copies and start-up time. The scale and the send run on the
// presenter's thread (sdl_present.h) while the game's next frame runs: a
// present only notes what changed and hands the frame over.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/common/plat_internal.h"
#include "sdl_present.h"
#include "sdl_scale.h"
#include "sdl_twin.h"

static plat_surface* s_backbuffer;
// The picture last handed to the presenter, which the window shows once it
// is sent, so an unchanged frame is not sent again and a changed one sends
// only the band of rows that changed; the presenter alone reads it until
// the next hand-off.
static uint32_t* s_frame;
static int s_shown_valid;
static SDL_Surface* s_window_surface;  // the surface the plan is for
static sdl_scale s_scale;
// Where the window's pixels are not 0x00RRGGBB words the picture is scaled
// here first and converted by SDL.
static SDL_Surface* s_staging;
// The whole window is sent next time, bars included: it is new, resized or
// its content was lost. Set from the game's thread, taken by the presenter.
static std::atomic<int> s_resend{1};
// One row cache for each lane that scales a share of a large picture.
static sdl_scale_cache s_lane_cache[SDL_PRESENT_LANES];
// From this many window pixels in a band (half a 3840 x 2160 picture) the
// scale is split into lanes. Smaller bands are scaled and sent well within
// a frame on one, and the lanes' wake-ups and cold caches cost more
// processor time than they save.
enum { SPLIT_PIXELS = 3 << 20 };

int plat_twin_surface_allowed(void)
{
    return 1;
}

// A resized window's surface is made anew and may come back at the address
// and size of the one before, which window_surface can't tell from the old:
// it holds nothing of the picture, so the next present takes all of it.
void sdl_twin_window_changed(void)
{
    s_shown_valid = 0;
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
    for (sdl_scale_cache& c : s_lane_cache) {
        sdl_scale_cache_free(&c);
    }
    if (s_staging) {
        SDL_FreeSurface(s_staging);
        s_staging = nullptr;
    }
    s_window_surface = nullptr;
    // A new window surface holds nothing of the last picture.
    s_shown_valid = 0;
    s_resend = 1;
}

static void send_frame(void);
static void send_again(void);

// Under a Wayland compositor the window is sent again this often while the
// game's frames are further apart (the trading day's 30 a second, a still
// screen): see sdl_twin_partial_presents_trusted.
enum { AGAIN_MS = 10 };

int plat_video_open(plat_window* window, int width, int height)
{
    if (s_backbuffer) {
        plat_video_close();
    }
    if (!window || !window->alive || !sdl_twin_window()) {
        return PLAT_FAIL;
    }
    s_backbuffer = plat_surface_make(width, height);
    s_frame = static_cast<uint32_t*>(calloc(static_cast<size_t>(width) * height, 4));
    if (!s_backbuffer || !s_frame) {
        plat_video_close();
        return PLAT_FAIL;
    }
    forget_window();
    // Without a thread of its own the presenter sends on the game's thread.
    sdl_present_start(send_frame, sdl_twin_partial_presents_trusted() ? nullptr : send_again,
                      AGAIN_MS);
    return PLAT_OK;
}

void plat_video_close(void)
{
    sdl_present_stop();
    forget_window();
    free(s_frame);
    s_frame = nullptr;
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
    for (sdl_scale_cache& c : s_lane_cache) {
        if (!sdl_scale_cache_make(&s_scale, &c)) {
            forget_window();
            return nullptr;
        }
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

// The first and last rows of the back buffer that differ from the picture
// last sent (shown, pitch in pixels); 0 when none does.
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

// The band of the frame handed over, scaled in shares on the lanes.
struct scale_job {
    uint32_t* corner;
    int pitch;
    int y0, y1, parts;
};
static scale_job s_job;
// What the presenter is to send: the changed rows of s_frame, if any.
static int s_changed;
static int s_first;
static int s_last;

static void scale_part(int index)
{
    const scale_job& j = s_job;
    int span = j.y1 - j.y0;
    int from = j.y0 + span * index / j.parts;
    int to = j.y0 + span * (index + 1) / j.parts;
    sdl_scale_rows_in(&s_scale, &s_lane_cache[index], s_frame, s_backbuffer->width, j.corner,
                      j.pitch, from, to);
}

static void scale_band(uint32_t* corner, int pitch, int y0, int y1)
{
    int64_t pixels = static_cast<int64_t>(y1 - y0) * s_scale.w;
    int parts = pixels >= SPLIT_PIXELS ? sdl_present_lanes() : 1;
    s_job = {corner, pitch, y0, y1, parts};
    sdl_present_split(parts, scale_part);
}

// On the presenter's thread: the changed band of the frame handed over,
// scaled and sent. Only here are the window's pixels written; the game's
// thread touches the window surface only after waiting for this to end.
static void send_frame(void)
{
    SDL_Window* native = sdl_twin_window();
    SDL_Surface* surface = s_window_surface;
    if (!native || !surface) {
        return;
    }
    int resend = s_resend.exchange(0);
    // Neither the window's surface nor the staging one is ever encoded, so
    // their pixels are there without a lock.
    SDL_Surface* target = s_staging ? s_staging : surface;
    int pitch = target->pitch / 4;
    uint32_t* corner = static_cast<uint32_t*>(target->pixels) +
                       static_cast<size_t>(s_scale.y) * pitch + s_scale.x;
    if (resend) {
        clear_bars(target);
    }
    int y0 = 0;
    int y1 = 0;
    if (s_changed) {
        sdl_scale_rows_of(&s_scale, s_first, s_last, &y0, &y1);
    }
    scale_band(corner, pitch, y0, y1);
    SDL_Rect band = {s_scale.x, s_scale.y + y0, s_scale.w, y1 - y0};
    if (s_staging) {
        SDL_BlitSurface(s_staging, resend ? nullptr : &band, surface, resend ? nullptr : &band);
    }
    int sent = 0;
    if (resend) {
        sent = SDL_UpdateWindowSurface(native) == 0;
    } else {
        sent = band.h <= 0 || SDL_UpdateWindowSurfaceRects(native, &band, 1) == 0;
    }
    if (!sent) {
        // The window changed under the send (resized, its surface made
        // again): the next present sends it whole.
        s_resend = 1;
    }
}

// On the presenter's thread, between frames: the window's pixels as the
// last send left them, sent whole again.
static void send_again(void)
{
    SDL_Window* native = sdl_twin_window();
    if (native && s_window_surface && s_shown_valid && !s_resend) {
        SDL_UpdateWindowSurface(native);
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
    // The one wait a present can cost: the frame before still on its way.
    sdl_present_wait();
    SDL_Surface* surface = window_surface(native);
    if (!surface) {
        return PLAT_FAIL;
    }
    plat_surface_materialise(s_backbuffer);
    // s_frame holds the picture the window shows; only what differs from
    // it is copied over and scaled.
    s_changed = changed_rows(s_frame, s_backbuffer->width, &s_first, &s_last);
    // Where the screen may keep an old picture, every frame goes out whole,
    // changed or not.
    if (!sdl_twin_partial_presents_trusted()) {
        s_resend = 1;
    }
    if (!s_changed && !s_resend) {
        return PLAT_OK;
    }
    if (s_changed) {
        size_t w = static_cast<size_t>(s_backbuffer->width);
        memcpy(s_frame + s_first * w, s_backbuffer->pixels + s_first * w,
               (static_cast<size_t>(s_last - s_first) + 1) * w * 4);
    }
    s_shown_valid = 1;
    sdl_present_post();
    return PLAT_OK;
}

void sdl_twin_present_finish(void)
{
    sdl_present_wait();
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

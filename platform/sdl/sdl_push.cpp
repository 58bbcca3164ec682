/*
 * Builds SDL events by hand and pushes them on SDL's own queue, stamped with the id of the twin's
 * window. A pushed finger event does not make SDL derive the mouse event that goes with it, so a
 * caller that wants both pushes both.
 */
#include "platform/sdl/sdl_push.h"

#include "platform/sdl/sdl_twin.h"

// Without a window the id is 0, which SDL gives to no window; the event is still pushed.
static uint32_t sdl_push_window_id(void)
{
    SDL_Window* window = sdl_twin_window();
    return window ? SDL_GetWindowID(window) : 0;
}

void sdl_push_window_size(int* w, int* h)
{
    *w = 0;
    *h = 0;
    if (SDL_Window* window = sdl_twin_window()) {
        SDL_GetWindowSize(window, w, h);
    }
}

int sdl_push_finger(int kind, int64_t touch, int64_t finger, float x, float y, float pressure)
{
    SDL_Event e = {};
    // Any kind other than down or move counts as a lift.
    e.type = kind == SDL_PUSH_DOWN ? SDL_FINGERDOWN : kind == SDL_PUSH_MOVE ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = pressure;
    e.tfinger.windowID = sdl_push_window_id();
    // SDL_PushEvent gives 0 when an event filter drops the event and a negative number on failure;
    // both come back as 0 here.
    return SDL_PushEvent(&e) == 1;
}

// Takes whole pixels where sdl_push_finger takes fractions, so the caller converts: x 0.5 in a
// window 640 wide is wx 320.
int sdl_push_touch_mouse(int kind, int wx, int wy)
{
    SDL_Event e = {};
    if (kind == SDL_PUSH_MOVE) {
        e.type = SDL_MOUSEMOTION;
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.x = wx;
        e.motion.y = wy;
        e.motion.windowID = sdl_push_window_id();
    } else {
        e.type = kind == SDL_PUSH_DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = kind == SDL_PUSH_DOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = wx;
        e.button.y = wy;
        e.button.windowID = sdl_push_window_id();
    }
    return SDL_PushEvent(&e) == 1;
}

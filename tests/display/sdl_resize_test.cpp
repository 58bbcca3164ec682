// The SDL twin's present on a real (virtual) X screen when the window's
// pixels were lost: after a resize the window has a new surface, after
// another window covered it the screen holds that one's pixels. The very
// next present must send the whole picture again though it did not change,
// or the screen stays black or stale until something moves. Run by
// tests/scripts/display_resize.sh under a private Xvfb of 1280 x 720.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_scale.h"
#include "tests/support/sdl_window.h"

// After gtest, whose names X's macros would otherwise replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The events of the last moments, as the frame loop would see them.
void pump_for(int ms)
{
    for (int waited = 0; waited <= ms; waited += 10) {
        test_pump_messages();
        usleep(10000);
    }
}

uint32_t picture(int x, int y)
{
    return (static_cast<uint32_t>(x) * 0x000301u + static_cast<uint32_t>(y) * 0x010100u) &
           0x00FFFFFFu;
}

// The game's window, found by its title on the screen.
Window find_window(Display* display, Window at)
{
    char* name = nullptr;
    if (XFetchName(display, at, &name) && name) {
        bool found = strcmp(name, "Bourselo") == 0;
        XFree(name);
        if (found) {
            return at;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, at, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; i++) {
            found = find_window(display, children[i]);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

struct SdlResize : testing::Test {
    Display* display = nullptr;
    plat_window* window = nullptr;
    Window native = 0;

    void SetUp() override
    {
        // A server just started may take a moment to take a second client.
        for (int tries = 0; tries < 20 && !display; tries++) {
            display = XOpenDisplay(nullptr);
            if (!display) {
                usleep(100000);
            }
        }
        ASSERT_NE(display, nullptr) << "no X display";
        window = plat_window_create("Bourselo", 640, 480, test_quiet_proc);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(plat_video_open(window, 640, 480), PLAT_OK);
        plat_window_show(window);
        pump_for(200);
        native = find_window(display, DefaultRootWindow(display));
        ASSERT_NE(native, 0u) << "no window titled Bourselo";
        uint32_t* px = nullptr;
        int pitch = 0;
        ASSERT_EQ(plat_surface_lock(plat_backbuffer(), &px, &pitch), PLAT_OK);
        for (int y = 0; y < 480; y++) {
            for (int x = 0; x < 640; x++) {
                px[y * (pitch / 4) + x] = picture(x, y);
            }
        }
        plat_surface_unlock(plat_backbuffer());
    }

    void TearDown() override
    {
        plat_video_close();
        if (window) {
            plat_window_destroy(window);
        }
        if (display) {
            XCloseDisplay(display);
        }
    }

    void present()
    {
        ASSERT_EQ(plat_present(), PLAT_OK);
        plat_desktop_present_finish();
        XSync(display, False);
    }

    // Window pixels that are not the picture scaled as the present scales
    // it, between black bars; -1 when the window can't be read.
    long wrong_pixels()
    {
        XWindowAttributes at;
        if (!XGetWindowAttributes(display, native, &at)) {
            return -1;
        }
        int w = at.width;
        int h = at.height;
        XImage* image = XGetImage(display, native, 0, 0, w, h, AllPlanes, ZPixmap);
        if (!image) {
            return -1;
        }
        uint32_t* px = nullptr;
        int pitch = 0;
        plat_surface_lock(plat_backbuffer(), &px, &pitch);
        plat_surface_unlock(plat_backbuffer());
        sdl_scale plan = {};
        long wrong = -1;
        if (sdl_scale_plan(&plan, 640, 480, w, h)) {
            std::vector<uint32_t> want(static_cast<size_t>(w) * h, 0);
            sdl_scale_rows(&plan, px, pitch / 4, want.data() + plan.y * w + plan.x, w, 0, plan.h);
            wrong = 0;
            for (int y = 0; y < h; y++) {
                for (int x = 0; x < w; x++) {
                    wrong += (XGetPixel(image, x, y) & 0xFFFFFFu) != want[static_cast<size_t>(y) * w + x];
                }
            }
            sdl_scale_free(&plan);
        }
        XDestroyImage(image);
        return wrong;
    }

    // Another window over the whole screen a moment, as a dialog or a
    // screen saver would: its pixels replace the game's.
    void cover()
    {
        int screen = DefaultScreen(display);
        Window over = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                          DisplayWidth(display, screen),
                                          DisplayHeight(display, screen), 0,
                                          WhitePixel(display, screen), WhitePixel(display, screen));
        XSetWindowAttributes attrs;
        attrs.override_redirect = True;
        XChangeWindowAttributes(display, over, CWOverrideRedirect, &attrs);
        XMapRaised(display, over);
        XSync(display, False);
        usleep(100000);
        XDestroyWindow(display, over);
        XSync(display, False);
    }
};

TEST_F(SdlResize, AResizedWindowGetsTheUnchangedPictureAtItsNewSize)
{
    ASSERT_NO_FATAL_FAILURE(present());
    ASSERT_EQ(wrong_pixels(), 0) << "the first present did not arrive";
    for (int size : {960, 1280, 640}) {
        plat_desktop_window_resize(size, size * 3 / 4 > 720 ? 720 : size * 3 / 4);
        pump_for(300);
        ASSERT_NO_FATAL_FAILURE(present());
        EXPECT_EQ(wrong_pixels(), 0) << "after a resize to " << size << " wide";
    }
}

TEST_F(SdlResize, AWindowResizedAndBackBetweenTwoPresentsGetsThePictureAgain)
{
    ASSERT_NO_FATAL_FAILURE(present());
    ASSERT_EQ(wrong_pixels(), 0) << "the first present did not arrive";
    plat_desktop_window_resize(960, 720);
    pump_for(300);
    plat_desktop_window_resize(1280, 720);
    pump_for(300);
    ASSERT_NO_FATAL_FAILURE(present());
    EXPECT_EQ(wrong_pixels(), 0) << "after a resize and back";
}

TEST_F(SdlResize, AWindowThatWasCoveredGetsTheUnchangedPictureAgain)
{
    ASSERT_NO_FATAL_FAILURE(present());
    ASSERT_EQ(wrong_pixels(), 0) << "the first present did not arrive";
    cover();
    pump_for(300);
    ASSERT_NO_FATAL_FAILURE(present());
    EXPECT_EQ(wrong_pixels(), 0) << "the covered pixels were not sent again";
}

}  // namespace

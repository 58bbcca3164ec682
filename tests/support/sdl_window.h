#pragma once
// The game's window on the SDL twin for the display tests: its messages
// handled as the frame loop handles them, and the window opened on SDL's
// dummy driver at the size a desktop gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/desktop.h"
#include "platform/platform.h"

// A window procedure for tests that only look at the pixels.
inline int32_t test_quiet_proc(plat_window*, const plat_msg*)
{
    return 0;
}

// Every message waiting, dispatched.
inline void test_pump_messages(void)
{
    plat_msg msg;
    while (plat_peek_message(&msg)) {
        plat_get_message(&msg);
        plat_dispatch_message(&msg);
    }
}

// The window resized by its desktop, and the messages that brings handled.
inline void test_window_resize(int width, int height)
{
    plat_desktop_window_resize(width, height);
    test_pump_messages();
}

// The 640 x 480 game window on the dummy driver, shown, at width x height,
// and its back buffer's pixels with their pitch in bytes. Fatal failures
// only: call it under ASSERT_NO_FATAL_FAILURE; *window is set as soon as
// there is one to destroy.
inline void test_dummy_window_open(int width, int height, plat_window** window, uint32_t** px,
                                   int* pitch)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    *window = plat_window_create("Bourselo", 640, 480, test_quiet_proc);
    ASSERT_NE(*window, nullptr);
    ASSERT_EQ(plat_video_open(*window, 640, 480), PLAT_OK);
    plat_window_show(*window);
    test_window_resize(width, height);
    ASSERT_EQ(plat_surface_lock(plat_backbuffer(), px, pitch), PLAT_OK);
    plat_surface_unlock(plat_backbuffer());
}

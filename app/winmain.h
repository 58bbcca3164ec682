#pragma once
// The entry, the game window and its procedure, and the loop that runs
// window messages first and a paced frame whenever none waits.
#include <cstdint>

#include "platform/platform.h"

// The program instance and its window, set once start-up has a window.
extern void* g_hinstance;
extern plat_window* g_hwnd;
// Where the back buffer is shown: the window's client area in screen
// coordinates, all 0 until first computed; the window's messages keep it up
// to date and every present of the loop passes it.
extern plat_rect g_client_rect;

// The program's exit status: 0 after the window's destruction or a quit
// request, 1 when start-up failed or a quit request came with g_exit_status 1.
// Win32's name, kept: the entry the rest of the game and its documents know.
int WinMain(void* instance, void* prev_instance, const char* command_line,
            int show_command);
// Makes the hidden window and stores it in *window; 1, or 0 on failure.
int init_window(void* instance, plat_window** window);
// g_client_rect from the window; nothing while there is no window yet.
void update_client_rect(plat_window* window);
// Win32's name, kept: the window procedure the game and its documents know.
int32_t WindowProc(plat_window* window, const plat_msg* msg);
// Where a frame whose work took work_ms ends, in ms after its start: 17, 34,
// 50 or 67 (the 16.67, 33.33, 50 and 66.67 ms classes on a whole-ms clock).
uint32_t frame_pacing_bound(uint32_t work_ms);
// The picture of the screen the current g_state belongs to, drawn and shown
// when the screen drew one; 1 when it was shown. Tests that run one screen's
// steps by themselves show its frames through it, as the loop does.
int frame_show(void);
// One frame's work as the loop runs it, up to the quit check: the session's
// frame marks around the dispatcher and the frame's picture, the presses
// cleared and the supervisor told. Returns the clock's reading at the frame's start.
// The tests' fixtures run their frames through it too.
uint32_t frame_step(void);
// Waits until the frame that started at start has lasted its class.
void frame_pace(uint32_t start);

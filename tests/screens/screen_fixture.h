#pragma once
// A screen test runs in its own folder holding links to the generated art
// and sound (all of them, or all but the files a test takes away) and the
// default tables, on the headless display with the game's fonts and shared
// sounds; it drives one screen frame by frame, or the whole frame loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/globals.h"
#include "platform/headless.h"
#include "si/input.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "tests/art/art_bitmap.h"
#include "tests/support/screen_check.h"

struct si_font;

// Counts of one sound file's plays, as primary and as secondary.
struct plays {
    int primary = 0;
    int secondary = 0;
    int total() const { return primary + secondary; }
};
plays sound_plays(const char* name);

// A generated picture, read from the test's art folder.
art_test_bitmap screen_art(const char* name);

// Pixels of the picture at (x, y) on the back buffer that differ from it,
// its key colour (0x00RRGGBB) and the covered rectangle left out; -1 for a
// picture that could not be read.
int screen_mismatches(const art_test_bitmap& picture, uint32_t key, int x, int y, screen_rect covered = {},
                      screen_rect also_covered = {});
// True when every pixel of the picture that is not its key colour shows on
// the back buffer with its top-left corner at (x, y).
bool screen_shows(const art_test_bitmap& picture, uint32_t key, int x, int y, screen_rect covered = {});
// Pixels of one colour (0x00RRGGBB) on the back buffer inside r: a
// picture's see-through colour must never reach the screen.
int screen_colour_count(uint32_t rgb, screen_rect r);
// screen_mismatches for a generated file, read from the ready-to-run folder
// so that it is there even when the test took it away.
int picture_mismatches(const char* file, int x, int y, uint32_t key, screen_rect covered = {},
                       screen_rect also_covered = {});

// True when text is on the back buffer exactly as the font's glyphs would
// put it with the pen starting at (x, y): every ink pixel of every glyph,
// in the glyph bitmap's own colours (the screens' fonts are keyed black).
bool screen_text(const si_font* font, const char* text, int x, int y);

class ScreenTest : public testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override;

    // The art and sound folders with every generated file but leave_out;
    // then the display, input, sound, the shared sounds, the fonts and the
    // default tables.
    void start(const std::set<std::string>& leave_out = {});
    // A test that picks its own files tears the first start down.
    void restart(const std::set<std::string>& leave_out);
    // Takes one generated file away: "art/vexo.bmp".
    static void remove_file(const char* path);

    // One frame the way the frame loop runs it, presses cleared afterwards,
    // without the wait for its end.
    static void frame(void);
    // The names of the sounds played since the last clear, in order.
    static std::vector<std::string> sounds_played(void);
    static int times_played(const char* name) { return sound_plays(name).total(); }

    // The screen a test drives by itself, set by its fixture; its picture
    // comes from the table of the screen g_state belongs to, as in the loop.
    struct screen_steps {
        int (*enter)(void);
        void (*update)(void);
        void (*exit)(void);
        int32_t running;
    };
    screen_steps screen_ = {};

    void enter();
    // One frame of the screen: its running step and the frame's picture
    // shown as the loop shows it, then the press flags cleared; the clock
    // moves on by ms first.
    void step(uint32_t ms = 17);
    void steps(int n);

    // Where the cursor is drawn when its centre is at (x, y).
    static screen_rect cursor_at(int32_t x, int32_t y) { return {x - 15, y - 15, 30, 30}; }
    // The pointer placed so that the hot spot is at (x, y).
    static void point_at(int32_t x, int32_t y);
    // The frame of a touch at (x, y), where a button shows its pressed look.
    void press(int32_t x, int32_t y);
    // A whole touch: the press, and the frame after, where the button
    // reports the click.
    void tap(int32_t x, int32_t y);
    // A key held down for one frame; the default is longer than the name
    // entry's key repeat.
    void key(uint8_t code, uint32_t ms = 200);

    // Starts afresh without the missing file and enters the screen from the
    // entering state while the set-up music plays: the enter fails, reports
    // the problem once and hands the kiosk back to the attract loop, which
    // starts its music again (so this copy ends); the screen's voice is
    // never heard.
    void expect_hand_back(const char* missing, int32_t entering, const char* problem, const char* voice);

private:
    bool started_ = false;
};

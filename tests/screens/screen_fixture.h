#pragma once
// A screen test runs in its own folder holding the generated art and sound
// (each file linked, so a test can take one away) and the default tables,
// on the headless display with the game's fonts and set-up music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/art/art_bitmap.h"

struct si_font;

class ScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes one generated file away: "art/vexo.bmp".
    static void remove_file(const char* path);
    // One frame the way the frame loop runs it, presses cleared afterwards.
    static void frame(void);
    // The names of the sounds played since the last clear, in order.
    static std::vector<std::string> sounds_played(void);
    static int times_played(const char* name);
};

// A generated picture, read from the test's art folder.
art_test_bitmap screen_art(const char* name);

// True when every pixel of the picture that is not its key colour shows on
// the back buffer with its top-left corner at (x, y); key is 0x00RRGGBB.
// Pixels inside skip (screen coordinates) are not compared.
struct screen_rect {
    int x, y, width, height;
};
bool screen_shows(const art_test_bitmap& picture, uint32_t key, int x, int y,
                  screen_rect skip = {0, 0, 0, 0});

// True when text is on the back buffer exactly as the font's glyphs would
// put it with the pen starting at (x, y): every ink pixel of every glyph,
// in the glyph bitmap's own colours (the screens' fonts are keyed black).
bool screen_text(const si_font* font, const char* text, int x, int y);

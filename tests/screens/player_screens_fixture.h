#pragma once
// The game's engine up on the headless twin in a fresh folder holding links
// to the generated art and sound (all of them, or all but the files a test
// takes away), with the fonts and the shared sounds made, for driving the
// name-entry, character-select and how-to-play screens frame by frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "game/globals.h"
#include "platform/headless.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/art/art_bitmap.h"
#include "tests/support/scratch.h"

namespace player_screens {

// Each test runs in its own folder: the screens write the high-score files.
inline const int k_scratch = support_scratch_folder_per_test();

inline void link_folder(const char* name, const std::set<std::string>& leave_out)
{
    namespace fs = std::filesystem;
    fs::path from = fs::path(BOURSELO_GAME_DIR) / name;
    fs::create_directory(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        std::string file = entry.path().filename().string();
        if (file[0] != '.' && !leave_out.count(file)) {
            fs::create_symlink(entry.path(), fs::path(name) / file);
        }
    }
}

// Counts of one sound file's plays, as primary and as secondary.
struct plays {
    int primary = 0;
    int secondary = 0;
    int total() const { return primary + secondary; }
};

inline plays sound_plays(const char* name)
{
    plays p;
    for (uint32_t i = 0; i < headless_sound_event_count(); i++) {
        const headless_sound_event* e = headless_sound_event_at(i);
        if (e->op == HEADLESS_SND_PLAY && std::string(e->name) == name) {
            (e->primary ? p.primary : p.secondary)++;
        }
    }
    return p;
}

// A rectangle of the screen a comparison leaves out (the cursor drawn over
// the picture).
struct screen_area {
    int x = 0, y = 0, width = 0, height = 0;
    bool holds(int px, int py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Pixels of the bitmap at (x, y) on the back buffer that differ from it,
// the key colour's pixels left out (the screen shows what lies behind).
inline int picture_mismatches(const char* file, int x, int y, uint32_t key_rgb,
                              screen_area covered = {})
{
    // The generated file, there even when the test took it away.
    art_test_bitmap bmp = art_test_read((std::string(BOURSELO_GAME_DIR) + "/art/" + file).c_str());
    if (!bmp.error.empty()) {
        ADD_FAILURE() << file << ": " << bmp.error;
        return -1;
    }
    int wrong = 0;
    for (int dy = 0; dy < bmp.height; dy++) {
        for (int dx = 0; dx < bmp.width; dx++) {
            uint32_t want = bmp.rgb[static_cast<size_t>(dy * bmp.width + dx)];
            if (want != key_rgb && !covered.holds(x + dx, y + dy) &&
                headless_pixel(x + dx, y + dy) != want) {
                wrong++;
            }
        }
    }
    return wrong;
}

class PlayerScreens : public ::testing::Test {
protected:
    // The art and sound folders with every generated file but leave_out;
    // then the display, input, sound, the shared sounds and the fonts.
    void start(const std::set<std::string>& leave_out = {})
    {
        link_folder("art", leave_out);
        link_folder("sound", leave_out);
        globals_reset();
        si_report_reset();
        si_image_set_folder("art");
        ASSERT_EQ(si_snd_init(), 1);
        ASSERT_EQ(Input_Create(nullptr, nullptr), 1);
        ASSERT_EQ(si_video_create(nullptr, 640, 480, 1, 32), 1);
        ASSERT_TRUE(create_fonts());
        g_snd_hit_ok = si_snd_create("hit_ok.wav", 0);
        g_music_setup = si_snd_create("music_setup.wav", SI_SND_LOOP);
        g_client_rect = {0, 0, 640, 480};
        g_input = {};
        started_ = true;
    }

    void SetUp() override { start(); }

    void TearDown() override
    {
        if (!started_) {
            return;
        }
        // A test that ends on the screen leaves it, so a leak checker sees
        // only what the screen itself fails to release.
        if (screen_.exit && (g_state == screen_.running || g_state == screen_.running + 1)) {
            screen_.exit();
        }
        destroy_fonts();
        si_video_destroy(nullptr);
        Input_Destroy();
        si_snd_destroy(g_snd_hit_ok);
        si_snd_destroy(g_music_setup);
        g_snd_hit_ok = g_music_setup = nullptr;
        si_snd_shutdown();
        started_ = false;
    }

    // A fixture whose test picks its own files tears the first start down.
    void restart(const std::set<std::string>& leave_out)
    {
        TearDown();
        std::filesystem::remove_all("art");
        std::filesystem::remove_all("sound");
        start(leave_out);
    }

    // One frame as the frame loop runs it: the screen's running step, then
    // the press flags cleared; the clock moves on by ms first.
    void step(uint32_t ms = 17)
    {
        headless_advance(ms);
        screen_.update();
        g_input.primary_press = 0;
        g_input.secondary_press = 0;
    }
    void steps(int n)
    {
        for (int i = 0; i < n; i++) {
            step();
        }
    }

    void enter()
    {
        ASSERT_EQ(screen_.enter(), 1);
        ASSERT_EQ(g_state, screen_.running);
    }

    // Where the cursor is drawn when its centre is at (x, y).
    static player_screens::screen_area cursor_at(int32_t x, int32_t y)
    {
        return {x - 15, y - 15, 30, 30};
    }

    // The pointer placed so that the cursor's centre is at (x, y).
    static void point_at(int32_t x, int32_t y)
    {
        // The cursor is 30 x 30, and the pointer is read 20 pixels left of
        // where the system has it.
        headless_set_pointer(x - 15 + 20, y - 15);
    }

    // The frame of a touch at (x, y), where a button shows its pressed look.
    void press(int32_t x, int32_t y)
    {
        point_at(x, y);
        g_input.primary_press = 1;
        step();
    }

    // A whole touch: the press, and the frame after, where the button
    // reports the click.
    void tap(int32_t x, int32_t y)
    {
        press(x, y);
        step();
    }

    // A key held down for one frame; the default is longer than the name
    // entry's key repeat.
    void key(uint8_t code, uint32_t ms = 200)
    {
        headless_set_key(code, 1);
        step(ms);
        headless_set_key(code, 0);
    }

    // The screen under test, set by each test's fixture.
    struct screen_ops {
        int (*enter)(void);
        void (*update)(void);
        void (*exit)(void);
        int32_t running;
    };
    screen_ops screen_ = {};

    bool started_ = false;
};

}  // namespace player_screens

#include "screen_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "app/game_frame.h"
#include "game/globals.h"
#include "game/highs.h"
#include "platform/headless.h"
#include "screens/attract.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

static const int s_scratch = support_scratch_folder_per_test();

static void link_folder(const char* name)
{
    fs::path from = fs::path(BOURSELO_GAME_DIR) / name;
    fs::create_directory(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        fs::create_symlink(entry.path(), fs::path(name) / entry.path().filename());
    }
}

void ScreenTest::SetUp()
{
    (void)s_scratch;
    globals_reset();
    si_report_reset();
    link_folder("art");
    link_folder("sound");
    ASSERT_TRUE(si_snd_init());
    g_music_setup = si_snd_create("music_setup.wav", SI_SND_LOOP);
    ASSERT_TRUE(Input_Create(nullptr, nullptr));
    ASSERT_TRUE(si_video_create(nullptr, 640, 480, 1, 32));
    ASSERT_TRUE(create_fonts());
    ASSERT_TRUE(highs_write_defaults());
    headless_set_calendar(1000);
    headless_clear_sound_events();
}

void ScreenTest::TearDown()
{
    si_alloc_fail_from(0);
    attract_use_day(nullptr);
    destroy_fonts();
    si_video_destroy(nullptr);
    Input_Destroy();
    if (g_music_setup) {
        si_snd_destroy(g_music_setup);
        g_music_setup = nullptr;
    }
    si_snd_shutdown();
}

void ScreenTest::remove_file(const char* path)
{
    ASSERT_TRUE(fs::remove(path)) << path;
}

void ScreenTest::frame(void)
{
    game_frame();
    if (g_state != SS_ATTRACT_RUN) {
        game_frame_current_ops()->day_draw(1, 1);
    }
    g_input.primary_press = 0;
    g_input.secondary_press = 0;
}

std::vector<std::string> ScreenTest::sounds_played(void)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < headless_sound_event_count(); i++) {
        const headless_sound_event* e = headless_sound_event_at(i);
        if (e->op == HEADLESS_SND_PLAY) {
            names.push_back(e->name);
        }
    }
    return names;
}

int ScreenTest::times_played(const char* name)
{
    int n = 0;
    for (const std::string& s : sounds_played()) {
        n += s == name;
    }
    return n;
}

art_test_bitmap screen_art(const char* name)
{
    return art_test_read((std::string("art/") + name).c_str());
}

bool screen_shows(const art_test_bitmap& picture, uint32_t key, int x, int y, screen_rect skip)
{
    if (picture.width == 0) {
        return false;
    }
    for (int py = 0; py < picture.height; py++) {
        for (int px = 0; px < picture.width; px++) {
            uint32_t p = picture.rgb[static_cast<size_t>(py * picture.width + px)];
            int sx = x + px;
            int sy = y + py;
            if (sx >= skip.x && sx < skip.x + skip.width && sy >= skip.y && sy < skip.y + skip.height) {
                continue;
            }
            if (p != key && headless_pixel(sx, sy) != p) {
                return false;
            }
        }
    }
    return true;
}

static const art_test_bitmap& font_bitmap(const si_font* font)
{
    static std::map<std::string, art_test_bitmap> cache;
    auto it = cache.find(font->name);
    if (it == cache.end()) {
        it = cache.emplace(font->name, screen_art(font->name)).first;
    }
    return it->second;
}

bool screen_text(const si_font* font, const char* text, int x, int y)
{
    const art_test_bitmap& bmp = font_bitmap(font);
    if (bmp.width == 0) {
        return false;
    }
    int pen = x;
    int inked = 0;
    for (const char* c = text; *c; c++) {
        if (*c == ' ') {
            pen += font->space_width;
            continue;
        }
        const si_font_rect& r = font->rects[*c - SI_FONT_FIRST_CHAR];
        for (int gy = 0; gy < r.height; gy++) {
            for (int gx = 0; gx < r.width; gx++) {
                uint32_t p = bmp.rgb[static_cast<size_t>((r.y + gy) * bmp.width + r.x + gx)];
                if (p == 0) {
                    continue;
                }
                inked++;
                if (headless_pixel(pen + gx, y + gy) != p) {
                    return false;
                }
            }
        }
        pen += r.width + font->spacing;
    }
    return inked > 0;
}

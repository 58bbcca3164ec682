#include "screen_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "app/winmain.h"
#include "game/highs.h"
#include "screens/attract.h"
#include "screens/fonts.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/support/scratch.h"

namespace fs = std::filesystem;

// Each test runs in its own folder: the screens write the high-score files.
static const int s_scratch = support_scratch_folder_per_test();
// The clock the last frame's picture took (the trading day's wait for its
// floor), which counts towards the next frame's ms: a frame lasts what the
// test says, its picture included, as in the loop.
static uint32_t s_picture_ms;

void ScreenTest::start(const std::set<std::string>& leave_out)
{
    (void)s_scratch;
    test_scratch_link_files(BOURSELO_GAME_DIR, "art", leave_out);
    test_scratch_link_files(BOURSELO_GAME_DIR, "sound", leave_out);
    started_ = true;
    s_picture_ms = 0;
    globals_reset_all();
    // Start-up leaves the program's options alone; a test starts without.
    g_kiosk = 0;
    g_idle_return_s = 0;
    si_report_reset();
    si_image_set_folder("art");
    ASSERT_TRUE(si_snd_init());
    ASSERT_TRUE(Input_Create(nullptr, nullptr));
    ASSERT_TRUE(si_video_create(nullptr, 640, 480, 1, 32));
    ASSERT_TRUE(create_fonts());
    g_snd_hit_ok = si_snd_create("hit_ok.wav", 0);
    g_music_setup = si_snd_create("music_setup.wav", SI_SND_LOOP);
    g_client_rect = {0, 0, 640, 480};
    g_input = {};
    g_input_rule = INPUT_RULE_NOW;
    ASSERT_TRUE(highs_write_defaults());
    headless_set_calendar(1000);
    headless_clear_sound_events();
}

void ScreenTest::TearDown()
{
    if (!started_) {
        return;
    }
    si_alloc_fail_from(0);
    // A test that ends on its screen leaves it, so a leak checker sees only
    // what the screen itself fails to release.
    if (screen_.exit && (g_state == screen_.running || g_state == screen_.running + 1)) {
        screen_.exit();
    }
    attract_use_day(nullptr);
    destroy_fonts();
    si_video_destroy(nullptr);
    Input_Destroy();
    // Either pointer may still be null when start stopped early. Clearing them afterwards keeps a
    // later TearDown from destroying the same sound twice.
    for (si_snd** shared : {&g_snd_hit_ok, &g_music_setup}) {
        if (*shared) {
            si_snd_destroy(*shared);
            *shared = nullptr;
        }
    }
    si_snd_shutdown();
    started_ = false;
}

// The old folders must go first, or links made by the first start would still offer the files in
// leave_out. Removing a link leaves the generated file it points to in place.
void ScreenTest::restart(const std::set<std::string>& leave_out)
{
    TearDown();
    fs::remove_all("art");
    fs::remove_all("sound");
    start(leave_out);
}

void ScreenTest::remove_file(const char* path)
{
    // Removing a path that does not exist returns false, so a misspelt name fails the test instead
    // of quietly changing nothing.
    ASSERT_TRUE(fs::remove(path)) << path;
}

void ScreenTest::frame(void)
{
    // The test moves the clock itself: no wait for the frame's end.
    frame_step();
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

// A failed assertion here ends this helper but not the test that called it.
void ScreenTest::enter()
{
    ASSERT_EQ(screen_.enter(), 1);
    ASSERT_EQ(g_state, screen_.running);
}

void ScreenTest::step(uint32_t ms)
{
    headless_advance(ms > s_picture_ms ? ms - s_picture_ms : 0);
    // As the dispatcher does before every screen's step.
    g_frame_time = timeGetTime();
    screen_.update();
    uint32_t drawn_from = timeGetTime();
    frame_show();
    s_picture_ms = timeGetTime() - drawn_from;
    g_input.primary_press = 0;
    g_input.secondary_press = 0;
    g_input.press_placed = 0;
}

void ScreenTest::steps(int n)
{
    for (int i = 0; i < n; i++) {
        step();
    }
}

void ScreenTest::point_at(int32_t x, int32_t y)
{
    // Under the first rules the cursor, 30 x 30, tests its centre, and the
    // pointer is read 20 pixels left of where the system has it.
    if (g_input_rule == INPUT_RULE_SHIFTED) {
        headless_set_pointer(x - 15 + 20, y - 15);
    } else {
        headless_set_pointer(x, y);
    }
}

void ScreenTest::press(int32_t x, int32_t y)
{
    point_at(x, y);
    g_input.primary_press = 1;
    step();
}

void ScreenTest::tap(int32_t x, int32_t y)
{
    press(x, y);
    step();
}

void ScreenTest::key(uint8_t code, uint32_t ms)
{
    headless_set_key(code, 1);
    step(ms);
    headless_set_key(code, 0);
}

void ScreenTest::expect_hand_back(const char* missing, int32_t entering, const char* problem, const char* voice)
{
    SCOPED_TRACE(missing);
    restart({missing});
    // Something has to be playing, or the later check that the music stopped would prove nothing.
    si_snd_play(g_music_setup, 1);
    g_state = entering;
    EXPECT_EQ(screen_.enter(), 0);
    EXPECT_EQ(g_state, SS_ATTRACT_ENTER);
    EXPECT_EQ(si_report_seen(problem), 1);
    EXPECT_EQ(headless_sound_playing("music_setup.wav"), 0);
    EXPECT_EQ(headless_sound_playing(voice), 0);
    // The restart cleared the sound log, so this also catches a voice that was started and stopped
    // again during enter.
    EXPECT_EQ(sound_plays(voice).total(), 0);
}

plays sound_plays(const char* name)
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

// Reads through the test's own folder, so a file left out or removed is not found here, unlike in
// picture_mismatches.
art_test_bitmap screen_art(const char* name)
{
    return art_test_read((std::string("art/") + name).c_str());
}

int screen_mismatches(const art_test_bitmap& picture, uint32_t key, int x, int y, screen_rect covered,
                      screen_rect also_covered)
{
    if (picture.width == 0) {
        // Kept apart from 0, which would mean a perfect match; screen_shows therefore answers
        // false for an unreadable picture.
        return -1;
    }
    check_view v = {picture.rgb.data(), picture.width, picture.height, picture.width, true, key};
    return check_misses(v, x, y, 0, covered, also_covered);
}

bool screen_shows(const art_test_bitmap& picture, uint32_t key, int x, int y, screen_rect covered)
{
    return screen_mismatches(picture, key, x, y, covered) == 0;
}

// The right and bottom edges are exclusive, so a rectangle of zero width or height counts 0.
int screen_colour_count(uint32_t rgb, screen_rect r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; y++) {
        for (int x = r.x; x < r.x + r.width; x++) {
            n += headless_pixel(x, y) == rgb;
        }
    }
    return n;
}

int picture_mismatches(const char* file, int x, int y, uint32_t key, screen_rect covered, screen_rect also_covered)
{
    art_test_bitmap bmp = art_test_read((std::string(BOURSELO_GAME_DIR) + "/art/" + file).c_str());
    if (!bmp.error.empty()) {
        ADD_FAILURE() << file << ": " << bmp.error;
        return -1;
    }
    return screen_mismatches(bmp, key, x, y, covered, also_covered);
}

// Reads a font's picture once per name and keeps it for the life of the process, even if that read
// failed. The returned reference stays valid as more fonts are added, because map entries do not
// move.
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
    // The glyphs straight from the font's file, black see-through.
    check_text_result r = check_text(font, text, x, y, [&](int index) {
        const si_font_rect& g = font->rects[index];
        // A glyph is a window into the whole font picture: it starts at y * width + x and steps by
        // the full picture width per row. In a picture 256 wide, a glyph at (10, 2) starts at
        // pixel 522.
        return check_view{bmp.rgb.data() + static_cast<size_t>(g.y) * static_cast<size_t>(bmp.width) + g.x,
                          g.width, g.height, bmp.width, true, 0};
    });
    // Text without a single ink pixel has no misses either, so some ink is required for a match.
    return r.misses == 0 && r.inked > 0;
}

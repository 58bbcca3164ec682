// The engine on the SDL twin, on SDL's display-less drivers: the same
// sprites, fonts, input and sounds the headless tests check, made and drawn
// through the program's own backend with the generated art.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_util.h"
#include "si/si_video.h"
#include "tests/support/scratch.h"

namespace {

int32_t quiet_proc(plat_window*, const plat_msg*)
{
    return 0;
}

uint32_t back_pixel(int x, int y)
{
    uint32_t* pixels = nullptr;
    int pitch = 0;
    uint32_t p = 0xDEADBEEF;
    if (plat_surface_lock(g_video->backbuffer, &pixels, &pitch) == PLAT_OK) {
        p = pixels[y * (pitch / 4) + x];
        plat_surface_unlock(g_video->backbuffer);
    }
    return p;
}

TEST(SdlEngine, SpritesFontsInputAndSoundWorkOverTheProgramsBackend)
{
    test_scratch scratch;
    ASSERT_TRUE(test_scratch_enter(&scratch, TEST_SCRATCH_GAME_ART | TEST_SCRATCH_GAME_SOUND,
                                   BOURSELO_GAME_DIR));

    plat_window* window = plat_window_create("Bourselo", 640, 480, quiet_proc);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(si_video_create(window, 640, 480, 1, 32), 1);
    ASSERT_TRUE(create_fonts());
    EXPECT_EQ(si_report_total(), 0u);

    // A black-keyed ball over a coloured screen: its corners show the
    // screen, its middle is drawn.
    ASSERT_EQ(si_video_clear(0x00123456), 1);
    si_image_set_folder("art");
    si_sprite* ball = Si_Sprite_Create("graph_ball.bmp", {10, 10}, {10, 10}, 0x000000, nullptr);
    ASSERT_NE(ball, nullptr);
    si_sprite_display(ball, {100, 100});
    EXPECT_EQ(back_pixel(100, 100), 0x00123456u);
    EXPECT_NE(back_pixel(105, 105), 0x00123456u);

    // The ticker's green letters land where the pen puts them.
    si_point pen = Si_Font_Drawstring(g_font_impact21_green, "NEWS", {20, 20}, nullptr);
    EXPECT_GT(pen.x, 20 + 4 * 5);
    int green = 0;
    for (int y = 20; y < 45; y++) {
        for (int x = 20; x < pen.x; x++) {
            uint32_t p = back_pixel(x, y);
            green += ((p >> 8) & 0xFF) > ((p >> 16) & 0xFF) + 40;
        }
    }
    EXPECT_GT(green, 40);
    plat_rect rect = {0, 0, 640, 480};
    si_video_present(&rect);

    // Without the focus nothing is read from the keyboard; the pointer is.
    ASSERT_EQ(Input_Create(nullptr, window), 1);
    EXPECT_EQ(Input_GetKey(), 0);
    EXPECT_NE(Input_GetPointer(&g_input), nullptr);

    // With or without a sound device the shared sounds load and play.
    ASSERT_EQ(si_snd_init(), 1);
    si_snd* ok = si_snd_create("hit_ok.wav", 0);
    si_snd* music = si_snd_create("music_setup.wav", SI_SND_LOOP);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(music, nullptr);
    si_snd_play(music, 0);
    si_snd_play(ok, 1);
    si_snd_destroy(ok);
    si_snd_destroy(music);
    si_snd_shutdown();

    si_sprite_destroy(ball);
    destroy_fonts();
    Input_Destroy();
    si_video_destroy(window);
    plat_window_destroy(window);
    EXPECT_EQ(si_report_total(), 0u);
    EXPECT_TRUE(test_scratch_leave(&scratch));
}

}  // namespace

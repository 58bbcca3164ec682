#include "game_init.h"

#include <unistd.h>

#include <climits>

#include "app/winmain.h"
#include "game/globals.h"
#include "game/highs.h"
#include "screens/attract.h"
#include "platform/platform.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_rand.h"
#include "si/si_snd.h"
#include "si/si_util.h"
#include "si/si_video.h"

static const char* s_failure;

static int fail(const char* step)
{
    s_failure = step;
    return 0;
}

// Every finished day rewrites a table through a new file renamed over the
// old, so the folder itself must take new files. Said once, at start-up,
// rather than silently at the end of every day.
static void report_unwritable_tables(void)
{
    if (highs_files_exist() && access(".", W_OK) == 0) {
        return;
    }
    char here[PATH_MAX];
    if (!getcwd(here, sizeof here)) {
        si_copy_text(here, sizeof here, ".");
    }
    si_report("highs:highs_init:the high-score tables cannot be written in %s", here);
}

int game_init(void)
{
    s_failure = nullptr;
    globals_reset_all();
    attract_reset();
    if (!si_snd_init()) {
        return fail("sound");
    }
    // A sound that can't be made stays absent; playing it only reports.
    g_snd_hit_ok = si_snd_create("hit_ok.wav", 0);
    g_music_setup = si_snd_create("music_setup.wav", SI_SND_LOOP);
    g_music_track1 = si_snd_create("music_track_1.wav", SI_SND_LOOP);
    g_music_track2 = si_snd_create("music_track_2.wav", SI_SND_LOOP);
    if (!Input_Create(g_hinstance, g_hwnd)) {
        return fail("input");
    }
    if (!si_video_create(g_hwnd, 640, 480, 1, 32)) {
        return fail("display");
    }
    plat_show_pointer(0);
    si_srand(static_cast<uint32_t>(plat_calendar_seconds()));
    highs_init();
    report_unwritable_tables();
    if (!create_fonts()) {
        return fail("fonts");
    }
    return 1;
}

static void destroy_shared_sound(si_snd** sound)
{
    if (*sound) {
        si_snd_destroy(*sound);
        *sound = nullptr;
    }
}

void game_shutdown(void)
{
    destroy_fonts();
    plat_show_pointer(1);
    si_video_destroy(g_hwnd);
    Input_Destroy();
    destroy_shared_sound(&g_snd_hit_ok);
    destroy_shared_sound(&g_music_setup);
    destroy_shared_sound(&g_music_track1);
    destroy_shared_sound(&g_music_track2);
    si_snd_shutdown();
}

const char* game_init_failure(void)
{
    return s_failure;
}

#include "placeholder_screens.h"

#include "game/globals.h"
#include "si/input.h"
#include "si/si_sprite.h"
#include "si/si_video.h"

// Until the attract loop is built, the kiosk shows the game's name with the
// touch-to-start picture blinking on the same 201-frame cycle, so a running
// program is plainly not a crash's black; a touch starts a game, Escape or
// Q end it.
static si_sprite* s_name;
static si_sprite* s_touch;
static uint32_t s_blink;

int attract_enter(void)
{
    si_image_set_folder("art");
    s_name = Si_Sprite_Create("gamename.bmp", {640, 480}, {640, 480}, 0x000000, nullptr);
    s_touch = Si_Sprite_Create("touch_to_start.bmp", {349, 283}, {349, 283}, 0x010001, nullptr);
    s_blink = 0;
    g_state = SS_ATTRACT_RUN;
    return 1;
}

void attract_update(void)
{
    int32_t key = Input_GetKey();
    if (key == DIK_ESCAPE || key == DIK_Q) {
        attract_exit();
        g_quit_requested = 1;
        return;
    }
    // A touch starts a game: the stand-in screens after this one pass
    // straight through to the trading day.
    if (g_input.primary_press) {
        attract_exit();
        return;
    }
    si_video_clear(0);
    if (s_name) {
        si_sprite_display(s_name, {0, 0});
    }
    s_blink++;
    if (s_touch && ((s_blink > 50 && s_blink < 100) || (s_blink > 150 && s_blink < 200))) {
        si_sprite_display(s_touch, {130, 150});
    }
    if (s_blink > 200) {
        s_blink = 0;
    }
    si_video_present(&g_client_rect);
}

void attract_exit(void)
{
    if (s_name) {
        si_sprite_destroy(s_name);
        s_name = nullptr;
    }
    if (s_touch) {
        si_sprite_destroy(s_touch);
        s_touch = nullptr;
    }
    g_state = SS_NAME_ENTER;
}

int name_entry_enter(void)
{
    g_state = SS_NAME_RUN;
    return 1;
}

void name_entry_update(void)
{
    g_state = SS_NAME_EXIT;
}

void name_entry_exit(void)
{
    g_state = SS_CHARSEL_ENTER;
}

int character_select_enter(void)
{
    g_state = SS_CHARSEL_RUN;
    return 1;
}

void character_select_update(void)
{
    g_state = SS_CHARSEL_EXIT;
}

void character_select_exit(void)
{
    g_state = g_day_played ? SS_DAY_ENTER : SS_HOWTO_ENTER;
}

int how_to_play_enter(void)
{
    g_state = SS_HOWTO_RUN;
    return 1;
}

void how_to_play_update(void)
{
    g_state = SS_HOWTO_EXIT;
}

void how_to_play_exit(void)
{
    g_state = SS_DAY_ENTER;
}

int final_tally_enter(void)
{
    g_state = SS_TALLY_RUN;
    return 1;
}

void final_tally_update(void)
{
    g_state = SS_TALLY_EXIT;
}

void final_tally_exit(void)
{
    g_state = SS_ATTRACT_ENTER;
}

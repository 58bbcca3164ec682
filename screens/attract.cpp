#include "attract.h"

#include "game/globals.h"
#include "game/highs.h"
#include "game/quit_key.h"
#include "attract_table.h"
#include "screen_kit.h"
#include "trading_day.h"
#include "si/input.h"
#include "si/si_cursor.h"
#include "si/si_rand.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_timer.h"
#include "si/si_util.h"
#include "si/si_video.h"

// Seconds each sub-mode shows in the regular loop; a new-high visit shows
// its table for NEW_HIGH_SECONDS.
enum {
    PICTURE_SECONDS = 3,
    DEMO_SECONDS = 9,
    TABLE_SECONDS = 6,
    NEW_HIGH_SECONDS = 5
};

// One cycle of the blink counter runs 1 to 201: the touch-to-start picture
// shows on 51..99 and 151..199, the banner from the 41st frame on.
enum {
    BLINK_CYCLE_END = 200,
    BANNER_FROM = 40
};

static const screen_ops* s_day = &trading_day_screen;

static si_sprite* s_cursor_sprite;
static si_sprite* s_touch;
static si_sprite* s_banner;
static si_snd* s_jingle;
static si_snd* s_voice;
static si_timer* s_timer;
static si_cursor* s_cursor;
static uint32_t s_blink;
static int s_jingle_started;
static si_sprite* s_picture;
static si_sprite* s_table_bg;
static int s_demo_running;
// The demonstration day trades under a name and an animal of its own, never
// an empty plate or the last child's: the child's are put back as it ends
// (the name at once, since the day's trader keeps its own copy).
static const char k_demo_name[] = "WATCH ME";
static const int32_t k_demo_character = CHAR_BULL;
static char s_child_name[sizeof g_player_name];
static int32_t s_child_character;
// What the frame the update has just run shows, for the draw to put up:
// whether it shows at all, and the pictures the blink counter put over the
// sub-mode. Nothing shows after an enter or an exit.
struct attract_frame {
    int shown;
    int new_high;
    int touch;
    int banner;
};
static attract_frame s_frame;
// Carried from one visit to the next: the enter step leaves them alone.
static int32_t s_blink_row;
static uint32_t s_blink_tick;

void attract_reset(void)
{
    s_blink_row = 0;
    s_blink_tick = 0;
}

struct attract_table {
    const char* file;
    const char* background;
};

static const attract_table s_tables[3] = {
    {HIGHS_FILE_ONEDAY, "best_traders_bg.bmp"},
    {HIGHS_FILE_DIVS, "most_dividends_bg.bmp"},
    {HIGHS_FILE_BIGPROFIT, "biggest_profits_bg.bmp"},
};

void attract_use_day(const screen_ops* day)
{
    s_day = day ? day : &trading_day_screen;
}

static int attract_new_high(void)
{
    return g_new_high_oneday || g_new_high_divs || g_new_high_bigprofit;
}

// The row of the entry this visit shows: that of the first flag set.
static int32_t attract_new_row(void)
{
    if (g_new_high_oneday) {
        return g_new_row_oneday;
    }
    if (g_new_high_divs) {
        return g_new_row_divs;
    }
    return g_new_row_bigprofit;
}

static int attract_is_table(int32_t mode)
{
    return mode >= ATTRACT_MODE_ONEDAY && mode <= ATTRACT_MODE_BIGPROFIT;
}

static int attract_is_picture(int32_t mode)
{
    return mode == ATTRACT_MODE_NAME || mode == ATTRACT_MODE_LOGO;
}

static si_sprite* attract_full_picture(const char* name)
{
    return screen_sprite(name, {640, 480}, 0x000000);
}

static void attract_begin_mode(void)
{
    int32_t mode = g_attract_mode;
    if (attract_is_table(mode)) {
        si_image_set_folder("art");
        highs_show(s_tables[mode - ATTRACT_MODE_ONEDAY].file, g_hs_view);
        s_table_bg = attract_full_picture(s_tables[mode - ATTRACT_MODE_ONEDAY].background);
    } else if (mode == ATTRACT_MODE_NAME) {
        s_picture = attract_full_picture("gamename.bmp");
    } else if (mode == ATTRACT_MODE_LOGO) {
        s_picture = attract_full_picture("vexo.bmp");
    } else {
        // The day's enter leaves the running state behind it; the loop
        // stays the screen that runs. A day that could not be set up has
        // released what it made and is never run.
        si_copy_text(s_child_name, sizeof s_child_name, g_player_name);
        s_child_character = g_character;
        si_copy_text(g_player_name, sizeof g_player_name, k_demo_name);
        g_character = k_demo_character;
        s_demo_running = s_day->enter() ? 1 : 0;
        g_state = SS_ATTRACT_RUN;
        si_copy_text(g_player_name, sizeof g_player_name, s_child_name);
        if (!s_demo_running) {
            g_character = s_child_character;
        }
    }
}

static void attract_end_mode(void)
{
    int32_t mode = g_attract_mode;
    if (attract_is_table(mode)) {
        screen_free_sprite(&s_table_bg);
    } else if (attract_is_picture(mode)) {
        screen_free_sprite(&s_picture);
    } else if (s_demo_running) {
        s_day->exit();
        s_demo_running = 0;
        g_character = s_child_character;
    }
}

static int32_t attract_mode_seconds(int32_t mode)
{
    if (mode == ATTRACT_MODE_DEMO) {
        return DEMO_SECONDS;
    }
    return attract_is_table(mode) ? TABLE_SECONDS : PICTURE_SECONDS;
}

// The timer runs on from its last tick; only its count is set anew.
static void attract_advance(void)
{
    attract_end_mode();
    g_attract_mode++;
    if (g_attract_mode >= ATTRACT_MODE_END) {
        g_attract_mode = ATTRACT_MODE_NAME;
    }
    s_timer->count = attract_mode_seconds(g_attract_mode);
    attract_begin_mode();
    if (g_attract_mode == ATTRACT_MODE_DEMO && !s_demo_running) {
        attract_advance();
    }
}

static void attract_release(void)
{
    screen_free_sprite(&s_cursor_sprite);
    screen_free_sprite(&s_touch);
    if (s_timer) {
        si_timer_destroy(s_timer);
        s_timer = nullptr;
    }
    screen_free_cursor(&s_cursor);
    screen_free_sprite(&s_banner);
    screen_free_sound(&s_jingle);
    screen_free_sound(&s_voice);
}

// The jingle only for a new high score; the voice names the first table
// the player entered, in the order the tables are shown.
static void attract_load_sounds(int new_high)
{
    if (new_high) {
        s_jingle = si_snd_create(si_rand() < 16384 ? "highs_high_score_1.wav" : "highs_high_score_2.wav", 0);
    }
    if (g_new_high_oneday) {
        s_voice = si_snd_create("highs_oneday.wav", 0);
    } else if (g_new_high_divs) {
        s_voice = si_snd_create("highs_divs.wav", 0);
    } else if (g_new_high_bigprofit) {
        s_voice = si_snd_create("highs_bigprof.wav", 0);
    }
}

// Returns 0 when the cursor or its timer could not be made.
static int attract_create_cursor(int new_high)
{
    // Without its picture the cursor is simply not drawn; the loop runs on.
    s_cursor_sprite = screen_sprite("cur_plus.bmp", {30, 30}, 0x000000);
    s_cursor = si_cursor_create(s_cursor_sprite, {80, 200});
    s_timer = s_cursor ? si_timer_create(new_high ? NEW_HIGH_SECONDS : PICTURE_SECONDS, SI_TIMER_DOWN)
                       : nullptr;
    return s_cursor && s_timer;
}

// A new record opens on its own table, with its voice.
static void attract_announce_record(void)
{
    if (g_new_high_oneday) {
        si_snd_play(s_voice, 1);
        g_attract_mode = ATTRACT_MODE_ONEDAY;
    } else if (g_new_high_divs) {
        si_snd_play(s_voice, 1);
        g_attract_mode = ATTRACT_MODE_DIVS;
    } else if (g_new_high_bigprofit) {
        si_snd_play(s_voice, 1);
        g_attract_mode = ATTRACT_MODE_BIGPROFIT;
    }
}

int attract_enter(void)
{
    s_frame = {};
    s_jingle = nullptr;
    s_voice = nullptr;
    int new_high = attract_new_high();
    attract_load_sounds(new_high);
    si_image_set_folder("art");
    s_blink = 0;
    s_jingle_started = 0;
    s_touch = screen_sprite("touch_to_start.bmp", {349, 283}, 0x010001);
    if (!attract_create_cursor(new_high)) {
        // Only exhausted memory gets here, which a retry every frame would
        // not mend: the kiosk's supervisor restarts the game instead.
        attract_release();
        si_report("attract:attract_enter:unable to create cursor or timer");
        g_exit_status = 1;
        g_quit_requested = 1;
        return 0;
    }
    g_state = SS_ATTRACT_RUN;
    s_banner = nullptr;
    attract_announce_record();
    if (new_high) {
        s_banner = screen_sprite("high_score.bmp", {158, 129}, 0x00FF00);
    }
    if (g_attract_mode == ATTRACT_MODE_NEXT_VISIT) {
        g_attract_mode = ATTRACT_MODE_NAME;
    }
    attract_begin_mode();
    if (g_attract_mode == ATTRACT_MODE_DEMO && !s_demo_running) {
        attract_advance();
    }
    return 1;
}

static void attract_advance_blink_row(int new_high)
{
    s_blink_tick++;
    if (new_high) {
        // The new entry shows for two frames and hides for two.
        if (s_blink_tick > 1) {
            s_blink_tick = 0;
            s_blink_row = (s_blink_row == -1) ? attract_new_row() : -1;
        }
    } else if (s_blink_tick > 10) {
        // One row after another hides for 11 frames, top to bottom.
        s_blink_tick = 0;
        s_blink_row++;
    }
    if (s_blink_row >= HIGHS_RECORDS) {
        s_blink_row = 0;
    }
}

static void attract_draw_mode(int new_high)
{
    int32_t mode = g_attract_mode;
    if (attract_is_table(mode)) {
        attract_table_draw(s_table_bg, g_hs_view, {mode, new_high, attract_new_row(), s_blink_row});
    } else if (attract_is_picture(mode)) {
        si_sprite_display(s_picture, {0, 0});
    } else if (s_demo_running) {
        s_day->draw();
    }
}

// The sub-mode showing ends with the loop: a demonstration day exits
// before the loop does.
static void attract_leave(void)
{
    attract_end_mode();
    attract_exit();
}

// Reads input and moves the loop on; false when the loop has ended.
static int attract_step(int new_high)
{
    Input_GetPointer(&g_input);
    int32_t key = Input_GetKey();
    if (quit_key_pressed(key, QUIT_KEYS_ESCAPE_Q, attract_leave)) {
        return 0;
    }
    if (!new_high && (g_input.primary_press || Input_AnyKey())) {
        attract_leave();
        return 0;
    }
    // A wall clock set back must not hold a sub-mode (or a new-high visit,
    // which no touch can end) on screen: the count only ever goes down.
    int32_t before = s_timer->count;
    si_timer_update(s_timer);
    if (s_timer->count > before) {
        s_timer->count = before;
    }
    screen_place_cursor(s_cursor);
    if (new_high) {
        // An entry row outside the table never shows, so the timer alone
        // ends the visit.
        int32_t row = attract_new_row();
        int visible = s_blink_row != -1 || row < 0 || row >= HIGHS_RECORDS;
        if (s_timer->count <= 0 && visible) {
            // The visit's last frame is not shown, and leaves the back
            // buffer blank behind it.
            si_video_clear(0);
            attract_leave();
            return 0;
        }
    } else if (s_timer->count < 1 || g_input.secondary_press) {
        attract_advance();
    }
    return 1;
}

// The sub-mode's own step: a table's blinking row, or the demonstration
// day's frame.
static void attract_step_mode(int new_high)
{
    int32_t mode = g_attract_mode;
    if (attract_is_table(mode)) {
        attract_advance_blink_row(new_high);
    } else if (!attract_is_picture(mode) && s_demo_running) {
        s_day->update();
    }
}

// The blink counter puts up the touch-to-start picture in the regular loop,
// and in new-high mode the banner, whose first showing plays the jingle.
static void attract_step_blink(int new_high)
{
    s_blink++;
    s_frame.touch = !new_high && ((s_blink > 50 && s_blink < 100) || (s_blink > 150 && s_blink < BLINK_CYCLE_END));
    if (s_banner && (s_blink > BANNER_FROM || s_jingle_started)) {
        if (!s_jingle_started) {
            si_snd_play(s_jingle, 1);
            s_jingle_started = 1;
        }
        s_frame.banner = 1;
    }
    if (s_blink > BLINK_CYCLE_END) {
        s_blink = 0;
    }
}

void attract_update(void)
{
    s_frame = {};
    int new_high = attract_new_high();
    if (!attract_step(new_high)) {
        return;
    }
    attract_step_mode(new_high);
    attract_step_blink(new_high);
    s_frame.new_high = new_high;
    s_frame.shown = 1;
}

int attract_draw(void)
{
    if (!s_frame.shown) {
        return 0;
    }
    si_video_clear(0);
    attract_draw_mode(s_frame.new_high);
    if (s_frame.touch) {
        si_sprite_display(s_touch, {130, 150});
    }
    if (s_frame.banner) {
        si_sprite_display(s_banner, {10, 10});
    }
    si_cursor_display(s_cursor);
    return 1;
}

void attract_exit(void)
{
    s_frame = {};
    attract_release();
    if (!attract_new_high()) {
        g_state = SS_NAME_ENTER;
    } else {
        g_state = SS_ATTRACT_ENTER;
        if (g_new_high_oneday) {
            g_new_high_oneday = 0;
        } else if (g_new_high_divs) {
            g_new_high_divs = 0;
        } else {
            g_new_high_bigprofit = 0;
        }
    }
    g_attract_mode = ATTRACT_MODE_NEXT_VISIT;
}

const screen_ops attract_screen = {attract_enter, attract_update, attract_draw, attract_exit};

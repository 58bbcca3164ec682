#include "final_tally.h"

#include <cmath>
#include <cstdio>

#include "game/format.h"
#include "game/globals.h"
#include "game/highs.h"
#include "game/quit_key.h"
#include "game/wave.h"
#include "screen_kit.h"
#include "screens/fonts.h"
#include "si/input.h"
#include "si/si_font.h"
#include "si/si_snd.h"
#include "si/si_sprite.h"
#include "si/si_util.h"
#include "si/si_video.h"

// The frames on which the three lines appear and their amounts are added,
// and the first frame on which the screen may leave.
enum {
    FRAME_CASH = 10,
    FRAME_SHARES = 40,
    FRAME_DIVIDENDS = 70,
    FRAME_LEAVE = 450,
    // A count still running at FRAME_LEAVE waits from here again.
    FRAME_WAIT_AGAIN = 80
};

// A score beyond this would not fit the tables' score text.
static const double TALLY_CAP = 100000000.0;

// The count-up's steps, largest first: at most 100000 a frame.
static const double s_steps[] = {100000.0, 50000.0, 10000.0, 5000.0, 1000.0, 500.0, 100.0, 10.0, 1.0};

static double s_total;
static double s_shown;
static uint32_t s_frame;
static int s_smash_played;
static int s_recorded;
static si_sprite* s_background;
// The verdict: how the day went against the cash it started with, shown
// once the count has caught up with all three lines.
static si_sprite* s_made;
static si_sprite* s_lost;
static int s_verdict_shown;
static si_snd* s_tick;
static si_snd* s_smash;
// What the frame the update has just run shows: whether it shows at all,
// and the frame count the lines went up by (a count still running at the
// leaving frame sends the counter back).
static int s_showing;
static uint32_t s_lines_frame;

// An amount to the cent exactly as the game writes it: the dividends as
// their table shows them, a price as the day showed it (rounded, halves
// up), so the tally adds what the child saw.
static double tally_shown_cents(float amount)
{
    char digits[SI_DECIMAL_DIGITS_MAX];
    int n = si_decimal_digits(digits, amount, 2);
    double cents = 0.0;
    for (int i = 0; i < n; i++) {
        cents = cents * 10.0 + (digits[i] - '0');
    }
    return (amount < 0.0f ? -cents : cents) / 100.0;
}

static void tally_add(double amount)
{
    s_total += amount;
    s_total = std::floor(s_total * 100.0 + 0.5) / 100.0;
    if (s_total >= TALLY_CAP) {
        s_total = TALLY_CAP;
    }
    g_day_score = static_cast<float>(s_total);
}

static void tally_release(void)
{
    screen_free_sprite(&s_background);
    screen_free_sprite(&s_made);
    screen_free_sprite(&s_lost);
    screen_free_sound(&s_tick);
    screen_free_sound(&s_smash);
}

// The program ends after this frame without running the exit step: what
// the screen made goes now, and the day is not recorded.
static void tally_quit(void)
{
    s_showing = 0;
    tally_release();
    g_state = SS_TALLY_EXIT;
}

int final_tally_enter(void)
{
    s_tick = si_snd_create("final_tally.wav", 0);
    s_smash = si_snd_create("final_smash.wav", 0);
    si_image_set_folder("art");
    s_background = screen_sprite("final_score.bmp", {640, 480}, 0xFF0100);
    s_made = screen_sprite("tally_made.bmp", {TALLY_VERDICT_W, TALLY_VERDICT_H}, 0xFF0100);
    s_lost = screen_sprite("tally_lost.bmp", {TALLY_VERDICT_W, TALLY_VERDICT_H}, 0xFF0100);
    s_verdict_shown = 0;
    s_total = 0.0;
    s_shown = 0.0;
    s_frame = 0;
    s_smash_played = 0;
    s_recorded = 0;
    s_showing = 0;
    g_state = SS_TALLY_RUN;
    return 1;
}

// Money is read from the right: each amount ends a fixed distance inside
// its box's right edge, so the digits of the lines stand in columns.
static void tally_draw_amount(double amount, int32_t right, int32_t y)
{
    char text[FORMAT_TEXT_MAX];
    format_money(text, sizeof text, static_cast<float>(amount), 1);
    Si_Font_Drawstring(g_font_finalscore, text, {right - si_font_text_width(g_font_finalscore, text), y}, nullptr);
}

static double tally_shares_value(void)
{
    if (g_end_shares == 0) {
        return 0.0;
    }
    return static_cast<double>(g_end_shares) * tally_shown_cents(g_end_price);
}

static void tally_count_up(void)
{
    if (s_shown < s_total) {
        si_snd_play(s_tick, 1);
        double raised = s_total;
        for (double step : s_steps) {
            if (s_shown + step < s_total) {
                raised = s_shown + step;
                break;
            }
        }
        s_shown = raised;
    }
    if (s_shown > s_total) {
        s_shown = s_total;
    }
}

// Each line's amount joins the total on the frame the line first shows.
static void tally_lines(void)
{
    if (s_frame == 1) {
        s_total = 0.0;
    }
    if (s_frame == FRAME_CASH) {
        tally_add(g_end_cash);
    }
    if (s_frame == FRAME_SHARES) {
        tally_add(tally_shares_value());
    }
    if (s_frame >= FRAME_DIVIDENDS) {
        // Checked before the dividends join the total: the smash marks the
        // count catching up with cash and shares.
        if (s_shown == s_total && !s_smash_played) {
            si_snd_play(s_smash, 1);
            s_smash_played = 1;
        }
        if (s_frame == FRAME_DIVIDENDS) {
            tally_add(tally_shown_cents(g_dividends));
        }
    }
}

static void tally_draw_lines(uint32_t frame)
{
    if (frame >= FRAME_CASH) {
        tally_draw_amount(g_end_cash, TALLY_LINE_RIGHT, 175);
    }
    if (frame >= FRAME_SHARES) {
        tally_draw_amount(tally_shares_value(), TALLY_LINE_RIGHT, 235);
    }
    if (frame >= FRAME_DIVIDENDS) {
        tally_draw_amount(tally_shown_cents(g_dividends), TALLY_LINE_RIGHT, 293);
    }
}

// From FRAME_LEAVE the screen leaves once the count has caught up, and the
// day enters the tables on that frame only.
static void tally_leave(void)
{
    if (s_frame < FRAME_LEAVE) {
        return;
    }
    if (s_shown + 1.0 > s_total) {
        s_shown = s_total;
    }
    if (s_shown < s_total) {
        s_frame = FRAME_WAIT_AGAIN;
    } else if (!s_recorded) {
        highs_record_day();
        s_recorded = 1;
        g_state = SS_TALLY_EXIT;
    }
}

// Made or lost against the day's starting cash, to the cent; a day that
// made something says so with a "!".
static void tally_draw_verdict(void)
{
    if (!s_verdict_shown) {
        return;
    }
    // From the total as it is written (a 32-bit amount), so the verdict and
    // the total below it differ by the starting cash to the cent.
    double change = static_cast<double>(static_cast<float>(s_total)) -
                    static_cast<double>(wave_start_cash(g_character));
    si_sprite_display(change < 0.0 ? s_lost : s_made, {TALLY_VERDICT_X, TALLY_VERDICT_Y});
    char money[FORMAT_TEXT_MAX];
    char text[FORMAT_TEXT_MAX + 1];
    format_money(money, sizeof money, static_cast<float>(change), 1);
    snprintf(text, sizeof text, "%s%s", money, change < 0.0 ? "" : "!");
    Si_Font_Drawstring(g_font_finalscore, text,
                       {TALLY_LINE_RIGHT - si_font_text_width(g_font_finalscore, text), TALLY_VERDICT_TEXT_Y},
                       nullptr);
}

void final_tally_update(void)
{
    s_showing = 0;
    s_frame++;
    if (quit_key_pressed(Input_GetKey(), QUIT_KEYS_WITH_F11, tally_quit)) {
        return;
    }
    s_lines_frame = s_frame;
    tally_lines();
    // The rest of the frame still runs on the frame that leaves.
    tally_leave();
    tally_count_up();
    if (s_frame >= FRAME_DIVIDENDS && s_shown == s_total) {
        s_verdict_shown = 1;
    }
    s_showing = 1;
}

int final_tally_draw(void)
{
    if (!s_showing) {
        return 0;
    }
    si_video_clear(0xFFFF0000u);
    si_sprite_display(s_background, {0, 0});
    tally_draw_lines(s_lines_frame);
    tally_draw_verdict();
    tally_draw_amount(s_shown, TALLY_TOTAL_RIGHT, 400);
    return 1;
}

void final_tally_exit(void)
{
    s_showing = 0;
    tally_release();
    g_state = SS_ATTRACT_ENTER;
}

const screen_ops final_tally_screen = {final_tally_enter, final_tally_update, final_tally_draw, final_tally_exit};

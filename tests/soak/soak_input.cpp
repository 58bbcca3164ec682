#include "soak_input.h"

#include "game/globals.h"
#include "platform/headless.h"
#include "si/input.h"

// xorshift64*: small, fast and good enough to wander the screens.
static uint64_t s_state = 1;
static uint64_t s_touches;
static uint64_t s_keys;
// Keys held now and the frame each is let go.
enum { MAX_HELD = 4 };
static uint8_t s_held[MAX_HELD];
static uint32_t s_release_at[MAX_HELD];
static int s_focus_lost_until;

static uint64_t next(void)
{
    s_state ^= s_state >> 12;
    s_state ^= s_state << 25;
    s_state ^= s_state >> 27;
    return s_state * 0x2545F4914F6CDD1Dull;
}

// 0 to n - 1.
static uint32_t below(uint32_t n)
{
    return static_cast<uint32_t>((next() >> 32) % n);
}

void soak_input_seed(uint64_t seed)
{
    // splitmix64 turns any seed, 0 included, into a good start.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    s_state = (z ^ (z >> 31)) | 1;
    s_touches = 0;
    s_keys = 0;
    for (int i = 0; i < MAX_HELD; i++) {
        s_held[i] = 0;
    }
    s_focus_lost_until = 0;
}

uint64_t soak_input_touches(void)
{
    return s_touches;
}

uint64_t soak_input_keys(void)
{
    return s_keys;
}

struct target {
    int16_t x, y, w, h;
};

// Where each screen's buttons are, so most touches land on something.
static const target NAME_ENTRY[] = {
    {81, 151, 470, 73}, {59, 224, 519, 74}, {73, 298, 490, 75},  // the key rows
    {156, 393, 106, 69}, {262, 393, 123, 69}, {385, 393, 199, 69},  // OK, Clear, Reset
};
static const target CHARACTER_SELECT[] = {
    {435, 279, 118, 115}, {465, 150, 120, 118}, {415, 22, 119, 121}, {268, 12, 116, 117},
    {128, 24, 116, 121}, {51, 150, 124, 118}, {79, 274, 124, 120}, {223, 363, 101, 66},
};
static const target HOW_TO_PLAY[] = {{361, 224, 80, 52}, {482, 6, 107, 83}};
static const target DAY[] = {
    {494, 330, 133, 65}, {494, 395, 133, 70},
    {137, 334, 99, 127}, {235, 334, 112, 127}, {347, 334, 111, 127},
};

static const target* targets(uint32_t* n)
{
    switch (g_state) {
    case SS_NAME_RUN: *n = sizeof NAME_ENTRY / sizeof NAME_ENTRY[0]; return NAME_ENTRY;
    case SS_CHARSEL_RUN: *n = sizeof CHARACTER_SELECT / sizeof CHARACTER_SELECT[0]; return CHARACTER_SELECT;
    case SS_HOWTO_RUN: *n = sizeof HOW_TO_PLAY / sizeof HOW_TO_PLAY[0]; return HOW_TO_PLAY;
    case SS_DAY_RUN: *n = sizeof DAY / sizeof DAY[0]; return DAY;
    default: *n = 0; return nullptr;
    }
}

static void random_point(int32_t* x, int32_t* y)
{
    uint32_t n = 0;
    const target* t = targets(&n);
    if (t && below(4) != 0) {
        const target& pick = t[below(n)];
        *x = pick.x + static_cast<int32_t>(below(static_cast<uint32_t>(pick.w)));
        *y = pick.y + static_cast<int32_t>(below(static_cast<uint32_t>(pick.h)));
        return;
    }
    // Anywhere, the edges included.
    *x = static_cast<int32_t>(below(640));
    *y = static_cast<int32_t>(below(480));
}

// Letters, blanks, backspace and Return mostly; any other code now and then.
static uint8_t random_key(void)
{
    static const uint8_t COMMON[] = {
        DIK_A, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25,
        19, 31, 20, 22, 47, 17, 45, 21, 44,  // B to Z without Q
        DIK_SPACE, DIK_BACK, DIK_RETURN, DIK_1, DIK_0, DIK_ADD, DIK_EQUALS,
        DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT,
    };
    if (below(8) != 0) {
        return COMMON[below(sizeof COMMON)];
    }
    for (;;) {
        uint8_t code = static_cast<uint8_t>(below(256));
        if (code != 0 && code != DIK_ESCAPE && code != DIK_Q && code != DIK_F11) {
            return code;
        }
    }
}

static void release_keys(uint32_t frame)
{
    for (int i = 0; i < MAX_HELD; i++) {
        if (s_held[i] && frame >= s_release_at[i]) {
            headless_set_key(s_held[i], 0);
            s_held[i] = 0;
        }
    }
}

static void press_key(uint32_t frame)
{
    for (int i = 0; i < MAX_HELD; i++) {
        if (!s_held[i]) {
            s_held[i] = random_key();
            // Mostly a tap of a frame or two, sometimes held long enough to repeat.
            s_release_at[i] = frame + 1 + (below(6) == 0 ? below(40) : below(2));
            headless_set_key(s_held[i], 1);
            s_keys++;
            return;
        }
    }
}

void soak_input_before_frame(uint32_t frame)
{
    release_keys(frame);
    if (s_focus_lost_until && static_cast<uint32_t>(s_focus_lost_until) <= frame) {
        headless_set_focus(1);
        s_focus_lost_until = 0;
    }
    // About one event in six frames: quick enough to get through every
    // screen many times, slow enough for the buttons' press-then-click.
    if (below(6) != 0) {
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    uint32_t what = below(100);
    if (what < 55) {
        random_point(&x, &y);
        headless_set_pointer(x, y);
        headless_post(PLAT_WM_LBUTTONDOWN, 0, x, y);
        s_touches++;
        // Now and then a second finger before the frame sees the first.
        if (below(20) == 0) {
            random_point(&x, &y);
            headless_set_pointer(x, y);
            headless_post(below(2) ? PLAT_WM_LBUTTONDOWN : PLAT_WM_RBUTTONDOWN, 0, x, y);
            s_touches++;
        }
    } else if (what < 60) {
        random_point(&x, &y);
        headless_set_pointer(x, y);
        headless_post(PLAT_WM_RBUTTONDOWN, 0, x, y);
        s_touches++;
    } else if (what < 75) {
        random_point(&x, &y);
        headless_set_pointer(x, y);
    } else if (what < 99) {
        press_key(frame);
    } else if (!s_focus_lost_until) {
        headless_set_focus(0);
        s_focus_lost_until = static_cast<int>(frame + 1 + below(30));
    }
}

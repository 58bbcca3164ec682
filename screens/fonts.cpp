/*
 * Fonts are built by walking a table that ties each global pointer to its bitmap and metrics, and
 * freed by walking a separate list of the same globals. A new font therefore needs a global, a
 * table row and an entry in the destroy list.
 */
#include "fonts.h"

#include "si/si_image.h"

si_font* g_font_impact33_white;
si_font* g_font_impact29_yellow;
si_font* g_font_certificate_yellow;
si_font* g_font_box;
si_font* g_font_impact21_green;
si_font* g_font_impact17_black;
si_font* g_font_best_trader_white;
si_font* g_font_best_trader_yellow;
si_font* g_font_finalscore;

struct font_set_entry {
    // The address of the global, not its value, so the creation loop can store the new font
    // through it.
    si_font** global;
    const char* bitmap;
    si_size size;
    uint32_t key;
    int32_t spacing;
    int32_t space_width;
};

static const font_set_entry k_font_set[] = {
    {&g_font_impact33_white, "font_impact_33_white.bmp", {134, 372}, 0x71479C, 2, 4},
    {&g_font_impact29_yellow, "font_impact_29_yellow.bmp", {114, 403}, 0x000000, 1, 4},
    {&g_font_certificate_yellow, "font_cgothic_certificate_yellow.bmp", {158, 262}, 0x000000, 1, 4},
    {&g_font_box, "impact_font_box.bmp", {198, 320}, 0xFFFFFF, 3, 10},
    {&g_font_impact21_green, "font_impact_21_green.bmp", {154, 251}, 0x000000, 1, 4},
    {&g_font_impact17_black, "font_impact_17_black.bmp", {155, 250}, 0xFFFFFF, 1, 4},
    {&g_font_best_trader_white, "font_best_trader_white.bmp", {95, 223}, 0x000000, 1, 2},
    {&g_font_best_trader_yellow, "font_best_trader_yellow.bmp", {95, 223}, 0x000000, 1, 2},
    {&g_font_finalscore, "font_impact_finalscore_24_yellow.bmp", {168, 290}, 0x000000, 1, 2},
};

enum { FONT_SET_LINE_HEIGHT = 10 };

// Run destroy_fonts before calling this a second time: the loop overwrites the pointers without
// freeing what they held.
bool create_fonts(void)
{
    // The table's bitmap names carry no folder, so this comes before the first font is made.
    si_image_set_folder("art");
    for (const font_set_entry& entry : k_font_set) {
        *entry.global = si_font_create(entry.bitmap, entry.size, entry.spacing,
                                       entry.space_width, FONT_SET_LINE_HEIGHT,
                                       entry.key);
        // If the fourth row fails, g_font_box is null, the three fonts before it stay and the five
        // after it are not attempted.
        if (!*entry.global) {
            return false;
        }
    }
    return true;
}

void destroy_fonts(void)
{
    si_font** globals[] = {
        &g_font_impact17_black, &g_font_impact33_white, &g_font_impact29_yellow,
        &g_font_certificate_yellow, &g_font_box, &g_font_best_trader_white,
        &g_font_best_trader_yellow, &g_font_impact21_green, &g_font_finalscore,
    };
    for (si_font** global : globals) {
        // Skipping nulls lets this clean up after a create_fonts that stopped partway, and makes a
        // repeated call do nothing.
        if (*global) {
            si_font_destroy(*global);
            *global = nullptr;
        }
    }
}

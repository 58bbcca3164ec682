#pragma once
// The game's nine fonts, made from their bitmaps at start-up and freed at
// shut-down; the screens write every text with them.
#include "si/si_font.h"

extern si_font* g_font_impact33_white;
extern si_font* g_font_impact29_yellow;
extern si_font* g_font_certificate_yellow;
extern si_font* g_font_box;
extern si_font* g_font_impact21_green;
extern si_font* g_font_impact17_black;
extern si_font* g_font_best_trader_white;
extern si_font* g_font_best_trader_yellow;
extern si_font* g_font_finalscore;

// Makes the nine from the art folder, whatever folder was current. False
// as soon as one font fails; those made before it stay.
// Kept off the pattern: the names the rest of the game and its documents know them by.
bool create_fonts(void);
// Frees every font that exists and leaves its global null.
void destroy_fonts(void);

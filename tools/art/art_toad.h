#pragma once
// The toad, drawn rather than taken from an emoji font: the fonts only have
// a frog's face, and a child must see a squat, warty, brown-green toad.
#include <cairo.h>

// The whole toad, legs included, fits a box of box x box pixels centred on
// (cx, cy).
void art_toad(cairo_t* cr, double cx, double cy, double box);

#pragma once
// Drawing helpers shared by every picture: one look (rounded shapes, thick
// dark outlines, a few bright colours, big outlined letters).
#include <cstdint>

#include <cairo.h>

// The palette, 0x00RRGGBB.
enum {
    ART_NAVY = 0x1B2545,
    ART_INK = 0x22264B,
    ART_SKY = 0x56C4F5,
    ART_SKY_DARK = 0x2E86D1,
    ART_CREAM = 0xFFF6DA,
    ART_YELLOW = 0xFFD23F,
    ART_GOLD = 0xF2B705,
    ART_ORANGE = 0xFF8C2A,
    ART_RED = 0xE8413C,
    ART_GREEN = 0x3DBE4F,
    ART_GREEN_DARK = 0x23853A,
    ART_BLUE = 0x3F7CE8,
    ART_PURPLE = 0x8B4FD8,
    ART_PINK = 0xFF6FA8,
    ART_WHITE = 0xFAFAFA,
    ART_GREY = 0x9AA3B5,
    ART_PANEL = 0x14213D
};

enum { ART_LEFT = -1, ART_CENTRE = 0, ART_RIGHT = 1 };

struct art_canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    int width;
    int height;
};

// A transparent canvas of the picture's size.
art_canvas art_canvas_begin(int width, int height);
// Thresholds against the key, writes dir/file, frees the canvas. 1 on success.
int art_canvas_end(art_canvas* canvas, const char* dir, const char* file, uint32_t key_bgr);

// Hinting set here, not left to the machine's fontconfig: light hinting
// (the outlines art_text draws are hinted so too), whole-pixel advances and
// grey edges.
void art_font_options(cairo_t* cr);

void art_colour(cairo_t* cr, uint32_t rgb);
void art_colour_alpha(cairo_t* cr, uint32_t rgb, double alpha);
uint32_t art_shade(uint32_t rgb, double factor); // < 1 darker, > 1 lighter
void art_round_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// Filled rounded panel with an outline of width line (0 for none).
void art_panel(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t fill,
               uint32_t outline, double line);
void art_disc(cairo_t* cr, double cx, double cy, double r, uint32_t fill, uint32_t outline, double line);
// A top-to-bottom gradient over the rectangle.
void art_gradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom);

// Text with its cap height centred on cy; x is the left edge, centre or right
// edge by align. The size shrinks until the text fits in max_w (0: no limit).
// outline 0 draws no outline. Returns the ink width drawn.
double art_text(cairo_t* cr, const char* text, double x, double cy, double size, const char* family,
                int bold, uint32_t fill, uint32_t outline, double outline_w, int align, double max_w);
// The text's outlines in the current font from the current point, added to
// the path as cairo_text_path adds them and the current point left after
// the text, but with control points worked out the same on every processor.
void art_text_path(cairo_t* cr, const char* text);
// The game's lettering: a heavy rounded face.
double art_label(cairo_t* cr, const char* text, double cx, double cy, double size, uint32_t fill,
                 uint32_t outline, double max_w);

// A screen's title: yellow lettering on a navy plate sized to it, so it
// reads on any sky.
void art_title(cairo_t* cr, const char* text, double cx, double cy, double size, double max_w);

// A colour emoji (UTF-8) scaled so its larger side is box pixels, centred.
void art_emoji(cairo_t* cr, const char* utf8, double cx, double cy, double box);

// The contrast ratio of two colours' relative luminances, as web
// accessibility guidelines define it: letters need ART_READABLE against their
// fill, or ART_READABLE_LARGE from 24 pixels up.
static const double ART_READABLE = 4.6;
static const double ART_READABLE_LARGE = 3.2;
double art_contrast(uint32_t a, uint32_t b);
// fill, darkened just enough for the letters to reach ratio on it.
uint32_t art_deep(uint32_t fill, uint32_t letters, double ratio);

// A push button: fill colour, label, and state 0 up, 1 pressed (sunk, darker),
// 2 glowing (a bright halo round the same face).
void art_button(cairo_t* cr, int w, int h, uint32_t fill, const char* label, int state);
// The button without its word, on a face of exactly that colour.
void art_button_face(cairo_t* cr, int w, int h, uint32_t face, int state);
// An arrow as a thick outlined polygon pointing along (dx, dy), one of the
// four directions, with its tip at (x, y).
void art_arrow(cairo_t* cr, double x, double y, int dx, int dy, double length, double width,
               uint32_t fill, uint32_t outline);
// The same with an outline of width line: small arrows keep their colour.
void art_arrow_line(cairo_t* cr, double x, double y, int dx, int dy, double length, double width,
                    uint32_t fill, uint32_t outline, double line);
// A five-pointed star.
void art_star(cairo_t* cr, double cx, double cy, double r, uint32_t fill, uint32_t outline, double line);
// A star of points points between radii r and inner: a seal's edge.
void art_burst(cairo_t* cr, double cx, double cy, double r, double inner, int points, uint32_t fill,
               uint32_t outline, double line);

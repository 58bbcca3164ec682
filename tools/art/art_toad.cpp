#include "tools/art/art_toad.h"

#include "tools/art/art_draw.h"

// Olive-brown skin, darker and lighter warts, a pale belly, golden eyes.
enum : uint32_t {
    TOAD_SKIN = 0x8C7F3A,
    TOAD_SKIN_DARK = 0x62592A,
    TOAD_WART_LIGHT = 0xB3A55A,
    TOAD_BELLY = 0xE1D3A0,
    TOAD_EYE = 0xF0B53A
};

static void toad_ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
}

static void toad_fill(cairo_t* cr, uint32_t rgb)
{
    art_colour(cr, rgb);
    cairo_fill(cr);
}

// One outline round the body, head and haunches together: toads have no
// neck, so the head must not read as a separate ball (a frog's face).
static void toad_silhouette(cairo_t* cr)
{
    cairo_new_path(cr);
    toad_ellipse(cr, -34, 22, 18, 14);  // haunches
    cairo_new_sub_path(cr);
    toad_ellipse(cr, 34, 22, 18, 14);
    cairo_new_sub_path(cr);
    toad_ellipse(cr, 0, 12, 44, 27);    // body, wider than tall
    cairo_new_sub_path(cr);
    toad_ellipse(cr, 0, -6, 36, 20);    // flat, broad head
    cairo_new_sub_path(cr);
    toad_ellipse(cr, -16, -20, 11, 10); // eye bulges
    cairo_new_sub_path(cr);
    toad_ellipse(cr, 16, -20, 11, 10);
}

static void toad_front_legs(cairo_t* cr, uint32_t ink, double line)
{
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        toad_ellipse(cr, side * 20, 36, 10, 6);
        art_colour(cr, ink);
        cairo_set_line_width(cr, line);
        cairo_stroke_preserve(cr);
        toad_fill(cr, TOAD_SKIN);
        // Three blunt toes.
        for (int t = -1; t <= 1; t++) {
            cairo_new_path(cr);
            toad_ellipse(cr, side * 20 + t * 6, 41, 3, 2.4);
            art_colour(cr, ink);
            cairo_set_line_width(cr, line * 0.6);
            cairo_stroke_preserve(cr);
            toad_fill(cr, TOAD_SKIN);
        }
    }
}

void art_toad(cairo_t* cr, double cx, double cy, double box)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The drawing spans about 108 x 76 units around the origin.
    double s = box / 112.0;
    cairo_scale(cr, s, s);
    cairo_translate(cr, 0, -4);
    // Outlines as thick on the screen as every other picture's.
    double line = 3.0 / s;

    toad_silhouette(cr);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, line * 2);
    cairo_stroke_preserve(cr);
    toad_fill(cr, TOAD_SKIN);

    // A darker back with a pale belly below it.
    cairo_new_path(cr);
    toad_ellipse(cr, 0, 2, 34, 14);
    art_colour_alpha(cr, TOAD_SKIN_DARK, 0.45);
    cairo_fill(cr);
    cairo_new_path(cr);
    toad_ellipse(cr, 0, 27, 28, 11);
    toad_fill(cr, TOAD_BELLY);

    // The glands behind the eyes and the warts all over the back.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        toad_ellipse(cr, side * 31, -8, 8, 4.5);
        toad_fill(cr, TOAD_SKIN_DARK);
    }
    static const double warts[][3] = {
        {-24, 6, 3.6}, {-12, 12, 3.0}, {2, 6, 3.4},  {14, 14, 3.0}, {26, 6, 3.6},
        {-34, 18, 3.0}, {36, 18, 3.0}, {-6, -4, 2.6}, {8, -2, 2.4},  {-22, -6, 2.4},
        {22, -6, 2.4},  {-40, 28, 2.6}, {40, 28, 2.6}, {-28, 28, 2.2}, {28, 28, 2.2},
    };
    int k = 0;
    for (const auto& w : warts) {
        art_disc(cr, w[0], w[1], w[2], (k++ % 2) ? TOAD_WART_LIGHT : TOAD_SKIN_DARK, 0, 0);
    }

    // A wide mouth with a slight smile, and two nostrils above it.
    cairo_new_path(cr);
    cairo_move_to(cr, -28, -2);
    cairo_curve_to(cr, -14, 6, 14, 6, 28, -2);
    art_colour(cr, ART_INK);
    cairo_set_line_width(cr, line * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    art_disc(cr, -5, -10, 1.6, ART_INK, 0, 0);
    art_disc(cr, 5, -10, 1.6, ART_INK, 0, 0);

    // Golden eyes with the toad's level, slot-shaped pupils.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side * 16;
        art_disc(cr, ex, -21, 7.5, TOAD_EYE, ART_INK, line * 0.7);
        cairo_new_path(cr);
        toad_ellipse(cr, ex, -21, 5, 2.2);
        toad_fill(cr, ART_INK);
        art_disc(cr, ex - 2.5, -24, 1.6, ART_WHITE, 0, 0);
        // A heavy lid over the top of each eye.
        cairo_new_path(cr);
        cairo_arc(cr, ex, -21, 8.2, 3.5, 5.9);
        art_colour(cr, ART_INK);
        cairo_set_line_width(cr, line * 0.7);
        cairo_stroke(cr);
    }

    toad_front_legs(cr, ART_INK, line * 0.8);
    cairo_restore(cr);
}

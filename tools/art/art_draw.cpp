/*
 * Draws the shapes, text and buttons of the game's pictures with cairo and saves each finished
 * picture as a colour-keyed bitmap. A canvas from art_canvas_begin is drawn on through its cairo
 * context and handed once to art_canvas_end, which thresholds the pixels, writes them and releases
 * the canvas. Shape helpers build a path and pass it to art_fill_stroke, which paints and consumes
 * it. Text goes through art_text, which fits and places it before art_text_path adds the glyph
 * outlines to the path. Buttons combine both, with the face darkened until the label reaches a
 * wanted contrast. The cairo context carries path, font and source from call to call, so most
 * helpers leave their last font or colour set.
 */
#include "tools/art/art_draw.h"

#include <cairo-ft.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "tools/art/art_bmp.h"

// The canvas owns both the surface and the context until art_canvas_end releases them. Round joins
// and caps are set once here and hold for the later strokes, which keeps the corners of outlined
// letters and stars from growing long spikes.
art_canvas art_canvas_begin(int width, int height)
{
    art_canvas c;
    c.width = width;
    c.height = height;
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    c.cr = cairo_create(c.surface);
    cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    art_font_options(c.cr);
    return c;
}

// Finishes the canvas: its context and surface are destroyed and set to null whether or not the
// write succeeds, so nothing can be drawn on it afterwards. Returns art_bmp_write's result, after
// reporting a failure on stderr.
int art_canvas_end(art_canvas* canvas, const char* dir, const char* file, uint32_t key_bgr)
{
    art_pixels pic = {canvas->width, canvas->height,
                      static_cast<uint32_t*>(malloc(sizeof(uint32_t) * (size_t)canvas->width *
                                                    (size_t)canvas->height))};
    cairo_destroy(canvas->cr);
    // The threshold reads the surface's pixels, so it has to come before the surface is destroyed.
    // The bitmap is written from pic alone.
    art_threshold(canvas->surface, key_bgr, &pic);
    cairo_surface_destroy(canvas->surface);
    canvas->cr = nullptr;
    canvas->surface = nullptr;
    char path[512];
    snprintf(path, sizeof(path), "%s/%s", dir, file);
    int ok = art_bmp_write(path, &pic);
    free(pic.rgb);
    if (!ok) {
        fprintf(stderr, "gen_art: cannot write %s\n", path);
    }
    return ok;
}

// Fixes hinting and antialiasing so that they don't follow the machine's font settings. Cairo
// copies the options into the context, which is why they can be destroyed at once.
void art_font_options(cairo_t* cr)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void art_colour(cairo_t* cr, uint32_t rgb)
{
    art_colour_alpha(cr, rgb, 1.0);
}

void art_colour_alpha(cairo_t* cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

// Below 1 the factor scales each channel towards black; from 1 to 2 it moves the channel that
// share of the way to white. A channel of 200 becomes 100 at 0.5 and 228 at 1.5 (200 + 55 * 0.5 =
// 227.5, rounded). Bits above the low 24 are dropped.
uint32_t art_shade(uint32_t rgb, double factor)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double c = ((rgb >> shift) & 0xFF);
        c = factor < 1.0 ? c * factor : c + (255.0 - c) * (factor - 1.0);
        // Only a factor above 2 gets past 255; unclamped, the channel would carry into the next
        // one.
        if (c > 255.0) {
            c = 255.0;
        }
        out |= (uint32_t)(c + 0.5) << shift;
    }
    return out;
}

// Adds the rectangle to the current path without painting it or clearing what is there. The arcs
// run clockwise from the top right corner, and cairo joins each to the one before with a straight
// edge.
void art_round_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // A radius beyond half a side would make the corner arcs overlap. With w = 20 and r = 16 it is
    // cut to 10, and the short sides become half circles.
    if (r > w / 2) {
        r = w / 2;
    }
    if (r > h / 2) {
        r = h / 2;
    }
    // Without a new sub-path the first arc would be joined by a line to whatever point the context
    // was left at.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Paints the current path and leaves it empty. The outline is centred on the path and painted
// second, so its inner half covers the edge of the fill. A line of 0 or less means no outline.
static void art_fill_stroke(cairo_t* cr, uint32_t fill, uint32_t outline, double line)
{
    art_colour(cr, fill);
    if (line > 0) {
        cairo_fill_preserve(cr);
        art_colour(cr, outline);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void art_panel(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t fill,
               uint32_t outline, double line)
{
    // The outline is drawn inside the rectangle, so a panel never spills past
    // the area the layout gave it.
    double in = line / 2;
    // With x = 4, w = 100 and line = 3 the path runs from 5.5 to 102.5, and the stroke's outer
    // edge falls on 4 and 104.
    art_round_rect(cr, x + in, y + in, w - line, h - line, r);
    art_fill_stroke(cr, fill, outline, line);
}

// Unlike art_panel, this centres the outline on the radius, so the disc reaches r + line / 2 from
// its centre.
void art_disc(cairo_t* cr, double cx, double cy, double r, uint32_t fill, uint32_t outline, double line)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    art_fill_stroke(cr, fill, outline, line);
}

void art_gradient(cairo_t* cr, double x, double y, double w, double h, uint32_t top, uint32_t bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 0xFF) / 255.0, ((top >> 8) & 0xFF) / 255.0,
                                     (top & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 0xFF) / 255.0,
                                     ((bottom >> 8) & 0xFF) / 255.0, (bottom & 0xFF) / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    // The context takes its own reference to the pattern, so the one held here can be dropped
    // after the fill. The gradient stays the source until another is set.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Glyph outlines are turned into paths here rather than by cairo_text_path.
// A TrueType outline is made of quadratic arcs that a path holds as cubics,
// whose control points come from a multiply-add; the library, as built for
// arm64, fuses it, and a point landing on a 1/256 pixel boundary then falls
// one step the other way and moves an edge pixel of the J. Converted here,
// under this build's unfused arithmetic, the points are the ones cairo
// finds on x86-64, on either processor.
struct art_outline {
    cairo_t* cr;
    int32_t ox; // the glyph's origin, in 1/256 pixel
    int32_t oy;
    int32_t x;  // the current point from the origin, in 1/256 pixel
    int32_t y;
    // Nonzero once a contour has been started; its last contour is still to be closed when the
    // decomposing ends.
    int open;
};

// FreeType's 1/64 pixel to the path's 1/256.
static int32_t art_outline_fixed(FT_Pos v)
{
    return (int32_t)(v * 4);
}

static void art_outline_at(const art_outline* o, int32_t x, int32_t y, double* dx, double* dy)
{
    *dx = (o->ox + x) / 256.0;
    *dy = (o->oy + y) / 256.0;
}

// Moves the current point to a glyph point and adds it by add.
static void art_outline_to(art_outline* o, const FT_Vector* to, void (*add)(cairo_t*, double, double))
{
    o->x = art_outline_fixed(to->x);
    o->y = art_outline_fixed(to->y);
    double x, y;
    art_outline_at(o, o->x, o->y, &x, &y);
    add(o->cr, x, y);
}

// FreeType reports where a contour starts but not where it ends, so each move closes the contour
// before it, and art_text_path closes the last. The callbacks return 0 because any other value
// would stop the decomposing.
static int art_outline_move(const FT_Vector* to, void* user)
{
    art_outline* o = static_cast<art_outline*>(user);
    if (o->open) {
        cairo_close_path(o->cr);
    }
    o->open = 1;
    art_outline_to(o, to, cairo_move_to);
    return 0;
}

static int art_outline_line(const FT_Vector* to, void* user)
{
    art_outline_to(static_cast<art_outline*>(user), to, cairo_line_to);
    return 0;
}

// Takes absolute glyph points in 1/256 pixel and leaves the current point at the curve's end,
// where the next segment's arithmetic starts.
static void art_outline_curve(art_outline* o, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                              int32_t y3)
{
    double p[6];
    art_outline_at(o, x1, y1, &p[0], &p[1]);
    art_outline_at(o, x2, y2, &p[2], &p[3]);
    art_outline_at(o, x3, y3, &p[4], &p[5]);
    cairo_curve_to(o->cr, p[0], p[1], p[2], p[3], p[4], p[5]);
    o->x = x3;
    o->y = y3;
}

// The cubic through the quadratic's ends, its control points two thirds of
// the way to the quadratic's, cut to whole steps the way cairo cuts them.
static int art_outline_conic(const FT_Vector* control, const FT_Vector* to, void* user)
{
    art_outline* o = static_cast<art_outline*>(user);
    int32_t cx = art_outline_fixed(control->x);
    int32_t cy = art_outline_fixed(control->y);
    int32_t x3 = art_outline_fixed(to->x);
    int32_t y3 = art_outline_fixed(to->y);
    // The casts cut towards zero. From 0 to 200 with the control at 100, x1 is 66 (66.67) and x2
    // is 133 (133.33).
    int32_t x1 = (int32_t)(o->x + 2.0 / 3.0 * (cx - o->x));
    int32_t y1 = (int32_t)(o->y + 2.0 / 3.0 * (cy - o->y));
    int32_t x2 = (int32_t)(x3 + 2.0 / 3.0 * (cx - x3));
    int32_t y2 = (int32_t)(y3 + 2.0 / 3.0 * (cy - y3));
    art_outline_curve(o, x1, y1, x2, y2, x3, y3);
    return 0;
}

static int art_outline_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    art_outline* o = static_cast<art_outline*>(user);
    art_outline_curve(o, art_outline_fixed(c1->x), art_outline_fixed(c1->y), art_outline_fixed(c2->x),
                      art_outline_fixed(c2->y), art_outline_fixed(to->x), art_outline_fixed(to->y));
    return 0;
}

// Appends the text's outlines to the path, starting at the current point, and leaves the current
// point after the last glyph's advance, as cairo_text_path does. A font that has no FreeType face
// to lock goes to cairo_text_path instead.
void art_text_path(cairo_t* cr, const char* text)
{
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face) {
        cairo_text_path(cr, text);
        return;
    }
    double x, y;
    cairo_get_current_point(cr, &x, &y);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // Cairo allocates the glyph array, which cairo_glyph_free releases at the end. The positions
    // are in user space and include the starting point.
    cairo_scaled_font_text_to_glyphs(font, x, y, text, -1, &glyphs, &count, nullptr, nullptr, nullptr);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    static const FT_Outline_Funcs funcs = {art_outline_move, art_outline_line, art_outline_conic,
                                           art_outline_cubic, 0, 0};
    // Glyph space has y upwards, the path's y runs down.
    static const FT_Matrix flip = {0x10000, 0, 0, -0x10000};
    // Device space while the outlines go in: their points are pixels.
    cairo_save(cr);
    // Restoring the context brings back the matrix but leaves the path alone, so the points added
    // under the identity matrix stay where they are.
    cairo_identity_matrix(cr);
    for (int i = 0; i < count; i++) {
        // A glyph that fails to load or has no outline is left out. The others don't shift, since
        // each has its own position.
        if (FT_Load_Glyph(face, glyphs[i].index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            continue;
        }
        // The identity matrix is in force, so the caller's matrix is applied to the origin by
        // hand.
        double gx = ctm.xx * glyphs[i].x + ctm.xy * glyphs[i].y;
        double gy = ctm.yx * glyphs[i].x + ctm.yy * glyphs[i].y;
        gx += ctm.x0;
        gy += ctm.y0;
        // The origin is rounded to the nearest 1/256 pixel: 10.3 becomes 2637 (2636.8). From there
        // the glyph's points are whole-number offsets.
        art_outline o = {cr, (int32_t)nearbyint(gx * 256.0), (int32_t)nearbyint(gy * 256.0), 0, 0, 0};
        FT_Outline_Transform(&face->glyph->outline, &flip);
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &o);
        // A space has no contours, so nothing was opened and there is nothing to close.
        if (o.open) {
            cairo_close_path(cr);
        }
    }
    cairo_restore(cr);
    cairo_ft_scaled_font_unlock_face(font);
    if (count > 0) {
        cairo_text_extents_t ext;
        cairo_scaled_font_glyph_extents(font, &glyphs[count - 1], 1, &ext);
        cairo_move_to(cr, glyphs[count - 1].x + ext.x_advance, glyphs[count - 1].y + ext.y_advance);
    }
    cairo_glyph_free(glyphs);
}

// Draws one line of text centred vertically on cy, with x as its left edge, centre or right edge
// according to align. Returns the width of the letters at the size finally used, without the
// outline.
double art_text(cairo_t* cr, const char* text, double x, double cy, double size, const char* family,
                int bold, uint32_t fill, uint32_t outline, double outline_w, int align, double max_w)
{
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text, &ext);
        // Shrinks the text by 5% a step, 20 to 19 to 18.05, until it fits with the outline on both
        // sides. The outline keeps its width. Below size 6 the loop gives up, so a very long text
        // can still be wider than max_w; a max_w of 0 or less means no limit.
        if (max_w <= 0 || ext.width + 2 * outline_w <= max_w || size < 6) {
            break;
        }
        size *= 0.95;
    }
    cairo_text_extents_t cap;
    // Centring on a capital H rather than on the text itself keeps labels with and without
    // descenders on the same baseline. With a bearing of -14 and a height of 14, the baseline lies
    // 7 below cy.
    cairo_text_extents(cr, "H", &cap);
    double left = x;
    if (align == ART_CENTRE) {
        left = x - ext.width / 2;
    } else if (align == ART_RIGHT) {
        left = x - ext.width;
    }
    double baseline = cy - (cap.y_bearing + cap.height / 2);
    cairo_new_path(cr);
    // Taking off the bearing puts the first letter's ink, not its origin, at left.
    cairo_move_to(cr, left - ext.x_bearing, baseline);
    art_text_path(cr, text);
    if (outline_w > 0) {
        art_colour(cr, outline);
        // The stroke is centred on the letter's edge and the fill then covers its inner half, so
        // double the width leaves outline_w showing outside.
        cairo_set_line_width(cr, outline_w * 2);
        cairo_stroke_preserve(cr);
    }
    art_colour(cr, fill);
    cairo_fill(cr);
    return ext.width;
}

double art_label(cairo_t* cr, const char* text, double cx, double cy, double size, uint32_t fill,
                 uint32_t outline, double max_w)
{
    // Chosen from the size asked for, before any shrinking: 31 gives 3.5, 30 gives 2.5 and 16
    // gives 1.5.
    double ow = size > 30 ? 3.5 : (size > 16 ? 2.5 : 1.5);
    return art_text(cr, text, cx, cy, size, "DejaVu Sans", 1, fill, outline, ow, ART_CENTRE, max_w);
}

void art_title(cairo_t* cr, const char* text, double cx, double cy, double size, double max_w)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    double width = ext.width < max_w ? ext.width : max_w;
    // Capital height is taken as 0.73 of the font size. At size 40 that is 29.2, and the panel is
    // 57.2 high, even if art_label has to shrink the letters to fit max_w.
    double cap = size * 0.73;
    art_panel(cr, cx - width / 2 - 18, cy - cap / 2 - 14, width + 36, cap + 28, 16, ART_NAVY, ART_INK, 3);
    art_label(cr, text, cx, cy, size, ART_YELLOW, ART_INK, max_w);
}

// Measures the emoji at size 100, then scales it so that its longer side fills box: 125 by 100 in
// a box of 50 gives a scale of 0.4 and a size of 40. The caller's font and colour come back
// afterwards.
void art_emoji(cairo_t* cr, const char* utf8, double cx, double cy, double box)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "Noto Color Emoji", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8, &ext);
    double side = ext.width > ext.height ? ext.width : ext.height;
    // Text without any ink has no size to scale by, so nothing is drawn.
    if (side <= 0) {
        cairo_restore(cr);
        return;
    }
    double scale = box / side;
    cairo_set_font_size(cr, 100 * scale);
    // Measured again because the bearings and sizes used for centring must be those of the final
    // font size.
    cairo_text_extents(cr, utf8, &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    art_colour(cr, 0);
    cairo_show_text(cr, utf8);
    cairo_restore(cr);
}

// WCAG's relative luminance of a colour, 0 (black) to 1 (white).
static double art_luminance(uint32_t rgb)
{
    double sum = 0.0;
    // Blue, green, red: the loop starts from the lowest byte.
    static const double weights[3] = {0.0722, 0.7152, 0.2126};
    for (int i = 0; i < 3; i++) {
        double v = ((rgb >> (8 * i)) & 0xFF) / 255.0;
        // Undoes the sRGB curve, because the weights apply to linear light.
        v = v <= 0.03928 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
        sum += weights[i] * v;
    }
    return sum;
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. The result runs
// from 1 for equal colours to 21 for black and white (1.05 / 0.05).
double art_contrast(uint32_t a, uint32_t b)
{
    double la = art_luminance(a);
    double lb = art_luminance(b);
    return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

// Returns fill unchanged if it already has the contrast, otherwise the first darker shade that
// does. It only darkens, so it helps letters lighter than the fill. The search ends near a factor
// of 0.2, and the result may then still fall short of ratio.
uint32_t art_deep(uint32_t fill, uint32_t letters, double ratio)
{
    uint32_t face = fill;
    for (double f = 0.98; art_contrast(face, letters) < ratio && f > 0.2; f -= 0.02) {
        // Each step shades the original fill, so factors don't multiply up and rounding doesn't
        // build up.
        face = art_shade(fill, f);
    }
    return face;
}

void art_button(cairo_t* cr, int w, int h, uint32_t fill, const char* label, int state)
{
    // The white word needs a face deep enough under it.
    art_button_face(cr, w, h, art_deep(fill, ART_WHITE, ART_READABLE), state);
    // These offsets repeat those of art_button_face and must change with them, or the label leaves
    // the middle of the face. At h = 100 the face is 83 high, and the label's centre is at 45.5,
    // or 54.5 when pressed.
    double depth = h * 0.09;
    double top = state == 1 ? depth : 0;
    art_label(cr, label, w / 2.0, 4 + top + (h - 8 - depth) / 2.0, h * 0.48, ART_WHITE, ART_INK, w - 22);
}

// State 1 is pressed, 2 is glowing and any other value is plain. The layers are painted from the
// back: glow, slab, face, shine.
void art_button_face(cairo_t* cr, int w, int h, uint32_t face, int state)
{
    double r = h * 0.32;
    double depth = h * 0.09;
    if (state == 2) {
        // The glow extends to the sprite's edge; the face keeps the same place
        // and colour as the plain button, so swapping the two does not make it
        // jump and the white word reads on both.
        for (int i = 5; i >= 1; i--) {
            // Each ring is one pixel smaller than the last and painted over it. The ring at i = 4
            // meets the sprite's edge exactly; the one at i = 5 goes a pixel past it and is
            // clipped there.
            art_round_rect(cr, 4 - i, 4 - i, w - 8 + 2 * i, h - 8 + 2 * i, r + i);
            art_colour_alpha(cr, ART_YELLOW, 0.9);
            cairo_fill(cr);
        }
    }
    double top = state == 1 ? depth : 0;
    // The darker slab under the face is the button's thickness; pressed, the
    // face sits on it.
    art_panel(cr, 4, 4 + depth, w - 8, h - 8 - depth, r, art_shade(face, 0.55), ART_INK, 3);
    // Pressed, the face is darker still.
    art_panel(cr, 4, 4 + top, w - 8, h - 8 - depth, r, state == 1 ? art_shade(face, 0.85) : face, ART_INK, 3);
    // A soft shine along the top makes the face read as raised plastic; it
    // ends above the letters, so they stand on the face's own colour.
    double face_h = h - 8 - depth;
    double size = h * 0.48;
    // The gap between the face's top and the capitals, less 6. At h = 100 this is about 18 and is
    // capped at 6; at h = 30 it is negative, and the button gets no shine.
    double shine = (face_h - size * 0.73) / 2 - 6;
    shine = shine > 6 ? 6 : shine;
    if (shine > 2) {
        art_round_rect(cr, 12, 8 + top, w - 24, shine, shine / 2);
        art_colour_alpha(cr, 0xFFFFFF, state == 1 ? 0.18 : 0.35);
        cairo_fill(cr);
    }
}

void art_arrow(cairo_t* cr, double x, double y, int dx, int dy, double length, double width,
               uint32_t fill, uint32_t outline)
{
    art_arrow_line(cr, x, y, dx, dy, length, width, fill, outline, 3);
}

// The tip is at x, y and the body trails back by length, half of it head. The direction counts y
// downwards, so 0, 1 points down the picture; 0, 0 gives an angle of 0 and points right.
void art_arrow_line(cairo_t* cr, double x, double y, int dx, int dy, double length, double width,
                    uint32_t fill, uint32_t outline, double line)
{
    // Drawn pointing right, then turned.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, atan2((double)dy, (double)dx));
    double head = length * 0.5;
    double shaft = width * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -head, -width / 2);
    cairo_line_to(cr, -head, -shaft / 2);
    cairo_line_to(cr, -length, -shaft / 2);
    cairo_line_to(cr, -length, shaft / 2);
    cairo_line_to(cr, -head, shaft / 2);
    cairo_line_to(cr, -head, width / 2);
    cairo_close_path(cr);
    // The turned path survives the restore, so the painting happens under the caller's own matrix.
    cairo_restore(cr);
    art_fill_stroke(cr, fill, outline, line);
}

void art_star(cairo_t* cr, double cx, double cy, double r, uint32_t fill, uint32_t outline, double line)
{
    art_burst(cr, cx, cy, r, r * 0.45, 5, fill, outline, line);
}

// Places 2 * points corners at equal angles, alternating between r and inner. Five points give a
// corner every 36 degrees.
void art_burst(cairo_t* cr, double cx, double cy, double r, double inner, int points, uint32_t fill,
               uint32_t outline, double line)
{
    cairo_new_path(cr);
    for (int i = 0; i < 2 * points; i++) {
        // Starts at -90 degrees, straight up because y runs down, so the first tip is at the top.
        double a = -M_PI / 2 + i * M_PI / points;
        double rr = (i % 2) ? inner : r;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * cos(a), cy + rr * sin(a));
        } else {
            cairo_line_to(cr, cx + rr * cos(a), cy + rr * sin(a));
        }
    }
    cairo_close_path(cr);
    art_fill_stroke(cr, fill, outline, line);
}

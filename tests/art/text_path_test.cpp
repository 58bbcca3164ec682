// The letters' outlines gen_art makes itself, held against the ones cairo
// makes: the same segments, the same points on the outline, the same point
// left after the text, and control points no more than the one 1/256 pixel
// step that cairo's own rounding of them may take on another processor.
// Wrong hinting, a glyph's origin or its y axis off, a contour left open or
// a glyph dropped shows here as a point far off or a segment missing.
#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_draw.h"

namespace {

struct path_case {
    const char* what;
    const char* text;
    const char* family;
    int bold;
    double size;
    double x, y;      // where the text starts
    double squeeze;   // the drawing's horizontal scale
};

const path_case k_paths[] = {
    // The J whose curve cairo's arm64 build rounded the other way.
    {"a letter key", "J", "DejaVu Sans", 1, 36, 22, 47, 1.0},
    {"a word with a space", "TOUCH TO START", "DejaVu Sans", 1, 30, 4, 40, 1.0},
    {"regular weight, lower case", "Gold bars", "DejaVu Sans", 0, 17, 3, 30, 1.0},
    // Glyph origins between pixels and between 1/256 steps.
    {"a start between pixels", "$1,234.50", "DejaVu Sans", 1, 21.7, 10.3, 33.61, 1.0},
    // The space key's word, drawn narrower through the transformation.
    {"squeezed", "SPACE", "DejaVu Sans", 1, 17, -20, 40, 0.7},
    // A PostScript face: its curves are cubic already.
    {"cubic outlines", "Certificate", "URW Gothic", 1, 24, 5, 40, 1.0},
};

struct path_data {
    std::vector<cairo_path_data_type_t> ops;
    std::vector<std::vector<double>> points; // x, y pairs of each op
    double end_x, end_y;
};

path_data path_of(const path_case& c, bool ours)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 80);
    cairo_t* cr = cairo_create(s);
    art_font_options(cr);
    cairo_translate(cr, 50, 0);
    cairo_scale(cr, c.squeeze, 1.0);
    cairo_select_font_face(cr, c.family, CAIRO_FONT_SLANT_NORMAL,
                           c.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, c.size);
    cairo_move_to(cr, c.x, c.y);
    if (ours) {
        art_text_path(cr, c.text);
    } else {
        cairo_text_path(cr, c.text);
    }
    path_data out;
    cairo_get_current_point(cr, &out.end_x, &out.end_y);
    // Device space, where the points were rounded.
    cairo_identity_matrix(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
        out.ops.push_back(p->data[i].header.type);
        std::vector<double> pts;
        for (int j = 1; j < p->data[i].header.length; j++) {
            pts.push_back(p->data[i + j].point.x);
            pts.push_back(p->data[i + j].point.y);
        }
        out.points.push_back(pts);
    }
    cairo_path_destroy(p);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
}

TEST(ArtTextPath, OutlinesAreCairosToItsRoundingStep)
{
    const double step = 1.0 / 256.0;
    for (const path_case& c : k_paths) {
        SCOPED_TRACE(c.what);
        path_data want = path_of(c, false);
        path_data got = path_of(c, true);
        ASSERT_GT(want.ops.size(), 2u) << "the face drew no outline";
        ASSERT_EQ(got.ops, want.ops);
        int curves = 0;
        for (size_t i = 0; i < want.ops.size(); i++) {
            const std::vector<double>& w = want.points[i];
            const std::vector<double>& g = got.points[i];
            ASSERT_EQ(g.size(), w.size());
            size_t controls = w.size() >= 2 ? w.size() - 2 : 0;
            for (size_t k = 0; k < w.size(); k++) {
                // A curve's last point lies on the outline; its first two
                // are the rounded control points.
                double slack = k < controls ? step : 0.0;
                EXPECT_LE(std::fabs(g[k] - w[k]), slack) << "op " << i << " value " << k;
            }
            curves += want.ops[i] == CAIRO_PATH_CURVE_TO;
        }
        EXPECT_GT(curves, 0) << "no curve compared";
        EXPECT_DOUBLE_EQ(got.end_x, want.end_x);
        EXPECT_DOUBLE_EQ(got.end_y, want.end_y);
    }
}

}  // namespace

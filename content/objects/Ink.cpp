/*
 * Builds shapes as cairo paths and colours them. The outline functions add to the current path and
 * leave it there, while the painting ones fill or stroke it and so use it up; a path therefore has
 * to be built anew for each painting. Colour, line width, caps and joins stay set on the context
 * afterwards. What is painted later covers what came before.
 */
#include "content/objects/Ink.h"

#include "content/common/Shapes.h"

#include <cmath>

namespace content::objects {

namespace {
constexpr Rgb outlineInk{38, 30, 28};
}

Rgb shade(Rgb c, double t) { return mix(c, outlineInk, t); }
Rgb tint(Rgb c, double t) { return mix(c, Rgb{255, 255, 255}, t); }

void rect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    roundedRectPath(cr, x, y, w, h, radius);
}

// Scales a unit circle to the two radii, neither of which may be zero, since cairo rejects such a
// matrix. The scale is undone before any stroke, so outlines keep an even width.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

void poly(cairo_t* cr, std::initializer_list<double> xy, bool close)
{
    auto it = xy.begin();
    bool first = true;
    // Reads the numbers in pairs: an odd last value is ignored, and an empty list adds no points.
    while (it != xy.end() && it + 1 != xy.end()) {
        double x = *it++;
        double y = *it++;
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    if (close) cairo_close_path(cr);
}

void paint(cairo_t* cr, Rgb c, double outline)
{
    setColor(cr, c);
    if (outline <= 0) {
        cairo_fill(cr);
        return;
    }
    // The path is kept for the outline, which is centred on the edge, so half its width lies
    // outside the shape.
    cairo_fill_preserve(cr);
    setColor(cr, shade(c, 0.62));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fill(cairo_t* cr, Rgb c, double alpha)
{
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, Rgb c, double width)
{
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    stroke(cr, c, width);
}

void box(cairo_t* cr, double x, double y, double w, double h, Rgb c, double radius, double outline)
{
    rect(cr, x, y, w, h, radius);
    paint(cr, c, outline);
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb c, double outline)
{
    circle(cr, cx, cy, r);
    paint(cr, c, outline);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double outline)
{
    ellipse(cr, cx, cy, rx, ry);
    paint(cr, c, outline);
}

void shine(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace content::objects

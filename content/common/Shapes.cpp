/*
 * Draws shapes on a cairo context. The path functions only add an outline, which the caller then
 * fills or strokes; the others build their path, set a source and paint it. Painting uses up the
 * whole current path, so an outline left open on the context would be painted along with it.
 * Source and line width stay changed afterwards, as nothing here saves or restores the context.
 */
#include "content/common/Shapes.h"

#include "content/common/Style.h"

#include <algorithm>
#include <cmath>

namespace content {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.rf(), c.gf(), c.bf(), alpha); }

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps opposite corners from overlapping: a 40x20 box with r = 14 gets r = 10, a pill.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo would draw a line from the current point to the first arc. The
    // straight sides come from the lines cairo adds between one arc's end and the next one's
    // start.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double offset, double spread,
                double alpha)
{
    const int layers = 8;
    // The layers stack up: the rim is covered once, the middle eight times. With spread 10 they
    // grow by 10, 8.75 and so on down to 1.25. An alpha of 0.35 gives 0.07 a layer, which adds up
    // to about 0.44 in the middle.
    for (int i = layers; i >= 1; --i) {
        double grow = spread * i / layers;
        roundedRectPath(cr, x - grow, y - grow + offset, w + 2 * grow, h + 2 * grow, r + grow);
        setColor(cr, palette::black, alpha / layers * 1.6);
        cairo_fill(cr);
    }
}

void fillRoundedGradient(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
                         double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(g, 0, top.rf(), top.gf(), top.bf(), alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.rf(), bottom.gf(), bottom.bf(), alpha);
    roundedRectPath(cr, x, y, w, h, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(g);
}

void strokeRounded(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double width,
                   double alpha)
{
    roundedRectPath(cr, x, y, w, h, r);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look)
{
    if (look.shadow)
        softShadow(cr, x, y, w, h, look.radius, style::shadowOffset, style::shadowBlur, palette::shadowAlpha);
    fillRoundedGradient(cr, x, y, w, h, look.radius, look.top, look.bottom);
    double e = look.edgeWidth;
    // A stroke lies half on each side of its path. Moving the path in by e / 2 makes the outer rim
    // meet the body: an edge of 5 runs 2.5 inside, with radius 28 - 2.5 = 25.5.
    if (e > 0) strokeRounded(cr, x + e / 2, y + e / 2, w - e, h - e, look.radius - e / 2, look.edge, e);
    // A thin highlight just inside the edge gives the card a lifted, printed feel.
    double in = e + 3;
    strokeRounded(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::max(2.0, look.radius - in), palette::white,
                  1.5, 0.18);
}

PanelLook paperCard()
{
    return {palette::paper, palette::paperShade, palette::brass, style::radiusPanel, style::strokeFrame};
}

PanelLook navyCard() { return {palette::navyMid, palette::navy, palette::brassDark, style::radiusPanel, 4}; }

void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alphaCentre)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.rf(), c.gf(), c.bf(), alphaCentre);
    // A straight fade would still have 0.55 of the centre's alpha here; 0.45 makes the glow fall
    // off faster near the middle.
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.rf(), c.gf(), c.bf(), alphaCentre * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.rf(), c.gf(), c.bf(), 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Leaves a closed path of 2 * points corners, alternating between outer and inner radius. Five
// points give ten corners 36 degrees apart. With y down, -M_PI / 2 puts the first tip straight up,
// and a positive rotation, in radians, turns clockwise.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

} // namespace content

/*
 * Paints night scenery, a title ribbon and small figures straight onto the caller's Cairo context,
 * with y growing downwards. The functions do not call one another, so the caller decides the
 * layering: nightSky fills the whole area and belongs first, while vignette darkens what is
 * already there. nightSky and skyline take their scatter from a Random seeded by the caller, so an
 * added or moved draw changes the details after it. Figures that need their own axes change the
 * matrix between cairo_save and cairo_restore, but colours and line widths may stay set
 * afterwards.
 */
#include "content/screens/Art.h"

#include "content/common/Shapes.h"

#include <cmath>

namespace content::art {

void nightSky(cairo_t* cr, double w, double h, uint32_t seed)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::navyDeep.rf(), palette::navyDeep.gf(),
                                     palette::navyDeep.bf());
    cairo_pattern_add_color_stop_rgb(g, 0.65, palette::navy.rf(), palette::navy.gf(), palette::navy.bf());
    Rgb dusk = mix(palette::navyMid, palette::brassDark, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, dusk.rf(), dusk.gf(), dusk.bf());
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this releases only the one from creation;
    // without it the pattern would leak.
    cairo_pattern_destroy(g);
    Random r(seed);
    for (int i = 0; i < 70; ++i) {
        double x = r.range(0, w), y = r.range(0, h * 0.55), s = r.range(0.6, 2.0);
        fillCircle(cr, x, y, s, palette::paper, r.range(0.15, 0.6));
    }
    // The moon behind thin cloud.
    radialGlow(cr, w * 0.78, h * 0.14, 140, palette::brassGlow, 0.25);
    fillCircle(cr, w * 0.78, h * 0.14, 46, palette::paper, 0.9);
    // A translucent sky-coloured disc, shifted right and up, dims most of the moon and leaves a
    // brighter crescent at the lower left.
    fillCircle(cr, w * 0.78 + 16, h * 0.14 - 8, 40, mix(palette::navyDeep, palette::navy, 0.5), 0.35);
}

void skyline(cairo_t* cr, double w, double baseY, double height, uint32_t seed, Rgb body, double windowChance)
{
    Random r(seed);
    double x = -10;
    while (x < w + 10) {
        double bw = r.range(50, 120), bh = r.range(height * 0.35, height);
        double top = baseY - bh;
        // The extra 2 units carry the wall below baseY, so no seam shows where the ground meets
        // it.
        cairo_rectangle(cr, x, top, bw, bh + 2);
        setColor(cr, body);
        cairo_fill(cr);
        if (r.unit() < 0.3) { // a pitched roof or a spire
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x + bw / 2, top - r.range(18, 46));
            cairo_line_to(cr, x + bw, top);
            cairo_close_path(cr);
            // The roof uses the body colour still set from the wall, so it has to be filled before
            // any window changes the source.
            cairo_fill(cr);
        }
        // The margins keep windows inside the wall: a building 50 wide gets columns at x + 10 and
        // x + 30 only. Every cell takes one draw and a lit one takes two more, so changing
        // windowChance also changes the buildings that follow.
        for (double wy = top + 14; wy < baseY - 16; wy += 26)
            for (double wx = x + 10; wx < x + bw - 16; wx += 20)
                if (r.unit() < windowChance) {
                    cairo_rectangle(cr, wx, wy, 9, 13);
                    setColor(cr, mix(palette::brassLight, palette::brassGlow, r.unit()), r.range(0.55, 0.95));
                    cairo_fill(cr);
                }
        // A negative offset overlaps the next building, a positive one leaves a gap of up to 6.
        // The step is at least 50 - 8 = 42, so the loop always ends.
        x += bw + r.range(-8, 6);
    }
}

// height reaches the lantern, not the tip: with groundY 500 and height 200 the glow is centred at
// 300 and the cap ends at 274.
void streetLamp(cairo_t* cr, double x, double groundY, double height)
{
    radialGlow(cr, x, groundY - height, height * 0.55, palette::brassGlow, 0.45);
    setColor(cr, palette::navyDeep);
    cairo_rectangle(cr, x - 4, groundY - height, 8, height);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 12, groundY - 10, 24, 10);
    cairo_fill(cr);
    cairo_move_to(cr, x - 16, groundY - height + 6);
    cairo_line_to(cr, x + 16, groundY - height + 6);
    cairo_line_to(cr, x + 10, groundY - height - 26);
    cairo_line_to(cr, x - 10, groundY - height - 26);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 8, groundY - height - 20, 16, 22);
    setColor(cr, palette::brassGlow);
    cairo_fill(cr);
}

void vignette(cairo_t* cr, double w, double h, double strength)
{
    // The outer radius lies beyond the corners, so they stay below full strength. At 720 x 1280
    // the fade runs from 252 to 960 and a corner at about 734 gets some 68 percent of it.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.35, w / 2, h / 2, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, strength);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void ribbonBanner(cairo_t* cr, double w, double h, const std::string& text, Rgb body, Rgb edge)
{
    // For w = 600 and h = 100 this gives tail 45, bodyH 72 and top 10. The tails hang 16 lower and
    // end at 98; below a height of about 86 they would pass the canvas edge.
    double tail = h * 0.45, bodyH = h * 0.72, top = (h - bodyH) / 2 - 4;
    // Folded tails behind the band.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the same outline for the right side. Each tail reaches 1.4 * tail inwards,
        // under the band that is painted later.
        double x0 = side == 0 ? 4 : w - 4, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, top + 16);
        cairo_line_to(cr, x0 + dir * tail * 1.4, top + 16);
        cairo_line_to(cr, x0 + dir * tail * 1.4, top + 16 + bodyH);
        cairo_line_to(cr, x0, top + 16 + bodyH);
        cairo_line_to(cr, x0 + dir * tail * 0.5, top + 16 + bodyH / 2);
        cairo_close_path(cr);
        setColor(cr, edge);
        cairo_fill(cr);
    }
    softShadow(cr, tail, top, w - 2 * tail, bodyH, 10, 4, 6, 0.3);
    fillRoundedGradient(cr, tail, top, w - 2 * tail, bodyH, 10, mix(body, palette::white, 0.25), body);
    strokeRounded(cr, tail + 4, top + 4, w - 2 * tail - 8, bodyH - 8, 7, palette::brassGlow, 2, 0.7);
    TextStyle t{Face::SerifBold, bodyH * 0.5, palette::paper, 1.0, 3, edge, true};
    double width = textWidth(cr, text, t);
    double room = w - 2 * tail - 40;
    // Only shrinks, never enlarges: a title measured at twice the room gets half the size.
    if (width > room) t.size *= room / width;
    drawText(cr, text, w / 2, top + bodyH / 2, t);
}

void inspector(cairo_t* cr, double x, double groundY, double height, Rgb c)
{
    // The figure is designed 100 units tall with its feet at y = 0, so height 250 gives a scale of
    // 2.5.
    double s = height / 100.0;
    cairo_save(cr);
    cairo_translate(cr, x, groundY);
    cairo_scale(cr, s, s);
    setColor(cr, c);
    // Coat.
    cairo_move_to(cr, -14, -70);
    cairo_line_to(cr, 14, -70);
    cairo_line_to(cr, 22, -8);
    cairo_line_to(cr, -22, -8);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Legs.
    cairo_rectangle(cr, -12, -10, 8, 10);
    cairo_rectangle(cr, 4, -10, 8, 10);
    cairo_fill(cr);
    // Head and hat.
    cairo_arc(cr, 0, -78, 9, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -84);
    cairo_scale(cr, 2.2, 0.45);
    cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
    // Restoring before the fill keeps the squashed brim, because its points are already
    // transformed: half axes 22 and 4.5.
    cairo_restore(cr);
    cairo_fill(cr);
    roundedRectPath(cr, -10, -100, 20, 16, 4);
    cairo_fill(cr);
    // Collar turned up.
    cairo_move_to(cr, -14, -70);
    cairo_line_to(cr, -6, -62);
    cairo_line_to(cr, -2, -72);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The feather lies along the x axis around its centre and is then turned by angle, in radians. The
// quill sticks out past the vane to -h * 1.15.
void feather(cairo_t* cr, double cx, double cy, double length, double angle, Rgb c)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double h = length / 2;
    cairo_move_to(cr, -h, 0);
    cairo_curve_to(cr, -h * 0.4, -length * 0.22, h * 0.5, -length * 0.2, h, 0);
    cairo_curve_to(cr, h * 0.5, length * 0.16, -h * 0.4, length * 0.18, -h, 0);
    setColor(cr, c);
    cairo_fill(cr);
    setColor(cr, mix(c, palette::white, 0.5), 0.8);
    // The lower limit of 1.5 keeps the quill visible on short feathers.
    cairo_set_line_width(cr, std::max(1.5, length * 0.02));
    cairo_move_to(cr, -h * 1.15, 0);
    cairo_line_to(cr, h, 0);
    cairo_stroke(cr);
    for (int i = 1; i < 7; ++i) { // notches in the vane
        double px = -h + i * length / 8;
        cairo_move_to(cr, px, 0);
        cairo_line_to(cr, px + length * 0.05, -length * 0.12);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void footprints(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c)
{
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Truncation keeps prints at least 46 apart: a length of 200 gives 4 steps, so 5 prints 50
    // apart. Under 46 there are no steps, and the test below avoids dividing by zero and leaves
    // one print at the start.
    int steps = static_cast<int>(len / 46);
    double a = std::atan2(dy, dx);
    for (int i = 0; i <= steps; ++i) {
        double t = steps ? static_cast<double>(i) / steps : 0;
        double side = (i % 2 ? 1 : -1) * 12;
        // (-sin a, cos a) is perpendicular to the walk, so prints alternate 12 units to either
        // side of the line.
        double px = x0 + dx * t - std::sin(a) * side, py = y0 + dy * t + std::cos(a) * side;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // The extra quarter turn puts the narrowed x axis across the walk and the long axis along
        // it.
        cairo_rotate(cr, a + M_PI / 2);
        cairo_scale(cr, 0.55, 1.0);
        cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, c, 0.35 + 0.6 * t);
        cairo_fill(cr);
    }
}

void waves(cairo_t* cr, double w, double y, double amplitude, Rgb c, double alpha)
{
    cairo_move_to(cr, 0, y);
    // One full wave is 2 * pi * 38, about 239 units. Points come every 8 units, so the line can
    // stop just short of w when w is not a multiple of 8.
    for (double x = 0; x <= w; x += 8) cairo_line_to(cr, x, y + amplitude * std::sin(x / 38.0));
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace content::art

/*
 * Draws icons from cairo paths laid out on a square of 100 by 100 units, with y pointing down.
 * drawIcon maps that square to the wanted place and size, then picks the helper or the inline
 * shape for the icon. The helpers paint from back to front and freely change the colour, line
 * width, caps and joins of the shared context; the save and restore in drawIcon keep those changes
 * from the caller. A new shape should therefore set the state it needs and stay within 0 to 100.
 */
#include "content/common/Icons.h"

#include "content/common/Shapes.h"

#include <cmath>

namespace content {
namespace {

// Strokes in the colour already set on the context. The width and the round cap stay set
// afterwards, which later strokes in the same icon may pick up; the cap also adds half the width
// beyond each end.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w)
{
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Only builds the outline, starting and ending at the bottom tip (50, 88), so that heart can fill
// it twice with different paint.
void heartPath(cairo_t* cr)
{
    cairo_move_to(cr, 50, 88);
    cairo_curve_to(cr, 20, 66, 6, 48, 10, 32);
    cairo_curve_to(cr, 14, 14, 40, 8, 50, 28);
    cairo_curve_to(cr, 60, 8, 86, 14, 90, 32);
    cairo_curve_to(cr, 94, 48, 80, 66, 50, 88);
    cairo_close_path(cr);
}

void coin(cairo_t* cr)
{
    // The dark disc sits 5 units lower than the face and reaches y = 97 where the face ends at 91,
    // which leaves a thick lower edge in view.
    fillCircle(cr, 50, 53, 44, palette::brassDark);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 94);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::brassGlow.rf(), palette::brassGlow.gf(),
                                     palette::brassGlow.bf());
    cairo_pattern_add_color_stop_rgb(g, 1, palette::brass.rf(), palette::brass.gf(), palette::brass.bf());
    cairo_arc(cr, 50, 48, 43, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_arc(cr, 50, 48, 32, 0, 2 * M_PI);
    setColor(cr, palette::brassDark, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A keyhole: the detective's coin.
    fillCircle(cr, 50, 40, 9, palette::brassDark);
    // The lower part of the keyhole sets no colour of its own, so it takes the source that is
    // current after the circle above.
    cairo_move_to(cr, 44, 44);
    cairo_line_to(cr, 56, 44);
    cairo_line_to(cr, 59, 64);
    cairo_line_to(cr, 41, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, 38, 30, 9, 0, 2 * M_PI);
    setColor(cr, palette::white, 0.35);
    cairo_fill(cr);
}

void heart(cairo_t* cr)
{
    cairo_save(cr);
    // The same heart, 4 units lower and darker, shows as an edge beneath the main one. The restore
    // must come before the second heartPath, or both would land in the same place.
    cairo_translate(cr, 0, 4);
    heartPath(cr);
    setColor(cr, palette::dangerDark);
    cairo_fill(cr);
    cairo_restore(cr);
    heartPath(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, 88);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::danger.rf(), palette::danger.gf(), palette::danger.bf());
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
    // Cairo stores path points already transformed, so the ellipse keeps its tilt and its 9 by 5.4
    // radii after the restore, and only the fill is left to do.
    cairo_restore(cr);
    setColor(cr, palette::white, 0.5);
    cairo_fill(cr);
}

void magnifier(cairo_t* cr)
{
    setColor(cr, palette::brassDark);
    // The handle goes first so that the lens covers its upper end: (62, 62) is about 28 units from
    // the lens centre, inside the radius of 32. The ink stroke, 10 wide on 16, leaves a 3 unit
    // border on each side.
    line(cr, 62, 62, 88, 88, 16);
    setColor(cr, palette::ink);
    line(cr, 68, 68, 88, 88, 10);
    fillCircle(cr, 42, 42, 32, palette::brass);
    fillCircle(cr, 42, 42, 24, palette::sky);
    radialGlow(cr, 34, 34, 20, palette::white, 0.7);
    cairo_arc(cr, 42, 42, 32, 0, 2 * M_PI);
    setColor(cr, palette::brassDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void clock(cairo_t* cr)
{
    fillCircle(cr, 50, 54, 40, palette::brassDark);
    fillCircle(cr, 50, 52, 40, palette::brass);
    fillCircle(cr, 50, 52, 31, palette::paper);
    setColor(cr, palette::ink);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Every third mark is a long one, 6 units instead of 2, which puts the long marks at the
        // top, right, bottom and left.
        double r0 = i % 3 == 0 ? 22 : 26;
        line(cr, 50 + r0 * std::cos(a), 52 + r0 * std::sin(a), 50 + 28 * std::cos(a), 52 + 28 * std::sin(a),
             i % 3 == 0 ? 4 : 2);
    }
    setColor(cr, palette::ink);
    line(cr, 50, 52, 50, 32, 5);
    setColor(cr, palette::signal);
    line(cr, 50, 52, 64, 60, 4);
    fillCircle(cr, 50, 52, 4, palette::ink);
    fillCircle(cr, 50, 8, 6, palette::brass);
}

void speaker(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 80);
    cairo_line_to(cr, 30, 62);
    cairo_line_to(cr, 14, 62);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void waves(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The angles lie about 46 degrees either side of the x axis, so the arcs open to the right,
    // away from the speaker, whose edge is at x = 50.
    cairo_arc(cr, 52, 50, 16, -0.8, 0.8);
    cairo_stroke(cr);
    cairo_arc(cr, 52, 50, 30, -0.85, 0.85);
    cairo_stroke(cr);
}

void note(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_save(cr);
    cairo_translate(cr, 30, 74);
    // Stretches the circle into a head 14.3 units wide from its centre, so it reaches x = 44.3 and
    // overlaps the stem, which covers 39 to 45.
    cairo_scale(cr, 1.3, 1.0);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 68, 64);
    cairo_scale(cr, 1.3, 1.0);
    cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    line(cr, 42, 74, 42, 22, 6);
    line(cr, 80, 64, 80, 14, 6);
    // The beam runs from x = 39 to 83, the outer edges of the two 6 unit stems at 42 and 80.
    cairo_move_to(cr, 39, 18);
    cairo_line_to(cr, 83, 8);
    cairo_line_to(cr, 83, 22);
    cairo_line_to(cr, 39, 32);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void strike(cairo_t* cr)
{
    // The wider dark stroke leaves 3 units on each side of the red one, which keeps the bar
    // distinct from the glyph beneath it.
    setColor(cr, palette::navyDeep);
    line(cr, 14, 14, 86, 86, 14);
    setColor(cr, palette::danger);
    line(cr, 14, 14, 86, 86, 8);
}

void gear(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        // Four points make one tooth, two on the outer radius and two on the inner: points 0 and 1
        // are at 44, points 2 and 3 at 34, and point 4 starts the next tooth.
        double r = (i % 4 == 0 || i % 4 == 1) ? 44 : 34;
        double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Closing the rim leaves a current point there; without a new sub-path cairo_arc_negative
    // would join it to the hole with a line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 50, 50, 14, 2 * M_PI, 0);
    // Under this rule the inner circle is left unfilled whichever way it runs. The winding rule is
    // put back for later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void arrowRight(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_move_to(cr, 30, 14);
    cairo_line_to(cr, 74, 50);
    cairo_line_to(cr, 30, 86);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void retry(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The sweep is 1.8 pi, or 324 degrees, which leaves a 36 degree gap near the top. The triangle
    // that follows covers the arc's starting end, about (64, 25).
    cairo_arc(cr, 50, 52, 30, -M_PI * 0.35, M_PI * 1.45);
    cairo_stroke(cr);
    cairo_move_to(cr, 64, 6);
    cairo_line_to(cr, 82, 30);
    cairo_line_to(cr, 52, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void map(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_move_to(cr, 10, 22);
    cairo_line_to(cr, 36, 12);
    cairo_line_to(cr, 64, 24);
    cairo_line_to(cr, 90, 14);
    cairo_line_to(cr, 90, 78);
    cairo_line_to(cr, 64, 88);
    cairo_line_to(cr, 36, 76);
    cairo_line_to(cr, 10, 86);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, palette::navyMid, 0.55);
    // The folds sit at x = 36 and 64, where the sheet's upper and lower edges change direction.
    line(cr, 36, 14, 36, 76, 3);
    line(cr, 64, 24, 64, 86, 3);
    setColor(cr, palette::signal);
    cairo_move_to(cr, 50, 66);
    // With a current point at the tip, cairo_arc first draws a line to its own start, and closing
    // the path returns to the tip, which gives the pin its point.
    cairo_arc(cr, 50, 42, 11, M_PI * 0.8, M_PI * 2.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    fillCircle(cr, 50, 42, 4, c);
}

void shop(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    // One open stroke makes both handle and basket; it is not closed, so the last point only meets
    // the slanted side.
    cairo_move_to(cr, 12, 30);
    cairo_line_to(cr, 22, 30);
    cairo_line_to(cr, 32, 66);
    cairo_line_to(cr, 78, 66);
    cairo_line_to(cr, 88, 38);
    cairo_line_to(cr, 27, 38);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    fillCircle(cr, 38, 80, 7, c);
    fillCircle(cr, 72, 80, 7, c);
}

void video(cairo_t* cr)
{
    fillRoundedGradient(cr, 8, 20, 68, 60, 12, palette::sky, mix(palette::sky, palette::navy, 0.4));
    // The lens starts at x = 72, inside the body that ends at 76, so no gap shows between them.
    cairo_move_to(cr, 72, 42);
    cairo_line_to(cr, 94, 28);
    cairo_line_to(cr, 94, 72);
    cairo_line_to(cr, 72, 58);
    cairo_close_path(cr);
    setColor(cr, mix(palette::sky, palette::navy, 0.25));
    cairo_fill(cr);
    cairo_move_to(cr, 32, 36);
    cairo_line_to(cr, 54, 50);
    cairo_line_to(cr, 32, 64);
    cairo_close_path(cr);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void home(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_move_to(cr, 50, 10);
    cairo_line_to(cr, 90, 46);
    cairo_line_to(cr, 78, 46);
    cairo_line_to(cr, 78, 88);
    cairo_line_to(cr, 58, 88);
    // The doorway is a notch in the outline, so the background shows through it.
    cairo_line_to(cr, 58, 64);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 42, 88);
    cairo_line_to(cr, 22, 88);
    cairo_line_to(cr, 22, 46);
    cairo_line_to(cr, 10, 46);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void lock(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_set_line_width(cr, 9);
    // With y pointing down, pi to 2 pi passes over the top. The legs end at y = 48, just under the
    // edge of the body, which starts at 46 and is painted afterwards.
    cairo_arc(cr, 50, 40, 18, M_PI, 2 * M_PI);
    cairo_line_to(cr, 68, 48);
    cairo_move_to(cr, 32, 48);
    cairo_line_to(cr, 32, 40);
    cairo_stroke(cr);
    roundedRectPath(cr, 22, 46, 56, 42, 8);
    cairo_fill(cr);
    fillCircle(cr, 50, 64, 6, palette::navyDeep);
    cairo_rectangle(cr, 47, 64, 6, 12);
    cairo_fill(cr);
}

void share(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    // The links go first so that the discs, 13 units in radius, hide their ends.
    line(cr, 28, 50, 70, 26, 7);
    line(cr, 28, 50, 70, 74, 7);
    fillCircle(cr, 28, 50, 13, c);
    fillCircle(cr, 72, 24, 13, c);
    fillCircle(cr, 72, 76, 13, c);
}

void exitDoor(cairo_t* cr, Rgb c)
{
    setColor(cr, c);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 52, 16);
    cairo_line_to(cr, 20, 16);
    cairo_line_to(cr, 20, 84);
    cairo_line_to(cr, 52, 84);
    cairo_stroke(cr);
    // This call also leaves width 9 on the context, which the arrowhead below uses, along with the
    // round join set earlier.
    line(cr, 40, 50, 86, 50, 9);
    cairo_move_to(cr, 70, 32);
    cairo_line_to(cr, 90, 50);
    cairo_line_to(cr, 70, 68);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Rgb glyph)
{
    cairo_save(cr);
    // An icon of size 50 centred at (200, 100) starts at (175, 75) with scale 0.5, so unit point
    // (50, 50) lands on the centre. Line widths scale as well. Cairo's save does not cover the
    // current path, so callers should leave none pending.
    cairo_translate(cr, cx - size / 2, cy - size / 2);
    cairo_scale(cr, size / 100.0, size / 100.0);
    switch (icon) {
    case Icon::Coin: coin(cr); break;
    case Icon::Heart: heart(cr); break;
    case Icon::Magnifier: magnifier(cr); break;
    case Icon::Clock: clock(cr); break;
    case Icon::Video: video(cr); break;
    case Icon::Pause:
        roundedRectPath(cr, 24, 16, 18, 68, 6);
        roundedRectPath(cr, 58, 16, 18, 68, 6);
        setColor(cr, glyph);
        cairo_fill(cr);
        break;
    case Icon::Play:
        cairo_move_to(cr, 28, 14);
        cairo_line_to(cr, 84, 50);
        cairo_line_to(cr, 28, 86);
        cairo_close_path(cr);
        setColor(cr, glyph);
        cairo_set_line_width(cr, 8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The 8 unit stroke with round joins softens the corners and adds 4 units all round;
        // preserving the path is what lets the fill below use it.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        break;
    case Icon::SoundOn:
        speaker(cr, glyph);
        waves(cr, glyph);
        break;
    case Icon::SoundOff:
        speaker(cr, glyph);
        strike(cr);
        break;
    case Icon::MusicOn: note(cr, glyph); break;
    case Icon::MusicOff:
        note(cr, glyph);
        strike(cr);
        break;
    case Icon::Shop: shop(cr, glyph); break;
    case Icon::Settings: gear(cr, glyph); break;
    case Icon::Close:
        setColor(cr, glyph);
        line(cr, 24, 24, 76, 76, 14);
        line(cr, 76, 24, 24, 76, 14);
        break;
    case Icon::Next: arrowRight(cr, glyph); break;
    case Icon::Previous:
        // Together with the negative scale this maps x to 100 - x, so the arrow's tip moves from
        // 74 to 26.
        cairo_translate(cr, 100, 0);
        cairo_scale(cr, -1, 1);
        arrowRight(cr, glyph);
        break;
    case Icon::Retry: retry(cr, glyph); break;
    case Icon::Map: map(cr, glyph); break;
    case Icon::Home: home(cr, glyph); break;
    case Icon::Star:
        starPath(cr, 50, 52, 46, 20, 5);
        setColor(cr, glyph);
        cairo_fill(cr);
        break;
    case Icon::Check:
        setColor(cr, glyph);
        cairo_set_line_width(cr, 14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, 18, 52);
        cairo_line_to(cr, 42, 76);
        cairo_line_to(cr, 84, 26);
        cairo_stroke(cr);
        break;
    case Icon::Lock: lock(cr, glyph); break;
    case Icon::Plus:
        setColor(cr, glyph);
        line(cr, 50, 18, 50, 82, 16);
        line(cr, 18, 50, 82, 50, 16);
        break;
    case Icon::Share: share(cr, glyph); break;
    case Icon::Exit: exitDoor(cr, glyph); break;
    }
    cairo_restore(cr);
}

} // namespace content

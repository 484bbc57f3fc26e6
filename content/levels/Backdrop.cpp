/*
 * Paints the fixed scenery of a picture with cairo, straight onto the context it is given. Two
 * helpers, a flat rectangle and a top-to-bottom gradient, carry much of the work, and the larger
 * painters build on them. Nothing is kept between calls, and a painter ends its shapes with a fill
 * or stroke that empties the path, so the order of calls decides what covers what. Painters that
 * scatter things take a Random and use its numbers in a fixed order, so the same starting state
 * gives the same picture.
 */
#include "content/levels/Backdrop.h"

#include "content/common/Shapes.h"
#include "content/objects/Ink.h"

#include <cmath>

namespace content::levels::backdrop {

using objects::shade;
using objects::tint;

// Expects an empty current path: the fill takes in whatever path the caller has left open, not
// just this rectangle.
void rectFill(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha)
{
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c, alpha);
    cairo_fill(cr);
}

// The gradient line runs from y to y + h, so the colour depends on height alone and is the same
// across the whole width.
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.rf(), top.gf(), top.bf());
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.rf(), bottom.gf(), bottom.bf());
    cairo_rectangle(cr, x, y, w, h);
    // The context takes its own reference to the pattern here, so destroying it after the fill
    // releases only ours.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Lays a gradient, lighter at the top, then draws the pattern over it. A row starts wherever y is
// still above y1, so dots, bricks and tiles can run past the lower edge; paint the skirting and
// floor afterwards to cover that.
void wall(cairo_t* cr, double y0, double y1, Rgb c, WallPattern pattern)
{
    verticalGradient(cr, 0, y0, 720, y1 - y0, tint(c, 0.08), shade(c, 0.08));
    switch (pattern) {
    case WallPattern::Plain: break;
    case WallPattern::Stripes:
        for (double x = 0; x < 720; x += 36) rectFill(cr, x, y0, 14, y1 - y0, shade(c, 0.1), 0.6);
        break;
    case WallPattern::Dots:
        // y / 40 goes up by one from row to row, so its parity flips: with y0 at 0, y is 20 and
        // then 60, and the rows start at x 10 and then x 30.
        for (double y = y0 + 20; y < y1; y += 40)
            for (double x = (static_cast<int>(y) / 40 % 2) * 20 + 10; x < 720; x += 40) {
                cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
                setColor(cr, tint(c, 0.25));
                cairo_fill(cr);
            }
        break;
    case WallPattern::Panels:
        // The panelling fills the lowest 38 percent: on a wall 350 high that is 133. The rail on
        // top is 8 high and overlaps it by 2.
        rectFill(cr, 0, y1 - (y1 - y0) * 0.38, 720, (y1 - y0) * 0.38, shade(c, 0.18));
        rectFill(cr, 0, y1 - (y1 - y0) * 0.38 - 6, 720, 8, shade(c, 0.35));
        for (double x = 20; x < 720; x += 120) {
            // The frames keep 18 clear above and below, so panelling of 133 gets frames 97 high.
            cairo_rectangle(cr, x, y1 - (y1 - y0) * 0.38 + 18, 100, (y1 - y0) * 0.38 - 36);
            setColor(cr, shade(c, 0.3));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        break;
    case WallPattern::Bricks:
        for (double y = y0; y < y1; y += 24) {
            // Odd rows begin 30 to the left of the picture, half a brick, so the joints are
            // staggered and the left edge has no gap.
            double off = (static_cast<int>((y - y0) / 24) % 2) * 30;
            for (double x = -off; x < 720; x += 60) {
                cairo_rectangle(cr, x + 2, y + 2, 56, 20);
                setColor(cr, shade(c, 0.12), 0.5);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        break;
    case WallPattern::Tiles:
        for (double y = y0; y < y1; y += 30)
            for (double x = 0; x < 720; x += 30) {
                cairo_rectangle(cr, x + 1, y + 1, 28, 28);
                setColor(cr, tint(c, 0.2), 0.7);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
        break;
    case WallPattern::Planks:
        for (double x = 0; x < 720; x += 48) {
            rectFill(cr, x, y0, 2.5, y1 - y0, shade(c, 0.3));
            rectFill(cr, x + 6, y0, 3, y1 - y0, tint(c, 0.1), 0.5);
        }
        break;
    }
}

// The gradient runs the other way from the wall's: darker at the far edge, lighter towards the
// viewer. The last row of a pattern may pass y1, so whatever lies below must be painted later.
void floor(cairo_t* cr, double y0, double y1, Rgb c, FloorPattern pattern)
{
    verticalGradient(cr, 0, y0, 720, y1 - y0, shade(c, 0.08), tint(c, 0.05));
    switch (pattern) {
    case FloorPattern::Planks:
        for (double y = y0 + 16; y < y1; y += 22) rectFill(cr, 0, y, 720, 2, shade(c, 0.25));
        for (double y = y0; y < y1; y += 22) {
            // Shifts the joints from board to board without random numbers: the rows start at 0,
            // 81.4, 22.8 and 104.2, and a repaint gives the same floor.
            double off = std::fmod((y - y0) * 3.7, 140.0);
            // A joint is 18 long so that it ends level with the seam, which lies 16 below the
            // start of the row and is 2 thick.
            for (double x = off; x < 720; x += 140) rectFill(cr, x, y, 2, 18, shade(c, 0.2));
        }
        break;
    case FloorPattern::Checker:
        // Column plus row decides the colour, with rows counted from y0, so the pattern begins
        // with a full square wherever the floor starts.
        for (double y = y0; y < y1; y += 40)
            for (double x = 0; x < 720; x += 40)
                if ((static_cast<int>(x / 40) + static_cast<int>((y - y0) / 40)) % 2)
                    rectFill(cr, x, y, 40, 40, shade(c, 0.3));
        break;
    case FloorPattern::Carpet:
        // Leaves bare floor 30 wide at the sides and 14 at the back; the border line is a further
        // 14 and 12 inside.
        rectFill(cr, 30, y0 + 14, 660, y1 - y0 - 14, shade(c, 0.12));
        cairo_rectangle(cr, 44, y0 + 26, 632, y1 - y0 - 40);
        setColor(cr, tint(c, 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        break;
    case FloorPattern::Mosaic:
        // Small tiles in three shades with a diamond in every other one.
        for (double y = y0; y < y1; y += 24)
            for (double x = 0; x < 720; x += 24) {
                // Counting two per row shifts the three shades from row to row: row 1, column 0
                // gets 2, the plain colour. Twice the row is even, so the diamonds depend on the
                // column alone.
                int i = static_cast<int>(x / 24) + 2 * static_cast<int>((y - y0) / 24);
                rectFill(cr, x + 1, y + 1, 22, 22,
                         i % 3 == 0   ? shade(c, 0.22)
                         : i % 3 == 1 ? tint(c, 0.18)
                                      : c);
                if (i % 2 == 0) {
                    objects::poly(cr, {x + 12, y + 4, x + 20, y + 12, x + 12, y + 20, x + 4, y + 12});
                    setColor(cr, tint(c, 0.4));
                    cairo_fill(cr);
                }
            }
        break;
    case FloorPattern::Stone:
        for (double y = y0; y < y1; y += 28) {
            // Half a slab of 90, so the joints of neighbouring rows do not line up.
            double off = (static_cast<int>((y - y0) / 28) % 2) * 45;
            for (double x = -off; x < 720; x += 90) {
                objects::rect(cr, x + 3, y + 3, 84, 22, 6);
                setColor(cr, tint(c, 0.12));
                cairo_fill(cr);
            }
        }
        break;
    }
}

// y is the floor line: the board stands on it and reaches 12 up, with a highlight along its top
// edge.
void skirting(cairo_t* cr, double y, Rgb c)
{
    rectFill(cr, 0, y - 12, 720, 12, c);
    rectFill(cr, 0, y - 12, 720, 2, tint(c, 0.3));
}

// Rooftops as one closed outline. (i * 7) % 3 runs 0, 1, 2, 0 and so on, giving points at 0.72,
// 0.78 and 0.84 of the height, a jagged line that needs no random numbers.
static void townView(cairo_t* cr, double x, double y, double w, double h, Sky s)
{
    cairo_move_to(cr, x, y + h);
    for (int i = 0; i <= 6; ++i)
        cairo_line_to(cr, x + w * i / 6.0, y + h * (0.72 + 0.12 * ((i * 7) % 3) / 2.0));
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, s == Sky::Night ? Rgb{30, 36, 60} : Rgb{110, 124, 150}, 0.8);
    cairo_fill(cr);
}

// The horizon sits at 0.62 of the pane; the water fills the rest, and the sail has its foot on
// that line.
static void seaView(cairo_t* cr, double x, double y, double w, double h, Sky s)
{
    Rgb water = s == Sky::Night ? Rgb{24, 40, 70} : s == Sky::Dusk ? Rgb{70, 80, 130} : Rgb{60, 120, 170};
    verticalGradient(cr, x, y + h * 0.62, w, h * 0.38, tint(water, 0.15), shade(water, 0.2));
    for (int i = 0; i < 3; ++i)
        rectFill(cr, x + w * (0.1 + 0.3 * i), y + h * (0.72 + 0.08 * (i % 2)), w * 0.18, 2,
                 Rgb{255, 255, 255}, 0.5);
    // A far sail.
    cairo_move_to(cr, x + w * 0.7, y + h * 0.62);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.44);
    cairo_line_to(cr, x + w * 0.8, y + h * 0.62);
    cairo_close_path(cr);
    setColor(cr, Rgb{250, 246, 236}, 0.9);
    cairo_fill(cr);
}

static void snowView(cairo_t* cr, double x, double y, double w, double h, Sky s)
{
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + h * 0.7);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.58, x + w * 0.6, y + h * 0.8, x + w, y + h * 0.66);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, s == Sky::Night ? Rgb{180, 190, 214} : Rgb{246, 248, 252});
    cairo_fill(cr);
    // Pines on the slope and falling snow.
    for (int i = 0; i < 3; ++i) {
        double px = x + w * (0.18 + 0.3 * i), base = y + h * (0.72 + 0.03 * (i % 2));
        cairo_move_to(cr, px, base - h * 0.22);
        cairo_line_to(cr, px + w * 0.07, base);
        cairo_line_to(cr, px - w * 0.07, base);
        cairo_close_path(cr);
        setColor(cr, Rgb{40, 84, 70});
        cairo_fill(cr);
    }
    // The steps of 0.37 and 0.23 wrap round inside the pane and spread the flakes over its upper
    // 60 percent without random numbers. Flake 3 lands at 0.16 across and 0.19 down.
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, x + w * std::fmod(i * 0.37 + 0.05, 1.0), y + h * std::fmod(i * 0.23 + 0.1, 0.6), 1.6, 0,
                  2 * M_PI);
        setColor(cr, Rgb{255, 255, 255}, 0.9);
        cairo_fill(cr);
    }
}

static void airfieldView(cairo_t* cr, double x, double y, double w, double h, Sky s)
{
    rectFill(cr, x, y + h * 0.76, w, h * 0.24, s == Sky::Night ? Rgb{40, 44, 56} : Rgb{120, 126, 130});
    rectFill(cr, x, y + h * 0.86, w, 2, Rgb{240, 230, 160}, 0.8);
    // An airliner climbing away.
    double cx = x + w * 0.55, cy = y + h * 0.36, len = w * 0.34;
    // The shift and turn must be undone before the lights are placed, as those use the pane's
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // y grows downwards, so the negative angle lifts the right-hand end, the nose.
    cairo_rotate(cr, -0.18);
    Rgb body = s == Sky::Night ? Rgb{150, 160, 180} : Rgb{246, 246, 250};
    objects::ellipse(cr, 0, 0, len / 2, h * 0.035);
    setColor(cr, body);
    cairo_fill(cr);
    // Wing and tail are two closed outlines in one path, filled together in the darker tone.
    cairo_move_to(cr, -len * 0.05, 0);
    cairo_line_to(cr, len * 0.12, h * 0.11);
    cairo_line_to(cr, len * 0.2, h * 0.11);
    cairo_line_to(cr, len * 0.12, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, -len * 0.38, 0);
    cairo_line_to(cr, -len * 0.5, -h * 0.08);
    cairo_line_to(cr, -len * 0.44, -h * 0.08);
    cairo_line_to(cr, -len * 0.3, 0);
    cairo_close_path(cr);
    setColor(cr, shade(body, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    if (s != Sky::Day)
        for (int i = 0; i < 6; ++i)
            rectFill(cr, x + w * (0.08 + 0.16 * i), y + h * 0.8, 4, 3, Rgb{255, 200, 90});
}

// Sky first, then the moon or a cloud, then the view, whose ground covers the lower part of the
// sky. Shapes may reach past the pane, so the caller clips.
static void skyPane(cairo_t* cr, double x, double y, double w, double h, Sky s, View view)
{
    Rgb top = s == Sky::Day ? Rgb{120, 180, 226} : s == Sky::Dusk ? Rgb{92, 84, 150} : Rgb{20, 28, 60};
    Rgb bottom = s == Sky::Day ? Rgb{200, 230, 246} : s == Sky::Dusk ? Rgb{246, 164, 110} : Rgb{52, 66, 110};
    verticalGradient(cr, x, y, w, h, top, bottom);
    if (s == Sky::Night) {
        // Sized by the shorter side, so the moon fits a narrow pane as well.
        cairo_arc(cr, x + w * 0.7, y + h * 0.3, std::min(w, h) * 0.12, 0, 2 * M_PI);
        setColor(cr, Rgb{246, 238, 200});
        cairo_fill(cr);
    } else {
        objects::ellipse(cr, x + w * 0.35, y + h * 0.35, w * 0.22, h * 0.07);
        setColor(cr, Rgb{255, 255, 255}, 0.8);
        cairo_fill(cr);
    }
    switch (view) {
    case View::Town: townView(cr, x, y, w, h, s); break;
    case View::Sea: seaView(cr, x, y, w, h, s); break;
    case View::Snow: snowView(cr, x, y, w, h, s); break;
    case View::Airfield: airfieldView(cr, x, y, w, h, s); break;
    }
}

// Built up in layers: dark rim, frame, clipped view, glazing bars, sill and at last the curtains.
// The curtain rod reaches 30 past the pane on either side, so keep that space free.
void window(cairo_t* cr, double x, double y, double w, double h, Sky s, Rgb frame, Rgb curtain, bool curtains,
            View view)
{
    objects::rect(cr, x - 8, y - 8, w + 16, h + 16, 4);
    setColor(cr, shade(frame, 0.3));
    cairo_fill(cr);
    rectFill(cr, x - 5, y - 5, w + 10, h + 10, frame);
    // The clip holds the view inside the pane. The restore lifts it; otherwise the sill and
    // curtains outside the pane would not show.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    skyPane(cr, x, y, w, h, s, view);
    cairo_restore(cr);
    rectFill(cr, x + w / 2 - 3, y, 6, h, frame);
    rectFill(cr, x, y + h * 0.45 - 3, w, 6, frame);
    rectFill(cr, x - 14, y + h + 4, w + 28, 10, shade(frame, 0.15));
    if (curtains) {
        for (int side = 0; side < 2; ++side) {
            double cx = side ? x + w + 10 : x - 10;
            // dir points towards the middle of the window, so one set of offsets draws both
            // curtains as mirror images.
            double dir = side ? -1 : 1;
            cairo_move_to(cr, cx - dir * 12, y - 16);
            cairo_line_to(cr, cx + dir * w * 0.22, y - 16);
            cairo_curve_to(cr, cx + dir * w * 0.1, y + h * 0.4, cx + dir * w * 0.2, y + h * 0.8,
                           cx + dir * w * 0.12, y + h + 20);
            cairo_line_to(cr, cx - dir * 12, y + h + 20);
            cairo_close_path(cr);
            setColor(cr, curtain);
            cairo_fill_preserve(cr);
            setColor(cr, shade(curtain, 0.4));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        // The rod goes on last and covers the curtains' top edge at y - 16.
        rectFill(cr, x - 30, y - 22, w + 60, 7, shade(frame, 0.4));
    }
}

// The frame adds 6 at the top and sides and nothing below, so y + h should be the floor line.
void door(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    rectFill(cr, x - 6, y - 6, w + 12, h + 6, shade(c, 0.35));
    rectFill(cr, x, y, w, h, c);
    // For an h of 250 the two panels start 14 and 129 below the top and are 100 high.
    for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, x + 12, y + 14 + i * h * 0.46, w - 24, h * 0.4);
        setColor(cr, shade(c, 0.25));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_arc(cr, x + w - 14, y + h * 0.52, 5, 0, 2 * M_PI);
    setColor(cr, Rgb{210, 170, 80});
    cairo_fill(cr);
}

// y is the top of the board, the line things stand on. Board, shadow and brackets lie below it,
// down to y + 30.
void shelfBoard(cairo_t* cr, double x0, double x1, double y, Rgb c)
{
    rectFill(cr, x0, y, x1 - x0, 10, c);
    rectFill(cr, x0, y, x1 - x0, 2, tint(c, 0.3));
    rectFill(cr, x0, y + 10, x1 - x0, 3, shade(c, 0.5), 0.5);
    // A bracket is 8 wide, so starting the second at x1 - 28 leaves 20 to the end of the board, as
    // at the other end.
    for (double bx : {x0 + 20, x1 - 28}) {
        cairo_move_to(cr, bx, y + 10);
        cairo_line_to(cr, bx + 8, y + 10);
        cairo_line_to(cr, bx + 8, y + 30);
        cairo_close_path(cr);
        setColor(cr, shade(c, 0.3));
        cairo_fill(cr);
    }
}

// The top is a half circle of radius w / 2, so h must be at least that for the sides to run
// downwards. The outline is 12 thick and centred on the edge, so the arch reaches 6 beyond x and x
// + w.
void archway(cairo_t* cr, double x, double y, double w, double h, Rgb c, Rgb inside)
{
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    // With y downwards, the angles from pi to two pi pass over the top, from the left side to the
    // right.
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, inside);
    cairo_fill_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
}

// How much it takes from random depends on the sky: 241 calls at night, 9 at dusk, 8 by day.
// Whatever is drawn afterwards with the same Random therefore differs between them.
void sky(cairo_t* cr, double y1, Sky s, Random& random)
{
    Rgb top = s == Sky::Day ? Rgb{104, 168, 222} : s == Sky::Dusk ? Rgb{70, 70, 140} : Rgb{14, 20, 46};
    Rgb bottom = s == Sky::Day ? Rgb{206, 232, 246} : s == Sky::Dusk ? Rgb{250, 170, 112} : Rgb{46, 60, 104};
    verticalGradient(cr, 0, 0, 720, y1, top, bottom);
    if (s == Sky::Night) {
        for (int i = 0; i < 60; ++i) {
            // Drawn in the order the pictures were first made with (last argument
            // first): the order of a call's arguments is the compiler's choice.
            const double radius = random.range(0.8, 2.0);
            const double starY = random.range(0, y1 * 0.8);
            const double starX = random.range(0, 720);
            cairo_arc(cr, starX, starY, radius, 0, 2 * M_PI);
            setColor(cr, Rgb{255, 250, 220}, random.range(0.4, 0.9));
            cairo_fill(cr);
        }
        double mx = random.range(80, 640);
        cairo_arc(cr, mx, y1 * 0.25, 26, 0, 2 * M_PI);
        setColor(cr, Rgb{248, 240, 204});
        cairo_fill(cr);
        // A smaller disc in the sky's top colour, moved right and up, covers part of the moon and
        // leaves a crescent.
        cairo_arc(cr, mx + 10, y1 * 0.25 - 6, 22, 0, 2 * M_PI);
        setColor(cr, top);
        cairo_fill(cr);
    } else {
        if (s == Sky::Dusk) {
            cairo_arc(cr, random.range(100, 620), y1 * 0.85, 44, 0, 2 * M_PI);
            setColor(cr, Rgb{255, 214, 140}, 0.9);
            cairo_fill(cr);
        }
        for (int i = 0; i < 4; ++i) {
            double cx = random.range(20, 700), cy = random.range(20, y1 * 0.6);
            // Four overlapping puffs at -33, -11, 11 and 33 from the centre, every other one 10
            // higher, make one cloud.
            for (int k = 0; k < 4; ++k) {
                objects::ellipse(cr, cx + k * 22 - 33, cy - (k % 2) * 10, 30, 16);
                setColor(cr, Rgb{255, 255, 255}, s == Sky::Day ? 0.85 : 0.5);
                cairo_fill(cr);
            }
        }
    }
}

void sea(cairo_t* cr, double y0, double y1, Rgb c, Random& random)
{
    verticalGradient(cr, 0, y0, 720, y1 - y0, tint(c, 0.15), shade(c, 0.25));
    for (int i = 0; i < 40; ++i) {
        double y = random.range(y0 + 6, y1 - 4), x = random.range(0, 720);
        // Waves lengthen towards the viewer: 14 at the horizon, 34 at 100 below it.
        double w = 14 + (y - y0) * 0.2;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 4, x + w * 0.7, y - 4, x + w, y);
        setColor(cr, Rgb{255, 255, 255}, 0.45);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// One closed outline of humps from the left edge to past the right one. It ends 2 below y, so the
// land in front is left to the caller.
void hills(cairo_t* cr, double y, Rgb c, Random& random)
{
    cairo_move_to(cr, 0, y);
    double x = 0;
    while (x < 720) {
        double w = random.range(140, 260);
        const double rise2 = random.range(40, 90); // the second control point's first, as above
        const double rise1 = random.range(40, 90);
        // The curve reaches three quarters of its control points' height: with both rises at 80
        // the crest is 60 above y.
        cairo_curve_to(cr, x + w * 0.3, y - rise1, x + w * 0.7, y - rise2, x + w, y);
        x += w;
    }
    cairo_line_to(cr, 720, y + 2);
    cairo_line_to(cr, 0, y + 2);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// y is the foot of the buildings. Lit windows take extra numbers from random, so lit changes the
// size of the buildings that follow, not just the panes.
void skyline(cairo_t* cr, double y, Rgb c, Random& random, bool lit)
{
    double x = -10;
    while (x < 720) {
        double w = random.range(40, 90), h = random.range(50, 140);
        rectFill(cr, x, y - h, w, h, c);
        if (random.chance(0.3)) rectFill(cr, x + w * 0.3, y - h - 16, 10, 16, c);
        // The margins keep panes off the edges: a block 40 wide and 50 high has room for two
        // columns and two rows.
        if (lit)
            for (double wy = y - h + 12; wy < y - 14; wy += 20)
                for (double wx = x + 8; wx < x + w - 12; wx += 16)
                    if (random.chance(0.35)) rectFill(cr, wx, wy, 7, 9, Rgb{250, 214, 130}, 0.85);
        x += w + random.range(0, 8);
    }
}

// Paints exactly what floor does, so a change there shows in outdoor scenes too.
void ground(cairo_t* cr, double y0, double y1, Rgb c, FloorPattern pattern) { floor(cr, y0, y1, c, pattern); }

void grass(cairo_t* cr, double y0, double y1, Rgb c, Random& random, double density)
{
    verticalGradient(cr, 0, y0, 720, y1 - y0, tint(c, 0.1), shade(c, 0.15));
    // Density 1 gives 160 blades and no flowers; 4 gives 640 blades and 180 flowers. Below 1 the
    // flower count is zero or negative and that loop does not run.
    const int blades = static_cast<int>(160 * density);
    for (int i = 0; i < blades; ++i) {
        double x = random.range(0, 720), y = random.range(y0 + 6, y1);
        cairo_move_to(cr, x, y);
        const double blade = random.range(5, 10); // the height first, as above
        const double lean = random.range(-3, 3);
        cairo_line_to(cr, x + lean, y - blade);
        setColor(cr, shade(c, 0.25), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Clover and daisies in long grass: light and dark dots that show in greyscale.
    const int flowers = static_cast<int>(60 * (density - 1));
    for (int i = 0; i < flowers; ++i) {
        double x = random.range(0, 720), y = random.range(y0 + 8, y1);
        const bool light = random.chance(0.5);
        cairo_arc(cr, x, y, random.range(1.5, 3), 0, 2 * M_PI);
        setColor(cr, light ? Rgb{246, 242, 226} : shade(c, 0.45));
        cairo_fill(cr);
    }
}

// y is the eaves and y + h the ground. The roof rises 0.35 of the width above y and hangs over by
// 10 at either side.
void facade(cairo_t* cr, double x, double y, double w, double h, Rgb c, Rgb roof, Rgb trim, bool lit)
{
    rectFill(cr, x, y, w, h, c);
    cairo_move_to(cr, x - 10, y);
    cairo_line_to(cr, x + w / 2, y - w * 0.35);
    cairo_line_to(cr, x + w + 10, y);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    // One column for each full 60 of width, and at least one: 200 gives three.
    int cols = std::max(1, static_cast<int>(w / 60));
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < cols; ++k) {
            double wx = x + (k + 0.5) * w / cols - 13, wy = y + 16 + r * 56;
            // Skips a window that would come within 50 of the ground, where the door is. The
            // second row needs a house at least 156 high: 72 + 34 + 50.
            if (wy + 34 > y + h - 50) continue;
            rectFill(cr, wx - 3, wy - 3, 32, 40, trim);
            rectFill(cr, wx, wy, 26, 34, lit ? Rgb{250, 212, 120} : Rgb{120, 150, 180});
            rectFill(cr, wx + 12, wy, 2, 34, trim);
        }
    rectFill(cr, x + w / 2 - 18, y + h - 56, 36, 56, shade(c, 0.45));
    rectFill(cr, x + w / 2 - 18, y + h - 56, 36, 4, trim);
}

// The strips share the width evenly, at least three of them: 150 gives five of 30. The lower edge
// lies 4 further right, so the cloth slants.
void awning(cairo_t* cr, double x, double y, double w, Rgb c)
{
    int n = std::max(3, static_cast<int>(w / 30));
    double sw = w / n;
    for (int i = 0; i < n; ++i) {
        cairo_move_to(cr, x + i * sw, y);
        cairo_line_to(cr, x + (i + 1) * sw, y);
        cairo_line_to(cr, x + (i + 1) * sw + 4, y + 30);
        // Angles from 0 to pi sweep below the centre from right to left, so the scallop carries on
        // from the strip's right corner and ends at its left one.
        cairo_arc(cr, x + i * sw + sw / 2 + 4, y + 30, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? Rgb{250, 246, 236} : c);
        cairo_fill(cr);
    }
}

// One outline serves both sides: edge is the outer side, inner the open side, and waist the point
// 45 percent in from the edge where the cord gathers it. For a left drape from 0 to 92, waist is
// 41.4.
void drape(cairo_t* cr, double x0, double x1, double y1, Rgb c, bool leftSide)
{
    double w = x1 - x0;
    // The outline: straight at the wall edge, gathered in at two thirds of the height.
    double edge = leftSide ? x0 : x1, inner = leftSide ? x1 : x0,
           waist = leftSide ? x0 + w * 0.45 : x1 - w * 0.45;
    cairo_move_to(cr, edge, 0);
    cairo_line_to(cr, inner, 0);
    cairo_curve_to(cr, inner, y1 * 0.3, waist, y1 * 0.5, waist, y1 * 0.62);
    cairo_curve_to(cr, waist, y1 * 0.75, inner, y1 * 0.9, inner, y1);
    cairo_line_to(cr, edge, y1);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    // Nine stops alternate between light and dark across the width, which reads as vertical folds,
    // light at both ends.
    for (int i = 0; i <= 8; ++i) {
        Rgb fold = i % 2 ? shade(c, 0.35) : tint(c, 0.08);
        cairo_pattern_add_color_stop_rgb(g, i / 8.0, fold.rf(), fold.gf(), fold.bf());
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, shade(c, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The tie-back cord and its tassel.
    rectFill(cr, std::min(edge, waist) - 2, y1 * 0.6, std::fabs(waist - edge) + 4, 8, Rgb{214, 170, 80});
    cairo_arc(cr, waist, y1 * 0.64, 7, 0, 2 * M_PI);
    setColor(cr, Rgb{236, 196, 100});
    cairo_fill(cr);
    // The pelmet along the top.
    rectFill(cr, x0, 0, w, 22, shade(c, 0.2));
    rectFill(cr, x0, 22, w, 3, Rgb{214, 170, 80});
}

// Both stops have the same colour and just the opacity falls, from alpha at the centre to 0 at r,
// so the disc has no visible rim.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.rf(), c.gf(), c.bf(), alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.rf(), c.gf(), c.bf(), 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace content::levels::backdrop

// Things of the sea: quays, boats, fishermen and the lighthouse.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

void anchor(cairo_t* cr, const Look& l) // aspect 0.9
{
    cairo_arc(cr, 0, -86, 10, 0, 2 * M_PI);
    stroke(cr, l.main, 7);
    line(cr, 0, -76, 0, -10, l.main, 10);
    line(cr, -24, -62, 24, -62, l.main, 9);
    // The negative direction from pi to 0 goes through the bottom of the circle and gives the
    // curved arms, down to y -4; cairo_arc with the same angles would run over the top.
    cairo_arc_negative(cr, 0, -40, 36, M_PI, 0);
    stroke(cr, l.main, 9);
    poly(cr, {-44, -44, -30, -38, -42, -28});
    paint(cr, l.main, 2);
    poly(cr, {44, -44, 30, -38, 42, -28});
    paint(cr, l.main, 2);
}

void ropeCoil(cairo_t* cr, const Look& l) // aspect 1.6
{
    // Rings are stacked from the ground up, each 16 higher and 6 narrower per side, so upper ones
    // cover lower ones. Each is stroked twice, 12 wide in dark and 8 wide in light, which leaves a
    // dark edge of 2 on both sides. The ellipse is built again because the first stroke uses up
    // the path.
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 0, -16 - i * 16, 76 - i * 6, 16);
        stroke(cr, shade(l.main, 0.4), 12);
        ellipse(cr, 0, -16 - i * 16, 76 - i * 6, 16);
        stroke(cr, l.main, 8);
    }
    oval(cr, 0, -64, 26, 6, shade(l.main, 0.6), 0);
}

void lantern(cairo_t* cr, const Look& l) // aspect 0.6
{
    cairo_arc(cr, 0, -88, 10, M_PI, 2 * M_PI);
    stroke(cr, shade(l.main, 0.3), 4);
    poly(cr, {-22, -86, 22, -86, 28, -74, -28, -74});
    paint(cr, l.main, 3);
    box(cr, -22, -74, 44, 54, Rgb{255, 226, 140}, 2, 3);
    disc(cr, 0, -46, 9, Rgb{255, 180, 60}, 0);
    // The bars come after the flame so that it appears to burn behind them.
    line(cr, -8, -74, -8, -20, l.main, 4);
    line(cr, 8, -74, 8, -20, l.main, 4);
    box(cr, -28, -20, 56, 16, l.main, 3, 3);
}

void crate(cairo_t* cr, const Look& l) // aspect 1.2
{
    box(cr, -58, -98, 116, 96, l.main, 2, 3);
    box(cr, -58, -98, 116, 14, shade(l.main, 0.2), 0, 2);
    box(cr, -58, -16, 116, 14, shade(l.main, 0.2), 0, 2);
    // The brace runs from the lower edge of the top board (-98 + 14 = -84) to the upper edge of
    // the bottom board at -16; the label then covers its middle.
    line(cr, -50, -84, 50, -16, shade(l.main, 0.3), 9);
    box(cr, -22, -62, 44, 22, l.accent, 0, 2);
}

void gullFeather(cairo_t* cr, const Look& l) // aspect 1.8, lying
{
    // The quill goes first and the vane covers most of it, leaving the bare end from x -86 to
    // about -70 in view.
    line(cr, -86, -30, 84, -66, shade(l.main, 0.4), 4);
    cairo_move_to(cr, -70, -34);
    cairo_curve_to(cr, -30, -80, 40, -90, 84, -66);
    cairo_curve_to(cr, 40, -40, -20, -20, -70, -34);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    poly(cr, {40, -68, 84, -66, 56, -56});
    paint(cr, l.accent, 2);
    for (int i = 0; i < 4; ++i)
        line(cr, -40 + i * 26, -42 - i * 6, -30 + i * 26, -56 - i * 6, shade(l.main, 0.3), 2);
}

void fish(cairo_t* cr, const Look& l) // aspect 2.0, lying
{
    // The tail starts at x 60, under the body's right end at 62, so the body has to be painted
    // after it.
    poly(cr, {60, -50, 98, -82, 92, -50, 98, -18});
    paint(cr, shade(l.main, 0.15), 3);
    oval(cr, -10, -50, 72, 34, l.main, 3);
    cairo_arc(cr, -40, -50, 26, -0.9, 0.9);
    stroke(cr, shade(l.main, 0.35), 3);
    disc(cr, -56, -58, 6, material::white, 1.5);
    disc(cr, -56, -58, 3, material::black, 0);
    line(cr, -10, -66, 40, -54, l.accent, 4);
}

void netFloat(cairo_t* cr, const Look& l) // aspect 1.0
{
    cairo_move_to(cr, -46, -96);
    cairo_line_to(cr, 46, -96);
    stroke(cr, Rgb{200, 180, 130}, 3);
    // Strands narrow from 13 apart on the rope to 9 at y -60, where their ends lie inside the
    // float's circle and are hidden by it.
    for (int i = -3; i <= 3; ++i) line(cr, i * 13, -96, i * 9, -60, Rgb{200, 180, 130}, 2);
    disc(cr, 0, -42, 38, l.main, 3);
    line(cr, -38, -42, 38, -42, l.accent, 7);
    shine(cr, -22, -62, -10, -70, 6);
}

void boot(cairo_t* cr, const Look& l) // aspect 0.9
{
    poly(cr, {-26, -98, 14, -98, 14, -34, 44, -22, 44, -2, -26, -2});
    paint(cr, l.main, 3);
    box(cr, -30, -98, 48, 14, shade(l.main, 0.25), 3, 3);
    box(cr, -28, -10, 74, 8, shade(l.main, 0.45), 2, 2);
    shine(cr, -18, -80, -18, -20, 4);
}

void oar(cairo_t* cr, const Look& l) // aspect 2.8, lying
{
    line(cr, -134, -50, 40, -50, material::woodLight, 9);
    // The blade begins at x 30 and covers the last 10 units of the shaft. Its path returns to the
    // starting point, so it needs no closing.
    cairo_move_to(cr, 30, -50);
    cairo_curve_to(cr, 60, -76, 130, -76, 138, -50);
    cairo_curve_to(cr, 130, -24, 60, -24, 30, -50);
    paint(cr, l.main, 3);
    box(cr, -138, -56, 22, 12, l.accent, 4, 2);
}

void lampLens(cairo_t* cr, const Look& l) // aspect 0.8
{
    box(cr, -34, -14, 68, 12, material::brass, 2, 3);
    cairo_move_to(cr, -30, -14);
    cairo_line_to(cr, -38, -56);
    // Controls at y -96 lift the dome from -56 to a peak of -86, not to -96 itself.
    cairo_curve_to(cr, -38, -96, 38, -96, 38, -56);
    cairo_line_to(cr, 30, -14);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    for (int i = 0; i < 4; ++i) line(cr, -34, -26 - i * 14, 34, -26 - i * 14, tint(l.main, 0.6), 3);
    disc(cr, 0, -50, 10, Rgb{255, 236, 150}, 2);
}

// Three tubes widen to the right, and each starts a little taller than the last one ended: 22 to
// 26 at x -60 and 34 to 38 at x 30. These steps make the sections look as if they slide into each
// other.
void spyglass(cairo_t* cr, const Look& l) // aspect 2.6, lying
{
    poly(cr, {-128, -40, -60, -44, -60, -66, -128, -62});
    paint(cr, l.main, 3);
    poly(cr, {-60, -42, 30, -38, 30, -72, -60, -68});
    paint(cr, material::brass, 3);
    poly(cr, {30, -36, 126, -30, 126, -80, 30, -74});
    paint(cr, l.main, 3);
    box(cr, 118, -84, 10, 58, material::brass, 2, 2);
    line(cr, -20, -40, -20, -70, l.accent, 4);
}

void seaMap(cairo_t* cr, const Look& l) // aspect 1.5
{
    box(cr, -70, -92, 140, 86, l.main, 2, 3);
    // The rolled ends are painted over the sheet's side edges at -70 and 70, so they must come
    // after it.
    box(cr, -76, -96, 12, 94, shade(l.main, 0.2), 6, 3);
    box(cr, 64, -96, 12, 94, shade(l.main, 0.2), 6, 3);
    cairo_move_to(cr, -50, -40);
    cairo_curve_to(cr, -30, -80, 0, -30, 20, -60);
    cairo_curve_to(cr, 30, -76, 50, -50, 40, -30);
    stroke(cr, Rgb{96, 140, 90}, 5);
    line(cr, 30, -72, 42, -84, l.accent, 4);
    line(cr, 42, -72, 30, -84, l.accent, 4);
    for (int i = 0; i < 4; ++i) disc(cr, -40 + i * 18, -24 + (i % 2) * 6, 2.5, shade(l.main, 0.6), 0);
}

void sailorCap(cairo_t* cr, const Look& l) // aspect 1.5
{
    oval(cr, 0, -62, 70, 24, l.main, 3);
    // Covers the lower part of the oval, and stays white whatever the look's main colour is.
    box(cr, -48, -58, 96, 40, material::white, 4, 3);
    box(cr, -50, -26, 100, 18, l.accent, 3, 3);
    disc(cr, 0, -40, 7, material::brass, 2);
    line(cr, -64, -66, 64, -66, shade(l.main, 0.2), 3);
}

void lifebuoy(cairo_t* cr, const Look& l) // aspect 1.0
{
    disc(cr, 0, -50, 46, l.main, 3);
    for (int i = 0; i < 4; ++i) {
        // The bands sit at 45, 135, 225 and 315 degrees, each 0.64 radians wide, about 37 degrees.
        // Starting at the centre makes cairo_arc add a straight line to the rim, so each band is a
        // full wedge.
        double a = i * M_PI / 2 + M_PI / 4;
        cairo_move_to(cr, 0, -50);
        cairo_arc(cr, 0, -50, 46, a - 0.32, a + 0.32);
        cairo_close_path(cr);
        paint(cr, material::white, 2);
    }
    // Painted last to hide the tips of the wedges and turn the disc into a ring. The middle is a
    // solid colour, so the background doesn't show through.
    disc(cr, 0, -50, 22, Rgb{120, 160, 190}, 3);
}

void barrel(cairo_t* cr, const Look& l) // aspect 0.8
{
    cairo_move_to(cr, -30, -98);
    // Controls at 44 with ends at 30 push the side out to about 40 at half height, which gives the
    // barrel its belly.
    cairo_curve_to(cr, -44, -70, -44, -30, -30, -2);
    cairo_line_to(cr, 30, -2);
    cairo_curve_to(cr, 44, -30, 44, -70, 30, -98);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    line(cr, -38, -80, 38, -80, material::iron, 6);
    line(cr, -38, -20, 38, -20, material::iron, 6);
    line(cr, -10, -96, -12, -4, shade(l.main, 0.3), 2);
    line(cr, 12, -96, 14, -4, shade(l.main, 0.3), 2);
}

void bollard(cairo_t* cr, const Look& l) // aspect 0.8
{
    box(cr, -38, -14, 76, 12, shade(l.main, 0.2), 3, 3);
    box(cr, -24, -70, 48, 58, l.main, 4, 3);
    // The cap reaches from y -88 to -60 and is painted last, covering the post's flat top at -70.
    oval(cr, 0, -74, 36, 14, l.main, 3);
    shine(cr, -14, -64, -14, -20, 5);
}

} // namespace

// Adds to the end of the list, so calling it twice would repeat the entries. The name in a row
// need not match its function, as with "map" and seaMap. The lifebuoy is the one entry of
// Kind::Wall here; the others are props.
void addNautical(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"anchor", 0.9, Kind::Prop, false, anchor},
                              {"rope_coil", 1.6, Kind::Prop, false, ropeCoil},
                              {"lantern", 0.6, Kind::Prop, false, lantern},
                              {"crate", 1.2, Kind::Prop, false, crate},
                              {"gull_feather", 1.8, Kind::Prop, true, gullFeather},
                              {"fish", 2.0, Kind::Prop, true, fish},
                              {"net_float", 1.0, Kind::Prop, false, netFloat},
                              {"boot", 0.9, Kind::Prop, true, boot},
                              {"oar", 2.8, Kind::Prop, true, oar},
                              {"lamp_lens", 0.8, Kind::Prop, false, lampLens},
                              {"spyglass", 2.6, Kind::Prop, true, spyglass},
                              {"map", 1.5, Kind::Prop, true, seaMap},
                              {"sailor_cap", 1.5, Kind::Prop, false, sailorCap},
                              {"lifebuoy", 1.0, Kind::Wall, false, lifebuoy},
                              {"barrel", 0.8, Kind::Prop, false, barrel},
                              {"bollard", 0.8, Kind::Prop, false, bollard},
                          });
}

} // namespace content::objects

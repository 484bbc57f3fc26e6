// Things people carry and wear: travel, the theatre, the hotel and the park.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// The handle is an open path of three sides. Its ends at y = -78 lie below the top of the case at
// -80, so the case, drawn next, covers them.
void suitcase(cairo_t* cr, const Look& l) // aspect 1.3
{
    cairo_move_to(cr, -20, -78);
    cairo_line_to(cr, -20, -94);
    cairo_line_to(cr, 20, -94);
    cairo_line_to(cr, 20, -78);
    stroke(cr, shade(l.main, 0.5), 6);
    box(cr, -62, -80, 124, 76, l.main, 8, 3);
    box(cr, -42, -80, 12, 76, l.accent, 0, 2);
    box(cr, 30, -80, 12, 76, l.accent, 0, 2);
    box(cr, -8, -50, 16, 10, material::brass, 2, 2);
}

// Ring and neck come before the case, which overlaps the foot of the neck.
void pocketWatch(cairo_t* cr, const Look& l) // aspect 0.8
{
    cairo_arc(cr, 0, -90, 8, 0, 2 * M_PI);
    stroke(cr, l.main, 4);
    box(cr, -6, -84, 12, 10, l.main, 2, 2);
    disc(cr, 0, -40, 38, l.main, 3);
    disc(cr, 0, -40, 30, material::paper, 2);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The twelve hour dots lie at radius 25, inside the dial's 30.
        disc(cr, 25 * std::cos(a), -40 + 25 * std::sin(a), 1.8, material::black, 0);
    }
    // The hands are fixed, unlike those of the wall clock, so the watch shows the same time in any
    // variant.
    line(cr, 0, -40, 0, -60, material::black, 3);
    line(cr, 0, -40, 14, -34, material::black, 3);
}

// Brim, crown, then band: the crown hides the middle of the brim, and the band is a thick curve
// that bends with the crown's foot.
void hat(cairo_t* cr, const Look& l) // aspect 1.6, bowler
{
    oval(cr, 0, -14, 78, 12, l.main, 3);
    cairo_move_to(cr, -46, -18);
    cairo_curve_to(cr, -50, -90, 50, -90, 46, -18);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    cairo_move_to(cr, -47, -30);
    cairo_curve_to(cr, -20, -24, 20, -24, 47, -30);
    stroke(cr, l.accent, 8);
    shine(cr, -26, -56, -14, -66, 5);
}

// The plume is drawn first, so that brim and crown overlap its foot and it seems to rise from
// behind the hat.
void costumeHat(cairo_t* cr, const Look& l) // aspect 1.5, plumed tricorne
{
    cairo_move_to(cr, 20, -60);
    cairo_curve_to(cr, 30, -100, 70, -100, 72, -90);
    cairo_curve_to(cr, 60, -80, 40, -70, 30, -56);
    paint(cr, l.accent, 2.5);
    poly(cr, {-72, -20, 0, -60, 72, -20, 40, -8, 0, -18, -40, -8});
    paint(cr, l.main, 3);
    cairo_move_to(cr, -40, -30);
    cairo_curve_to(cr, -36, -76, 36, -76, 40, -30);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    line(cr, -50, -22, 50, -22, material::brass, 4);
}

// The band is the upper half of a circle of radius 42 around (0, -40). It ends at x = -42 and 42,
// within the ear cups, which are painted afterwards and hide the ends.
void headphones(cairo_t* cr, const Look& l) // aspect 1.1
{
    cairo_arc(cr, 0, -40, 42, M_PI, 2 * M_PI);
    stroke(cr, shade(l.main, 0.5), 12);
    // The second, narrower pass leaves a dark edge of 2.5 on both sides of the band; the arc has
    // to be traced again for it.
    cairo_arc(cr, 0, -40, 42, M_PI, 2 * M_PI);
    stroke(cr, l.main, 7);
    box(cr, -54, -50, 22, 46, l.main, 8, 3);
    box(cr, 32, -50, 22, 46, l.main, 8, 3);
    box(cr, -40, -44, 8, 34, l.accent, 3, 2);
    box(cr, 32, -44, 8, 34, l.accent, 3, 2);
}

void sunglasses(cairo_t* cr, const Look& l) // aspect 2.0
{
    line(cr, -94, -66, -70, -60, l.main, 5);
    line(cr, 94, -66, 70, -60, l.main, 5);
    // The bridge runs from x = -14 to 14, while the lenses begin at -12 and 12. It tucks 2 under
    // each of them and must be drawn before the loop.
    cairo_move_to(cr, -14, -58);
    cairo_curve_to(cr, -6, -66, 6, -66, 14, -58);
    stroke(cr, l.main, 5);
    const double cx[2] = {-44, 44};
    // One outline serves both lenses, as its points are offsets from the centre x. It is
    // symmetrical, so no mirroring is needed; the shine falls on the left part of both.
    for (double x : cx) {
        cairo_move_to(cr, x - 32, -66);
        cairo_line_to(cr, x + 32, -66);
        cairo_curve_to(cr, x + 32, -30, x + 20, -22, x, -22);
        cairo_curve_to(cr, x - 20, -22, x - 32, -30, x - 32, -66);
        cairo_close_path(cr);
        paint(cr, l.accent, 4);
        shine(cr, x - 18, -56, x - 8, -40, 4);
    }
}

void travelPillow(cairo_t* cr, const Look& l) // aspect 1.1
{
    // The arc sweeps 252 degrees, from -216 to 36, and leaves an opening of 108 degrees centred on
    // 90, which is straight down on screen.
    cairo_arc(cr, 0, -52, 36, -1.2 * M_PI, 0.2 * M_PI);
    stroke(cr, shade(l.main, 0.5), 32);
    cairo_arc(cr, 0, -52, 36, -1.2 * M_PI, 0.2 * M_PI);
    stroke(cr, l.main, 27);
    for (int i = 0; i < 5; ++i) {
        // Five dots follow the middle of the roll in steps of 54 degrees, from -198 to 18, so the
        // first and last sit 18 degrees in from the ends.
        double a = -1.1 * M_PI + i * 0.3 * M_PI;
        disc(cr, 36 * std::cos(a), -52 + 36 * std::sin(a), 3, l.accent, 0);
    }
}

// The dome stands on the base's top edge at y = -16. The button on top is drawn after the dome, so
// its stem overlaps the curve.
void bell(cairo_t* cr, const Look& l) // aspect 1.2, desk bell
{
    box(cr, -56, -16, 112, 14, material::woodDark, 4, 3);
    cairo_move_to(cr, -46, -16);
    cairo_curve_to(cr, -46, -78, 46, -78, 46, -16);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    box(cr, -5, -82, 10, 12, shade(l.main, 0.2), 2, 2);
    disc(cr, 0, -86, 8, shade(l.main, 0.2), 2);
    shine(cr, -28, -30, -18, -54, 6);
}

// The fob is painted over the key, whose shaft reaches y = -54, just past the fob's upper edge at
// -56, so the two look joined.
void roomKey(cairo_t* cr, const Look& l) // aspect 0.8, key with a fob
{
    disc(cr, -4, -90, 8, material::brass, 3);
    box(cr, -6, -84, 6, 30, material::brass, 2, 2);
    box(cr, 0, -70, 10, 5, material::brass, 1, 1.5);
    box(cr, 0, -62, 8, 5, material::brass, 1, 1.5);
    poly(cr, {-32, -56, 32, -56, 36, -20, 0, -2, -36, -20});
    paint(cr, l.main, 3);
    disc(cr, 0, -30, 10, l.accent, 2);
}

// The stick goes first and its upper end vanishes behind the mask. The outline runs from the left
// corner along the brow, around the right side, up to the notch for the nose at (0, -46), and back
// along the left.
void mask(cairo_t* cr, const Look& l) // aspect 1.6
{
    line(cr, 0, -40, 20, -2, material::woodDark, 5);
    cairo_move_to(cr, -76, -76);
    cairo_curve_to(cr, -40, -92, -12, -78, 0, -70);
    cairo_curve_to(cr, 12, -78, 40, -92, 76, -76);
    cairo_curve_to(cr, 74, -40, 40, -28, 10, -40);
    cairo_line_to(cr, 0, -46);
    cairo_line_to(cr, -10, -40);
    cairo_curve_to(cr, -40, -28, -74, -40, -76, -76);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The eyes are black ovals painted on the mask, not holes, so the background does not show
    // through.
    oval(cr, -32, -64, 14, 8, material::black, 2);
    oval(cr, 32, -64, 14, 8, material::black, 2);
    disc(cr, -70, -80, 6, l.accent, 2);
    disc(cr, 70, -80, 6, l.accent, 2);
}

void spotlight(cairo_t* cr, const Look& l) // aspect 0.9
{
    line(cr, 0, -40, 0, -10, material::black, 6);
    poly(cr, {-30, -2, 30, -2, 0, -12});
    paint(cr, material::black, 2);
    // The bracket is an upper half circle of radius 40, wider than the lamp's half width of 34, so
    // it shows on the left side; the front plate, painted later, covers its right end.
    cairo_arc(cr, 0, -56, 40, M_PI, 2 * M_PI);
    stroke(cr, material::iron, 5);
    box(cr, -34, -84, 68, 46, l.main, 6, 3);
    poly(cr, {34, -92, 44, -92, 44, -30, 34, -30});
    paint(cr, shade(l.main, 0.3), 2.5);
    oval(cr, 40, -61, 4, 22, Rgb{255, 240, 170}, 2);
}

void kite(cairo_t* cr, const Look& l) // aspect 0.7
{
    poly(cr, {0, -98, 30, -62, 0, -34, -30, -62});
    paint(cr, l.main, 3);
    // These two triangles recolour opposite quarters of the diamond, the upper right and the lower
    // left, and the main colour stays in the other two. Their corners are those of the diamond and
    // its centre at (0, -62).
    poly(cr, {0, -98, 30, -62, 0, -62});
    paint(cr, l.accent, 2);
    poly(cr, {0, -62, -30, -62, 0, -34});
    paint(cr, l.accent, 2);
    cairo_move_to(cr, 0, -34);
    cairo_curve_to(cr, -20, -24, 20, -14, 0, -2);
    stroke(cr, shade(l.main, 0.4), 2.5);
    // The tops of the three bows are at y = -26, -17 and -8. The .0 makes the sums doubles; an int
    // that depends on i would be a narrowing conversion inside the braces.
    for (int i = 0; i < 3; ++i) poly(cr, {-6, -26.0 + i * 9, 6, -22.0 + i * 9, -6, -18.0 + i * 9});
    fill(cr, l.accent);
}

void ball(cairo_t* cr, const Look& l) // aspect 1.0
{
    disc(cr, 0, -48, 46, l.main, 3);
    cairo_save(cr);
    circle(cr, 0, -48, 45);
    // The stripe's box is 96 wide and would stick out past the ball, so it is cut to a circle of
    // radius 45, one less than the ball, which spares its edge. A clip can only shrink, so the
    // save and restore around it are what let later drawing use the full area again.
    cairo_clip(cr);
    box(cr, -48, -60, 96, 24, l.accent, 0, 2);
    cairo_restore(cr);
    shine(cr, -22, -70, -8, -80, 7);
}

// The wings come in mirrored pairs, upper before lower, and the body is drawn over their inner
// edges. The feelers start at y = -80, just inside the body's top at -82.
void butterfly(cairo_t* cr, const Look& l) // aspect 1.2
{
    oval(cr, -30, -66, 28, 26, l.main, 3);
    oval(cr, 30, -66, 28, 26, l.main, 3);
    oval(cr, -22, -30, 18, 20, tint(l.main, 0.25), 3);
    oval(cr, 22, -30, 18, 20, tint(l.main, 0.25), 3);
    disc(cr, -32, -68, 8, l.accent, 1.5);
    disc(cr, 32, -68, 8, l.accent, 1.5);
    oval(cr, 0, -50, 5, 32, material::black, 1);
    line(cr, -2, -80, -14, -98, material::black, 2);
    line(cr, 2, -80, 14, -98, material::black, 2);
}

} // namespace

// Appends these objects to out in the order listed; an aspect changed in a drawing above has to be
// changed in its row too.
void addTravel(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"suitcase", 1.3, Kind::Prop, false, suitcase},
                              {"pocket_watch", 0.8, Kind::Prop, false, pocketWatch},
                              {"hat", 1.6, Kind::Prop, false, hat},
                              {"costume_hat", 1.5, Kind::Prop, true, costumeHat},
                              {"headphones", 1.1, Kind::Prop, false, headphones},
                              {"sunglasses", 2.0, Kind::Prop, false, sunglasses},
                              {"travel_pillow", 1.1, Kind::Prop, false, travelPillow},
                              {"bell", 1.2, Kind::Prop, false, bell},
                              {"room_key", 0.8, Kind::Prop, false, roomKey},
                              {"mask", 1.6, Kind::Prop, true, mask},
                              {"spotlight", 0.9, Kind::Prop, true, spotlight},
                              {"kite", 0.7, Kind::Prop, false, kite},
                              {"ball", 1.0, Kind::Prop, false, ball},
                              {"butterfly", 1.2, Kind::Prop, false, butterfly},
                          });
}

} // namespace content::objects

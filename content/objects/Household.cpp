// Small things of a home, a café and a kitchen.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// The shaft starts at x -60, just inside the round bow, whose right edge is at -58, so the two
// join without a gap.
void key(cairo_t* cr, const Look& l) // aspect 2.4, lying
{
    disc(cr, -88, -50, 30, l.main, 3);
    // The hole is a pale disc laid on top, not a cut-out, so the background doesn't show through.
    disc(cr, -88, -50, 12, tint(l.main, 0.85), 2);
    box(cr, -60, -60, 140, 20, l.main, 4, 3);
    box(cr, 70, -40, 14, 26, l.main, 2, 3);
    box(cr, 98, -40, 14, 36, l.main, 2, 3);
    shine(cr, -54, -54, 70, -54, 4);
}

void letter(cairo_t* cr, const Look& l) // aspect 1.5, envelope
{
    box(cr, -72, -96, 144, 94, l.main, 4, 3);
    // The flap is left open, because closing it would stroke a second line along the envelope's
    // top edge.
    poly(cr, {-72, -96, 0, -40, 72, -96}, false);
    stroke(cr, shade(l.main, 0.5), 3);
    disc(cr, 0, -44, 12, l.accent, 2);
}

// The hand is a single path, traced up from the left of the wrist, over thumb and fingers and back
// down, so the outline follows the silhouette without seams between the fingers.
void glove(cairo_t* cr, const Look& l) // aspect 0.8
{
    cairo_move_to(cr, -26, -2);
    cairo_line_to(cr, -28, -48);
    cairo_curve_to(cr, -40, -60, -38, -74, -30, -70);
    cairo_line_to(cr, -22, -60);
    cairo_line_to(cr, -22, -92);
    cairo_curve_to(cr, -22, -100, -10, -100, -10, -92);
    cairo_line_to(cr, -8, -66);
    cairo_line_to(cr, -6, -98);
    cairo_curve_to(cr, -6, -102, 6, -102, 6, -96);
    cairo_line_to(cr, 8, -66);
    cairo_line_to(cr, 14, -94);
    cairo_curve_to(cr, 16, -100, 28, -98, 26, -90);
    cairo_line_to(cr, 22, -62);
    cairo_line_to(cr, 30, -80);
    cairo_curve_to(cr, 34, -86, 40, -82, 38, -76);
    cairo_line_to(cr, 26, -40);
    cairo_line_to(cr, 26, -2);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    box(cr, -28, -18, 56, 16, l.accent, 3, 2);
}

void teacup(cairo_t* cr, const Look& l) // aspect 1.5
{
    oval(cr, 0, -8, 68, 8, tint(l.main, 0.5), 2);
    // With y growing downwards, -90 to 90 degrees runs through the right-hand side, so the handle
    // bulges away from the cup.
    cairo_arc(cr, 50, -54, 18, -M_PI / 2, M_PI / 2);
    stroke(cr, shade(l.main, 0.2), 7);
    cairo_move_to(cr, -52, -80);
    cairo_curve_to(cr, -50, -30, -30, -16, 0, -16);
    cairo_curve_to(cr, 30, -16, 50, -30, 52, -80);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // Laid over the straight edge that closing the cup's path leaves at y -80, which makes the cup
    // look round.
    oval(cr, 0, -80, 52, 9, shade(l.accent, 0.4), 2);
    line(cr, -44, -62, 44, -62, l.accent, 5);
}

void photoFrame(cairo_t* cr, const Look& l) // aspect 0.8, standing
{
    box(cr, -38, -98, 76, 96, l.main, 4, 3);
    // The picture has fixed colours, so a recolour changes the frame alone. The hills below must
    // keep its width, -28 to 28, and its foot at -14 (-86 + 72).
    box(cr, -28, -86, 56, 72, Rgb{200, 222, 236}, 0, 2);
    poly(cr, {-28, -14, -10, -44, 4, -28, 14, -40, 28, -14});
    paint(cr, Rgb{96, 150, 96}, 1.5);
    disc(cr, 12, -66, 7, Rgb{250, 220, 120}, 1.5);
    shine(cr, -34, -94, -34, -8, 3);
}

void coffeeCup(cairo_t* cr, const Look& l) // aspect 0.9, takeaway cup
{
    poly(cr, {-34, -82, 34, -82, 26, -2, -26, -2});
    paint(cr, l.main, 3);
    box(cr, -31, -60, 62, 26, l.accent, 0, 2);
    box(cr, -40, -96, 80, 14, shade(l.main, 0.3), 5, 3);
}

void receipt(cairo_t* cr, const Look& l) // aspect 0.55
{
    poly(cr, {-24, -98, 24, -98, 24, -8, 18, -2, 12, -8, 6, -2, 0, -8, -6, -2, -12, -8, -18, -2, -24, -8});
    paint(cr, l.main, 2.5);
    // Rows run from y -86 to -26 in steps of 12; odd ones stop at x 8 instead of 16, like uneven
    // lines of print.
    for (int i = 0; i < 6; ++i)
        line(cr, -16, -86 + i * 12, (i % 2) ? 8 : 16, -86 + i * 12, shade(l.main, 0.55), 3);
    line(cr, -16, -18, 16, -18, l.accent, 4);
}

void umbrella(cairo_t* cr, const Look& l) // aspect 0.9, open
{
    line(cr, 0, -80, 0, -12, shade(l.main, 0.5), 5);
    // 0 to pi is the lower half circle here, so the hook leaves the stick at (0, -12), dips to y
    // -2 and ends at (-20, -12).
    cairo_arc(cr, -10, -12, 10, 0, M_PI);
    stroke(cr, shade(l.main, 0.5), 5);
    cairo_move_to(cr, -44, -52);
    cairo_curve_to(cr, -44, -84, -20, -96, 0, -96);
    cairo_curve_to(cr, 20, -96, 44, -84, 44, -52);
    // Four shallow curves lead back to the left, meeting at y -52. The last ends on the starting
    // point, so the outline has no gap although the path isn't closed.
    cairo_curve_to(cr, 36, -58, 26, -58, 22, -52);
    cairo_curve_to(cr, 14, -58, 6, -58, 0, -52);
    cairo_curve_to(cr, -6, -58, -14, -58, -22, -52);
    cairo_curve_to(cr, -26, -58, -36, -58, -44, -52);
    paint(cr, l.main, 3);
    poly(cr, {0, -96, -10, -54}, false);
    stroke(cr, shade(l.main, 0.35), 2);
    poly(cr, {0, -96, 10, -54}, false);
    stroke(cr, shade(l.main, 0.35), 2);
}

void scarf(cairo_t* cr, const Look& l) // aspect 1.0, hanging loop
{
    cairo_move_to(cr, -30, -96);
    cairo_curve_to(cr, -44, -60, -40, -40, -20, -20);
    cairo_line_to(cr, -24, -4);
    cairo_line_to(cr, -6, -4);
    cairo_line_to(cr, -4, -30);
    cairo_curve_to(cr, -20, -50, -18, -74, -10, -90);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    cairo_move_to(cr, 30, -96);
    cairo_curve_to(cr, 40, -70, 30, -40, 14, -20);
    cairo_line_to(cr, 22, -4);
    cairo_line_to(cr, 38, -8);
    cairo_line_to(cr, 30, -26);
    cairo_curve_to(cr, 46, -50, 48, -80, 42, -96);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // Painted last, from y -100 to -86, to cover the raw upper ends of both tails.
    box(cr, -34, -100, 78, 14, shade(l.main, 0.15), 6, 3);
    for (int i = 0; i < 3; ++i) line(cr, -40 + i * 4, -50 + i * 12, -22 + i * 3, -52 + i * 12, l.accent, 4);
}

void sugarBowl(cairo_t* cr, const Look& l) // aspect 1.2
{
    oval(cr, 0, -6, 40, 6, shade(l.main, 0.2), 2);
    cairo_move_to(cr, -50, -62);
    cairo_curve_to(cr, -50, -20, -30, -10, 0, -10);
    cairo_curve_to(cr, 30, -10, 50, -20, 50, -62);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    oval(cr, 0, -64, 48, 10, tint(l.main, 0.3), 2.5);
    disc(cr, 0, -82, 9, l.accent, 2.5);
    // Has to follow the knob: it starts at y -79 and so covers the knob's lower edge at -73.
    oval(cr, 0, -72, 30, 7, tint(l.main, 0.3), 2.5);
    line(cr, -40, -44, 40, -44, l.accent, 4);
}

void mug(cairo_t* cr, const Look& l) // aspect 1.0
{
    cairo_arc(cr, 30, -50, 20, -M_PI / 2, M_PI / 2);
    stroke(cr, shade(l.main, 0.25), 9);
    // The body's right edge is at 32 (-38 + 70), past the handle's ends at 30, so painting it
    // second hides them.
    box(cr, -38, -90, 70, 88, l.main, 8, 3);
    box(cr, -38, -64, 70, 14, l.accent, 0, 2);
    shine(cr, -28, -80, -28, -16, 5);
}

void mitten(cairo_t* cr, const Look& l) // aspect 0.8
{
    cairo_move_to(cr, -24, -4);
    cairo_line_to(cr, -26, -60);
    // The controls at y -104 lie outside the object's box, but the curve climbs only three
    // quarters of the way from -60, to -93.
    cairo_curve_to(cr, -26, -104, 30, -104, 28, -60);
    cairo_line_to(cr, 26, -4);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    oval(cr, -30, -52, 10, 18, l.main, 3);
    box(cr, -28, -22, 56, 20, l.accent, 4, 2.5);
    disc(cr, 2, -66, 6, tint(l.main, 0.6), 1.5);
}

void kettle(cairo_t* cr, const Look& l) // aspect 1.2
{
    // The spout comes before the body so that the body covers its root.
    poly(cr, {40, -40, 58, -66, 52, -70, 30, -52});
    paint(cr, l.main, 3);
    cairo_arc(cr, 0, -66, 28, M_PI, 2 * M_PI);
    stroke(cr, material::black, 6);
    cairo_move_to(cr, -44, -4);
    cairo_curve_to(cr, -52, -40, -36, -66, 0, -66);
    cairo_curve_to(cr, 36, -66, 52, -40, 44, -4);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    disc(cr, 0, -70, 6, material::black, 2);
    shine(cr, -30, -46, -20, -56, 5);
}

void rollingPin(cairo_t* cr, const Look& l) // aspect 3.0, lying
{
    box(cr, -148, -62, 40, 20, l.accent, 8, 3);
    box(cr, 108, -62, 40, 20, l.accent, 8, 3);
    // The roller overlaps each handle by 2 units (110 against 108), so no gap shows at the joints.
    box(cr, -110, -80, 220, 56, l.main, 24, 3);
    shine(cr, -90, -68, 90, -68, 5);
}

void cheese(cairo_t* cr, const Look& l) // aspect 1.4, wedge
{
    poly(cr, {-66, -6, 66, -6, 66, -58, -66, -34});
    paint(cr, l.main, 3);
    // This face shares the front's upper edge, (-66, -34) to (66, -58); move both together or the
    // wedge comes apart.
    poly(cr, {-66, -34, 66, -58, 40, -90});
    paint(cr, tint(l.main, 0.3), 3);
    disc(cr, -20, -22, 8, shade(l.main, 0.2), 1.5);
    disc(cr, 30, -30, 10, shade(l.main, 0.2), 1.5);
    disc(cr, 10, -60, 6, shade(l.main, 0.2), 1.5);
}

void jamJar(cairo_t* cr, const Look& l) // aspect 0.8
{
    box(cr, -34, -76, 68, 74, l.main, 10, 3);
    box(cr, -30, -96, 60, 20, l.accent, 3, 3);
    box(cr, -24, -54, 48, 30, material::paper, 4, 2);
    // Uses the jar's own colour, so the mark on the label still matches the contents after a
    // recolour.
    disc(cr, 0, -39, 8, l.main, 1.5);
}

void ladle(cairo_t* cr, const Look& l) // aspect 0.5, hanging
{
    line(cr, 0, -94, 0, -36, l.main, 8);
    disc(cr, 0, -96, 4, shade(l.main, 0.4), 1.5);
    // The arc is the lower half circle, and closing it draws the straight rim. The handle stops at
    // y -36, but its round cap adds 4 and brings it down to the rim's outline.
    cairo_arc(cr, 0, -30, 22, 0, M_PI);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    shine(cr, -12, -22, 8, -14, 4);
}

void snowGlobe(cairo_t* cr, const Look& l) // aspect 0.9
{
    poly(cr, {-40, -2, 40, -2, 32, -24, -32, -24});
    paint(cr, l.accent, 3);
    disc(cr, 0, -60, 38, Rgb{196, 224, 240}, 3);
    poly(cr, {-16, -28, 16, -28, 0, -70});
    paint(cr, l.main, 2);
    // The remainders scatter the flakes, yet give the same places on each drawing: i = 1 gives
    // (-24 + 37, -80 + 23) = (13, -57), and i = 2 gives (-24 + 24, -80 + 6) = (0, -74). Nothing
    // clips them to the ball, so wider ranges could put flakes outside it.
    for (int i = 0; i < 7; ++i) disc(cr, -24 + (i * 37) % 50, -80 + (i * 23) % 40, 3, material::white, 0);
    shine(cr, -22, -80, -12, -88, 5);
}

// The path runs down the right side and back up the left with mirrored values, so a change to one
// side needs the same on the other.
void vase(cairo_t* cr, const Look& l) // aspect 0.7
{
    cairo_move_to(cr, -16, -98);
    cairo_line_to(cr, 16, -98);
    cairo_curve_to(cr, 14, -80, 34, -66, 32, -36);
    cairo_curve_to(cr, 30, -14, 20, -2, 0, -2);
    cairo_curve_to(cr, -20, -2, -30, -14, -32, -36);
    cairo_curve_to(cr, -34, -66, -14, -80, -16, -98);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    line(cr, -30, -44, 30, -44, l.accent, 5);
    line(cr, -24, -26, 24, -26, l.accent, 3);
    shine(cr, -20, -60, -22, -30, 5);
}

void bottle(cairo_t* cr, const Look& l) // aspect 0.4
{
    cairo_move_to(cr, -8, -98);
    cairo_line_to(cr, 8, -98);
    cairo_line_to(cr, 8, -72);
    cairo_curve_to(cr, 18, -64, 18, -58, 18, -50);
    cairo_line_to(cr, 18, -6);
    // Controls at y -2 between ends at -6 bring the middle of the foot down to -3, so it is only
    // slightly rounded.
    cairo_curve_to(cr, 18, -2, -18, -2, -18, -6);
    cairo_line_to(cr, -18, -50);
    cairo_curve_to(cr, -18, -58, -18, -64, -8, -72);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    box(cr, -17, -40, 34, 22, l.accent, 0, 2);
    box(cr, -9, -100, 18, 8, material::woodLight, 2, 2);
    shine(cr, -10, -54, -10, -12, 4);
}

void bucket(cairo_t* cr, const Look& l) // aspect 1.0
{
    cairo_arc(cr, 0, -74, 40, M_PI, 2 * M_PI);
    stroke(cr, material::iron, 4);
    poly(cr, {-42, -74, 42, -74, 32, -2, -32, -2});
    paint(cr, l.main, 3);
    // Both hoops end on the slanting sides: the half width at y -60 is 42 - 10 * 14 / 72, about
    // 40, and at -14 about 34.
    line(cr, -40, -60, 40, -60, shade(l.main, 0.3), 4);
    line(cr, -34, -14, 34, -14, shade(l.main, 0.3), 4);
}

void basket(cairo_t* cr, const Look& l) // aspect 1.4
{
    cairo_arc(cr, 0, -56, 44, M_PI, 2 * M_PI);
    stroke(cr, shade(l.main, 0.3), 7);
    poly(cr, {-66, -56, 66, -56, 54, -2, -54, -2});
    paint(cr, l.main, 3);
    // Each row is 14 lower and 3 narrower on each side, which follows the lean of the sides (12 in
    // 54).
    for (int i = 0; i < 3; ++i)
        line(cr, -62 + i * 3, -42 + i * 14, 62 - i * 3, -42 + i * 14, shade(l.main, 0.35), 3);
    for (int i = -2; i <= 2; ++i) line(cr, i * 22, -54, i * 19, -4, shade(l.main, 0.35), 2.5);
}

void apple(cairo_t* cr, const Look& l) // aspect 1.0
{
    cairo_move_to(cr, 0, -76);
    // Both halves meet at (0, -76) and (0, -8), with controls above the first and below the
    // second; this makes the dip at the stem and the notch at the foot.
    cairo_curve_to(cr, -30, -94, -48, -70, -46, -46);
    cairo_curve_to(cr, -44, -16, -20, -2, 0, -8);
    cairo_curve_to(cr, 20, -2, 44, -16, 46, -46);
    cairo_curve_to(cr, 48, -70, 30, -94, 0, -76);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    line(cr, 0, -76, 4, -96, material::woodDark, 5);
    poly(cr, {4, -88, 30, -98, 22, -84});
    paint(cr, material::leaf, 2);
    shine(cr, -28, -60, -24, -40, 6);
}

void iceCream(cairo_t* cr, const Look& l) // aspect 0.6
{
    poly(cr, {-24, -54, 24, -54, 0, -2});
    paint(cr, Rgb{222, 170, 104}, 3);
    line(cr, -14, -44, 6, -20, Rgb{176, 122, 64}, 2);
    line(cr, 14, -44, -6, -20, Rgb{176, 122, 64}, 2);
    // The scoop reaches down to y -48 and overlaps the cone's top edge at -54. It follows the
    // look, while the cone's browns are fixed.
    disc(cr, 0, -70, 22, l.main, 3);
    disc(cr, 0, -88, 12, l.accent, 2.5);
}

void rose(cairo_t* cr, const Look& l) // aspect 0.5
{
    line(cr, 0, -70, 2, -2, material::leafDark, 5);
    poly(cr, {2, -36, 22, -48, 18, -34});
    paint(cr, material::leaf, 2);
    poly(cr, {0, -24, -20, -34, -16, -20});
    paint(cr, material::leaf, 2);
    disc(cr, 0, -80, 18, l.main, 3);
    // Stopping at 1.6 pi, or 288 degrees, leaves a gap at the upper right, so the ring reads as a
    // curled petal.
    cairo_arc(cr, 0, -80, 10, 0, 1.6 * M_PI);
    stroke(cr, shade(l.main, 0.4), 3);
}

void flowerBunch(cairo_t* cr, const Look& l) // aspect 0.9
{
    for (int i = -2; i <= 2; ++i) line(cr, i * 4, -10, i * 14, -60, material::leafDark, 4);
    poly(cr, {-24, -40, 24, -40, 8, -2, -8, -2});
    paint(cr, l.accent, 3);
    // Blossom centres, paired by index. Both arrays must hold at least the 7 entries that the
    // loops below read.
    const double px[] = {-30, -14, 4, 22, 34, -4, 14};
    const double py[] = {-66, -82, -90, -80, -62, -68, -64};
    for (int i = 0; i < 7; ++i) disc(cr, px[i], py[i], 11, i % 2 ? tint(l.main, 0.35) : l.main, 2.5);
    // A second pass, so that no later blossom can cover the centre of an earlier one.
    for (int i = 0; i < 7; ++i) disc(cr, px[i], py[i], 3.5, Rgb{250, 214, 90}, 0);
}

void teapot(cairo_t* cr, const Look& l) // aspect 1.5
{
    poly(cr, {44, -36, 70, -64, 64, -68, 38, -50});
    paint(cr, l.main, 3);
    cairo_arc(cr, -50, -44, 16, M_PI / 2, 3 * M_PI / 2);
    stroke(cr, shade(l.main, 0.2), 7);
    oval(cr, 0, -40, 48, 38, l.main, 3);
    // The lid spans y -82 to -70 and must follow the body to cover its top at -78.
    oval(cr, 0, -76, 26, 6, tint(l.main, 0.3), 2.5);
    disc(cr, 0, -86, 6, l.accent, 2);
    line(cr, -44, -36, 44, -36, l.accent, 4);
    shine(cr, -30, -56, -20, -64, 5);
}

void plate(cairo_t* cr, const Look& l) // aspect 2.4, lying
{
    oval(cr, 0, -40, 116, 34, l.main, 3);
    oval(cr, 0, -40, 76, 20, tint(l.main, 0.3), 2);
    cairo_save(cr);
    // This ring lies between the rim (116 by 34) and the inner oval (76 by 20). cairo_restore
    // brings back the drawing state but not the path, so the ellipse is still there to stroke.
    ellipse(cr, 0, -40, 100, 28);
    cairo_restore(cr);
    stroke(cr, l.accent, 3);
}

void candle(cairo_t* cr, const Look& l) // aspect 0.5
{
    oval(cr, 0, -8, 24, 6, material::brass, 2);
    box(cr, -14, -72, 28, 64, l.main, 3, 3);
    line(cr, 0, -72, 0, -80, material::black, 2);
    // The flame starts and ends at (0, -98), so it needs no closing. It reaches down to y -78 and,
    // painted after the wick, covers the wick's tip at -80.
    cairo_move_to(cr, 0, -98);
    cairo_curve_to(cr, 10, -86, 8, -78, 0, -78);
    cairo_curve_to(cr, -8, -78, -10, -86, 0, -98);
    paint(cr, material::flame, 1.5);
    shine(cr, -8, -66, -8, -16, 4);
}

} // namespace

// Appends to the caller's list and leaves earlier entries in place, so a second call would add the
// same names again. The number in each row has to agree with the coordinates in its drawing
// function: 2.4 for the key means x from -120 to 120, and its bow reaches -118, so a smaller value
// would leave part of it outside the box.
void addHousehold(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"key", 2.4, Kind::Prop, true, key},
                              {"letter", 1.5, Kind::Prop, false, letter},
                              {"glove", 0.8, Kind::Prop, true, glove},
                              {"teacup", 1.5, Kind::Prop, true, teacup},
                              {"photo_frame", 0.8, Kind::Prop, false, photoFrame},
                              {"coffee_cup", 0.9, Kind::Prop, false, coffeeCup},
                              {"receipt", 0.55, Kind::Prop, false, receipt},
                              {"umbrella", 0.9, Kind::Prop, true, umbrella},
                              {"scarf", 1.0, Kind::Prop, false, scarf},
                              {"sugar_bowl", 1.2, Kind::Prop, false, sugarBowl},
                              {"mug", 1.0, Kind::Prop, true, mug},
                              {"mitten", 0.8, Kind::Prop, true, mitten},
                              {"kettle", 1.2, Kind::Prop, true, kettle},
                              {"rolling_pin", 3.0, Kind::Prop, false, rollingPin},
                              {"cheese", 1.4, Kind::Prop, true, cheese},
                              {"jam_jar", 0.8, Kind::Prop, false, jamJar},
                              {"ladle", 0.5, Kind::Prop, false, ladle},
                              {"snow_globe", 0.9, Kind::Prop, false, snowGlobe},
                              {"vase", 0.7, Kind::Prop, false, vase},
                              {"bottle", 0.4, Kind::Prop, false, bottle},
                              {"bucket", 1.0, Kind::Prop, false, bucket},
                              {"basket", 1.4, Kind::Prop, false, basket},
                              {"apple", 1.0, Kind::Prop, false, apple},
                              {"ice_cream", 0.6, Kind::Prop, false, iceCream},
                              {"rose", 0.5, Kind::Prop, true, rose},
                              {"flower_bunch", 0.9, Kind::Prop, false, flowerBunch},
                              {"teapot", 1.5, Kind::Prop, true, teapot},
                              {"plate", 2.4, Kind::Prop, false, plate},
                              {"candle", 0.5, Kind::Prop, false, candle},
                          });
}

} // namespace content::objects

// Plants, potted and planted.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Draws a pot of height h centred on x = 0. The sides taper from w at the top to 0.76 * w at the
// foot, and the rim is 6 wider than w. For w = 44 and h = 36 the rim spans -25 to 25 and starts at
// y = -42. Callers draw it last, so that it hides the foot of the plant.
void pot(cairo_t* cr, double w, double h, Rgb c)
{
    poly(cr, {-w / 2, -h, w / 2, -h, w * 0.38, -2, -w * 0.38, -2});
    paint(cr, c, 3);
    box(cr, -w / 2 - 3, -h - 6, w + 6, 10, shade(c, 0.12), 3, 3);
}

void pottedPlant(cairo_t* cr, const Look& l) // aspect 0.7
{
    const double a[7] = {-1.1, -0.7, -0.35, 0, 0.35, 0.7, 1.1};
    for (int i = 0; i < 7; ++i) {
        // The leaf leans by a[i] from upright, and its centre goes halfway along (dx, dy) from (0,
        // -40). The middle leaf has dx = 0 and dy = -52, so it is centred at (0, -66) and its tip
        // reaches -94.
        double dx = std::sin(a[i]) * 30, dy = -std::cos(a[i]) * 52;
        cairo_save(cr);
        cairo_translate(cr, dx * 0.5, -40 + dy * 0.5);
        cairo_rotate(cr, a[i]);
        ellipse(cr, 0, 0, 9, 28);
        // A path is not part of the state that cairo_restore brings back, so the turned ellipse
        // survives and is painted under the normal transform. Without the restore the shifts and
        // turns would pile up from leaf to leaf.
        cairo_restore(cr);
        paint(cr, i % 2 ? l.main : shade(l.main, 0.2), 2.5);
    }
    pot(cr, 44, 36, l.accent);
}

// Six fronds fan out from the top of the trunk in steps of 36 degrees, from pointing left at i = 0
// to pointing right at i = 5.
void pottedPalm(cairo_t* cr, const Look& l) // aspect 0.8
{
    line(cr, 0, -36, 0, -70, material::woodDark, 6);
    for (int i = 0; i < 6; ++i) {
        double a = -M_PI + i * M_PI / 5;
        double ex = 38 * std::cos(a), ey = -70 + 26 * std::sin(a) * (a < -M_PI / 2 || a > -M_PI / 2 ? 1 : 1);
        cairo_move_to(cr, 0, -72);
        cairo_curve_to(cr, ex * 0.5, -96, ex, ey - 20, ex, ey + 16);
        stroke(cr, shade(l.main, 0.3), 10);
        // The frond is traced again, 6 wide over 10, which leaves 2 units of dark edge on both
        // sides.
        cairo_move_to(cr, 0, -72);
        cairo_curve_to(cr, ex * 0.5, -96, ex, ey - 20, ex, ey + 16);
        stroke(cr, l.main, 6);
    }
    pot(cr, 40, 30, l.accent);
}

// The two darker discs are painted first, so that the main crown overlaps them and seems nearer;
// the pale spot on it has to come last.
void tree(cairo_t* cr, const Look& l) // aspect 0.8
{
    box(cr, -8, -46, 16, 44, material::woodDark, 3, 2.5);
    disc(cr, -18, -60, 22, shade(l.main, 0.15), 2.5);
    disc(cr, 18, -58, 22, shade(l.main, 0.15), 2.5);
    disc(cr, 0, -76, 26, l.main, 2.5);
    disc(cr, -10, -82, 8, tint(l.main, 0.25), 0);
}

void bush(cairo_t* cr, const Look& l) // aspect 1.4
{
    disc(cr, -40, -30, 28, shade(l.main, 0.15), 2.5);
    disc(cr, 40, -30, 28, shade(l.main, 0.15), 2.5);
    disc(cr, 0, -50, 42, l.main, 2.5);
    box(cr, -64, -22, 128, 20, shade(l.main, 0.2), 10, 2.5);
    // Five dots spread from x = -40 to 40 and alternate between y = -52 and -32.
    for (int i = 0; i < 5; ++i) disc(cr, -40 + i * 20, -52 + (i % 2) * 20, 5, l.accent, 1.5);
}

// The short boxes join the arms to the trunk, so they are drawn after both. The trunk ends at y =
// -26, behind the pot, whose rim begins at -34.
void cactus(cairo_t* cr, const Look& l) // aspect 0.6
{
    box(cr, -10, -96, 20, 70, l.main, 10, 2.5);
    box(cr, -26, -74, 10, 30, l.main, 5, 2.5);
    box(cr, -24, -50, 16, 8, l.main, 3, 2);
    box(cr, 16, -82, 10, 28, l.main, 5, 2.5);
    box(cr, 8, -60, 16, 8, l.main, 3, 2);
    pot(cr, 40, 28, l.accent);
}

void fern(cairo_t* cr, const Look& l) // aspect 1.2
{
    for (int i = 0; i < 7; ++i) {
        // The half step keeps the outer fronds off the ground line: they start about 13 degrees
        // above it, and i = 3 points straight up.
        double a = -M_PI + (i + 0.5) * M_PI / 7;
        double ex = 56 * std::cos(a), ey = -8 + 88 * std::sin(a);
        cairo_move_to(cr, 0, -6);
        cairo_curve_to(cr, ex * 0.3, ey * 0.8, ex * 0.8, ey, ex, ey * 0.7);
        stroke(cr, shade(l.main, 0.3), 9);
        cairo_move_to(cr, 0, -6);
        cairo_curve_to(cr, ex * 0.3, ey * 0.8, ex * 0.8, ey, ex, ey * 0.7);
        stroke(cr, i % 2 ? l.main : tint(l.main, 0.2), 5);
    }
}

void flowerBed(cairo_t* cr, const Look& l) // aspect 2.2
{
    box(cr, -106, -30, 212, 28, material::woodDark, 3, 3);
    for (int i = 0; i < 9; ++i) {
        // Nine stems stand 23 apart, from x = -92 to 92. Odd ones lean 4 to the right and even
        // ones 4 to the left, and the flower repeats the same offset to stay in line.
        double x = -92 + i * 23;
        line(cr, x, -30, x + (i % 2 ? 4 : -4), -70, material::leafDark, 4);
        disc(cr, x + (i % 2 ? 4 : -4), -74 - (i % 3) * 6, 11, i % 2 ? l.main : l.accent, 2.5);
        disc(cr, x + (i % 2 ? 4 : -4), -74 - (i % 3) * 6, 4, Rgb{250, 220, 90}, 0);
    }
}

void sunflower(cairo_t* cr, const Look& l) // aspect 0.45
{
    line(cr, 0, -70, 0, -2, material::leafDark, 5);
    poly(cr, {0, -36, 20, -46, 14, -30});
    paint(cr, material::leaf, 2);
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        // Ten petals circle the centre at radius 14; the brown disc of radius 10 comes after them
        // to cover their inner ends.
        disc(cr, 14 * std::cos(a), -78 + 14 * std::sin(a), 7, l.main, 1.5);
    }
    disc(cr, 0, -78, 10, Rgb{110, 70, 40}, 2);
}

} // namespace

// Appends the plants to out. The pot helper is not registered, as it is only a part of other
// drawings.
void addPlants(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"potted_plant", 0.7, Kind::Plant, false, pottedPlant},
                              {"potted_palm", 0.8, Kind::Plant, false, pottedPalm},
                              {"tree", 0.8, Kind::Plant, false, tree},
                              {"bush", 1.4, Kind::Plant, false, bush},
                              {"cactus", 0.6, Kind::Plant, true, cactus},
                              {"fern", 1.2, Kind::Plant, false, fern},
                              {"flower_bed", 2.2, Kind::Plant, false, flowerBed},
                              {"sunflower", 0.45, Kind::Plant, true, sunflower},
                          });
}

} // namespace content::objects

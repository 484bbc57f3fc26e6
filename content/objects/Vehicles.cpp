// Things with wheels and hulls.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// The hub at half the radius goes on after the tyre, so the order of the two discs matters.
// Callers choose y and r so that the tyre ends just above the ground line y = 0: the car's -20 +
// 18 gives -2, the trolley's -8 + 7 gives -1.
void wheel(cairo_t* cr, double x, double y, double r)
{
    disc(cr, x, y, r, material::black, 2);
    disc(cr, x, y, r * 0.5, material::steel, 1.5);
}

// The drawing space is centred on x = 0, with the ground at y = 0 and up negative, about 100 units
// tall. Aspect 2.2 therefore allows some 220 units of width, and this body runs from -104 to 106.
// addVehicles repeats the number, so the two change together.
void car(cairo_t* cr, const Look& l) // aspect 2.2
{
    cairo_move_to(cr, -104, -22);
    cairo_line_to(cr, -104, -48);
    cairo_curve_to(cr, -100, -56, -80, -58, -64, -60);
    cairo_line_to(cr, -42, -88);
    cairo_line_to(cr, 40, -88);
    cairo_line_to(cr, 66, -60);
    cairo_curve_to(cr, 90, -58, 106, -52, 106, -40);
    cairo_line_to(cr, 106, -22);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The windows follow the body paint, which would cover them otherwise. The strip left between
    // x = -4 and 4 reads as the door pillar.
    poly(cr, {-54, -62, -36, -82, -4, -82, -4, -62});
    paint(cr, material::glass, 2);
    poly(cr, {4, -62, 4, -82, 36, -82, 54, -62});
    paint(cr, material::glass, 2);
    box(cr, 94, -48, 10, 8, Rgb{255, 230, 140}, 2, 1.5);
    line(cr, -100, -36, 102, -36, shade(l.main, 0.25), 2);
    wheel(cr, -64, -20, 18);
    wheel(cr, 64, -20, 18);
}

void van(cairo_t* cr, const Look& l) // aspect 2.0
{
    // The load box ends at x = -96 + 140 = 44 and y = -92 + 72 = -20, exactly where the cab
    // polygon starts.
    box(cr, -96, -92, 140, 72, l.main, 6, 3);
    poly(cr, {44, -20, 44, -76, 74, -76, 96, -46, 96, -20});
    paint(cr, l.main, 3);
    poly(cr, {52, -70, 72, -70, 88, -48, 52, -48});
    paint(cr, material::glass, 2);
    box(cr, -80, -74, 104, 30, l.accent, 3, 2);
    wheel(cr, -60, -20, 18);
    wheel(cr, 62, -20, 18);
}

void bicycle(cairo_t* cr, const Look& l) // aspect 1.7
{
    for (double x : {-52.0, 52.0}) {
        circle(cr, x, -32, 28);
        stroke(cr, material::black, 5);
        disc(cr, x, -32, 4, material::steel, 1);
    }
    // One line runs from the rear hub to the pedals, the handlebar post, the saddle post and back
    // to the pedals, which is why (-14, -32) is listed twice.
    poly(cr, {-52, -32, -14, -32, 24, -70, -26, -70, -14, -32}, false);
    stroke(cr, l.main, 6);
    line(cr, 24, -70, 52, -32, l.main, 6);
    line(cr, -26, -70, -30, -80, l.main, 5);
    box(cr, -44, -86, 26, 8, material::black, 3, 2);
    line(cr, 24, -70, 20, -90, l.main, 5);
    line(cr, 12, -92, 32, -92, material::black, 5);
}

void rowboat(cairo_t* cr, const Look& l) // aspect 2.6
{
    cairo_move_to(cr, -128, -70);
    cairo_line_to(cr, 128, -70);
    cairo_curve_to(cr, 112, -20, 70, -4, 0, -4);
    cairo_curve_to(cr, -70, -4, -112, -20, -128, -70);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    line(cr, -120, -58, 120, -58, l.accent, 7);
    line(cr, -40, -78, 60, -94, material::woodLight, 5);
    // The rim comes last and spans y from -76 to -68, hiding the hull's top edge at -70.
    box(cr, -128, -76, 256, 8, material::woodDark, 3, 2.5);
}

void sailboat(cairo_t* cr, const Look& l) // aspect 1.1
{
    line(cr, 0, -98, 0, -24, material::woodDark, 4);
    poly(cr, {4, -96, 46, -30, 4, -30});
    paint(cr, material::white, 2.5);
    poly(cr, {-4, -84, -36, -34, -4, -34});
    paint(cr, l.accent, 2.5);
    cairo_move_to(cr, -52, -26);
    cairo_line_to(cr, 54, -26);
    cairo_curve_to(cr, 44, -6, 24, -4, 0, -4);
    cairo_curve_to(cr, -24, -4, -44, -8, -52, -26);
    cairo_close_path(cr);
    // Painting the hull last hides the mast's foot, which reaches y = -24, below the deck at -26.
    paint(cr, l.main, 3);
}

void cart(cairo_t* cr, const Look& l) // aspect 1.4
{
    line(cr, 50, -54, 68, -80, material::woodDark, 6);
    box(cr, -64, -70, 116, 44, l.main, 3, 3);
    line(cr, -60, -56, 48, -56, shade(l.main, 0.3), 2);
    const Rgb fruit[3] = {{220, 70, 50}, {250, 190, 60}, {120, 180, 70}};
    // Centres are 16 apart with radius 9, so neighbours overlap by 2 and the later fruit lies on
    // top; i % 3 cycles the colours.
    for (int i = 0; i < 7; ++i) disc(cr, -54 + i * 16, -76, 9, fruit[i % 3], 2);
    circle(cr, -20, -24, 20);
    stroke(cr, material::woodDark, 5);
    line(cr, -38, -24, -2, -24, material::woodDark, 3);
    line(cr, -20, -42, -20, -6, material::woodDark, 3);
}

void luggageTrolley(cairo_t* cr, const Look& l) // aspect 1.0
{
    line(cr, -40, -96, -40, -14, l.main, 6);
    line(cr, -48, -96, -32, -96, l.main, 6);
    box(cr, -36, -16, 80, 8, l.main, 2, 2);
    box(cr, -30, -58, 64, 40, l.accent, 5, 3);
    // This case ends at -82 + 24 = -58, where the larger one begins, so they stack without a gap.
    box(cr, -26, -82, 46, 24, shade(l.accent, 0.3), 4, 3);
    wheel(cr, -28, -8, 7);
    wheel(cr, 34, -8, 7);
}

} // namespace

// Appends to whatever out already holds. The draw functions have internal linkage, so other files
// can reach them only through the pointers in these rows.
void addVehicles(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"car", 2.2, Kind::Vehicle, true, car},
                              {"van", 2.0, Kind::Vehicle, true, van},
                              {"bicycle", 1.7, Kind::Vehicle, true, bicycle},
                              {"rowboat", 2.6, Kind::Vehicle, false, rowboat},
                              {"sailboat", 1.1, Kind::Vehicle, true, sailboat},
                              {"cart", 1.4, Kind::Vehicle, true, cart},
                              {"luggage_trolley", 1.0, Kind::Vehicle, true, luggageTrolley},
                          });
}

} // namespace content::objects

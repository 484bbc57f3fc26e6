// Lamps and lights.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

void floorLamp(cairo_t* cr, const Look& l) // aspect 0.45
{
    oval(cr, 0, -4, 16, 4, material::iron, 2);
    line(cr, 0, -6, 0, -70, material::iron, 4);
    poly(cr, {-14, -98, 14, -98, 22, -70, -22, -70});
    paint(cr, l.main, 3);
    // The trim ends at 18, inside the shade's half width of about 21 at this height.
    line(cr, -18, -74, 18, -74, l.accent, 3);
}

void tableLamp(cairo_t* cr, const Look& l) // aspect 0.6
{
    // Foot and body both take the accent, so a change of the main colour affects the shade alone.
    oval(cr, 0, -8, 20, 6, l.accent, 2.5);
    cairo_move_to(cr, -10, -10);
    cairo_curve_to(cr, -24, -30, -10, -46, 0, -46);
    cairo_curve_to(cr, 10, -46, 24, -30, 10, -10);
    cairo_close_path(cr);
    paint(cr, l.accent, 3);
    poly(cr, {-18, -96, 18, -96, 28, -50, -28, -50});
    paint(cr, l.main, 3);
}

void streetLamp(cairo_t* cr, const Look& l) // aspect 0.3
{
    box(cr, -10, -10, 20, 8, l.main, 2, 2);
    box(cr, -3, -80, 6, 72, l.main, 1, 2);
    poly(cr, {-12, -80, 12, -80, 8, -94, -8, -94});
    paint(cr, Rgb{255, 226, 140}, 2.5);
    poly(cr, {-14, -94, 14, -94, 0, -99});
    paint(cr, l.main, 2);
}

void hangingLamp(cairo_t* cr, const Look& l) // aspect 0.6
{
    // The cord starts at y -100, the top of the box, because this lamp hangs instead of standing
    // on its foot.
    line(cr, 0, -100, 0, -50, material::black, 2.5);
    cairo_move_to(cr, -28, -20);
    cairo_curve_to(cr, -28, -56, 28, -56, 28, -20);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    oval(cr, 0, -18, 12, 6, Rgb{255, 236, 160}, 2);
}

void candelabra(cairo_t* cr, const Look& l) // aspect 0.8
{
    oval(cr, 0, -6, 22, 5, l.main, 2.5);
    line(cr, 0, -8, 0, -56, l.main, 5);
    // Running backwards from pi to 0 passes through the bottom of the circle, so the arms form a U
    // from (-26, -56) down to y -30 and up to (26, -56).
    cairo_arc_negative(cr, 0, -56, 26, M_PI, 0);
    stroke(cr, l.main, 5);
    for (double x : {-26.0, 0.0, 26.0}) {
        double base = (x == 0) ? -64 : -56;
        box(cr, x - 5, base - 22, 10, 22, material::white, 2, 2);
        // The flame is placed from the candle's base: for the outer ones at -56 the wax ends at y
        // -78 and the flame spans -94 to -80.
        cairo_move_to(cr, x, base - 38);
        cairo_curve_to(cr, x + 6, base - 30, x + 5, base - 24, x, base - 24);
        cairo_curve_to(cr, x - 5, base - 24, x - 6, base - 30, x, base - 38);
        paint(cr, material::flame, 1.2);
    }
}

} // namespace

void addLamps(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"floor_lamp", 0.45, Kind::Lamp, false, floorLamp},
                              {"table_lamp", 0.6, Kind::Lamp, false, tableLamp},
                              {"street_lamp", 0.3, Kind::Lamp, false, streetLamp},
                              {"hanging_lamp", 0.6, Kind::Lamp, false, hangingLamp},
                              {"candelabra", 0.8, Kind::Lamp, false, candelabra},
                          });
}

} // namespace content::objects

// People seen from afar: simple figures whose clothes carry the colour.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Built from the feet up, so that the coat or dress hides the tops of the legs. Arms, shoes line
// and head stay the same across variants; only the body and what is on the head change.
void person(cairo_t* cr, const Look& l) // aspect 0.42; variant: 0 coat, 1 dress, 2 hat and case
{
    box(cr, -12, -40, 9, 38, shade(l.accent, 0.4), 3, 2);
    box(cr, 3, -40, 9, 38, shade(l.accent, 0.4), 3, 2);
    if (l.variant % 3 == 1) {
        poly(cr, {-12, -80, 12, -80, 20, -30, -20, -30});
        paint(cr, l.main, 2.5);
    } else {
        box(cr, -15, -80, 30, 46, l.main, 6, 2.5);
        line(cr, 0, -78, 0, -38, shade(l.main, 0.3), 1.5);
    }
    box(cr, -20, -78, 7, 32, shade(l.main, 0.1), 3, 2);
    box(cr, 13, -78, 7, 32, shade(l.main, 0.1), 3, 2);
    disc(cr, 0, -88, 9, material::skin, 2);
    if (l.variant % 3 == 2) {
        box(cr, -12, -98, 24, 8, l.accent, 2, 2);
        box(cr, -15, -92, 30, 3, l.accent, 1, 1.5);
        box(cr, 12, -46, 9, 14, material::woodDark, 2, 1.5);
    } else {
        // With y growing downwards, the sweep from pi to 2 pi is the upper half of the circle. The
        // path must be empty here, since cairo_arc joins any current point to its start.
        cairo_arc(cr, 0, -90, 9.5, M_PI, 2 * M_PI);
        // Variant 2 took the other branch, so a remainder other than 0 means 1, the dress, which
        // gets fair hair.
        paint(cr, l.variant % 3 ? Rgb{200, 150, 70} : Rgb{70, 50, 40}, 1.5);
    }
}

// The string goes first: its upper end at y = -84 lies inside the balloon, which spans -98 to -78
// and covers it.
void child(cairo_t* cr, const Look& l) // aspect 0.45, with a balloon
{
    line(cr, 14, -48, 18, -84, shade(l.accent, 0.3), 1.5);
    disc(cr, 18, -88, 10, l.accent, 2);
    box(cr, -10, -30, 8, 28, shade(l.main, 0.4), 3, 2);
    box(cr, 2, -30, 8, 28, shade(l.main, 0.4), 3, 2);
    box(cr, -13, -58, 26, 32, l.main, 6, 2.5);
    disc(cr, 0, -66, 9, material::skin, 2);
    cairo_arc(cr, 0, -68, 9.5, M_PI, 2 * M_PI);
    paint(cr, Rgb{110, 70, 40}, 1.5);
}

} // namespace

// Adds both figures at the end of out; their aspects must stay in step with the drawings above.
void addPeople(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"person", 0.42, Kind::Person, true, person},
                              {"child", 0.45, Kind::Person, true, child},
                          });
}

} // namespace content::objects

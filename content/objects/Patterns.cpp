// Motifs of patterned wallpaper and tiles. The backdrop prints them in a grid; a pattern
// difference prints one of them again in another shape and colour, in one picture only.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {

namespace {

void wallMotif(cairo_t* cr, const Look& l) // aspect 1.0; the shape is l.variant % 4
{
    switch (l.variant % 4) {
    case 0: // a four-petal flower with a heart in the accent colour
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2;
            ellipse(cr, 24 * std::cos(a), -50 + 24 * std::sin(a), 20, 20);
            fill(cr, l.main);
        }
        circle(cr, 0, -50, 14);
        fill(cr, l.accent);
        break;
    case 1: // a diamond
        poly(cr, {0, -98, 46, -50, 0, -2, -46, -50});
        fill(cr, l.main);
        poly(cr, {0, -74, 22, -50, 0, -26, -22, -50});
        fill(cr, l.accent);
        break;
    case 2: // a ring with a dot
        circle(cr, 0, -50, 44);
        fill(cr, l.main);
        circle(cr, 0, -50, 26);
        fill(cr, l.accent);
        circle(cr, 0, -50, 10);
        fill(cr, l.main);
        break;
    default: // a cross of squares
        rect(cr, -16, -96, 32, 92);
        fill(cr, l.main);
        rect(cr, -46, -66, 92, 32);
        fill(cr, l.main);
        rect(cr, -10, -60, 20, 20);
        fill(cr, l.accent);
        break;
    }
}

} // namespace

void addPatterns(std::vector<ObjectInfo>& out)
{
    out.push_back({"wall_motif", 1.0, Kind::Wall, false, wallMotif});
}

} // namespace content::objects

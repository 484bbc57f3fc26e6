// Furniture: it stands on the floor and other things stand on it.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Legs and rail are painted first and the top last, so that it covers their upper ends. The parts
// stop at -2 and the top spans -79 to 79 in a box of -80 to 80, which leaves room for the outlines
// inside the clip of draw(). The other pieces here keep to the same margins.
void table(cairo_t* cr, const Look& l) // aspect 1.6, top at -96
{
    box(cr, -70, -90, 10, 88, shade(l.main, 0.2), 2, 2.5);
    box(cr, 60, -90, 10, 88, shade(l.main, 0.2), 2, 2.5);
    box(cr, -62, -90, 124, 14, shade(l.main, 0.1), 0, 2.5);
    box(cr, -79, -98, 158, 10, l.main, 3, 3);
}

void sideTable(cairo_t* cr, const Look& l) // aspect 0.8, top at -96
{
    box(cr, -30, -90, 8, 88, shade(l.main, 0.2), 2, 2.5);
    box(cr, 22, -90, 8, 88, shade(l.main, 0.2), 2, 2.5);
    box(cr, -32, -88, 64, 30, shade(l.main, 0.05), 2, 2.5);
    // Halfway down the drawer, which runs from -88 to -58.
    disc(cr, 0, -73, 3.5, material::brass, 1);
    box(cr, -39, -98, 78, 10, l.main, 3, 3);
}

// Drawers on the left and a single leg on the right make this piece one-sided, hence its
// asymmetric flag in the table below.
void desk(cairo_t* cr, const Look& l) // aspect 1.8, top at -96
{
    box(cr, -86, -90, 56, 88, shade(l.main, 0.12), 2, 3);
    // The drawers start at -84, -56 and -28, each 22 high with a gap of 6; the last ends at -6,
    // inside the pedestal that ends at -2. Each knob sits 11 below its drawer's top, which is the
    // middle.
    for (int i = 0; i < 3; ++i) {
        box(cr, -80, -84 + i * 28, 44, 22, l.main, 2, 2);
        disc(cr, -58, -73 + i * 28, 3, material::brass, 1);
    }
    box(cr, 74, -90, 10, 88, shade(l.main, 0.2), 2, 2.5);
    box(cr, -89, -98, 178, 10, l.main, 3, 3);
}

// A side view facing right: the rear post runs the full height and carries the back, while the
// front leg begins under the seat, which is painted over its top.
void chair(cairo_t* cr, const Look& l) // aspect 0.55, seat at -48
{
    box(cr, -24, -98, 10, 96, shade(l.main, 0.2), 2, 2.5);
    box(cr, 16, -48, 8, 46, shade(l.main, 0.2), 2, 2.5);
    box(cr, -26, -54, 52, 9, l.main, 2, 2.5);
    box(cr, -22, -94, 8, 40, l.accent, 2, 2);
    box(cr, -24, -98, 14, 10, l.main, 3, 2.5);
}

// Painted from back to front: backrest, base, arms, then the cushion. The cushion spans -30 to 30
// and so just fits between the arms, whose inner edges are at -32 and 32.
void armchair(cairo_t* cr, const Look& l) // aspect 1.0
{
    box(cr, -40, -96, 80, 60, l.main, 18, 3);
    box(cr, -48, -52, 96, 40, shade(l.main, 0.08), 8, 3);
    box(cr, -50, -62, 18, 50, tint(l.main, 0.12), 8, 3);
    box(cr, 32, -62, 18, 50, tint(l.main, 0.12), 8, 3);
    box(cr, -30, -50, 60, 16, tint(l.main, 0.2), 6, 2);
    box(cr, -44, -12, 8, 10, material::woodDark, 2, 2);
    box(cr, 36, -12, 8, 10, material::woodDark, 2, 2);
}

void sofa(cairo_t* cr, const Look& l) // aspect 2.2
{
    box(cr, -96, -92, 192, 56, l.main, 18, 3);
    box(cr, -106, -50, 212, 40, shade(l.main, 0.08), 8, 3);
    box(cr, -108, -64, 24, 54, tint(l.main, 0.12), 10, 3);
    box(cr, 84, -64, 24, 54, tint(l.main, 0.12), 10, 3);
    // The two cushions leave a gap of 4 units around the middle, which shows as the seam between
    // them.
    box(cr, -82, -52, 80, 16, tint(l.main, 0.2), 6, 2);
    box(cr, 2, -52, 80, 16, tint(l.main, 0.2), 6, 2);
    // The accent colours only this pillow; the rest of the sofa follows the main colour or the
    // fixed dark wood.
    box(cr, -60, -84, 36, 30, l.accent, 8, 2);
    box(cr, -100, -12, 8, 10, material::woodDark, 2, 2);
    box(cr, 92, -12, 8, 10, material::woodDark, 2, 2);
}

void cabinet(cairo_t* cr, const Look& l) // aspect 1.0, top at -96
{
    // The body stops at -10 so that the feet, from there to -2, show beneath it.
    box(cr, -46, -96, 92, 86, l.main, 3, 3);
    box(cr, -40, -88, 38, 70, shade(l.main, 0.08), 2, 2);
    box(cr, 2, -88, 38, 70, shade(l.main, 0.08), 2, 2);
    disc(cr, -8, -54, 3.5, material::brass, 1);
    disc(cr, 8, -54, 3.5, material::brass, 1);
    box(cr, -42, -10, 8, 8, shade(l.main, 0.3), 1, 2);
    box(cr, 34, -10, 8, 8, shade(l.main, 0.3), 1, 2);
    box(cr, -49, -99, 98, 7, tint(l.main, 0.1), 2, 2.5);
}

void bookshelf(cairo_t* cr, const Look& l) // aspect 0.9, shelves of books
{
    box(cr, -44, -98, 88, 96, l.main, 2, 3);
    const Rgb spines[5] = {{156, 52, 48}, {52, 86, 132}, {70, 120, 76}, {200, 160, 72}, {110, 70, 110}};
    // The recesses start at -92, -69, -46 and -23. Each is 19 high in steps of 23, which leaves a
    // board of 4 units between them, and the last ends at -4, inside the case.
    for (int s = 0; s < 4; ++s) {
        double top = -92 + s * 23;
        box(cr, -38, top, 76, 19, shade(l.main, 0.45), 0, 0);
        double x = -37;
        // Starting each shelf three books further on keeps the rows from looking alike.
        int i = s * 3;
        // Widths repeat as 6, 8, 10, 7, 9 and heights run from 13 to 18, so books never reach the
        // top of a recess. With these numbers each shelf holds eight books and the last one ends
        // at 35 at the latest, inside the recess edge at 38. Changing a width, the starting index
        // or the limit means checking that edge again.
        while (x < 32) {
            double w = 6 + (i * 7 % 5);
            double h = 13 + (i * 5 % 6);
            // Subtracting the height from the recess floor makes books of different heights stand
            // on the same line. The variant moves only the colours: with variant 1 the first book
            // takes spines[1] instead of spines[0], and variants 5 apart look the same.
            box(cr, x, top + 19 - h, w, h, spines[(i + l.variant) % 5], 1, 1);
            x += w + 1;
            ++i;
        }
    }
}

void counter(cairo_t* cr, const Look& l) // aspect 2.4, top at -96
{
    box(cr, -116, -90, 232, 88, l.main, 2, 3);
    // Panels 44 wide in steps of 54, so 10 units of the body show between them; the last ends at
    // 100, within the body's edge at 116.
    for (int i = 0; i < 4; ++i) box(cr, -106 + i * 54, -80, 44, 68, shade(l.main, 0.1), 3, 2);
    box(cr, -120, -98, 240, 10, l.accent, 2, 3);
}

void bench(cairo_t* cr, const Look& l) // aspect 2.0, seat at -46
{
    box(cr, -90, -92, 180, 12, l.main, 3, 2.5);
    box(cr, -90, -74, 180, 12, l.main, 3, 2.5);
    box(cr, -94, -50, 188, 12, l.main, 3, 2.5);
    // The iron posts come after the slats so that they pass in front of all three.
    box(cr, -80, -96, 8, 94, material::iron, 2, 2);
    box(cr, 72, -96, 8, 94, material::iron, 2, 2);
}

void stool(cairo_t* cr, const Look& l) // aspect 0.5, seat at -96
{
    line(cr, -14, -88, -22, -2, shade(l.main, 0.3), 6);
    line(cr, 14, -88, 22, -2, shade(l.main, 0.3), 6);
    // At this height the splayed legs have reached about 19 units from the middle, so a rung from
    // -18 to 18 meets both. If the legs' slant changes, the rung has to follow.
    line(cr, -18, -36, 18, -36, shade(l.main, 0.3), 4);
    box(cr, -24, -98, 48, 12, l.main, 5, 3);
}

void grandfatherClock(cairo_t* cr, const Look& l) // aspect 0.38
{
    box(cr, -16, -70, 32, 66, l.main, 2, 3);
    // The hood reaches down to -68 and so overlaps the trunk, which starts at -70, hiding the
    // joint.
    box(cr, -18, -98, 36, 30, l.main, 4, 3);
    disc(cr, 0, -83, 12, material::paper, 2);
    // Both hands start at the centre of the face and stay within its radius of 12: one is 8 long,
    // the other just under 7.
    line(cr, 0, -83, 0, -91, material::black, 2);
    line(cr, 0, -83, 6, -80, material::black, 2);
    box(cr, -8, -64, 16, 40, shade(l.main, 0.3), 2, 2);
    // The rod and its bob end at -29, so the pendulum stays within the dark window, which runs
    // from -64 to -24.
    line(cr, 0, -62, 0, -36, material::brass, 2);
    disc(cr, 0, -34, 5, material::brass, 1.5);
    box(cr, -18, -8, 36, 6, shade(l.main, 0.2), 1, 2);
}

void fireplace(cairo_t* cr, const Look& l) // aspect 1.3, mantel at -92
{
    box(cr, -60, -88, 120, 86, l.main, 2, 3);
    cairo_move_to(cr, -36, -2);
    cairo_line_to(cr, -36, -50);
    // With y pointing down, the angles from pi to 2 pi pass over the top: the arch goes from
    // -36,-50 through 0,-86 to 36,-50. Its crown stays just below the mantel, whose lower edge is
    // at -88.
    cairo_arc(cr, 0, -50, 36, M_PI, 2 * M_PI);
    cairo_line_to(cr, 36, -2);
    cairo_close_path(cr);
    paint(cr, Rgb{40, 28, 26}, 3);
    poly(cr, {-20, -4, -10, -36, 0, -18, 10, -44, 20, -4});
    paint(cr, Rgb{250, 150, 50}, 1.5);
    // The smaller, paler flame goes over the larger one and has no outline, so it reads as its
    // glowing core.
    poly(cr, {-10, -4, 0, -26, 10, -4});
    fill(cr, Rgb{255, 220, 110});
    box(cr, -65, -98, 130, 10, shade(l.main, 0.15), 2, 3);
}

void marketStall(cairo_t* cr, const Look& l) // aspect 1.6, counter at -40
{
    box(cr, -74, -78, 6, 76, material::woodDark, 1, 2);
    box(cr, 68, -78, 6, 76, material::woodDark, 1, 2);
    // Six awning strips of 26.7 units cover the box from -80 to about 80. Each hangs down to a
    // point at -72 in its middle, and odd strips are white, so the main colour takes the first,
    // third and fifth.
    for (int i = 0; i < 6; ++i) {
        poly(cr, {-80.0 + i * 26.7, -98, -53.3 + i * 26.7, -98, -53.3 + i * 26.7, -78, -66.7 + i * 26.7, -72,
                  -80.0 + i * 26.7, -78});
        paint(cr, (i % 2) ? material::white : l.main, 2);
    }
    box(cr, -76, -42, 152, 40, l.accent, 2, 3);
    line(cr, -76, -30, 76, -30, shade(l.accent, 0.3), 2);
}

void workbench(cairo_t* cr, const Look& l) // aspect 2.0, top at -96
{
    box(cr, -92, -90, 12, 88, shade(l.main, 0.2), 1, 2.5);
    box(cr, 80, -90, 12, 88, shade(l.main, 0.2), 1, 2.5);
    box(cr, -86, -30, 172, 8, shade(l.main, 0.25), 1, 2);
    box(cr, -98, -98, 196, 14, l.main, 2, 3);
    // This iron block at the right end, just under the top, is what makes the bench one-sided and
    // sets its asymmetric flag.
    box(cr, 60, -84, 24, 12, material::iron, 2, 2);
}

// The three ovals share one centre and shrink inwards, each leaving a ring of the one below. The
// foot line lies just under the near edge, so the rug reaches up the picture from its base by
// almost its whole height.
void rug(cairo_t* cr, const Look& l) // aspect 4.0, flat on the floor
{
    oval(cr, 0, -50, 196, 46, l.main, 3);
    oval(cr, 0, -50, 160, 34, l.accent, 2);
    oval(cr, 0, -50, 110, 20, tint(l.main, 0.2), 2);
}

void piano(cairo_t* cr, const Look& l) // aspect 1.4, top at -96
{
    box(cr, -68, -98, 136, 60, l.main, 3, 3);
    box(cr, -68, -40, 136, 14, tint(material::white, 0.2), 0, 2);
    for (int i = 0; i < 13; ++i)
        line(cr, -58 + i * 9.6, -40, -58 + i * 9.6, -28, shade(material::white, 0.4), 1);
    // Black keys sit midway between two lines. Leaving out every index that gives 2 or 6 modulo 7
    // drops 2, 6 and 9, so the keys fall into groups of two, three, two and two.
    for (int i = 0; i < 12; ++i)
        if (i % 7 != 2 && i % 7 != 6) box(cr, -55 + i * 9.6, -40, 4, 7, material::black, 0, 0);
    box(cr, -64, -26, 10, 24, shade(l.main, 0.1), 1, 2);
    box(cr, 54, -26, 10, 24, shade(l.main, 0.1), 1, 2);
    box(cr, -36, -86, 72, 26, shade(l.main, 0.2), 2, 2);
}

} // namespace

// The aspect fixes how wide draw() lets a piece be, so it must change together with the
// coordinates: 0.38 gives the clock only -19 to 19. The flag marks pieces whose mirror image is
// meant to count as visibly different. Names are what findObject() compares, so renaming one
// breaks whoever asks for it by the old name.
void addFurniture(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"table", 1.6, Kind::Furniture, false, table},
                              {"side_table", 0.8, Kind::Furniture, false, sideTable},
                              {"desk", 1.8, Kind::Furniture, true, desk},
                              {"chair", 0.55, Kind::Furniture, true, chair},
                              {"armchair", 1.0, Kind::Furniture, false, armchair},
                              {"sofa", 2.2, Kind::Furniture, false, sofa},
                              {"cabinet", 1.0, Kind::Furniture, false, cabinet},
                              {"bookshelf", 0.9, Kind::Furniture, false, bookshelf},
                              {"counter", 2.4, Kind::Furniture, false, counter},
                              {"bench", 2.0, Kind::Furniture, false, bench},
                              {"stool", 0.5, Kind::Furniture, false, stool},
                              {"grandfather_clock", 0.38, Kind::Furniture, false, grandfatherClock},
                              {"fireplace", 1.3, Kind::Furniture, false, fireplace},
                              {"market_stall", 1.6, Kind::Furniture, false, marketStall},
                              {"workbench", 2.0, Kind::Furniture, true, workbench},
                              {"rug", 4.0, Kind::Furniture, false, rug},
                              {"piano", 1.4, Kind::Furniture, false, piano},
                          });
}

} // namespace content::objects

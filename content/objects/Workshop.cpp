// Tools, instruments and treasures: the garden shed, the workshop, the museum, the antique shop.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

void wateringCan(cairo_t* cr, const Look& l) // aspect 1.5
{
    // Spout and handle come before the body box, which hides their inner ends.
    poly(cr, {30, -40, 70, -86, 76, -80, 40, -26});
    paint(cr, l.main, 3);
    oval(cr, 74, -86, 6, 10, shade(l.main, 0.2), 2);
    // With y pointing down, an arc from M_PI to 2 * M_PI passes over the top, here from x = -36 to
    // 16. cairo_arc draws a joining line from any current point, so the path has to be empty at
    // this step.
    cairo_arc(cr, -10, -70, 26, M_PI, 2 * M_PI);
    stroke(cr, shade(l.main, 0.3), 7);
    box(cr, -46, -72, 80, 70, l.main, 10, 3);
    line(cr, -40, -50, 28, -50, l.accent, 5);
}

void flowerPot(cairo_t* cr, const Look& l) // aspect 0.9
{
    for (int i = -1; i <= 1; ++i) line(cr, 0, -50, i * 22, -82, material::leafDark, 4);
    // std::abs(i) * 4 lowers the outer blooms: the middle one sits at y = -84, the other two at
    // -80, each close to the end of its stem.
    for (int i = -1; i <= 1; ++i) disc(cr, i * 24, -84 + std::abs(i) * 4, 12, l.accent, 2.5);
    // The pot covers the point (0, -50) where all three stems meet, and the rim box then covers
    // the pot's upper edge at -54.
    poly(cr, {-38, -54, 38, -54, 28, -2, -28, -2});
    paint(cr, l.main, 3);
    box(cr, -42, -58, 84, 14, shade(l.main, 0.12), 3, 3);
}

void trowel(cairo_t* cr, const Look& l) // aspect 0.6
{
    box(cr, -9, -98, 18, 36, l.main, 6, 3);
    // The neck runs on to y = -48, two units below the blade's top edge, so the blade painted
    // after it leaves no gap.
    line(cr, 0, -62, 0, -48, material::steel, 5);
    cairo_move_to(cr, -22, -50);
    cairo_line_to(cr, 22, -50);
    cairo_curve_to(cr, 24, -30, 10, -10, 0, -2);
    cairo_curve_to(cr, -10, -10, -24, -30, -22, -50);
    cairo_close_path(cr);
    paint(cr, material::steel, 3);
    shine(cr, -10, -44, -6, -20, 4);
}

void gear(cairo_t* cr, const Look& l) // aspect 1.0
{
    for (int i = 0; i < 10; ++i) {
        // Ten teeth at i * M_PI / 5 are 36 degrees apart and close the full circle; another number
        // of teeth needs another divisor.
        double a = i * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, 0, -50);
        cairo_rotate(cr, a);
        // Cairo fixes path points in device space as they are added, so the tooth keeps its
        // rotation after cairo_restore and is painted with the caller's matrix back in place.
        rect(cr, 34, -7, 14, 14, 2);
        cairo_restore(cr);
        paint(cr, l.main, 2.5);
    }
    // The teeth reach from radius 34 to 48. This disc of radius 38 must follow them to hide their
    // inner ends.
    disc(cr, 0, -50, 38, l.main, 3);
    disc(cr, 0, -50, 14, l.accent, 3);
    disc(cr, 0, -50, 5, shade(l.main, 0.6), 0);
}

void wrench(cairo_t* cr, const Look& l) // aspect 0.5
{
    box(cr, -8, -70, 16, 64, l.main, 6, 3);
    // The outline itself dips to y = -84 between x = -10 and 10, so the open jaw is real
    // background and not a shape painted over. The curves reach down to -66 and cover the top of
    // the handle at -70.
    cairo_move_to(cr, -24, -98);
    cairo_line_to(cr, -10, -98);
    cairo_line_to(cr, -8, -84);
    cairo_line_to(cr, 8, -84);
    cairo_line_to(cr, 10, -98);
    cairo_line_to(cr, 24, -98);
    cairo_curve_to(cr, 24, -72, 12, -66, 0, -66);
    cairo_curve_to(cr, -12, -66, -24, -72, -24, -98);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    disc(cr, 0, -14, 4, shade(l.main, 0.5), 0);
}

void spring(cairo_t* cr, const Look& l) // aspect 0.6
{
    // The coil is stroked twice, dark at width 8 and then in the main colour at 4.5, which leaves
    // a dark edge of 1.75 on each side. Both loops have to produce the same points, or the edge
    // becomes uneven.
    cairo_move_to(cr, -24, -6);
    for (int i = 0; i < 7; ++i) {
        cairo_line_to(cr, 24, -12 - i * 12);
        cairo_line_to(cr, -24, -18 - i * 12);
    }
    stroke(cr, shade(l.main, 0.5), 8);
    cairo_move_to(cr, -24, -6);
    for (int i = 0; i < 7; ++i) {
        cairo_line_to(cr, 24, -12 - i * 12);
        cairo_line_to(cr, -24, -18 - i * 12);
    }
    stroke(cr, l.main, 4.5);
}

void clockHand(cairo_t* cr, const Look& l) // aspect 0.45
{
    disc(cr, 0, -14, 12, l.main, 3);
    poly(cr, {-5, -20, -16, -56, 0, -98, 16, -56, 5, -20});
    paint(cr, l.main, 3);
    // The path is not part of the state that cairo_save keeps, so the ellipse outlives
    // cairo_restore and is still there to be filled.
    cairo_save(cr);
    ellipse(cr, 0, -58, 7, 14);
    cairo_restore(cr);
    fill(cr, tint(l.main, 0.6));
    disc(cr, 0, -14, 4, l.accent, 1.5);
}

void oilCan(cairo_t* cr, const Look& l) // aspect 1.3
{
    poly(cr, {0, -60, 60, -96, 64, -90, 8, -50});
    paint(cr, material::steel, 2.5);
    // Running from M_PI / 2 to 3 * M_PI / 2 gives the left half of the circle, out to x = -54. Its
    // lower end at y = -26 disappears under the body painted later.
    cairo_arc(cr, -30, -50, 24, M_PI / 2, 3 * M_PI / 2);
    stroke(cr, shade(l.main, 0.3), 6);
    cairo_move_to(cr, -40, -4);
    cairo_curve_to(cr, -48, -40, -20, -62, 0, -62);
    cairo_curve_to(cr, 20, -62, 48, -40, 40, -4);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    box(cr, -32, -32, 64, 12, l.accent, 2, 2);
}

void scaleWeight(cairo_t* cr, const Look& l) // aspect 1.0
{
    cairo_arc(cr, 0, -80, 12, M_PI, 2 * M_PI);
    stroke(cr, shade(l.main, 0.3), 7);
    poly(cr, {-26, -78, 26, -78, 44, -2, -44, -2});
    paint(cr, l.main, 3);
    // The font face and size are set without a save, so they stay on the context after this
    // function.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 30);
    // The start at x = -18 is a fixed offset, not a measured one; another text or size needs a new
    // value to look centred.
    cairo_move_to(cr, -18, -26);
    // cairo_text_path only adds the letter outlines to the path, and the fill that follows gives
    // them their colour.
    cairo_text_path(cr, "1kg");
    fill(cr, tint(l.main, 0.55));
}

void paintBrush(cairo_t* cr, const Look& l) // aspect 0.35
{
    // Handle, ferrule and bristles overlap a little from top to bottom: the handle ends at -40
    // under the ferrule's -44, and the bristles start at -32 over the ferrule's end at -30.
    box(cr, -6, -98, 12, 58, material::woodLight, 5, 2.5);
    box(cr, -8, -44, 16, 14, material::steel, 2, 2.5);
    cairo_move_to(cr, -10, -32);
    cairo_line_to(cr, 10, -32);
    cairo_curve_to(cr, 12, -16, 4, -6, 0, -2);
    cairo_curve_to(cr, -4, -6, -12, -16, -10, -32);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
}

void palette(cairo_t* cr, const Look& l) // aspect 1.4
{
    cairo_move_to(cr, -40, -90);
    cairo_curve_to(cr, 20, -104, 74, -80, 66, -44);
    cairo_curve_to(cr, 58, -6, 0, 4, -40, -10);
    cairo_curve_to(cr, -76, -26, -76, -76, -40, -90);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The thumb hole is a tinted disc on top of the board, not a cutout, so the background does
    // not show through it.
    disc(cr, 20, -36, 10, tint(l.main, 0.9), 2);
    // Entry i of dabs, dx and dy together describes one blob of paint, so the three arrays and the
    // loop bound of 5 change together.
    const Rgb dabs[5] = {{214, 60, 52}, {246, 200, 60}, {60, 110, 200}, {70, 160, 90}, {250, 250, 250}};
    const double dx[5] = {-40, -18, 10, 38, -44};
    const double dy[5] = {-66, -80, -80, -64, -36};
    for (int i = 0; i < 5; ++i) disc(cr, dx[i], dy[i], 9, dabs[i], 2);
}

void statueBust(cairo_t* cr, const Look& l) // aspect 0.8
{
    box(cr, -34, -18, 68, 16, shade(l.main, 0.15), 2, 3);
    cairo_move_to(cr, -36, -20);
    cairo_curve_to(cr, -36, -46, -18, -50, -10, -52);
    cairo_line_to(cr, 10, -52);
    cairo_curve_to(cr, 18, -50, 36, -46, 36, -20);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The neck spans y from -60 to -48. It overlaps the shoulders, which start at -52, and the
    // head painted next reaches down to -76 + 22 = -54, so no background shows between the parts.
    box(cr, -8, -60, 16, 12, l.main, 2, 2);
    oval(cr, 0, -76, 18, 22, l.main, 3);
    cairo_move_to(cr, -18, -84);
    cairo_curve_to(cr, -16, -102, 16, -102, 18, -84);
    stroke(cr, shade(l.main, 0.2), 4);
    line(cr, 18, -76, 24, -70, shade(l.main, 0.3), 3);
}

void velvetRopePost(cairo_t* cr, const Look& l) // aspect 1.0
{
    // The same curve is stroked at width 11 and again at 7, leaving a darker edge of 2 on each
    // side. Its free end at x = 48 lies almost at the edge of the 100 units that aspect 1.0
    // allows.
    cairo_move_to(cr, -30, -84);
    cairo_curve_to(cr, -10, -40, 20, -40, 48, -70);
    stroke(cr, shade(l.accent, 0.4), 11);
    cairo_move_to(cr, -30, -84);
    cairo_curve_to(cr, -10, -40, 20, -40, 48, -70);
    stroke(cr, l.accent, 7);
    oval(cr, -30, -6, 18, 5, l.main, 2.5);
    // The post is painted after the rope and hides the rope's start at x = -30.
    box(cr, -35, -90, 10, 84, l.main, 3, 3);
    disc(cr, -30, -92, 7, l.main, 2.5);
}

void gramophone(cairo_t* cr, const Look& l) // aspect 0.9
{
    box(cr, -42, -28, 84, 26, material::wood, 3, 3);
    line(cr, 0, -28, 8, -54, material::brass, 5);
    cairo_move_to(cr, 8, -50);
    cairo_curve_to(cr, 10, -70, -10, -90, -44, -98);
    cairo_line_to(cr, -20, -56);
    cairo_curve_to(cr, -8, -58, 0, -56, 8, -50);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // This repeats the outline's first straight edge to mark the horn's mouth, so its two points
    // have to follow any change to the outline above.
    cairo_move_to(cr, -44, -98);
    cairo_line_to(cr, -20, -56);
    stroke(cr, shade(l.main, 0.3), 3);
    box(cr, -34, -20, 68, 10, material::woodDark, 2, 2);
}

void musicBox(cairo_t* cr, const Look& l) // aspect 1.2
{
    // The lid's lower corners at x = -56 and 56 match the top corners of the box, which is 112
    // wide.
    poly(cr, {-56, -60, -40, -92, 56, -92, 56, -60});
    paint(cr, shade(l.main, 0.1), 3);
    box(cr, -56, -60, 112, 56, l.main, 3, 3);
    box(cr, -44, -48, 88, 32, l.accent, 2, 2);
    disc(cr, 0, -32, 6, material::brass, 1.5);
    // The crank starts at the body's right edge and ends at x = 60, the full half width for aspect
    // 1.2.
    box(cr, 56, -40, 4, 10, material::brass, 1, 1.5);
}

void brassCompass(cairo_t* cr, const Look& l) // aspect 1.0
{
    disc(cr, 0, -50, 46, l.main, 3);
    disc(cr, 0, -50, 36, material::paper, 2);
    poly(cr, {0, -84, 8, -50, 0, -16, -8, -50});
    paint(cr, l.accent, 1.5);
    // These are the upper three points of the needle again, painted over it, so only the lower
    // half keeps the accent colour.
    poly(cr, {0, -84, 8, -50, -8, -50});
    paint(cr, Rgb{200, 56, 48}, 1.5);
    disc(cr, 0, -50, 4, l.main, 1);
}

void firewood(cairo_t* cr, const Look& l) // aspect 1.6
{
    // Three logs lie at y = -20 and touch the ground with radius 20; two more sit at -58 above the
    // gaps between them. cx and cy are read in pairs.
    const double cx[5] = {-48, 0, 48, -24, 24};
    const double cy[5] = {-20, -20, -20, -58, -58};
    for (int i = 0; i < 5; ++i) {
        disc(cr, cx[i], cy[i], 20, l.main, 3);
        disc(cr, cx[i], cy[i], 13, tint(l.main, 0.4), 1.5);
        circle(cr, cx[i], cy[i], 6);
        stroke(cr, shade(l.main, 0.2), 1.5);
    }
    // The top log is smaller because -88 - 12 = -100 already uses the whole height.
    disc(cr, 0, -88, 12, l.main, 3);
}

void hammer(cairo_t* cr, const Look& l) // aspect 0.6
{
    box(cr, -6, -78, 12, 76, material::woodLight, 4, 2.5);
    // The head ends at y = -76 and overlaps the handle's top at -78, so it has to be painted
    // second.
    box(cr, -28, -98, 56, 22, l.main, 3, 3);
}

void toolbox(cairo_t* cr, const Look& l) // aspect 1.5
{
    cairo_move_to(cr, -24, -70);
    cairo_line_to(cr, -24, -90);
    cairo_line_to(cr, 24, -90);
    cairo_line_to(cr, 24, -70);
    stroke(cr, material::iron, 6);
    box(cr, -72, -70, 144, 66, l.main, 4, 3);
    line(cr, -70, -52, 70, -52, shade(l.main, 0.3), 3);
    // The clasp runs from y = -58 to -46, centred on the lid line at -52.
    box(cr, -10, -58, 20, 12, material::steel, 2, 2);
}

} // namespace

// Adds to the end of out and keeps what is there. Each aspect repeats the number beside its draw
// function; a new object needs both, plus a row here.
void addWorkshop(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"watering_can", 1.5, Kind::Prop, true, wateringCan},
                              {"flower_pot", 0.9, Kind::Prop, false, flowerPot},
                              {"trowel", 0.6, Kind::Prop, false, trowel},
                              {"gear", 1.0, Kind::Prop, false, gear},
                              {"wrench", 0.5, Kind::Prop, false, wrench},
                              {"spring", 0.6, Kind::Prop, false, spring},
                              {"clock_hand", 0.45, Kind::Prop, false, clockHand},
                              {"oil_can", 1.3, Kind::Prop, true, oilCan},
                              {"scale_weight", 1.0, Kind::Prop, false, scaleWeight},
                              {"paint_brush", 0.35, Kind::Prop, false, paintBrush},
                              {"palette", 1.4, Kind::Prop, true, palette},
                              {"statue_bust", 0.8, Kind::Prop, true, statueBust},
                              {"velvet_rope_post", 1.0, Kind::Prop, true, velvetRopePost},
                              {"gramophone", 0.9, Kind::Prop, true, gramophone},
                              {"music_box", 1.2, Kind::Prop, true, musicBox},
                              {"brass_compass", 1.0, Kind::Prop, false, brassCompass},
                              {"firewood", 1.6, Kind::Prop, false, firewood},
                              {"hammer", 0.6, Kind::Prop, false, hammer},
                              {"toolbox", 1.5, Kind::Prop, false, toolbox},
                          });
}

} // namespace content::objects

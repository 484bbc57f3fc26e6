// Paper, books and the tools of writing, reporting and detecting.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Draws n stacked strokes that stand in for writing, the first at y and the last at y + (n - 1) *
// gap. The third of each group of three stops at 60% of w, like the end of a paragraph: with x =
// -66 and w = 90, full lines reach 24 and the short one -12. With n below 3 no line is short, and
// with n at 0 or less nothing is drawn.
void textLines(cairo_t* cr, double x, double y, double w, int n, double gap, Rgb c)
{
    for (int i = 0; i < n; ++i)
        line(cr, x, y + i * gap, x + w * ((i % 3 == 2) ? 0.6 : 1.0), y + i * gap, c, 2.5);
}

// The coordinates set the scale: x = 0 is the middle, y runs from about -98 at the top to -2 at
// the foot, and the width is about 100 times the aspect, so 0.75 gives roughly -37 to 36. A shape
// that grows past this no longer agrees with the aspect registered in addPaperwork.
void book(cairo_t* cr, const Look& l) // aspect 0.75, standing cover
{
    // The pages go first and reach x = 36, while the cover painted over them ends at 31, which
    // leaves a strip of paper showing on the right.
    box(cr, -34, -98, 70, 96, material::paper, 3, 2.5);
    box(cr, -37, -98, 68, 96, l.main, 3, 3);
    box(cr, -37, -98, 10, 96, shade(l.main, 0.25), 2, 2);
    box(cr, -16, -80, 40, 22, l.accent, 2, 2);
    // One to three bands across the foot of the cover, chosen by the variant.
    for (int i = 0; i <= l.variant % 3; ++i) line(cr, -22, -16 - i * 10, 26, -16 - i * 10, l.accent, 4);
}

// Builds the pile from the bottom up; colour, width and sideways shift come from three tables read
// with the same index, so a fifth book needs an entry in all of them.
void bookStack(cairo_t* cr, const Look& l) // aspect 1.3
{
    const Rgb c[4] = {l.main, l.accent, shade(l.main, 0.3), tint(l.accent, 0.3)};
    const double w[4] = {120, 104, 112, 92};
    const double dx[4] = {0, 6, -4, 4};
    for (int i = 0; i < 4; ++i) {
        // Books are 22 high on a step of 24, which leaves a gap of 2. Book 0 has its top at -26
        // and book 3 at -98, so a fifth would rise to -122, above the drawing.
        double y = -2 - (i + 1) * 24;
        box(cr, -w[i] / 2 + dx[i], y, w[i], 22, c[i], 3, 2.5);
        line(cr, -w[i] / 2 + dx[i] + 10, y + 11, w[i] / 2 + dx[i] - 30, y + 11, tint(c[i], 0.5), 2);
    }
}

// Sets seven spines side by side, with x carrying the left edge from one book to the next. The
// widths add up to 126, so with the gaps of 0.5 the last spine ends at x = 61, inside the 70 that
// aspect 1.4 allows.
void bookRow(cairo_t* cr, const Look& l) // aspect 1.4, spines on a shelf
{
    const double w[7] = {16, 20, 14, 22, 18, 16, 20};
    const double h[7] = {96, 84, 90, 98, 80, 92, 86};
    double x = -68;
    for (int i = 0; i < 7; ++i) {
        // The colours repeat in threes: main, accent, darkened main. Books 0, 3 and 6 therefore
        // share the main colour.
        Rgb c = (i % 3 == 0) ? l.main : (i % 3 == 1) ? l.accent : shade(l.main, 0.35);
        box(cr, x, -h[i] - 1, w[i], h[i], c, 2, 2);
        // The title line sits 15 below the top of its own spine, so it moves with the height of
        // the book.
        line(cr, x + 3, -h[i] + 14, x + w[i] - 3, -h[i] + 14, tint(c, 0.5), 2);
        x += w[i] + 0.5;
    }
}

// The handle goes first, so that the rim hides its inner end. That end lies about 36.8 from the
// lens centre, within the rim, which covers radii 30 to 38.
void magnifier(cairo_t* cr, const Look& l) // aspect 1.0
{
    line(cr, 18, -34, 44, -6, l.main, 12);
    disc(cr, -8, -60, 34, material::glass, 0);
    // The rim is a separate stroke because it has to be brass and 8 thick, centred on the edge of
    // the glass.
    circle(cr, -8, -60, 34);
    stroke(cr, material::brass, 8);
    shine(cr, -26, -74, -16, -82, 5);
}

// The shaft is laid down first and the feather painted over it, so the shaft shows mainly below
// the vane. The nib comes last, and its point at (-20, -4) is the very end of the shaft; move both
// together.
void quillPen(cairo_t* cr, const Look& l) // aspect 0.7
{
    line(cr, 26, -96, -20, -4, shade(l.main, 0.5), 3);
    cairo_move_to(cr, -12, -20);
    cairo_curve_to(cr, -30, -50, 0, -90, 30, -98);
    cairo_curve_to(cr, 26, -70, 16, -40, -12, -20);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    poly(cr, {-14, -16, -20, -4, -10, -12});
    paint(cr, material::black, 1.5);
}

// The middle point of the lower edge is at y = -16 while the corners are at -2, which cuts a
// swallowtail 14 deep.
void bookmark(cairo_t* cr, const Look& l) // aspect 0.4
{
    poly(cr, {-16, -98, 16, -98, 16, -2, 0, -16, -16, -2});
    paint(cr, l.main, 3);
    line(cr, -10, -86, 10, -86, l.accent, 3);
    disc(cr, 0, -68, 6, l.accent, 1.5);
}

// The outline is one closed path with a half-round notch in each short side. It runs clockwise on
// screen from the top left corner, and the lines stop 10 above and below y = -50 so that they meet
// the ends of the arcs.
void ticket(cairo_t* cr, const Look& l) // aspect 1.8
{
    cairo_move_to(cr, -86, -84);
    cairo_line_to(cr, 86, -84);
    cairo_line_to(cr, 86, -60);
    // The negative direction takes the arc from -90 degrees through 180 to 90, so it bites inwards
    // to x = 76. Plain cairo_arc would pass through 0 and bulge outwards instead.
    cairo_arc_negative(cr, 86, -50, 10, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, 86, -16);
    cairo_line_to(cr, -86, -16);
    cairo_line_to(cr, -86, -40);
    // The left notch mirrors the right: from 90 degrees down through 0 to -90, reaching in to x =
    // -76.
    cairo_arc_negative(cr, -86, -50, 10, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The tear line is six dashes, 4 long on a step of 11, from y = -78 down to -19, which keeps
    // them inside the ticket's edges at -84 and -16.
    for (int i = 0; i < 6; ++i) line(cr, 40, -78 + i * 11, 40, -74 + i * 11, shade(l.main, 0.5), 2);
    textLines(cr, -66, -66, 90, 3, 14, shade(l.main, 0.55));
    // The stub's right edge is at 76, exactly where the notch is deepest; a wider box would be
    // painted across the cut-out.
    box(cr, 52, -70, 24, 40, l.accent, 2, 2);
}

// The picture ends at x = -8 and the column beside it starts at 0. That column has five lines, so
// the short one is the third and the last is full width again.
void newspaper(cairo_t* cr, const Look& l) // aspect 1.2, folded
{
    box(cr, -58, -96, 116, 92, l.main, 2, 3);
    box(cr, -50, -88, 100, 14, shade(l.main, 0.6), 0, 0);
    box(cr, -50, -68, 42, 32, l.accent, 0, 2);
    textLines(cr, 0, -66, 48, 5, 7, shade(l.main, 0.45));
    textLines(cr, -50, -28, 98, 3, 8, shade(l.main, 0.45));
}

void postcard(cairo_t* cr, const Look& l) // aspect 1.5
{
    box(cr, -72, -90, 144, 86, material::paper, 3, 3);
    box(cr, -64, -82, 70, 70, l.main, 0, 2);
    // The hills share the lower edge of the picture: its box ends at -82 + 70 = -12 and spans x
    // from -64 to 6, the same as the base of this polygon. Change one and the other must follow.
    poly(cr, {-64, -12, -40, -50, -24, -34, -8, -58, 6, -12});
    paint(cr, l.accent, 1.5);
    box(cr, 40, -82, 24, 28, shade(l.accent, 0.1), 1, 2);
    textLines(cr, 16, -42, 46, 3, 10, shade(material::paper, 0.5));
}

// The paper block is shifted 4 right and 4 down from the cover, so that pages show along two sides
// once the cover is painted over it.
void script(cairo_t* cr, const Look& l) // aspect 0.8, bound pages
{
    box(cr, -34, -94, 72, 92, material::paper, 2, 2.5);
    box(cr, -38, -98, 72, 92, l.main, 2, 3);
    box(cr, -28, -86, 52, 18, material::paper, 2, 2);
    // The three fasteners sit at y = -80, -46 and -12, close to the bound left edge of the cover.
    for (int i = 0; i < 3; ++i) disc(cr, -32, -80 + i * 34, 3.5, material::brass, 1);
    textLines(cr, -24, -54, 50, 4, 10, tint(l.main, 0.5));
}

// The emblem is a filled disc with a ring of radius 9 stroked on top, so the ring has to come
// after the disc.
void passport(cairo_t* cr, const Look& l) // aspect 0.72
{
    box(cr, -35, -98, 70, 96, l.main, 5, 3);
    disc(cr, 0, -60, 16, l.accent, 2);
    circle(cr, 0, -60, 9);
    stroke(cr, shade(l.accent, 0.3), 2);
    line(cr, -20, -28, 20, -28, l.accent, 4);
    line(cr, -14, -18, 14, -18, l.accent, 3);
}

// The coloured header has the same corner and width as the card and must be drawn after it. The
// line at x = 44 parts the stub: the text to its left ends at 36 and the bars to its right begin
// at 54.
void boardingPass(cairo_t* cr, const Look& l) // aspect 2.0
{
    box(cr, -96, -80, 192, 64, material::paper, 4, 3);
    box(cr, -96, -80, 192, 18, l.main, 4, 2);
    line(cr, 44, -60, 44, -18, shade(material::paper, 0.4), 2);
    poly(cr, {-80, -38, -50, -46, -30, -60, -26, -56, -38, -44, -20, -38, -26, -34, -50, -36});
    paint(cr, l.accent, 1.5);
    textLines(cr, -8, -50, 44, 3, 10, shade(material::paper, 0.5));
    // Eight bars stand 4.5 apart, from x = 54 to 85.5. Bars 0, 3 and 6 are twice as thick as the
    // others, which gives the look of a barcode without encoding anything.
    for (int i = 0; i < 8; ++i)
        line(cr, 54 + i * 4.5, -52, 54 + i * 4.5, -26, material::black, (i % 3) ? 1.5 : 3);
}

// The lever goes first so that the key's round edge covers its upper end; the smaller coloured
// disc then leaves a steel ring 6 wide.
void typewriterKey(cairo_t* cr, const Look& l) // aspect 1.0
{
    box(cr, -8, -46, 16, 44, material::steel, 2, 2);
    disc(cr, 0, -66, 32, material::steel, 3);
    disc(cr, 0, -66, 26, l.main, 2.5);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 34);
    // This point is the left end of the baseline, not the middle of the letter. The offset is
    // fixed rather than measured, so another letter or size needs a new position. Face and size
    // must be set before the path is made, and they stay set on the context afterwards.
    cairo_move_to(cr, -12, -54);
    cairo_text_path(cr, "Q");
    fill(cr, l.accent);
}

// Body, neck and cap are stacked edge to edge: the neck runs from -82 to -64, where the body
// starts, and the cap ends at -82. Changing the height of one part means shifting those above it.
void inkBottle(cairo_t* cr, const Look& l) // aspect 0.9
{
    box(cr, -40, -64, 80, 62, l.main, 8, 3);
    box(cr, -18, -82, 36, 18, l.main, 2, 3);
    box(cr, -22, -98, 44, 16, material::black, 3, 2.5);
    box(cr, -28, -48, 56, 28, material::paper, 2, 2);
    disc(cr, 0, -34, 7, l.accent, 1.5);
    shine(cr, -30, -56, -30, -12, 4);
}

// Both halves of the cord meet at (0, -86), the middle of the card's top edge, so the badge
// appears to hang from them.
void pressBadge(cairo_t* cr, const Look& l) // aspect 0.75
{
    line(cr, -10, -98, 0, -86, l.accent, 4);
    line(cr, 10, -98, 0, -86, l.accent, 4);
    box(cr, -36, -86, 72, 84, material::white, 5, 3);
    box(cr, -36, -86, 72, 22, l.main, 5, 2);
    box(cr, -24, -58, 22, 26, shade(material::white, 0.3), 2, 2);
    line(cr, 6, -52, 26, -52, shade(material::white, 0.45), 3);
    line(cr, 6, -40, 22, -40, shade(material::white, 0.45), 3);
    box(cr, -24, -22, 48, 10, l.main, 2, 1.5);
}

// Body and dial come first, then the handset, whose two end pieces are painted last to cover the
// ends of the thick curve.
void telephone(cairo_t* cr, const Look& l) // aspect 1.3
{
    poly(cr, {-50, -2, 50, -2, 40, -56, -40, -56});
    paint(cr, l.main, 3);
    disc(cr, 0, -30, 18, material::paper, 2.5);
    for (int i = 0; i < 8; ++i) {
        // Holes are 36 degrees apart, as if there were ten, but only eight are drawn. They run
        // from straight up at -90 to 162 degrees, which leaves an open stretch of 108 degrees at
        // the upper left of the dial.
        double a = i * M_PI / 5 - M_PI / 2;
        disc(cr, 12 * std::cos(a), -30 + 12 * std::sin(a), 3, shade(l.main, 0.4), 0);
    }
    cairo_move_to(cr, -56, -70);
    cairo_curve_to(cr, -40, -90, 40, -90, 56, -70);
    stroke(cr, shade(l.main, 0.5), 20);
    // The same curve is laid down a second time, narrower. With widths of 20 and 15, a dark edge
    // of 2.5 remains on either side; in the opposite order the dark stroke would hide the coloured
    // one.
    cairo_move_to(cr, -56, -70);
    cairo_curve_to(cr, -40, -90, 40, -90, 56, -70);
    stroke(cr, l.main, 15);
    oval(cr, -54, -66, 12, 8, l.main, 2.5);
    oval(cr, 54, -66, 12, 8, l.main, 2.5);
}

// Viewfinder and button are drawn before the body and reach down to y = -70, past its top at -72,
// so no gap shows. The lens comes after the accent band and interrupts it in the middle.
void camera(cairo_t* cr, const Look& l) // aspect 1.4
{
    box(cr, -30, -86, 34, 16, l.main, 3, 3);
    box(cr, 30, -80, 20, 10, material::steel, 2, 2);
    box(cr, -66, -72, 132, 68, l.main, 8, 3);
    box(cr, -66, -56, 132, 36, l.accent, 0, 2);
    disc(cr, 0, -38, 28, material::black, 3);
    disc(cr, 0, -38, 18, Rgb{70, 90, 120}, 2);
    shine(cr, -8, -46, -2, -50, 4);
}

// Back to front: the folder's rear with its tab, the paper, then the front cover. The paper starts
// at y = -96 and the cover at -74, so 22 units of paper stick out; another order would bury the
// paper or lay it on top.
void caseFile(cairo_t* cr, const Look& l) // aspect 1.3
{
    poly(cr, {-62, -90, -20, -90, -12, -80, 62, -80, 62, -4, -62, -4});
    paint(cr, l.main, 3);
    box(cr, -56, -96, 84, 80, material::paper, 2, 2);
    box(cr, -62, -74, 124, 70, tint(l.main, 0.15), 3, 3);
    box(cr, -20, -52, 40, 16, material::paper, 2, 2);
    line(cr, -24, -20, 24, -20, l.accent, 6);
}

void fingerprintCard(cairo_t* cr, const Look& l) // aspect 1.3
{
    box(cr, -64, -94, 128, 90, l.main, 3, 3);
    for (int i = 0; i < 3; ++i) {
        double cx = -36 + i * 36;
        box(cr, cx - 15, -82, 30, 40, tint(l.main, 0.5), 2, 1.5);
        // The rings are ellipses around the middle of the frame, each stroked on its own. The
        // largest is 12.8 by 17.6 in radius and fits the frame's half size of 15 by 20; a fifth
        // ring would be 16 by 22 and cross it.
        for (int r = 1; r <= 4; ++r) {
            ellipse(cr, cx, -62, r * 3.2, r * 4.4);
            stroke(cr, l.accent, 1.6);
        }
    }
    line(cr, -50, -28, 50, -28, shade(l.main, 0.45), 3);
    line(cr, -50, -16, 20, -16, shade(l.main, 0.45), 3);
}

// The stem ends at (20, -56), inside the bowl, and is drawn first so that the bowl covers the
// joint.
void pipe(cairo_t* cr, const Look& l) // aspect 1.6
{
    cairo_move_to(cr, -76, -70);
    cairo_curve_to(cr, -30, -60, 0, -62, 20, -56);
    stroke(cr, material::black, 9);
    cairo_move_to(cr, 14, -70);
    cairo_line_to(cr, 62, -70);
    cairo_line_to(cr, 58, -30);
    cairo_curve_to(cr, 54, -8, 22, -8, 18, -30);
    cairo_close_path(cr);
    paint(cr, l.main, 3);
    // The opening is centred at x = 38 with radius 24, which matches the bowl's rim from 14 to 62.
    oval(cr, 38, -70, 24, 5, shade(l.main, 0.6), 2);
    shine(cr, 26, -56, 28, -28, 4);
    cairo_move_to(cr, 34, -80);
    cairo_curve_to(cr, 30, -88, 44, -90, 40, -98);
    stroke(cr, Rgb{200, 200, 200}, 3);
}

void safeDial(cairo_t* cr, const Look& l) // aspect 1.0
{
    box(cr, -48, -98, 96, 96, shade(l.main, 0.25), 6, 3);
    disc(cr, 0, -50, 36, l.main, 3);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // Marks run from radius 30 to 35, just inside the dial's 36. Since y grows downwards,
        // angles turn clockwise on screen: i = 0 points right and i = 3 points down.
        line(cr, 30 * std::cos(a), -50 + 30 * std::sin(a), 35 * std::cos(a), -50 + 35 * std::sin(a),
             shade(l.main, 0.6), 2);
    }
    disc(cr, 0, -50, 16, l.accent, 2.5);
    // The pointer belongs to the case, not the dial. Its tip at y = -84 overlaps the dial's top at
    // -86 by 2, so it must be painted after the dial.
    poly(cr, {-4, -92, 4, -92, 0, -84});
    paint(cr, Rgb{214, 56, 56}, 1);
}

// The stone is painted once as a solid shape and the facets are strokes on top of it. Their end
// points reuse the corners of that shape, so moving a corner means changing the facet lines as
// well.
void jewel(cairo_t* cr, const Look& l) // aspect 1.0
{
    poly(cr, {-44, -70, -24, -92, 24, -92, 44, -70, 0, -6});
    paint(cr, l.main, 3);
    poly(cr, {-44, -70, 44, -70}, false);
    stroke(cr, tint(l.main, 0.5), 2.5);
    poly(cr, {-24, -92, -12, -70, 0, -92, 12, -70, 24, -92}, false);
    stroke(cr, tint(l.main, 0.5), 2);
    poly(cr, {-12, -70, 0, -6, 12, -70}, false);
    stroke(cr, shade(l.main, 0.3), 2);
    shine(cr, -28, -80, -20, -88, 5);
    disc(cr, 30, -86, 3, material::white, 0);
}

// The loop of string comes first, so that the tag covers its starting end at (0, -80).
void luggageTag(cairo_t* cr, const Look& l) // aspect 0.6
{
    cairo_move_to(cr, 0, -80);
    cairo_curve_to(cr, -10, -92, 14, -98, 6, -86);
    stroke(cr, shade(l.accent, 0.2), 3);
    poly(cr, {-12, -84, 12, -84, 26, -70, 26, -4, -26, -4, -26, -70});
    paint(cr, l.main, 3);
    disc(cr, 0, -72, 5, material::paper, 2);
    box(cr, -18, -54, 36, 38, material::paper, 2, 2);
    line(cr, -12, -42, 12, -42, shade(material::paper, 0.5), 2);
    line(cr, -12, -30, 8, -30, shade(material::paper, 0.5), 2);
}

// The label has three lines, so the last is short: it runs from x = -50 to 10 instead of 50.
void frameTag(cairo_t* cr, const Look& l) // aspect 1.5, museum label
{
    box(cr, -70, -80, 140, 70, l.main, 3, 3);
    box(cr, -62, -72, 124, 54, tint(l.main, 0.6), 2, 1.5);
    line(cr, -50, -58, 30, -58, shade(l.main, 0.4), 4);
    textLines(cr, -50, -44, 100, 3, 9, shade(l.main, 0.2));
    disc(cr, -66, -76, 3, material::brass, 0);
    disc(cr, 66, -76, 3, material::brass, 0);
}

void benchPlaque(cairo_t* cr, const Look& l) // aspect 2.0
{
    box(cr, -94, -76, 188, 56, l.main, 6, 3);
    box(cr, -84, -68, 168, 40, shade(l.main, 0.2), 3, 2);
    // Two lines only, at y = -56 and -42, so neither is shortened and both span -70 to 70.
    textLines(cr, -70, -56, 140, 2, 14, tint(l.main, 0.6));
    disc(cr, -86, -48, 3.5, tint(l.main, 0.4), 1);
    disc(cr, 86, -48, 3.5, tint(l.main, 0.4), 1);
}

void seedPacket(cairo_t* cr, const Look& l) // aspect 0.75
{
    box(cr, -36, -98, 72, 96, material::paper, 2, 3);
    box(cr, -36, -98, 72, 14, l.accent, 0, 2);
    disc(cr, 0, -56, 20, l.main, 2.5);
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // Petal centres lie 18 from the middle at steps of 60 degrees, so neighbours are also 18
        // apart and, with radius 9, just touch. The disc drawn before them fills the space inside
        // the ring, and the yellow heart goes on last.
        disc(cr, 18 * std::cos(a), -56 + 18 * std::sin(a), 9, l.main, 2);
    }
    disc(cr, 0, -56, 9, Rgb{240, 196, 70}, 2);
    line(cr, -22, -18, 22, -18, shade(material::paper, 0.5), 3);
}

void oldCoin(cairo_t* cr, const Look& l) // aspect 1.0
{
    disc(cr, 0, -50, 46, shade(l.main, 0.15), 3);
    disc(cr, 0, -50, 36, l.main, 2);
    oval(cr, 4, -54, 14, 18, shade(l.main, 0.3), 2);
    poly(cr, {-8, -40, 14, -40, 10, -30, -6, -30});
    paint(cr, shade(l.main, 0.3), 1.5);
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        // Sixteen dots, 22.5 degrees apart, sit at radius 41, halfway between the inner face at 36
        // and the coin's edge at 46.
        disc(cr, 41 * std::cos(a), -50 + 41 * std::sin(a), 1.6, shade(l.main, 0.5), 0);
    }
    shine(cr, -26, -64, -16, -76, 5);
}

} // namespace

// Appends to out and leaves the entries already there untouched. A row pairs a name with its
// aspect, kind, a flag and the drawing function. The aspect repeats the number in the comment
// beside that function, and nothing here checks that the two agree.
void addPaperwork(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"book", 0.75, Kind::Prop, true, book},
                              {"book_stack", 1.3, Kind::Prop, true, bookStack},
                              {"book_row", 1.4, Kind::Prop, true, bookRow},
                              {"magnifier", 1.0, Kind::Prop, true, magnifier},
                              {"quill_pen", 0.7, Kind::Prop, true, quillPen},
                              {"bookmark", 0.4, Kind::Prop, false, bookmark},
                              {"ticket", 1.8, Kind::Prop, true, ticket},
                              {"newspaper", 1.2, Kind::Prop, true, newspaper},
                              {"postcard", 1.5, Kind::Prop, true, postcard},
                              {"script", 0.8, Kind::Prop, true, script},
                              {"passport", 0.72, Kind::Prop, false, passport},
                              {"boarding_pass", 2.0, Kind::Prop, true, boardingPass},
                              {"typewriter_key", 1.0, Kind::Prop, false, typewriterKey},
                              {"ink_bottle", 0.9, Kind::Prop, false, inkBottle},
                              {"press_badge", 0.75, Kind::Prop, true, pressBadge},
                              {"telephone", 1.3, Kind::Prop, false, telephone},
                              {"camera", 1.4, Kind::Prop, true, camera},
                              {"case_file", 1.3, Kind::Prop, true, caseFile},
                              {"fingerprint_card", 1.3, Kind::Prop, false, fingerprintCard},
                              {"pipe", 1.6, Kind::Prop, true, pipe},
                              {"safe_dial", 1.0, Kind::Prop, false, safeDial},
                              {"jewel", 1.0, Kind::Prop, false, jewel},
                              {"luggage_tag", 0.6, Kind::Prop, false, luggageTag},
                              {"frame_tag", 1.5, Kind::Wall, false, frameTag},
                              {"bench_plaque", 2.0, Kind::Wall, false, benchPlaque},
                              {"seed_packet", 0.75, Kind::Prop, false, seedPacket},
                              {"old_coin", 1.0, Kind::Prop, false, oldCoin},
                          });
}

} // namespace content::objects

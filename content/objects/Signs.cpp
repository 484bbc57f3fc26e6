// Signs, boards and things that hang on walls.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Adds text to the current path, centred on x with its baseline at y; the caller must still fill
// it.
void textPath(cairo_t* cr, const char* text, double x, double y, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // The bearing is the distance from the starting point to the left edge of the ink, so it is
    // taken off as well. With x = 0, a width of 60 and a bearing of 2, the pen starts at -32 and
    // the ink spans -30 to 30.
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
    cairo_text_path(cr, text);
}

void priceSign(cairo_t* cr, const Look& l) // aspect 1.0, a card on a stick
{
    line(cr, 0, -40, 0, -2, material::woodDark, 6);
    box(cr, -46, -96, 92, 60, l.main, 4, 3);
    // The variant picks the price by parity: even numbers show 1.20, odd ones 2.50. The centring
    // in textPath keeps either text in the middle of the card.
    textPath(cr, l.variant % 2 ? "2.50" : "1.20", 0, -56, 28);
    fill(cr, l.accent);
}

// The two hangers reach y = -70, 2 past the top of the board, and are drawn first so that the
// board hides their ends.
void shopSign(cairo_t* cr, const Look& l) // aspect 1.6, hanging
{
    line(cr, -40, -98, -40, -70, material::iron, 3);
    line(cr, 40, -98, 40, -70, material::iron, 3);
    box(cr, -76, -72, 152, 64, l.main, 8, 3);
    box(cr, -66, -62, 132, 44, shade(l.main, 0.15), 4, 2);
    disc(cr, -40, -40, 12, l.accent, 2);
    line(cr, -18, -46, 50, -46, l.accent, 6);
    line(cr, -18, -32, 36, -32, l.accent, 4);
}

// The boards point in opposite directions, with tips at x = 38 and -38. The post comes first, so
// both boards cross in front of it.
void arrowSign(cairo_t* cr, const Look& l) // aspect 0.8, signpost
{
    box(cr, -5, -90, 10, 88, material::woodDark, 2, 2.5);
    poly(cr, {-38, -88, 24, -88, 38, -76, 24, -64, -38, -64});
    paint(cr, l.main, 3);
    poly(cr, {38, -56, -24, -56, -38, -44, -24, -32, 38, -32});
    paint(cr, l.accent, 3);
}

// The legs are drawn before the board, so they show only above it, beside it and below its foot at
// y = -24.
void chalkboard(cairo_t* cr, const Look& l) // aspect 0.7, A-frame
{
    line(cr, -26, -96, -34, -2, material::wood, 6);
    line(cr, 26, -96, 34, -2, material::wood, 6);
    box(cr, -30, -94, 60, 70, material::woodDark, 3, 3);
    box(cr, -25, -89, 50, 60, l.main, 2, 1.5);
    line(cr, -16, -76, 16, -76, l.accent, 3);
    line(cr, -16, -62, 8, -62, tint(l.main, 0.7), 2.5);
    line(cr, -16, -50, 12, -50, tint(l.main, 0.7), 2.5);
    disc(cr, 12, -40, 5, l.accent, 1);
}

void poster(cairo_t* cr, const Look& l) // aspect 0.7
{
    box(cr, -34, -98, 68, 96, material::paper, 1, 2.5);
    box(cr, -28, -92, 56, 56, l.main, 0, 2);
    disc(cr, 0, -64, 14, l.accent, 2);
    line(cr, -24, -26, 24, -26, shade(material::paper, 0.55), 5);
    line(cr, -18, -14, 18, -14, shade(material::paper, 0.45), 3);
}

void painting(cairo_t* cr, const Look& l) // aspect 1.3, framed landscape
{
    box(cr, -64, -98, 128, 96, material::brass, 3, 3);
    box(cr, -54, -88, 108, 76, tint(l.main, 0.45), 0, 2);
    // The hills start and end at the lower corners of the canvas, x = -54 and 54 at y = -12, so
    // they have to change with its box.
    poly(cr, {-54, -12, -54, -40, -20, -64, 8, -40, 30, -56, 54, -34, 54, -12});
    paint(cr, l.main, 1.5);
    disc(cr, 30, -74, 8, l.accent, 1.5);
}

// Layers from back to front: frame, pale oval backing, head, and the clothes in the main colour.
void portrait(cairo_t* cr, const Look& l) // aspect 0.8, framed head
{
    box(cr, -39, -98, 78, 96, material::woodDark, 6, 3);
    oval(cr, 0, -50, 30, 40, tint(l.accent, 0.5), 2);
    oval(cr, 0, -62, 12, 15, material::skin, 1.5);
    cairo_move_to(cr, -22, -22);
    cairo_curve_to(cr, -20, -46, 20, -46, 22, -22);
    cairo_close_path(cr);
    paint(cr, l.main, 1.5);
}

void wallClock(cairo_t* cr, const Look& l) // aspect 1.0
{
    disc(cr, 0, -50, 46, l.main, 3);
    disc(cr, 0, -50, 38, material::paper, 2);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        line(cr, 32 * std::cos(a), -50 + 32 * std::sin(a), 36 * std::cos(a), -50 + 36 * std::sin(a),
             material::black, 2.5);
    }
    // The hands tell one of six times, chosen by the variant.
    const double hour = (l.variant % 6) * 2.1 + 0.8, minute = (l.variant % 6) * 1.3 + 4.7;
    // Sine for x and minus cosine for y make angle 0 point up and grow clockwise. Variant 0 gives
    // an hour angle of 0.8 radians, about 46 degrees, and a minute angle of 4.7, about 269. Angles
    // past a full turn simply wrap. The two are set separately, so the hour hand does not follow
    // the minute hand.
    line(cr, 0, -50, 20 * std::sin(hour), -50 - 20 * std::cos(hour), material::black, 5);
    // At 29 long the hand stays clear of the hour marks, which begin at radius 32.
    line(cr, 0, -50, 29 * std::sin(minute), -50 - 29 * std::cos(minute), material::black, 4);
    disc(cr, 0, -50, 4, l.accent, 1);
}

void windowPane(cairo_t* cr, const Look& l) // aspect 0.8, small framed window
{
    box(cr, -40, -98, 80, 96, material::white, 3, 3);
    box(cr, -32, -90, 64, 80, l.main, 0, 2);
    // The bars span the glass exactly, from y = -90 to -10 and from x = -32 to 32, so resizing the
    // pane means resizing them too.
    line(cr, 0, -90, 0, -10, material::white, 5);
    line(cr, -32, -50, 32, -50, material::white, 5);
    disc(cr, 16, -72, 7, l.accent, 0);
}

void noticeBoard(cairo_t* cr, const Look& l) // aspect 1.4
{
    box(cr, -70, -98, 140, 96, material::wood, 3, 3);
    box(cr, -62, -90, 124, 80, l.main, 1, 1.5);
    const double x[4] = {-54, -10, 24, -40};
    const double y[4] = {-84, -80, -84, -46};
    for (int i = 0; i < 4; ++i) {
        // Notes are 32 by 30, and x and y give their top left corners. Odd ones are plain paper
        // and even ones a pale accent; the pin sits at mid-width, 3 below the top edge.
        box(cr, x[i], y[i], 32, 30, i % 2 ? material::paper : tint(l.accent, 0.4), 1, 1.5);
        disc(cr, x[i] + 16, y[i] + 3, 3, Rgb{214, 56, 56}, 0);
    }
}

} // namespace

// Appends to out. The kind differs within this list: the price sign is a Prop, the signpost and
// the chalkboard are Signs, and the rest are Wall objects.
void addSigns(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"price_sign", 1.0, Kind::Prop, false, priceSign},
                              {"shop_sign", 1.6, Kind::Wall, false, shopSign},
                              {"arrow_sign", 0.8, Kind::Sign, true, arrowSign},
                              {"chalkboard", 0.7, Kind::Sign, false, chalkboard},
                              {"poster", 0.7, Kind::Wall, false, poster},
                              {"painting", 1.3, Kind::Wall, true, painting},
                              {"portrait", 0.8, Kind::Wall, false, portrait},
                              {"wall_clock", 1.0, Kind::Wall, false, wallClock},
                              {"window_pane", 0.8, Kind::Wall, false, windowPane},
                              {"notice_board", 1.4, Kind::Wall, true, noticeBoard},
                          });
}

} // namespace content::objects

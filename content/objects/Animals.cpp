// Animals.
#include "content/objects/Catalogue.h"

#include <cmath>

namespace content::objects {
namespace {
using namespace material;

// Coordinates have the middle of the foot at 0,0 and y running down, so the ear tips at -98 are
// near the top of the 100-unit box. Parts are painted back to front: the tail first, so that the
// body covers its root, then the ears, whose lower edges the head mostly hides.
void cat(cairo_t* cr, const Look& l) // aspect 1.1, sitting, facing left
{
    cairo_move_to(cr, 30, -10);
    cairo_curve_to(cr, 60, -10, 56, -50, 46, -60);
    stroke(cr, shade(l.main, 0.3), 9);
    // Stroking in cairo uses up the path, so the same curve is laid down again. The 5-unit stroke
    // over the 9-unit one leaves a dark rim of 2 units on each side.
    cairo_move_to(cr, 30, -10);
    cairo_curve_to(cr, 60, -10, 56, -50, 46, -60);
    stroke(cr, l.main, 5);
    oval(cr, 4, -36, 32, 34, l.main, 3);
    poly(cr, {-34, -80, -30, -98, -18, -86});
    paint(cr, l.main, 2.5);
    poly(cr, {-6, -86, 4, -98, 6, -80});
    paint(cr, l.main, 2.5);
    disc(cr, -14, -72, 20, l.main, 3);
    // The accent colours nothing but the eyes, so a change of accent alone is a very small
    // difference on a cat.
    disc(cr, -22, -74, 3, l.accent, 0);
    disc(cr, -8, -74, 3, l.accent, 0);
    box(cr, -18, -10, 14, 8, tint(l.main, 0.3), 3, 2);
}

// The legs start at -36, above the body's lower edge at -30, so the body painted after them hides
// their tops. The accent appears only in the short collar line, drawn last to lie over head and
// body.
void dog(cairo_t* cr, const Look& l) // aspect 1.3, standing, facing left
{
    line(cr, 50, -56, 62, -76, shade(l.main, 0.2), 7);
    box(cr, -36, -36, 10, 34, shade(l.main, 0.15), 3, 2.5);
    box(cr, 30, -36, 10, 34, shade(l.main, 0.15), 3, 2.5);
    oval(cr, 4, -50, 48, 20, l.main, 3);
    oval(cr, -44, -74, 20, 17, l.main, 3);
    oval(cr, -60, -68, 8, 6, l.main, 2.5);
    oval(cr, -34, -76, 8, 16, shade(l.main, 0.3), 2);
    disc(cr, -50, -78, 3, material::black, 0);
    disc(cr, -64, -70, 3, material::black, 0);
    line(cr, -30, -58, -20, -56, l.accent, 5);
}

// Legs and beak have fixed colours; the look's main colour reaches the body, head and tail, and
// its accent only the wing.
void bird(cairo_t* cr, const Look& l) // aspect 1.0, songbird facing left
{
    line(cr, -2, -20, -6, -2, Rgb{200, 140, 60}, 3);
    line(cr, 8, -20, 10, -2, Rgb{200, 140, 60}, 3);
    poly(cr, {30, -40, 48, -52, 46, -34});
    paint(cr, shade(l.main, 0.2), 2);
    oval(cr, 4, -40, 30, 22, l.main, 3);
    disc(cr, -20, -62, 16, l.main, 3);
    poly(cr, {-34, -64, -48, -58, -34, -56});
    paint(cr, Rgb{240, 170, 60}, 1.5);
    disc(cr, -24, -66, 3, material::black, 0);
    oval(cr, 8, -44, 16, 10, l.accent, 2);
}

// The tail is always black and is painted before the body, which covers its inner end. The accent
// wing lies over the back, so main and accent need to differ for it to stand out.
void gull(cairo_t* cr, const Look& l) // aspect 1.3, standing gull facing left
{
    line(cr, 0, -24, -4, -2, Rgb{230, 170, 80}, 3);
    line(cr, 12, -24, 14, -2, Rgb{230, 170, 80}, 3);
    poly(cr, {40, -40, 62, -50, 58, -36});
    paint(cr, material::black, 2);
    oval(cr, 10, -40, 40, 18, l.main, 3);
    oval(cr, 18, -44, 28, 10, l.accent, 2);
    disc(cr, -30, -62, 15, l.main, 3);
    poly(cr, {-44, -62, -62, -58, -44, -54});
    paint(cr, Rgb{244, 196, 60}, 1.5);
    disc(cr, -34, -66, 2.5, material::black, 0);
}

void duck(cairo_t* cr, const Look& l) // aspect 1.1, swimming
{
    // The second curve ends where the first began, which closes the hull without a separate
    // closing line. Its lowest point is near -12, so the duck floats a little above its foot line
    // and has no legs.
    cairo_move_to(cr, -40, -30);
    cairo_curve_to(cr, -40, -4, 50, -4, 52, -40);
    cairo_curve_to(cr, 30, -34, 0, -40, -40, -30);
    paint(cr, l.main, 3);
    disc(cr, -30, -56, 16, l.accent, 3);
    poly(cr, {-44, -56, -56, -50, -44, -48});
    paint(cr, Rgb{240, 160, 50}, 1.5);
    disc(cr, -32, -60, 2.5, material::black, 0);
    oval(cr, 14, -26, 20, 8, shade(l.main, 0.2), 2);
}

} // namespace

void addAnimals(std::vector<ObjectInfo>& out)
{
    out.insert(out.end(), {
                              {"cat", 1.1, Kind::Animal, true, cat},
                              {"dog", 1.3, Kind::Animal, true, dog},
                              {"bird", 1.0, Kind::Animal, true, bird},
                              {"gull", 1.3, Kind::Animal, true, gull},
                              {"duck", 1.1, Kind::Animal, true, duck},
                          });
}

} // namespace content::objects

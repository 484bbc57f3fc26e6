#pragma once
// Pen helpers every object is drawn with. An object draws in its own box: origin at the
// middle of its foot, y growing downwards, so the box spans x in [-50 * aspect, 50 * aspect]
// and y in [-100, 0]. Shapes are filled and outlined in a darker shade of their fill.

#include "content/common/Palette.h"

#include <cairo.h>
#include <initializer_list>

namespace content::objects {

// The colours an object is drawn in: `main` is what a recolour changes, `accent` is a
// second colour some objects use (a band, a label, a lining).
struct Look {
    Rgb main;
    Rgb accent;
    int variant = 0;
};

Rgb shade(Rgb c, double t); // towards the outline ink
Rgb tint(Rgb c, double t);  // towards white

// Named material colours, so that objects of a kind look alike from scene to scene.
namespace material {
inline constexpr Rgb wood{150, 102, 62};
inline constexpr Rgb woodDark{104, 68, 42};
inline constexpr Rgb woodLight{196, 150, 100};
inline constexpr Rgb iron{88, 94, 104};
inline constexpr Rgb steel{168, 176, 186};
inline constexpr Rgb brass{204, 162, 74};
inline constexpr Rgb paper{246, 238, 220};
inline constexpr Rgb glass{190, 222, 236};
inline constexpr Rgb leaf{84, 150, 82};
inline constexpr Rgb leafDark{52, 110, 60};
inline constexpr Rgb skin{232, 190, 160};
inline constexpr Rgb flame{255, 196, 80};
inline constexpr Rgb white{250, 250, 246};
inline constexpr Rgb black{40, 40, 46};
} // namespace material

void rect(cairo_t* cr, double x, double y, double w, double h, double radius = 0);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void poly(cairo_t* cr, std::initializer_list<double> xy, bool close = true);

// Fill the current path and outline it; the path is consumed.
void paint(cairo_t* cr, Rgb fill, double outline = 2.0);
// Fill without an outline.
void fill(cairo_t* cr, Rgb fill, double alpha = 1.0);
// Stroke the current path with round caps.
void stroke(cairo_t* cr, Rgb c, double width);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width);

// Shorthands for the common filled shapes.
void box(cairo_t* cr, double x, double y, double w, double h, Rgb c, double radius = 0, double outline = 2.0);
void disc(cairo_t* cr, double cx, double cy, double r, Rgb c, double outline = 2.0);
void oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double outline = 2.0);
// A soft light streak that gives a shape some roundness.
void shine(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

} // namespace content::objects

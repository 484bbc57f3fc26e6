#pragma once
// Painting the parts of a scene that never change: walls, floors, windows, skies, the sea,
// streets and distant buildings. All in picture pixels, y down.

#include "content/common/Palette.h"
#include "content/levels/Random.h"

#include <cairo.h>

namespace content::levels::backdrop {

enum class WallPattern { Plain, Stripes, Dots, Panels, Bricks, Tiles, Planks };
enum class FloorPattern { Planks, Checker, Carpet, Stone, Mosaic };
enum class Sky { Day, Dusk, Night };
// What a window looks out on.
enum class View { Town, Sea, Snow, Airfield };

void rectFill(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

void wall(cairo_t* cr, double y0, double y1, Rgb colour, WallPattern pattern);
void floor(cairo_t* cr, double y0, double y1, Rgb colour, FloorPattern pattern);
void skirting(cairo_t* cr, double y, Rgb colour);
void window(cairo_t* cr, double x, double y, double w, double h, Sky sky, Rgb frame, Rgb curtain,
            bool curtains, View view = View::Town);
void door(cairo_t* cr, double x, double y, double w, double h, Rgb colour);
void shelfBoard(cairo_t* cr, double x0, double x1, double y, Rgb colour);
void archway(cairo_t* cr, double x, double y, double w, double h, Rgb colour, Rgb inside);

void sky(cairo_t* cr, double y1, Sky sky, Random& random);
void sea(cairo_t* cr, double y0, double y1, Rgb colour, Random& random);
void hills(cairo_t* cr, double y, Rgb colour, Random& random);
void skyline(cairo_t* cr, double y, Rgb colour, Random& random, bool litWindows);
void ground(cairo_t* cr, double y0, double y1, Rgb colour, FloorPattern pattern);
// `density` 1 for a mown lawn; more for long, thick grass with clover among it.
void grass(cairo_t* cr, double y0, double y1, Rgb colour, Random& random, double density = 1);
void facade(cairo_t* cr, double x, double y, double w, double h, Rgb colour, Rgb roof, Rgb trim, bool lit);
void awning(cairo_t* cr, double x, double y, double w, Rgb colour);
// A gathered velvet drape from the top down to y1, between x0 and x1, tied back at `tie`.
void drape(cairo_t* cr, double x0, double x1, double y1, Rgb colour, bool leftSide);
void glow(cairo_t* cr, double cx, double cy, double r, Rgb colour, double alpha);

} // namespace content::levels::backdrop

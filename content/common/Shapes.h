#pragma once
// Drawing helpers on top of cairo in the game's style: rounded rectangles with soft
// shadows, gradient fills, rings and stars. Coordinates are picture pixels, y down.

#include "content/common/Palette.h"

#include <cairo.h>

namespace content {

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// A soft shadow under a rounded rectangle: layered, fading outlines (no blur filter needed).
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double offset, double spread,
                double alpha);

// Fill a rounded rectangle with a vertical gradient from top to bottom.
void fillRoundedGradient(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
                         double alpha = 1.0);

void strokeRounded(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double width,
                   double alpha = 1.0);

// The standard card: shadow, gradient body, inner highlight line and an edge.
struct PanelLook {
    Rgb top, bottom, edge;
    double radius;
    double edgeWidth;
    bool shadow = true;
};
void drawPanel(cairo_t* cr, double x, double y, double w, double h, const PanelLook& look);

PanelLook paperCard(); // warm paper with a brass edge: dialogs, clue cards
PanelLook navyCard();  // deep navy with a brass edge: bars, counters

void fillCircle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1.0);
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alphaCentre);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);

} // namespace content

#pragma once
// Drawing pieces that several picture jobs share: the night backdrop, ribbons,
// baked text lines and small vignettes.

#include "content/common/Canvas.h"
#include "content/common/Palette.h"
#include "content/common/Text.h"

#include <cstdint>
#include <string>

namespace content::art {

// A small deterministic random generator for scattered details (windows, rain, stars).
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 1) {}
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double unit() { return (next() & 0xFFFF) / 65535.0; }
    double range(double a, double b) { return a + (b - a) * unit(); }
};

void nightSky(cairo_t* cr, double w, double h, uint32_t seed);
void skyline(cairo_t* cr, double w, double baseY, double height, uint32_t seed, Rgb body,
             double windowChance);
void streetLamp(cairo_t* cr, double x, double groundY, double height);
void vignette(cairo_t* cr, double w, double h, double strength);

// A brass ribbon banner with a title, filling the canvas.
void ribbonBanner(cairo_t* cr, double w, double h, const std::string& text, Rgb body, Rgb edge);

// The inspector: a hat-and-coat silhouette, feet at (x, groundY).
void inspector(cairo_t* cr, double x, double groundY, double height, Rgb c);
void feather(cairo_t* cr, double cx, double cy, double length, double angle, Rgb c);
void footprints(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c);
void waves(cairo_t* cr, double w, double y, double amplitude, Rgb c, double alpha);

} // namespace content::art

#pragma once
// An ARGB picture being drawn with cairo. Owns the surface and the context.

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The PNG bytes of the picture (deterministic for the same drawing).
    std::string pngBytes() const;
    // Tightly packed RGBA8 rows. Cairo keeps premultiplied colours, which are the straight
    // ones wherever the picture is opaque.
    std::vector<uint8_t> rgbaPixels() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace content

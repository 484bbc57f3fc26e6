/*
 * Drops every fourth byte of the canvas pixels and encodes the rest as a three-channel PNG.
 */
#include "content/levels/LevelPng.h"

#include "content/common/PngEncoder.h"

#include <vector>

namespace content::levels {

std::string opaquePngBytes(const Canvas& canvas)
{
    const std::vector<uint8_t> rgba = canvas.rgbaPixels();
    const int w = canvas.width(), h = canvas.height();
    // Casting the width first keeps the product out of int arithmetic.
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
    return unfilteredPngBytes(rgb, w, h, 3);
}

} // namespace content::levels

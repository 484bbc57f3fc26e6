#pragma once
// The opaque core of a picture: a rectangle of texels, all fully opaque,
// around its middle. A quad of such a picture drawn at full alpha with normal
// blending hides what is below the core's part of it, so a batch of many
// overlapping quads can draw the cores first, nearest first and unblended,
// and then skip every covered pixel of the quads behind them (GlesRenderer).
#include "engine/core/Renderer.h"

#include <cstdint>

namespace engine::render {

// Texels x0 <= x < x1, y0 <= y < y1, rows from the top as the pixels are stored.
struct OpaqueCore {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The largest rectangle, centred on the picture and shaped like it, whose
// texels all have alpha 255; empty when it would hold under a quarter of the
// picture (not worth a pass of its own). `rgba` holds width * height pixels.
OpaqueCore findOpaqueCore(const uint8_t* rgba, int width, int height);

// The part of `quad` whose pixels sample only texels of the core, bilinear
// taps included (the core less one texel each side), with the same colour
// and texture coordinates the quad has there. False when there is none: the
// quad is not a parallelogram with its texture mapped evenly (so the part
// cannot be told by its corners), it is not at full alpha, it blends
// other than normally, or it samples outside its picture.
bool coreQuad(const Quad& quad, const OpaqueCore& core, int width, int height, Quad& out);

} // namespace engine::render

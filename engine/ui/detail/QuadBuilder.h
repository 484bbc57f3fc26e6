#pragma once
// Builds the quads that widgets and particles hand to the renderer: a part of
// a texture stretched over a rectangle in node space, tinted with the drawing
// context (colour, opacity, dimmed state).
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace engine {

class Texture;

struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

// The context's colour and opacity, greyed when the context is not bright.
Tint tintOf(const DrawContext& context);

// `local` is in node space; `texturePixels` is the part of the texture to show,
// in pixels from its top-left (ignored without a texture).
Quad makeQuad(const DrawContext& context, const Rect& local, const Texture* texture,
              const Rect& texturePixels, Tint tint);
// The whole texture.
Quad makeQuad(const DrawContext& context, const Rect& local, const Texture* texture, Tint tint);

// Axis-aligned bounds, in design space, of a node's content rectangle.
Rect worldContentRect(const Node& node);

} // namespace engine

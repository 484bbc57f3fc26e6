/*
 * Turns rectangles in node space into quads for the renderer: corners go through the context's
 * transform, pixel rectangles become texture coordinates, and the tint is copied in. The overload
 * without a pixel rectangle uses the whole picture.
 */
#include "engine/ui/detail/QuadBuilder.h"

#include "engine/core/Texture.h"

namespace engine {

Tint tintOf(const DrawContext& context)
{
    Tint t{context.r, context.g, context.b, context.opacity};
    // Dimming darkens the colour only; opacity is left as it is.
    if (!context.bright) {
        t.r *= kDimmedFactor;
        t.g *= kDimmedFactor;
        t.b *= kDimmedFactor;
    }
    return t;
}

Quad makeQuad(const DrawContext& context, const Rect& local, const Texture* texture, const Rect& px,
              Tint tint)
{
    Quad q;
    const Transform& m = context.transform;
    // Corners go minimum y first, then maximum y, left before right; the texture coordinates below
    // must keep this order.
    q.corners[0] = m.apply({local.minX(), local.minY()});
    q.corners[1] = m.apply({local.maxX(), local.minY()});
    q.corners[2] = m.apply({local.minX(), local.maxY()});
    q.corners[3] = m.apply({local.maxX(), local.maxY()});
    if (texture && texture->width() > 0 && texture->height() > 0) {
        float w = float(texture->width()), h = float(texture->height());
        float u0 = px.minX() / w, u1 = px.maxX() / w;
        float v0 = px.minY() / h, v1 = px.maxY() / h;
        // Pixel rows count from the picture's top, so the lower corners take v1. Rows 16 to 32 of
        // a 64-pixel picture give 0.5 for the lower corners and 0.25 for the upper.
        q.uv[0] = {u0, v1};
        q.uv[1] = {u1, v1};
        q.uv[2] = {u0, v0};
        q.uv[3] = {u1, v0};
    }
    q.texture = texture;
    q.r = tint.r;
    q.g = tint.g;
    q.b = tint.b;
    q.a = tint.a;
    q.blend = BlendMode::Normal;
    return q;
}

Quad makeQuad(const DrawContext& context, const Rect& local, const Texture* texture, Tint tint)
{
    Rect px = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
    return makeQuad(context, local, texture, px, tint);
}

Rect worldContentRect(const Node& node)
{
    const Size& s = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

} // namespace engine

#pragma once
// What a drawing backend receives from the scene graph, in draw order. All
// coordinates are in design space (origin bottom-left); the backend maps the
// design space to its surface. The scene graph never talks to a GPU itself.
#include "engine/core/Math.h"
#include "engine/core/TransitionKind.h"

#include <cstdint>

namespace engine {

class Texture;
enum class BlendMode : uint8_t { Normal, Additive };

// One textured, coloured quadrilateral. Corners: bottom-left, bottom-right,
// top-left, top-right. Texture coordinates are 0..1 from the top-left of the
// texture; with no texture the quad is filled with its colour.
struct Quad {
    Vec2 corners[4];
    Vec2 uv[4];
    float r = 1, g = 1, b = 1, a = 1; // straight (not premultiplied) colour
    const Texture* texture = nullptr;
    BlendMode blend{};
};

struct FrameInfo {
    Size designVisibleSize;   // the design area that is visible
    Vec2 designVisibleOrigin; // its bottom-left corner in design space
    Size surfaceSize;         // pixels of the surface
    Color4B clearColor{0, 0, 0, 255};
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const FrameInfo& frame) = 0;
    virtual void drawQuad(const Quad& quad) = 0;
    // Rectangular clipping in design space; nested clips intersect.
    virtual void pushClipRect(const Rect& designRect) = 0;
    virtual void popClipRect() = 0;
    // Stencil clipping: quads between beginStencil and beginStencilContent form
    // the mask (counting only where alpha > threshold); quads up to endStencil
    // are drawn where the mask is set, or where it is not when inverted.
    virtual void beginStencil(bool inverted, float alphaThreshold) = 0;
    virtual void beginStencilContent() = 0;
    virtual void endStencil() = 0;
    // A transition draws the outgoing scene into layer 0 and the incoming one
    // into layer 1, then the backend combines them by kind and progress (0..1).
    // A backend that cannot compose may just draw both in order.
    virtual void beginTransition(TransitionKind kind, float progress) = 0;
    virtual void beginTransitionLayer(int layer) = 0;
    virtual void endTransition() = 0;
    // Everything drawn so far this frame lies under a full-screen dialog. A
    // backend may keep it as a picture and show that instead while the same
    // commands come again; the picture must be the same either way. Only the
    // first call of a frame, outside clips, stencils and transitions, counts.
    virtual void endBackdrop() {}
    virtual void endFrame() = 0;

    // Draw calls issued for the last finished frame.
    virtual int drawCallsLastFrame() const = 0;
};

} // namespace engine

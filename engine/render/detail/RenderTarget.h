#pragma once
// An offscreen surface with a colour texture and a depth + stencil buffer, so
// that a whole scene (clipping nodes included) can be drawn into it.
#include <GLES2/gl2.h>

namespace engine::render {

class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    // (Re)creates the buffers when the size changes. False when the driver
    // refuses the combination.
    bool ensureSize(int width, int height);
    void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The context that held the buffers is gone: forget them without deleting.
    void abandon()
    {
        framebuffer_ = color_ = depthStencil_ = stencil_ = 0;
        width_ = height_ = 0;
    }

private:
    void destroy();
    GLuint framebuffer_ = 0, color_ = 0, depthStencil_ = 0, stencil_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine::render

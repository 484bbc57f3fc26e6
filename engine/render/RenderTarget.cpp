/*
 * Creates, resizes and frees a framebuffer made of a colour texture and a depth-stencil or
 * stencil-only renderbuffer. ensureSize is the way in: it keeps buffers that already fit,
 * otherwise destroys them, builds new ones and records their size only once the driver reports
 * them complete. A failure leaves the object empty, ready for another try.
 */
#include "engine/render/detail/RenderTarget.h"

#include "engine/platform/Log.h"

#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine::render {
namespace {

bool hasExtension(const char* name)
{
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && std::strstr(all, name) != nullptr;
}

} // namespace

RenderTarget::~RenderTarget() { destroy(); }

void RenderTarget::destroy()
{
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    // Zeroed names make a second destroy() do nothing and make ensureSize() build afresh.
    framebuffer_ = color_ = depthStencil_ = stencil_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::ensureSize(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    if (framebuffer_ && width == width_ && height == height_) return true;
    destroy();

    // Only the framebuffer binding is put back at the end; the texture and renderbuffer bindings
    // stay changed.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // There are no mipmaps, so the default minifying filter would leave the texture incomplete; in
    // ES 2.0, sizes that are not powers of two also need clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);

    if (hasExtension("GL_OES_packed_depth_stencil")) {
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        // ES 2.0 has no combined attachment point, so the one buffer goes on both.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        // Without packed depth-stencil only the stencil matters: 2D drawing uses no depth.
        glGenRenderbuffers(1, &stencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    }

    // The check looks at the bound framebuffer, so it comes before the old binding returns.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("render: offscreen target %dx%d is incomplete (0x%x)", width, height, status);
        destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

} // namespace engine::render

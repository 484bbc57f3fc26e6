#pragma once
// The OpenGL ES 2 backend of engine::Renderer. Quads are batched by texture,
// blending and shader. A quad may join an earlier batch of its kind when it
// overlaps no quad of the batches drawn after that one, so sprites of several
// textures taking turns still cost about one draw call per texture, and the
// picture stays the one drawn in order. Clip rectangles become the scissor
// box, clipping nodes use one stencil bit per nesting level (up to 8), and a
// transition draws each scene into a texture and then composes them.
//
// Needs a current GL ES 2 context (or a desktop context that accepts GLSL
// "#version 100") for its whole life; the host owns the context.
#include "engine/core/Renderer.h"
#include "engine/render/GpuTextures.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TransitionCompositor.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlesRenderer : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    // False when the shaders could not be built; the renderer then draws nothing.
    bool isReady() const { return ready_; }
    // The drawable size in pixels. When set it is used instead of
    // FrameInfo::surfaceSize (a window may be smaller than the emulated screen).
    void setSurfaceSize(int width, int height);
    // The GL context died under the renderer (a phone's app sent away): its
    // objects are forgotten without a GL call, so that destroying the renderer
    // afterwards, with another context current, touches nothing of that one.
    // The renderer draws nothing more; make a new one on the new context.
    void abandonContext();

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const Quad& quad) override;
    void pushClipRect(const Rect& designRect) override;
    void popClipRect() override;
    void beginStencil(bool inverted, float alphaThreshold) override;
    void beginStencilContent() override;
    void endStencil() override;
    void beginTransition(int kind, float progress) override;
    void beginTransitionLayer(int layer) override;
    void endTransition() override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return lastDrawCalls_; }

    // Quads drawn in the last finished frame.
    int quadsLastFrame() const { return lastQuads_; }
    size_t residentTextureCount() const { return textures_ ? textures_->residentCount() : 0; }

    // The pixels of the frame just drawn, rows from the top, RGBA8 with alpha
    // forced to 255. Call after endFrame and before the host swaps buffers.
    std::vector<uint8_t> readFrame(int& width, int& height) const;
    bool writeFramePng(const std::string& path) const;

private:
    enum class Program : uint8_t { Normal, Stencil };
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    // Quads waiting to be drawn with one draw call, in the order they are drawn.
    struct Batch {
        GLuint texture;
        BlendMode blend;
        Program program;
        std::vector<Vertex> vertices;
    };
    struct StencilLevel {
        bool inverted;
        float threshold;
    };

    void flush();
    // The batch a quad of this kind with these bounds may be appended to.
    size_t batchFor(GLuint texture, BlendMode blend, Program program, const Quad& quad);
    void applyScissor();
    void applyStencilContentTest();
    void setBlend(BlendMode mode);
    void bindSurface(GLuint framebuffer, int width, int height);
    void clearBound(Color4B color);

    bool ready_ = false;
    std::unique_ptr<render::GpuTextures> textures_;
    render::ShaderProgram programs_[2];
    GLint designToClip_[2] = {-1, -1};
    GLint alphaThreshold_ = -1;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    render::TransitionCompositor compositor_;
    render::RenderTarget layers_[2];

    FrameInfo frame_;
    int surfaceOverrideW_ = 0, surfaceOverrideH_ = 0;
    int surfaceW_ = 1, surfaceH_ = 1;
    GLint outerFramebuffer_ = 0;
    float toClip_[4] = {1, 1, 0, 0};

    std::vector<Batch> batches_; // the first batchCount_ are pending; the rest keep their memory
    size_t batchCount_ = 0;
    std::vector<Vertex> upload_;
    // A coarse grid over the visible design area. Each cell holds the serial of
    // the last-drawn pending batch with a quad touching it: a new quad touching
    // the cell must go into that batch or a later one. Serials grow through the
    // frame; batches_[i] has serial firstSerial_ + i, and older values mean
    // "nothing pending here".
    std::vector<uint32_t> cells_;
    uint32_t firstSerial_ = 1;

    std::vector<Rect> clips_; // each already intersected with its parent
    std::vector<StencilLevel> stencils_;
    bool stencilMaskPhase_ = false;
    int ignoredStencils_ = 0;

    int transitionDepth_ = 0;
    bool composing_ = false;
    int transitionKind_ = 0;
    float transitionProgress_ = 0;

    int drawCalls_ = 0, quads_ = 0;
    int lastDrawCalls_ = 0, lastQuads_ = 0;
};

} // namespace engine

#pragma once
// The OpenGL ES 2 backend of engine::Renderer. Quads are grouped into draw
// calls by a QuadBatcher, one texture a draw call (quads of a texture move
// back over batches they do not overlap), and the picture stays the one
// drawn in order. Clip rectangles become the scissor
// box of the batches that cross them, clipping nodes use one stencil bit per
// nesting level (up to 8), and a transition draws each scene into a texture
// and then composes them.
//
// A frame's commands are held until the backdrop ends (a full-screen dialog
// starts) or the frame does. When the backdrop's commands are the same as the
// last frame's, it is drawn once into a texture and that texture is shown
// while they stay the same; otherwise the commands are drawn as they come.
//
// Needs a current GL ES 2 context (or a desktop context that accepts GLSL
// "#version 100") for its whole life; the host owns the context.
#include "engine/core/QuadBatcher.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Renderer.h"
#include "engine/render/detail/GpuTextures.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ShaderProgram.h"
#include "engine/render/detail/TransitionCompositor.h"

#include <memory>
#include <string>
#include <unordered_map>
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
    void beginTransition(TransitionKind kind, float progress) override;
    void beginTransitionLayer(int layer) override;
    void endTransition() override;
    void endBackdrop() override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return lastDrawCalls_; }
    // The last frame showed the kept picture of its backdrop instead of drawing it.
    bool backdropReusedLastFrame() const { return lastBackdropReused_; }

    // A batch of quads that cover several surfaces' worth of pixels draws the
    // opaque cores of its quads first, so that covered pixels are not shaded
    // (on a surface with a depth buffer; the picture is the same). On by default.
    void setCoresFirst(bool on) { coreFirst_ = on; }
    // A batch whose quads each read one whole texel a pixel samples its
    // textures nearest instead of bilinear (the same picture). On by default;
    // set before the first frame.
    void setNearestWhereExact(bool on) { nearestExact_ = on; }
    // Batches of the last finished frame that sampled nearest.
    int nearestBatchesLastFrame() const { return lastNearestBatches_; }

    // Batches of the last finished frame that drew their cores first.
    int coreBatchesLastFrame() const { return lastCoreBatches_; }

    // Quads drawn in the last finished frame.
    int quadsLastFrame() const { return lastQuads_; }
    // The surfaces' worth of pixels the last finished frame's draw calls covered
    // (each quad's box on the surface; transitions' compositing not counted).
    double surfacesDrawnLastFrame() const { return lastSurfaces_; }
    size_t residentTextureCount() const { return textures_ ? textures_->residentCount() : 0; }
    // Pictures uploaded so far, into the atlas or on their own.
    size_t textureUploadCount() const { return textures_ ? textures_->uploadCount() : 0; }

    // The pixels of the frame just drawn, rows from the top, RGBA8 with alpha
    // forced to 255. Call after endFrame and before the host swaps buffers.
    std::vector<uint8_t> readFrame(int& width, int& height) const;
    bool writeFramePng(const std::string& path) const;

private:
    // A held command; the texture by serial too, so that another texture at
    // the same address does not pass for the same picture.
    struct Held {
        RecordingRenderer::Command command;
        uint64_t textureSerial;
    };
    static bool sameCommands(const std::vector<Held>& a, const std::vector<Held>& b);
    void hold(const RecordingRenderer::Command& command);
    void drawHeld(); // the held commands as they come; holding stops for the frame
    void drawCommand(const RecordingRenderer::Command& c);
    void drawQuadNow(const Quad& quad);
    void pushClipRectNow(const Rect& designRect);
    void popClipRectNow();
    void beginStencilNow(bool inverted, float alphaThreshold);
    void beginStencilContentNow();
    void endStencilNow();
    void beginTransitionNow(TransitionKind kind, float progress);
    void beginTransitionLayerNow(int layer);
    void endTransitionNow();
    // The backdrop's picture as one opaque quad, drawn into backdrop_ first
    // from `redraw` when given. False when the target cannot be made.
    bool showBackdrop(const std::vector<Held>* redraw);

    // The batcher's shader kinds.
    enum Shader : uint8_t { kQuad = 0, kStencilMask = 1 };
    struct StencilLevel {
        bool inverted;
        float threshold;
    };

    // The program for a batch: its shader kind, its number of textures, plain colour quads or not.
    // `tinted`: the quads' colours multiply their texels (false: every quad is opaque white).
    render::ShaderProgram* program(uint8_t shader, int textures, bool plainColour, bool tinted = true);
    void flush();
    static void vertexPointers(size_t base);
    void setNearest(GLuint texture, bool nearest); // on the bound texture, noted by name
    void drawCoresFirst(const QuadBatcher::Batch& batch, size_t base, size_t coresOffset);
    PixelBox scissorBox(const Rect& designRect) const;
    void applyScissor();
    void setScissor(const PixelBox* box);
    void applyStencilContentTest();
    void setBlend(BlendMode mode);
    void bindSurface(GLuint framebuffer, int width, int height);
    void clearBound(Color4B color);

    bool ready_ = false;
    std::unique_ptr<render::GpuTextures> textures_;
    // By shader kind, textures (0..8) and plain colour; built when first needed.
    std::unique_ptr<render::ShaderProgram> programs_[2][QuadBatcher::kTextureSlots + 1][3];
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    render::TransitionCompositor compositor_;
    render::RenderTarget layers_[2];

    FrameInfo frame_;
    int surfaceOverrideW_ = 0, surfaceOverrideH_ = 0;
    int surfaceW_ = 1, surfaceH_ = 1;
    GLint outerFramebuffer_ = 0;
    float toClip_[4] = {1, 1, 0, 0};

    QuadBatcher batcher_;
    std::vector<QuadBatcher::Vertex> upload_;
    std::vector<size_t> coresAt_; // by batch: where its cores start in upload_, 0: not drawn first
    bool coreFirst_ = true;
    bool nearestExact_ = true;
    std::unordered_map<GLuint, bool> nearest_; // textures' filters as last set: nearest or not
    bool depthTarget_ = false;                 // the bound surface has a depth buffer the cores may use

    std::vector<Rect> clips_; // each already intersected with its parent
    std::vector<StencilLevel> stencils_;
    bool stencilMaskPhase_ = false;
    int ignoredStencils_ = 0;

    int transitionDepth_ = 0;
    bool composing_ = false;
    TransitionKind transitionKind_{};
    float transitionProgress_ = 0;

    bool holding_ = false;                  // commands are held until the backdrop ends
    std::vector<Held> held_, lastBackdrop_; // this frame's; the last backdrop seen
    render::RenderTarget backdrop_;         // the kept picture of lastBackdrop_
    bool backdropValid_ = false;
    bool backdropReused_ = false, lastBackdropReused_ = false;

    int drawCalls_ = 0, quads_ = 0, coreBatches_ = 0, nearestBatches_ = 0;
    int lastDrawCalls_ = 0, lastQuads_ = 0, lastCoreBatches_ = 0, lastNearestBatches_ = 0;
    int64_t pixels_ = 0;
    double lastSurfaces_ = 0;
};

} // namespace engine

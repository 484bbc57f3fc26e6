/*
 * Draws a frame of quads, clips, stencils and scene transitions with OpenGL ES 2. After beginFrame
 * the public drawing calls are held as commands; endBackdrop, beginTransition or endFrame ends the
 * holding, and later calls go straight to their Now counterparts. drawQuadNow resolves the
 * texture, alone or on an atlas page, and hands the quad to the batcher; flush uploads the pending
 * batches together and issues the draw calls. State that a batch does not carry, such as the
 * stencil test or the bound framebuffer, is changed after a flush, or queued quads would be drawn
 * under the wrong state.
 */
#include "engine/render/GlesRenderer.h"

#include "engine/core/Texture.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/detail/Shaders.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr size_t kMaxQuadsPerBatch = QuadBatcher::kMaxQuadsPerBatch;
// Each level owns one bit of the stencil buffer, so eight levels fill the 0xff mask that
// clearBound opens.
constexpr int kMaxStencilLevels = 8;
// The places in this list match the attribute numbers 0 to 4 that vertexPointers sets.
const std::vector<std::string> kQuadAttributes = {"a_position", "a_uv", "a_color", "a_slot", "a_order"};
// A batch whose quads cover this many surfaces' worth of pixels draws their
// opaque cores first (see flush); below it the extra pass costs more than it saves.
constexpr double kCoreFirstSurfaces = 4.0;

// Rectangles that do not meet give an empty one, not a negative size: spans 0 to 10 and 20 to 30
// yield x0 = 20, x1 = 10 and a width of 0.
Rect intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

} // namespace

GlesRenderer::GlesRenderer()
{
    // The programs are built here, ahead of the first frame, because program() otherwise compiles
    // a variant when a batch first asks for it.
    ready_ = program(kQuad, 1, false) && program(kStencilMask, 1, false);
    program(kQuad, 1, false, false); // the untinted one, which most screens draw with
    if (!compositor_.init()) ready_ = false;
    // One texture a batch: in a batch of several, every pixel pays a read of
    // each (GPUs without real branches run every one; llvmpipe does), which
    // cost more than the draw calls saved. Atlases keep the calls down instead.
    batcher_.setMaxTextures(1);
    textures_ = std::make_unique<render::GpuTextures>();

    std::vector<uint16_t> indices(kMaxQuadsPerBatch * 6);
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        // The indices are 16 bits wide and each quad takes four vertices, so a batch can hold at
        // most 16384 quads. Quad 1 gets 4, 5, 6 and 6, 5, 7: two triangles sharing the edge
        // between its second and third corner.
        uint16_t base = uint16_t(q * 4);
        const uint16_t quad[6] = {base,
                                  uint16_t(base + 1),
                                  uint16_t(base + 2),
                                  uint16_t(base + 2),
                                  uint16_t(base + 1),
                                  uint16_t(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + long(q * 6));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    if (!ready_) log("render: the OpenGL ES 2 renderer is not usable; frames stay empty");
}

// Needs the GL context to be current, unless abandonContext ran first: that leaves both names zero
// and nothing is deleted here.
GlesRenderer::~GlesRenderer()
{
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

// For a context that is already gone: the GL names died with it, so they are forgotten rather than
// deleted, since the same numbers could belong to other objects in a newer context. With ready_
// false, drawQuadNow drops its quads and the next beginFrame does not start holding commands.
void GlesRenderer::abandonContext()
{
    ready_ = false;
    if (textures_) textures_->abandon();
    for (auto& byShader : programs_)
        for (auto& byTextures : byShader)
            for (auto& program : byTextures)
                if (program) program->abandon();
    for (auto& layer : layers_) layer.abandon();
    backdrop_.abandon();
    backdropValid_ = false;
    nearest_.clear();
    compositor_.abandon();
    vertexBuffer_ = indexBuffer_ = 0;
}

render::ShaderProgram* GlesRenderer::program(uint8_t shader, int textures, bool plainColour, bool tinted)
{
    tinted = tinted || plainColour; // a plain colour quad is its colour
    // Index 1 is the plain colour variant, 0 the tinted one and 2 the untinted one. Plain colour
    // is tested first, so a call with plainColour lands on 1 whatever it passed for tinted.
    auto& slot = programs_[shader][textures][plainColour ? 1 : tinted ? 0 : 2];
    // The slot is filled even if the build fails, so a broken variant is not compiled again for
    // each batch; it yields null and flush skips the batch.
    if (!slot) {
        slot = std::make_unique<render::ShaderProgram>();
        const std::string name = std::string(shader == kStencilMask ? "stencil" : "quad") + "-" +
                                 std::to_string(textures) + (plainColour ? "-plain" : "") +
                                 (tinted ? "" : "-white");
        const std::string fragment =
            render::shaders::quadFragment(textures, plainColour, shader == kStencilMask, tinted);
        if (slot->build(name.c_str(), render::shaders::quadVertex, fragment.c_str(), kQuadAttributes)) {
            // Sampler numbers are part of the program's own state, so setting them once after the
            // build is enough; glUniform1i acts on the program in use, hence glUseProgram first.
            glUseProgram(slot->id());
            for (int i = 0; i < textures; ++i)
                glUniform1i(slot->uniform(("u_texture" + std::to_string(i)).c_str()), i);
        }
    }
    return slot->valid() ? slot.get() : nullptr;
}

void GlesRenderer::setSurfaceSize(int width, int height)
{
    // Zero, also the outcome of a negative size, means no override: beginFrame then takes that
    // dimension from the frame.
    surfaceOverrideW_ = std::max(width, 0);
    surfaceOverrideH_ = std::max(height, 0);
}

void GlesRenderer::bindSurface(GLuint framebuffer, int width, int height)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    GLint depthBits = 0;
    // Asked after the bind, because the answer belongs to the framebuffer bound at that moment.
    // With fewer than 16 depth bits, flush draws no cores first.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    depthTarget_ = depthBits >= 16;
}

void GlesRenderer::clearBound(Color4B color)
{
    // glClear obeys the scissor, the colour mask and the stencil mask, so all three are opened
    // first; otherwise a clip or a stencil phase would leave parts of the target uncleared. The
    // scissor of the current clip returns at the end.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClearStencil(0);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyScissor();
}

void GlesRenderer::beginFrame(const FrameInfo& frame)
{
    textures_->collectReleased();
    frame_ = frame;
    // At least one pixel each way, which keeps the later divisions by the surface size away from
    // zero.
    surfaceW_ =
        surfaceOverrideW_ > 0 ? surfaceOverrideW_ : std::max(int(std::lround(frame.surfaceSize.width)), 1);
    surfaceH_ =
        surfaceOverrideH_ > 0 ? surfaceOverrideH_ : std::max(int(std::lround(frame.surfaceSize.height)), 1);
    Size visible = frame.designVisibleSize;
    if (visible.width <= 0 || visible.height <= 0) visible = Size(float(surfaceW_), float(surfaceH_));
    frame_.designVisibleSize = visible;
    // Maps design coordinates to clip space as x * scale + offset. With a visible width of 960 and
    // an origin of 100, the scale is 2/960 and the offset -1 - 200/960, so x = 100 lands on -1 and
    // x = 1060 on 1.
    toClip_[0] = 2.0f / visible.width;
    toClip_[1] = 2.0f / visible.height;
    toClip_[2] = -1.0f - frame.designVisibleOrigin.x * toClip_[0];
    toClip_[3] = -1.0f - frame.designVisibleOrigin.y * toClip_[1];

    batcher_.beginFrame(frame.designVisibleOrigin, visible, surfaceW_, surfaceH_);
    // Clips, stencils and transitions left open by the last frame are dropped here. The clips must
    // go before clearBound, which ends by applying the current clip.
    clips_.clear();
    stencils_.clear();
    stencilMaskPhase_ = false;
    ignoredStencils_ = 0;
    transitionDepth_ = 0;
    composing_ = false;
    drawCalls_ = quads_ = coreBatches_ = nearestBatches_ = 0;
    pixels_ = 0;
    held_.clear();
    // Without a usable renderer nothing is held and the calls go straight through, where
    // drawQuadNow drops the quads.
    holding_ = ready_;
    backdropReused_ = false;

    // The host may have its own framebuffer bound, so its name is remembered; bindSurface returns
    // to it after a transition or a backdrop has drawn elsewhere.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outerFramebuffer_);
    bindSurface(GLuint(outerFramebuffer_), surfaceW_, surfaceH_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    setBlend(BlendMode::Normal);
    clearBound(frame.clearColor);
}

// The alpha factors differ from the colour factors: alpha 0.5 drawn over alpha 0.5 stores 0.5 +
// 0.5 * (1 - 0.5) = 0.75, where the colour factors would give 0.5.
void GlesRenderer::setBlend(BlendMode mode)
{
    // Destination alpha accumulates as "over" in both modes, so that a scene
    // drawn into a transition layer keeps a meaningful alpha.
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlesRenderer::drawQuadNow(const Quad& quad)
{
    if (!ready_) return;
    if (quad.texture && (quad.texture->width() <= 0 || quad.texture->height() <= 0)) return;
    // An invisible quad is dropped from the picture but kept in a mask, where what counts is the
    // stencil bit it sets and not its colour.
    if (!stencilMaskPhase_ && quad.a <= 0.0f) return;
    const bool opaque = !stencilMaskPhase_ && quad.a >= 1.0f && (!quad.texture || quad.texture->isOpaque());
    const uint8_t shader = stencilMaskPhase_ ? kStencilMask : kQuad;
    if (!quad.texture) {
        if (batcher_.add(quad, 0, shader, opaque)) ++quads_;
        return;
    }
    const render::TextureAtlas::Place place = textures_->get(quad.texture);
    const int w = quad.texture->width(), h = quad.texture->height();
    // A negative region means that the picture has a texture of its own, so its coordinates are
    // used as they are.
    if (place.region < 0) {
        Quad core;
        // A core is the part of a quad known to be opaque. It is sought only for quads that are
        // not opaque as a whole, and not for masks, which write no colour.
        const bool hasCore = coreFirst_ && !stencilMaskPhase_ && !opaque &&
                             render::coreQuad(quad, textures_->opaqueCore(quad.texture), w, h, core);
        if (batcher_.add(quad, place.texture, shader, opaque, hasCore ? &core : nullptr,
                         batcher_.texelExact(quad, w, h)))
            ++quads_;
        return;
    }
    // On a page of the atlas: its texture coordinates within the page, unless
    // the quad samples outside the picture (its own texture clamps there).
    bool inside = true;
    for (const auto& uv : quad.uv) inside = inside && uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
    if (!inside) {
        if (batcher_.add(quad, textures_->getAlone(quad.texture), shader, opaque, nullptr,
                         batcher_.texelExact(quad, w, h)))
            ++quads_;
        return;
    }
    Quad onPage = quad;
    // Moves coordinates from the picture to its place on the page: with u0 = 0.25 and su = 0.125,
    // a u of 0.5 becomes 0.3125.
    for (auto& uv : onPage.uv) uv = {place.u0 + uv.x * place.su, place.v0 + uv.y * place.sv};
    Quad core;
    // The core is worked out in the picture's own coordinates, which is what w and h measure, and
    // moved to the page afterwards in the same way as the quad.
    const bool hasCore = coreFirst_ && !stencilMaskPhase_ && !opaque &&
                         render::coreQuad(quad, textures_->opaqueCore(quad.texture), w, h, core);
    if (hasCore)
        for (auto& uv : core.uv) uv = {place.u0 + uv.x * place.su, place.v0 + uv.y * place.sv};
    constexpr int page = render::TextureAtlas::kPageSize;
    // Here the coordinates span the page, so exactness is judged against the page size and not the
    // picture's.
    if (batcher_.add(onPage, place.texture, shader, opaque, hasCore ? &core : nullptr,
                     batcher_.texelExact(onPage, page, page)))
        ++quads_;
}

void GlesRenderer::flush()
{
    if (batcher_.size() == 0) return;
    // One upload for every pending batch; each draw call starts at its own batch.
    upload_.clear();
    for (size_t i = 0; i < batcher_.size(); ++i)
        upload_.insert(upload_.end(), batcher_[i].vertices.begin(), batcher_[i].vertices.end());
    // The batches that draw their cores first: those after the vertices, each
    // batch's nearest (last) quad first.
    coresAt_.assign(batcher_.size(), 0);
    const double surface = double(surfaceW_) * double(surfaceH_);
    for (size_t i = 0; i < batcher_.size(); ++i) {
        const QuadBatcher::Batch& batch = batcher_[i];
        // Each condition keeps the picture right or the extra pass worthwhile: the target needs
        // depth, and only blended quads in the Normal mode qualify. On a 1000 by 500 surface the
        // batch must also cover at least 2,000,000 pixels.
        if (!depthTarget_ || batch.cores.empty() || batch.shader != kQuad || batch.opaque ||
            batch.blend != BlendMode::Normal || double(batch.pixels) < kCoreFirstSurfaces * surface)
            continue;
        // An offset of 0 can stand for "no cores", because the vertices of the batches come first
        // in the upload.
        coresAt_[i] = upload_.size();
        // Walks back a quad at a time but keeps the four vertices of each in order, as the shared
        // indices expect: 12 core vertices go out as 8 to 11, 4 to 7, 0 to 3.
        for (size_t q = batch.cores.size(); q >= 4; q -= 4)
            upload_.insert(upload_.end(), batch.cores.begin() + long(q - 4), batch.cores.begin() + long(q));
    }
    using Vertex = QuadBatcher::Vertex;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(Vertex)), upload_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    size_t first = 0;
    for (size_t i = 0; i < batcher_.size(); ++i) {
        const QuadBatcher::Batch& batch = batcher_[i];
        // OpenGL ES 2 has no base vertex for indexed draws, so each batch moves its attribute
        // pointers by this byte offset and reuses the index buffer from 0.
        const size_t base = first * sizeof(Vertex);
        // Advanced before a batch may be skipped for want of a program, so the following batches
        // still find their own vertices.
        first += batch.vertices.size();
        const int textures = QuadBatcher::programTextures(batch.textureCount);
        // With several textures the plain colour variant is always chosen, so such a count needs
        // one program and not three.
        render::ShaderProgram* p =
            program(batch.shader, textures, batch.hasPlainColour || textures > 1, !batch.white);
        if (!p) continue;
        glUseProgram(p->id());
        glUniform4fv(p->uniform("u_designToClip"), 1, toClip_);
        if (batch.shader == kStencilMask) {
            float threshold = stencils_.empty() ? 1.0f : stencils_.back().threshold;
            // A threshold of 1 or more means "the whole quad counts".
            glUniform1f(p->uniform("u_alphaThreshold"), threshold < 1.0f ? threshold : -1.0f);
        }
        for (int t = 0; t < textures; ++t) {
            glActiveTexture(GLenum(GL_TEXTURE0 + t));
            // If the program has more samplers than the batch has textures, the last texture fills
            // the spare units: three textures on four units bind as 0, 1, 2, 2.
            glBindTexture(GL_TEXTURE_2D, batch.textures[std::min(t, batch.textureCount - 1)]);
            if (nearestExact_ && t < batch.textureCount) setNearest(batch.textures[t], batch.texelExact);
        }
        if (nearestExact_ && batch.texelExact && batch.textureCount > 0) ++nearestBatches_;
        glActiveTexture(GL_TEXTURE0);
        // The clip comes from the batch, as it was when its quads were added; the current one may
        // have changed since.
        setScissor(batch.clip >= 0 ? &batcher_.clipBoxes()[size_t(batch.clip)] : nullptr);
        if (batch.opaque) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        setBlend(batch.blend);
        vertexPointers(base);
        if (coresAt_[i] > 0) drawCoresFirst(batch, base, coresAt_[i] * sizeof(Vertex));
        else glDrawElements(GL_TRIANGLES, GLsizei(batch.vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
        pixels_ += batch.pixels;
    }
    glDisableVertexAttribArray(3);
    glDisableVertexAttribArray(4);
    glEnable(GL_BLEND);
    batcher_.clear();
    // The loop leaves the last batch's scissor behind; a later clear needs the current clip's
    // again.
    applyScissor();
}

// Nearest filtering reads what bilinear reads on a texel-exact batch, for
// less work a pixel on a software GL. A texture's filter is set only when it
// changes. A name the GL gives again after a texture was freed may be noted
// as nearest while the new texture is bilinear: it then draws bilinear (the
// same picture) until a batch needs bilinear, never the other way round.
void GlesRenderer::setNearest(GLuint texture, bool nearest)
{
    // Expects the texture to be bound on the active unit, since glTexParameteri acts on that
    // binding. A name seen for the first time counts as bilinear, so a request for bilinear then
    // sets nothing.
    auto [at, added] = nearest_.try_emplace(texture, false);
    if (at->second == nearest) return;
    at->second = nearest;
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GlesRenderer::vertexPointers(size_t base)
{
    using Vertex = QuadBatcher::Vertex;
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, u)));
    // The colour bytes are normalised, so 255 arrives in the shader as 1.0; slot and order are
    // not, and arrive as whole numbers. The offsets refer to the buffer bound to GL_ARRAY_BUFFER
    // at the time of the call.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, r)));
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, slot)));
    glVertexAttribPointer(4, 1, GL_UNSIGNED_SHORT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(base + offsetof(Vertex, order)));
}

// The batch's cores first, nearest first, unblended, each pixel taking the
// depth of its quad; then the quads as they come, blended, where nothing
// nearer has been drawn: a pixel under a later quad's core is not shaded.
// A pixel keeps the colour it would have had (a core's texels are opaque,
// and blending them at full alpha gives their colour).
void GlesRenderer::drawCoresFirst(const QuadBatcher::Batch& batch, size_t base, size_t coresOffset)
{
    // The depth left by an earlier batch would hide this one, so it is cleared over the whole
    // surface; that needs the scissor off and depth writes on.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    setScissor(batch.clip >= 0 ? &batcher_.clipBoxes()[size_t(batch.clip)] : nullptr);
    glEnable(GL_DEPTH_TEST);
    // LESS also spares a quad's own core in the second pass: the depth there equals the quad's,
    // the test fails, and the pixel is not blended over itself.
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    vertexPointers(coresOffset);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.cores.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertexPointers(base);
    // The blended pass tests depth but does not write it, so a translucent pixel cannot hide a
    // quad that comes later in the same batch.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    ++coreBatches_;
}

PixelBox GlesRenderer::scissorBox(const Rect& r) const
{
    const Size& visible = frame_.designVisibleSize;
    float sx = float(surfaceW_) / visible.width, sy = float(surfaceH_) / visible.height;
    // The edges are rounded, not the size, so rectangles that share an edge in design space share
    // it in pixels. At two pixels a unit, a span from 10 to 20.3 becomes 20 to 41.
    long x0 = std::lround((r.minX() - frame_.designVisibleOrigin.x) * sx);
    long x1 = std::lround((r.maxX() - frame_.designVisibleOrigin.x) * sx);
    long y0 = std::lround((r.minY() - frame_.designVisibleOrigin.y) * sy);
    long y1 = std::lround((r.maxY() - frame_.designVisibleOrigin.y) * sy);
    return {int(x0), int(y0), int(std::max(x1, x0)), int(std::max(y1, y0))};
}

void GlesRenderer::setScissor(const PixelBox* box)
{
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
}

// The scissor of the current clip, for clears; the batcher clips the quads that cross it.
void GlesRenderer::applyScissor()
{
    if (clips_.empty()) {
        batcher_.setClip(nullptr);
        setScissor(nullptr);
        return;
    }
    const PixelBox box = scissorBox(clips_.back());
    batcher_.setClip(&box);
    setScissor(&box);
}

void GlesRenderer::pushClipRectNow(const Rect& designRect)
{
    // Each entry is already cut by the ones below it, so the last alone is the effective clip. No
    // flush is needed, since each batch remembers the clip it was queued under.
    clips_.push_back(clips_.empty() ? designRect : intersect(clips_.back(), designRect));
    applyScissor();
}

void GlesRenderer::popClipRectNow()
{
    if (clips_.empty()) return;
    clips_.pop_back();
    applyScissor();
}

void GlesRenderer::beginStencilNow(bool inverted, float alphaThreshold)
{
    flush();
    if (int(stencils_.size()) >= kMaxStencilLevels || stencilMaskPhase_) {
        // Too deep, or a clipping node inside a stencil picture: draw it unclipped.
        ++ignoredStencils_;
        return;
    }
    // The first level takes bit 1, the second bit 2, the third bit 4. With the stencil mask set to
    // that bit, the clear and the mask drawing leave the enclosing levels' bits untouched.
    stencils_.push_back({inverted, alphaThreshold});
    GLuint bit = 1u << (stencils_.size() - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT); // within the scissor box: nothing outside it is drawn anyway
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Whatever the buffer holds, each pixel that a mask quad covers gets the level's bit; colour
    // writes are off, so the mask itself stays unseen.
    glStencilFunc(GL_ALWAYS, GLint(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    stencilMaskPhase_ = true;
}

void GlesRenderer::beginStencilContentNow()
{
    if (ignoredStencils_ > 0) return;
    // The queued mask quads must be drawn while colour is off and the stencil is writable; only
    // then may the state turn to content.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    stencilMaskPhase_ = false;
    applyStencilContentTest();
}

void GlesRenderer::applyStencilContentTest()
{
    if (stencils_.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    GLuint ref = 0, mask = 0;
    // Content must satisfy all open levels at once. With a normal level outside an inverted one,
    // mask is 3 and ref is 1: the first bit must be set and the second clear.
    for (size_t i = 0; i < stencils_.size(); ++i) {
        GLuint bit = 1u << i;
        mask |= bit;
        if (!stencils_[i].inverted) ref |= bit;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, GLint(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlesRenderer::endStencilNow()
{
    // Ignored levels are the innermost ones, so an end belongs to them first and the real stack
    // stays as it is.
    if (ignoredStencils_ > 0) {
        --ignoredStencils_;
        return;
    }
    if (stencils_.empty()) return;
    // Flushed before the pop: the pending quads still need this level's test, or its threshold if
    // they are mask quads.
    flush();
    stencils_.pop_back();
    if (stencilMaskPhase_) { // ended without content
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        stencilMaskPhase_ = false;
    }
    applyStencilContentTest();
}

void GlesRenderer::beginTransitionNow(TransitionKind kind, float progress)
{
    flush();
    if (transitionDepth_++ > 0) return; // a transition inside a transition layer draws inline
    transitionKind_ = kind;
    transitionProgress_ = progress;
    // If either layer cannot be made, composing_ stays false and beginTransitionLayerNow does
    // nothing, so both scenes are drawn straight onto the current target.
    composing_ = layers_[0].ensureSize(surfaceW_, surfaceH_) && layers_[1].ensureSize(surfaceW_, surfaceH_);
}

void GlesRenderer::beginTransitionLayerNow(int layer)
{
    if (transitionDepth_ != 1 || !composing_ || layer < 0 || layer > 1) return;
    // What is queued belongs to the previous target, such as layer 0 when layer 1 begins.
    flush();
    layers_[layer].bind();
    depthTarget_ = false; // the cores go first on the window's surface only
    glViewport(0, 0, surfaceW_, surfaceH_);
    clearBound(frame_.clearColor);
}

void GlesRenderer::endTransitionNow()
{
    if (transitionDepth_ == 0) return;
    if (--transitionDepth_ > 0 || !composing_) return;
    // The last layer is still bound here and must receive its pending quads before it is read as a
    // texture.
    flush();
    composing_ = false;
    bindSurface(GLuint(outerFramebuffer_), surfaceW_, surfaceH_);
    drawCalls_ += compositor_.compose(transitionKind_, transitionProgress_, layers_[0].colorTexture(),
                                      layers_[1].colorTexture(), surfaceW_, surfaceH_, frame_.clearColor);
    // Back to the quad state.
    glEnable(GL_BLEND);
    applyScissor();
    applyStencilContentTest();
}

void GlesRenderer::endFrame()
{
    // No backdrop was marked in this frame, so the held commands are drawn now. Transitions left
    // open are then closed, which composes their layers onto the surface.
    if (holding_) drawHeld();
    while (transitionDepth_ > 0) endTransitionNow();
    flush();
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quads_;
    lastCoreBatches_ = coreBatches_;
    lastNearestBatches_ = nearestBatches_;
    lastBackdropReused_ = backdropReused_;
    // The average number of times a surface pixel was covered: 1,500,000 pixels on a 1000 by 500
    // surface give 3.0.
    lastSurfaces_ = double(pixels_) / (double(surfaceW_) * double(surfaceH_));
}

namespace {
RecordingRenderer::Command commandOf(RecordingRenderer::Command::Kind kind)
{
    RecordingRenderer::Command c{};
    c.kind = kind;
    return c;
}
} // namespace

void GlesRenderer::hold(const RecordingRenderer::Command& command)
{
    // The serial is noted beside the command so that sameCommands can tell a quad with another
    // texture apart, even when its geometry is the same; 0 stands for no texture.
    held_.push_back({command, command.quad.texture ? command.quad.texture->serial() : 0});
}

void GlesRenderer::drawQuad(const Quad& quad)
{
    if (!holding_) return drawQuadNow(quad);
    auto c = commandOf(RecordingRenderer::Command::Quad);
    c.quad = quad;
    hold(c);
}

void GlesRenderer::pushClipRect(const Rect& designRect)
{
    if (!holding_) return pushClipRectNow(designRect);
    auto c = commandOf(RecordingRenderer::Command::PushClip);
    c.clip = designRect;
    hold(c);
}

void GlesRenderer::popClipRect()
{
    if (!holding_) return popClipRectNow();
    hold(commandOf(RecordingRenderer::Command::PopClip));
}

void GlesRenderer::beginStencil(bool inverted, float alphaThreshold)
{
    if (!holding_) return beginStencilNow(inverted, alphaThreshold);
    auto c = commandOf(RecordingRenderer::Command::StencilBegin);
    c.inverted = inverted;
    c.threshold = alphaThreshold;
    hold(c);
}

void GlesRenderer::beginStencilContent()
{
    if (!holding_) return beginStencilContentNow();
    hold(commandOf(RecordingRenderer::Command::StencilContent));
}

void GlesRenderer::endStencil()
{
    if (!holding_) return endStencilNow();
    hold(commandOf(RecordingRenderer::Command::StencilEnd));
}

void GlesRenderer::beginTransition(TransitionKind kind, float progress)
{
    // A transition's layers are pictures of their own: nothing is kept across it.
    if (holding_) drawHeld();
    beginTransitionNow(kind, progress);
}

void GlesRenderer::beginTransitionLayer(int layer)
{
    if (!holding_) return beginTransitionLayerNow(layer);
    auto c = commandOf(RecordingRenderer::Command::TransitionLayer);
    c.layer = layer;
    hold(c);
}

void GlesRenderer::endTransition()
{
    if (!holding_) return endTransitionNow();
    hold(commandOf(RecordingRenderer::Command::TransitionEnd));
}

void GlesRenderer::drawCommand(const RecordingRenderer::Command& c)
{
    using Command = RecordingRenderer::Command;
    switch (c.kind) {
    case Command::Quad: drawQuadNow(c.quad); break;
    case Command::PushClip: pushClipRectNow(c.clip); break;
    case Command::PopClip: popClipRectNow(); break;
    case Command::StencilBegin: beginStencilNow(c.inverted, c.threshold); break;
    case Command::StencilContent: beginStencilContentNow(); break;
    case Command::StencilEnd: endStencilNow(); break;
    case Command::TransitionBegin: beginTransitionNow(c.transitionKind, c.progress); break;
    case Command::TransitionLayer: beginTransitionLayerNow(c.layer); break;
    case Command::TransitionEnd: endTransitionNow(); break;
    case Command::BackdropEnd: break;
    }
}

void GlesRenderer::drawHeld()
{
    // Cleared before the replay. Emptying lastBackdrop_ means that a backdrop with any commands
    // must be drawn afresh before it can match again.
    holding_ = false;
    for (const Held& h : held_) drawCommand(h.command);
    lastBackdrop_.clear();
    backdropValid_ = false;
}

bool GlesRenderer::sameCommands(const std::vector<Held>& a, const std::vector<Held>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Floats are compared exactly, so the slightest movement counts as a change. A new command
        // field that affects the picture must be compared here too, or an outdated backdrop would
        // be shown.
        const auto &x = a[i].command, &y = b[i].command;
        if (x.kind != y.kind || a[i].textureSerial != b[i].textureSerial) return false;
        switch (x.kind) {
        case RecordingRenderer::Command::Quad: {
            const Quad &p = x.quad, &q = y.quad;
            for (int k = 0; k < 4; ++k)
                if (!(p.corners[k] == q.corners[k]) || !(p.uv[k] == q.uv[k])) return false;
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a || p.blend != q.blend) return false;
            break;
        }
        case RecordingRenderer::Command::PushClip:
            if (!(x.clip.origin == y.clip.origin) || x.clip.size.width != y.clip.size.width ||
                x.clip.size.height != y.clip.size.height)
                return false;
            break;
        case RecordingRenderer::Command::StencilBegin:
            if (x.inverted != y.inverted || x.threshold != y.threshold) return false;
            break;
        case RecordingRenderer::Command::TransitionLayer:
            if (x.layer != y.layer) return false;
            break;
        default: break;
        }
    }
    return true;
}

// Decides whether the commands held so far can be shown from a kept picture. A backdrop first seen
// is drawn directly and remembered; the second time in a row it is painted into backdrop_ and
// shown from there; from the third on only one quad is drawn. Any difference starts this again.
void GlesRenderer::endBackdrop()
{
    if (!holding_) return;
    holding_ = false;
    // Kept only when it stands alone: every clip and stencil it opens it closes.
    int clips = 0, stencils = 0;
    bool alone = true;
    for (const Held& h : held_) {
        using Command = RecordingRenderer::Command;
        switch (h.command.kind) {
        case Command::PushClip: ++clips; break;
        // The running count must not go below zero: a pop followed by a push adds up to zero but
        // would undo a clip opened elsewhere.
        case Command::PopClip: alone = alone && --clips >= 0; break;
        case Command::StencilBegin: ++stencils; break;
        case Command::StencilEnd: alone = alone && --stencils >= 0; break;
        case Command::TransitionLayer:
        case Command::TransitionEnd: alone = false; break;
        default: break;
        }
    }
    alone = alone && clips == 0 && stencils == 0;
    const bool same = alone && sameCommands(held_, lastBackdrop_) && backdrop_.width() == surfaceW_ &&
                      backdrop_.height() == surfaceH_;
    // Seen twice in a row: it is worth keeping. A backdrop that moves is drawn as it comes.
    if (same && showBackdrop(backdropValid_ ? nullptr : &held_)) {
        backdropReused_ = backdropValid_;
        backdropValid_ = true;
        lastBackdrop_.swap(held_); // the same commands, with this frame's textures
        return;
    }
    // Also reached when showBackdrop fails, which it does before replaying any command, so nothing
    // is drawn twice.
    for (const Held& h : held_) drawCommand(h.command);
    backdropValid_ = false;
    if (alone) lastBackdrop_.swap(held_);
    else lastBackdrop_.clear();
    // Sized now because the comparison above asks for a target of the surface's size; without this
    // the next frame could not match.
    if (alone && (backdrop_.width() != surfaceW_ || backdrop_.height() != surfaceH_))
        backdrop_.ensureSize(surfaceW_, surfaceH_);
}

bool GlesRenderer::showBackdrop(const std::vector<Held>* redraw)
{
    // The commands are given only when the target does not hold the picture yet; null means show
    // it as it stands.
    if (redraw) {
        flush();
        if (!backdrop_.ensureSize(surfaceW_, surfaceH_)) return false;
        backdrop_.bind();
        depthTarget_ = false;
        glViewport(0, 0, surfaceW_, surfaceH_);
        clearBound(frame_.clearColor);
        for (const Held& h : *redraw) drawCommand(h.command);
        // The replayed quads must reach backdrop_ before the surface is bound again.
        flush();
        bindSurface(GLuint(outerFramebuffer_), surfaceW_, surfaceH_);
        glBindTexture(GL_TEXTURE_2D, backdrop_.colorTexture());
        // Shown pixel for pixel: no filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    const Vec2 o = frame_.designVisibleOrigin;
    const Size v = frame_.designVisibleSize;
    Quad q;
    // The quad covers the whole visible design area and goes in as opaque, since the target was
    // cleared before the commands were replayed into it.
    q.corners[0] = {o.x, o.y};
    q.corners[1] = {o.x + v.width, o.y};
    q.corners[2] = {o.x, o.y + v.height};
    q.corners[3] = {o.x + v.width, o.y + v.height};
    // The target's rows run from the bottom.
    q.uv[0] = {0, 0};
    q.uv[1] = {1, 0};
    q.uv[2] = {0, 1};
    q.uv[3] = {1, 1};
    // Pixel for pixel by construction: its texture is always filtered nearest.
    if (batcher_.add(q, backdrop_.colorTexture(), kQuad, true, nullptr, true)) ++quads_;
    return true;
}

// Reads what has been drawn to the host's framebuffer, not what is still queued, so it belongs
// after endFrame. The framebuffer bound before is restored.
std::vector<uint8_t> GlesRenderer::readFrame(int& width, int& height) const
{
    width = surfaceW_;
    height = surfaceH_;
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outerFramebuffer_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = size_t(width) * 4;
    // OpenGL delivers the bottom row first, so the rows are turned over: with a height of 3,
    // output row 0 comes from input row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + long(size_t(height - 1 - y) * row), row,
                    topDown.begin() + long(size_t(y) * row));
    // Blending can leave any alpha in the surface; forcing 255 makes the image solid.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool GlesRenderer::writeFramePng(const std::string& path) const
{
    int w = 0, h = 0;
    auto pixels = readFrame(w, h);
    if (!Image::writePng(path, w, h, pixels.data())) {
        log("render: cannot write the screenshot %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine

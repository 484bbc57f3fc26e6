#include "engine/core/RecordingRenderer.h"

namespace engine {

namespace {
RecordingRenderer::Command make(decltype(RecordingRenderer::Command::kind) kind)
{
    RecordingRenderer::Command c{};
    c.kind = kind;
    return c;
}
} // namespace

void RecordingRenderer::beginFrame(const FrameInfo& frame)
{
    commands_.clear();
    frame_ = frame;
}

void RecordingRenderer::drawQuad(const engine::Quad& quad)
{
    auto c = make(Command::Quad);
    c.quad = quad;
    commands_.push_back(c);
}

void RecordingRenderer::pushClipRect(const Rect& rect)
{
    auto c = make(Command::PushClip);
    c.clip = rect;
    commands_.push_back(c);
}

void RecordingRenderer::popClipRect() { commands_.push_back(make(Command::PopClip)); }

void RecordingRenderer::beginStencil(bool inverted, float threshold)
{
    auto c = make(Command::StencilBegin);
    c.inverted = inverted;
    c.threshold = threshold;
    commands_.push_back(c);
}

void RecordingRenderer::beginStencilContent() { commands_.push_back(make(Command::StencilContent)); }
void RecordingRenderer::endStencil() { commands_.push_back(make(Command::StencilEnd)); }

void RecordingRenderer::beginTransition(TransitionKind kind, float progress)
{
    auto c = make(Command::TransitionBegin);
    c.transitionKind = kind;
    c.progress = progress;
    commands_.push_back(c);
}

void RecordingRenderer::beginTransitionLayer(int layer)
{
    auto c = make(Command::TransitionLayer);
    c.layer = layer;
    commands_.push_back(c);
}

void RecordingRenderer::endTransition() { commands_.push_back(make(Command::TransitionEnd)); }
void RecordingRenderer::endBackdrop() { commands_.push_back(make(Command::BackdropEnd)); }

void RecordingRenderer::endFrame()
{
    ++frames_;
    // Consecutive quads that share texture and blend would be one draw call.
    drawCalls_ = 0;
    const engine::Quad* last = nullptr;
    for (auto& c : commands_) {
        if (c.kind != Command::Quad) {
            last = nullptr;
            continue;
        }
        if (!last || last->texture != c.quad.texture || last->blend != c.quad.blend) ++drawCalls_;
        last = &c.quad;
    }
}

std::vector<engine::Quad> RecordingRenderer::quads() const
{
    std::vector<engine::Quad> q;
    for (auto& c : commands_)
        if (c.kind == Command::Quad) q.push_back(c.quad);
    return q;
}

} // namespace engine

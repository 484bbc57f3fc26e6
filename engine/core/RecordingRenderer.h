/*
 * Turns drawing calls into one flat list of tagged commands, so that a test can drive the scene
 * graph and then read back what was asked and in which order. A single struct holds any kind of
 * command, which keeps clips, stencils and transition layers interleaved with the quads they
 * affect.
 */
#pragma once
// A renderer that draws nothing and keeps what it was given, for tests and for
// measuring what a frame asks of a backend.
#include "engine/core/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class RecordingRenderer : public Renderer {
public:
    struct Command {
        enum Kind {
            Quad,
            PushClip,
            PopClip,
            StencilBegin,
            StencilContent,
            StencilEnd,
            TransitionBegin,
            TransitionLayer,
            TransitionEnd,
            BackdropEnd
        } kind;
        // The enumerator Quad above hides the struct of that name inside Command, so the type
        // needs its namespace here.
        engine::Quad quad;
        Rect clip;
        bool inverted = false;
        float threshold = 1;
        TransitionKind transitionKind{};
        int layer = 0;
        float progress = 0;
    };

    void beginFrame(const FrameInfo& frame) override;
    void drawQuad(const engine::Quad& quad) override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;
    void beginStencil(bool inverted, float alphaThreshold) override;
    void beginStencilContent() override;
    void endStencil() override;
    void beginTransition(TransitionKind kind, float progress) override;
    void beginTransitionLayer(int layer) override;
    void endTransition() override;
    void endBackdrop() override;
    void endFrame() override;
    int drawCallsLastFrame() const override { return drawCalls_; }

    // The reference shows the live list, so copy it before driving the renderer further if the old
    // commands still matter.
    const std::vector<Command>& commands() const { return commands_; }
    std::vector<engine::Quad> quads() const;
    int framesDrawn() const { return frames_; }
    const FrameInfo& lastFrame() const { return frame_; }

private:
    std::vector<Command> commands_;
    FrameInfo frame_;
    int frames_ = 0;
    int drawCalls_ = 0;
};

} // namespace engine

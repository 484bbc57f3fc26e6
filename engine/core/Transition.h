#pragma once
// A scene that runs two scenes over a duration and then hands over to the new
// one. The look (fade, move, slide, flip...) is the renderer's: it receives
// the kind and the progress and the two scenes as separate layers.
#include "engine/core/Scene.h"
#include "engine/core/TransitionKind.h"

namespace engine {

class TransitionScene : public Scene {
public:
    static RefPtr<TransitionScene> create(TransitionKind kind, float duration, Scene* incoming);
    bool init(TransitionKind kind, float duration, Scene* incoming);
    using Scene::init;

    TransitionKind getKind() const { return kind_; }
    float getDuration() const { return duration_; }
    // 0 at the start, 1 when done.
    float getProgress() const;
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    bool isFinished() const { return finished_; }

    // Called by the director as the transition becomes the running scene.
    void start(Scene* outgoing);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const DrawContext& parent) override;

private:
    void finish();
    TransitionKind kind_ = TransitionKind::CrossFade;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    RefPtr<Scene> in_, out_;
};

} // namespace engine

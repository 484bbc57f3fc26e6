/*
 * Runs an outgoing and an incoming scene side by side until the duration has passed, then asks the
 * director to replace this scene with the incoming one. start() has to store the outgoing scene
 * before the first visit for layer 0 to show it. onEnter() starts the incoming scene if it is not
 * yet running, and onExit() stops and cleans up the outgoing one.
 */
#include "engine/core/Transition.h"

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

#include <algorithm>

namespace engine {

RefPtr<TransitionScene> TransitionScene::create(TransitionKind kind, float duration, Scene* incoming)
{
    RefPtr<TransitionScene> t(new TransitionScene());
    if (!t->init(kind, duration, incoming)) return nullptr;
    return t;
}

bool TransitionScene::init(TransitionKind kind, float duration, Scene* incoming)
{
    if (!incoming || int(kind) < 0 || int(kind) >= int(TransitionKind::Count)) return false;
    Scene::init();
    kind_ = kind;
    duration_ = std::max(duration, 0.0f);
    in_ = incoming;
    return true;
}

float TransitionScene::getProgress() const
{
    if (finished_ || duration_ <= 0) return 1.0f;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void TransitionScene::start(Scene* outgoing) { out_ = outgoing; }

void TransitionScene::onEnter()
{
    Scene::onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
    scheduleUpdate();
    if (duration_ <= 0) finish();
}

void TransitionScene::update(float dt)
{
    if (finished_) return;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - 1e-4f) finish();
}

void TransitionScene::finish()
{
    if (finished_) return;
    // Set before replaceScene, so a nested or later call cannot hand over twice.
    finished_ = true;
    Director::getInstance()->replaceScene(in_.get());
}

// The director must already name in_ as its running scene when a handover reaches this point, or
// the incoming scene would be stopped as if abandoned.
void TransitionScene::onExit()
{
    Scene::onExit();
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
        out_ = nullptr;
    }
    // Replaced by another scene before handing over: the incoming scene goes too.
    if (in_ && Director::getInstance()->getRunningScene() != in_.get() && in_->isRunning()) {
        in_->onExit();
        in_->cleanup();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    out_ = nullptr;
}

void TransitionScene::visit(Renderer& renderer, const DrawContext& parent)
{
    renderer.beginTransition(kind_, getProgress());
    renderer.beginTransitionLayer(0);
    if (out_) out_->visit(renderer, parent);
    renderer.beginTransitionLayer(1);
    if (in_) in_->visit(renderer, parent);
    renderer.endTransition();
}

} // namespace engine

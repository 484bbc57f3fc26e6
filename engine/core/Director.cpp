/*
 * Advances the game frame by frame and carries out scene changes. While a scene runs, replaceScene
 * only records its request in next_; step performs the switch after tasks, timers and actions, so
 * those still see the old scene, and the new one is drawn in the same frame. The task queue is the
 * one member guarded by a mutex.
 */
#include "engine/core/Director.h"

#include "engine/core/Renderer.h"
#include "engine/core/Transition.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes that outlive main() still unregister from it.
    static Director* director = new Director();
    return director;
}

Size Director::getVisibleSize() const
{
    if (!view_) return {720, 1280};
    return view_->getVisibleSize();
}

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Size Director::getWinSize() const
{
    if (!view_) return {720, 1280};
    return view_->hasDesignResolution() ? getVisibleSize() : view_->getFrameSize();
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // A second request before the switch overwrites the first, so the last one wins.
    next_ = scene;
}

void Director::switchToNextScene()
{
    if (!next_) return;
    // Taken out of next_ before the scene callbacks run, so a replaceScene made from onEnter waits
    // for the next step.
    RefPtr<Scene> incoming = std::move(next_);
    // This reference keeps the outgoing scene alive for onExit and cleanup after running_ has
    // moved on.
    RefPtr<Scene> outgoing = running_;
    auto* transition = dynamic_cast<TransitionScene*>(incoming.get());
    auto* finishing = dynamic_cast<TransitionScene*>(outgoing.get());

    if (transition) {
        // The outgoing scene keeps running under the transition until it ends.
        running_ = incoming;
        transition->start(outgoing.get());
        transition->onEnter();
        return;
    }
    // Only the transition is shut down here. The incoming scene gets no second onEnter, just the
    // notice that the transition is over.
    if (finishing && finishing->getInScene() == incoming.get()) {
        // A transition hands over: its incoming scene is already running.
        running_ = incoming;
        finishing->onExit();
        finishing->cleanup();
        incoming->onEnterTransitionDidFinish();
        return;
    }
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::runOnMainThread(std::function<void()> task)
{
    if (!task) return;
    std::lock_guard lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

size_t Director::pendingTaskCount() const
{
    std::lock_guard lock(tasksMutex_);
    return tasks_.size();
}

void Director::runTasks()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(tasksMutex_);
        // The swap empties the queue under the lock and the tasks run without it. A task may
        // therefore call runOnMainThread, which would otherwise lock the same non-recursive mutex
        // twice.
        tasks.swap(tasks_);
    }
    for (auto& t : tasks) t(); // tasks posted by these run on the next step
}

void Director::step(float dt)
{
    lastDt_ = dt;
    events_.startFrame();
    runTasks();
    scheduler_.update(dt);
    actions_.update(dt);
    switchToNextScene();
    if (renderer_) drawScene();
    ++frames_;
}

void Director::drawScene()
{
    if (!renderer_) return;
    FrameInfo frame;
    frame.designVisibleSize = getVisibleSize();
    frame.designVisibleOrigin = getVisibleOrigin();
    frame.surfaceSize = view_ ? view_->getFrameSize() : getVisibleSize();
    frame.clearColor = clearColor_;
    renderer_->beginFrame(frame);
    if (running_) running_->visit(*renderer_, DrawContext{});
    renderer_->endFrame();
}

void Director::reset()
{
    if (running_) {
        // The local reference keeps the scene alive until its cleanup is done.
        RefPtr<Scene> s = std::move(running_);
        s->onExit();
        s->cleanup();
    }
    next_ = nullptr;
    actions_.removeAllActions();
    scheduler_.unscheduleAll();
    events_.removeAllListeners();
    events_.startFrame(); // the next run's first frame takes its full share of presses
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.clear();
    }
    view_ = nullptr;
    renderer_ = nullptr;
    interval_ = 1.0 / 60;
    ended_ = false;
    animating_ = true;
    frames_ = 0;
}

} // namespace engine

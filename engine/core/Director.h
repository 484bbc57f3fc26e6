#pragma once
// Runs the game: the running scene, scene replacement (at once or through a
// transition), the frame step, the design resolution (through the view), and
// a task queue that any thread may post to and the main thread drains.
//
// One frame, step(dt): queued tasks, scheduled updates and timers, actions
// (timelines are actions), the pending scene switch, then drawing when a
// renderer is attached.
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/core/detail/ActionManager.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Renderer;

class Director {
public:
    static Director* getInstance();

    void setView(View* view) { view_ = view; }
    View* getView() const { return view_.get(); }
    // The visible design area (the frame before a design resolution is set;
    // 720x1280 with no view at all).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that becomes the running one at the end of this frame, if any.
    Scene* getNextScene() const { return next_.get(); }

    void step(float dt);
    // True between end() and the next reset(); hosts leave their loop.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // Hosts stop stepping while the frame loop is stopped (app in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Time given to the last step.
    float getDeltaTime() const { return lastDt_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }

    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(Color4B c) { clearColor_ = c; }
    // Draws the running scene to the attached renderer (step() does it too).
    void drawScene();

    // Thread-safe; runs at the start of the next step on the main thread.
    void runOnMainThread(std::function<void()> task);
    size_t pendingTaskCount() const;

    // Drops scenes, listeners, schedules, actions and tasks; for tests and restarts.
    void reset();

private:
    Director() = default;
    void runTasks();
    void switchToNextScene();

    RefPtr<View> view_;
    RefPtr<Scene> running_, next_;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    Renderer* renderer_ = nullptr;
    Color4B clearColor_{0, 0, 0, 255};
    double interval_ = 1.0 / 60;
    bool ended_ = false;
    bool animating_ = true;
    uint64_t frames_ = 0;
    float lastDt_ = 0;
    mutable std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

} // namespace engine

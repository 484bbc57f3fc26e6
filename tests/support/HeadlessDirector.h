#pragma once
// How every headless engine test starts: a reset director showing a new, running
// scene on a 720x1280 exact-fit view. The caller keeps both alive and resets the
// director when it is done.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"

namespace test_support {

inline void runFreshScene(engine::RefPtr<engine::View>& view, engine::RefPtr<engine::Scene>& scene,
                          const char* viewName = "test")
{
    auto* d = engine::Director::getInstance();
    d->reset();
    view = engine::View::create(viewName, {720, 1280});
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::ExactFit);
    d->setView(view.get());
    scene = engine::Scene::create();
    d->runWithScene(scene.get());
}

} // namespace test_support

// libFuzzer target for the layout loader: any bytes must load as a tree or
// fail with an error, never crash, hang or leak. A tree that loads is drawn,
// its timeline is bound and played, and it then runs in a scene that gets a
// tap and a drag, to reach the code that uses what the loader accepted.
// Seeds: fuzz/corpus/layout/.
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view) {});
    auto& files = engine::FileUtils::getInstance();
    files.setAssetRoot(DIFFCASE_FUZZ_ASSETS);
    files.addSearchPath("res");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Layout layout = engine::LayoutLoader::loadFromString(text, "fuzz.csb");
    if (!layout) return 0;

    engine::RecordingRenderer renderer;
    engine::FrameInfo frame;
    renderer.beginFrame(frame);
    layout.root->visit(renderer, engine::DrawContext{});
    renderer.endFrame();

    if (engine::Timeline* timeline = layout.timeline.get()) {
        timeline->startWithTarget(layout.root);
        timeline->setFrameEventCallback([](const engine::FrameEvent&) {});
        timeline->setLastFrameCallback([] {});
        timeline->play(0, true);
        for (int i = 0; i < 8; ++i) timeline->step(1.0f / 7);
        timeline->gotoFrameAndPause(timeline->getEndFrame() / 2);
        timeline->stop();
    }

    // Widgets under touches: a tap and a drag across the design area, with frames between.
    auto* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    director->runWithScene(scene);
    director->setRenderer(&renderer);
    scene->addChild(layout.root);
    if (layout.timeline) {
        layout.root->runAction(layout.timeline);
        layout.timeline->play(0, true);
    }
    auto& events = director->getEventDispatcher();
    const engine::Vec2 points[] = {{360, 640}, {300, 640}, {100, 700}, {20, 1200}};
    events.dispatchTouch(engine::TouchPhase::Began, 0, points[0]);
    events.dispatchTouch(engine::TouchPhase::Ended, 0, points[0]);
    events.dispatchTouch(engine::TouchPhase::Began, 0, points[0]);
    for (const auto& p : points) {
        events.dispatchTouch(engine::TouchPhase::Moved, 0, p);
        director->step(1.0f / 60);
    }
    events.dispatchTouch(engine::TouchPhase::Ended, 0, points[3]);
    director->step(0.5f);
    director->setRenderer(nullptr);
    director->reset();
    return 0;
}

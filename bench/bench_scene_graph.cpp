// What one frame of the scene graph costs without a GPU: the director's step
// with actions running on many nodes, a full draw traversal into a recording
// renderer, and touch dispatch through stacked layers.
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

RefPtr<Scene> makeScene(int layers, int nodesPerLayer)
{
    auto* d = Director::getInstance();
    d->reset();
    auto scene = Scene::create();
    for (int l = 0; l < layers; ++l) {
        auto layer = Layer::create();
        auto listener = TouchListener::create();
        listener->setSwallowTouches(l == layers - 1);
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        d->getEventDispatcher().addListener(listener, layer);
        for (int i = 0; i < nodesPerLayer; ++i) {
            auto n = LayerColor::create({200, 100, 50, 255}, 32, 32);
            n->setPosition(float(i % 20) * 36, float(i / 20) * 36);
            n->runAction(RepeatForever::create(
                Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)})));
            layer->addChild(n, i % 3);
        }
        scene->addChild(layer, l);
    }
    d->runWithScene(scene);
    return scene;
}

void BM_FrameStepWithActions(benchmark::State& state)
{
    auto scene = makeScene(3, int(state.range(0)));
    RecordingRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) Director::getInstance()->step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 3 * state.range(0));
    Director::getInstance()->reset();
}
BENCHMARK(BM_FrameStepWithActions)->Arg(50)->Arg(200);

void BM_TouchThroughStackedLayers(benchmark::State& state)
{
    auto scene = makeScene(int(state.range(0)), int(state.range(1)));
    auto& events = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        events.startFrame(); // one tap a frame, as a hand taps
        events.dispatchTouch(TouchPhase::Began, 0, {100, 100});
        events.dispatchTouch(TouchPhase::Ended, 0, {100, 100});
    }
    Director::getInstance()->reset();
}
// Layers with a listener each, and nodes without one: the second shows what
// the nodes cost a dispatch (a storm of taps once left 16 000 effect nodes).
BENCHMARK(BM_TouchThroughStackedLayers)->Args({2, 50})->Args({8, 50})->Args({3, 5000});

} // namespace

BENCHMARK_MAIN();

#include "game/screens/LayerLoading.h"

engine::RefPtr<engine::Scene> LayerLoading::createScene(int kind)
{
    engine::RefPtr<LayerLoading> screen = engine::makeRef<LayerLoading>(kind);
    if (!screen) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

bool LayerLoading::init([[maybe_unused]] int kind)
{
    return LayerBase::init();
}

#include "game/screens/LayerTaskPass.h"

engine::RefPtr<engine::Scene> LayerTaskPass::createScene() { return createSceneWith<LayerTaskPass>(); }

bool LayerTaskPass::init()
{
    return LayerBase::init();
}

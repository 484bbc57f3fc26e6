#include "game/screens/LayerBigMap.h"

engine::RefPtr<engine::Scene> LayerBigMap::createScene() { return createSceneWith<LayerBigMap>(); }

bool LayerBigMap::init()
{
    return LayerBase::init();
}

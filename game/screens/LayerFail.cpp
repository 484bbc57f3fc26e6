#include "game/screens/LayerFail.h"

engine::RefPtr<engine::Scene> LayerFail::createScene() { return createSceneWith<LayerFail>(); }

bool LayerFail::init()
{
    return LayerBase::init();
}

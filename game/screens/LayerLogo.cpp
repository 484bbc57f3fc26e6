#include "game/screens/LayerLogo.h"

engine::RefPtr<engine::Scene> LayerLogo::createScene() { return createSceneWith<LayerLogo>(); }

bool LayerLogo::init()
{
    return LayerBase::init();
}

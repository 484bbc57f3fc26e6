#include "game/screens/LayerMainUI.h"

engine::RefPtr<engine::Scene> LayerMainUI::createScene() { return createSceneWith<LayerMainUI>(); }

bool LayerMainUI::init()
{
    return LayerBase::init();
}

#include "game/screens/LayerWin.h"

engine::RefPtr<engine::Scene> LayerWin::createScene() { return createSceneWith<LayerWin>(); }

bool LayerWin::init()
{
    return LayerBase::init();
}

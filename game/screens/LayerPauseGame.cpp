#include "game/screens/LayerPauseGame.h"

bool LayerPauseGame::init()
{
    return LayerBase::init();
}

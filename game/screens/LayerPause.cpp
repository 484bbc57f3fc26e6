#include "game/screens/LayerPause.h"

bool LayerPause::init()
{
    return LayerBase::init();
}

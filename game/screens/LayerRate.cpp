#include "game/screens/LayerRate.h"

bool LayerRate::init()
{
    return LayerBase::init();
}

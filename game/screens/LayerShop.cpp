#include "game/screens/LayerShop.h"

bool LayerShop::init()
{
    return LayerBase::init();
}

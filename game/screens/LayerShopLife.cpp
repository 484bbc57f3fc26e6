#include "game/screens/LayerShopLife.h"

bool LayerShopLife::init()
{
    return LayerBase::init();
}

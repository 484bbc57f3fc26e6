#include "game/screens/LayerStoryAni.h"

bool LayerStoryAni::init()
{
    return LayerBase::init();
}

#include "game/screens/LayerPauseExit.h"

bool LayerPauseExit::init()
{
    return LayerBase::init();
}

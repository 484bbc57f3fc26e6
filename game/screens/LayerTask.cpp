#include "game/screens/LayerTask.h"

bool LayerTask::init()
{
    return LayerBase::init();
}

#include "game/screens/LayerClue.h"

bool LayerClue::init([[maybe_unused]] int clueNumber, [[maybe_unused]] int mode)
{
    return LayerBase::init();
}

#include "game/screens/LayerLogin.h"

bool LayerLogin::init([[maybe_unused]] int day)
{
    return LayerBase::init();
}

LayerLogin* LayerLogin::openIfDue([[maybe_unused]] engine::Node* parent)
{
    return nullptr;
}

/*
 * Gives a scene the visible size the director reports at init time.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init()
{
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

} // namespace engine

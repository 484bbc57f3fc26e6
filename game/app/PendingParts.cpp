#include "game/app/PendingParts.h"

#include "engine/core/Scene.h"

namespace pending {

engine::RefPtr<engine::Scene> createFirstScene()
{
    return engine::Scene::create();
}

void createPromotionCatalogue() {}

} // namespace pending

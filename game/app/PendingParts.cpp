#include "game/app/PendingParts.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace pending {

engine::RefPtr<engine::Scene> createFirstScene()
{
    return engine::Scene::create();
}

void createPromotionCatalogue() {}

void showAdLeadIn(std::function<void()> end)
{
    if (end) end();
}

engine::RefPtr<engine::Node> createTouchEffect(engine::Vec2)
{
    return nullptr;
}

} // namespace pending

#include "game/app/RewardFlight.h"

#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/MusicHelper.h"
#include "game/app/uiTools.h"

namespace reward_flight {

void fly(engine::Node* parent, const char* layoutFile, engine::Vec2 from, engine::Vec2 to,
         std::function<void()> onArrival, int zOrder)
{
    MusicHelper::shared()->playEffect(kStartSound);
    engine::Layout icon = engine::LayoutLoader::load(layoutFile);
    if (!icon) {
        onArrival();
        return;
    }
    engine::Node* node = icon.root.get();
    node->setPosition(from);
    node->setScale(3);
    uiTools::playLayoutTimeline(icon, true);
    parent->addChild(icon.root, zOrder);
    node->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, 1.5f),
        engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.7f, to),
        engine::CallFunc::create(std::move(onArrival)),
        engine::RemoveSelf::create(),
    }));
}

} // namespace reward_flight

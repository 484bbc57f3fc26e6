#include "game/app/RewardFlight.h"

#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "game/app/MusicHelper.h"
#include "game/app/VisibleArea.h"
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
    engine::Timeline* timeline = uiTools::playLayoutTimeline(icon, true);
    parent->addChild(icon.root, zOrder);
    // Where it lands, at its landing size, and where it grows in: both inside
    // the visible area, also from a button at the screen's edge.
    node->setScale(kLandingScale);
    node->setPosition(to);
    visible_area::keepInside(node, timeline);
    to = node->getPosition();
    node->setScale(kStartScale);
    node->setPosition(from);
    visible_area::keepInside(node, timeline);
    node->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, kLandingScale),
        engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.7f, to),
        engine::CallFunc::create(std::move(onArrival)),
        engine::RemoveSelf::create(),
    }));
}

} // namespace reward_flight

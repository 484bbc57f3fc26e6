/*
 * Gives a layer a touch listener that claims and swallows touches, and a ripple where a finger
 * lands. init wires the listener to the four virtual touch methods, so a screen changes its touch
 * handling by overriding those. onTouchBegan starts a ripple through addTouchEffect, which keeps
 * touchEffects_ oldest first and tidies it when the next ripple is added.
 */
#include "game/app/LayerBase.h"

#include "engine/core/Director.h"
#include "game/app/ObjEffectExp.h"

#include <algorithm>

bool LayerBase::init()
{
    if (!engine::Layer::init()) return false;
    touchListener = engine::TouchListener::create();
    // The listener goes with the layer; keep the layer alive while a handler runs.
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<LayerBase> keep(this);
        return onTouchBegan(t, e);
    };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<LayerBase> keep(this);
        onTouchMoved(t, e);
    };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<LayerBase> keep(this);
        onTouchEnded(t, e);
    };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        engine::RefPtr<LayerBase> keep(this);
        onTouchCancelled(t, e);
    };
    touchListener->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher().addListener(touchListener.get(), this);
    return true;
}

// Returning true claims the touch. An override that does not call this version shows no ripple
// unless it calls addTouchEffect itself.
bool LayerBase::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    addTouchEffect(convertToNodeSpace(touch->getLocation()));
    return true;
}

void LayerBase::onTouchMoved(engine::Touch*, engine::Event*) {}
void LayerBase::onTouchEnded(engine::Touch*, engine::Event*) {}
void LayerBase::onTouchCancelled(engine::Touch*, engine::Event*) {}

void LayerBase::addTouchEffect(engine::Vec2 position)
{
    // Null when the effect's layout cannot be loaded: the touch is still claimed.
    engine::RefPtr<ObjEffectExp> effect = ObjEffectExp::createTouchRipple(position);
    if (!effect) return;
    // An effect whose parent is no longer this layer has ended. These go before the count below,
    // or finished ripples would use up the limit.
    std::erase_if(touchEffects_,
                  [this](const engine::RefPtr<engine::Node>& e) { return e->getParent() != this; });
    // With eight still playing, the front one is the oldest; it is removed and the new one takes
    // the eighth place.
    if (touchEffects_.size() >= kMaxTouchEffects) {
        touchEffects_.front()->removeFromParentAndCleanup(true);
        touchEffects_.erase(touchEffects_.begin());
    }
    addChild(effect, kTouchEffectZOrder);
    touchEffects_.push_back(effect);
}

// Counts by parent because ended effects stay in the list until the next one is added.
size_t LayerBase::touchEffectsPlaying() const
{
    return size_t(
        std::count_if(touchEffects_.begin(), touchEffects_.end(),
                      [this](const engine::RefPtr<engine::Node>& e) { return e->getParent() == this; }));
}

void LayerBase::menuCloseCallback(engine::Ref*, TouchEventType) {}
void LayerBase::menuItemsCallback(engine::Ref*, TouchEventType) {}

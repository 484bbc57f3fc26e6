#include "game/screens/LayerRate.h"

#include "engine/platform/Log.h"
#include "game/ads/JniMethods.h"
#include "game/screens/DialogBackground.h"

bool LayerRate::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout("Scene_Rate.csb")) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    buttons = bindNumberedButtons("Button_%d", 0, 2, itemsCallback());
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) {
            engine::log("LayerRate: Scene_Rate.csb has no Button_%d", int(i));
            return false;
        }
    }
    playOpenEffect();
    return true;
}

bool LayerRate::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true; // claimed, so nothing underneath reacts; no touch effect here
}

void LayerRate::onTouchMoved(engine::Touch*, engine::Event*) {}
void LayerRate::onTouchEnded(engine::Touch*, engine::Event*) {}
void LayerRate::onTouchCancelled(engine::Touch*, engine::Event*) {}

void LayerRate::menuCloseCallback(engine::Ref*, TouchEventType) {}

void LayerRate::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case 0: removeFromParentAndCleanup(true); break;
    case 1:
        JniMethods::QMCpiRateUs(); // logs and does nothing when the store lacks it
        removeFromParentAndCleanup(true);
        break;
    default: break;
    }
}

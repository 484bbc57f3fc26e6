/*
 * Shows the rating question and acts on its two numbered buttons: either one closes the dialog,
 * and button 1 first calls for the rating page. Touches that reach the dialog itself are claimed
 * and then ignored, so the buttons are the way out.
 */
#include "game/screens/LayerRate.h"

#include "engine/platform/Log.h"
#include "game/ads/JniMethods.h"
#include "game/screens/DialogBackground.h"

bool LayerRate::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(rate_nodes::kLayout.file)) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    buttons = bindNumberedButtons(rate_nodes::kButtons, itemsCallback());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A layout without either button fails here, so no dialog appears that lacks one of its
        // answers.
        if (!buttons[i]) {
            engine::log("LayerRate: %s has no %s", rate_nodes::kLayout.file,
                        rate_nodes::kButtons.name(int(i)).c_str());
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
        // Removal comes after the call, as it may release this object.
        removeFromParentAndCleanup(true);
        break;
    default: break;
    }
}

/*
 * Asks whether to leave the level and carries out the one answer it accepts. Both closing buttons
 * share a callback that plays the exit effect and then gives the countdown back; the exit button
 * charges a life, saves and replaces the scene. answered_ is shared by the two paths, so whichever
 * is taken first shuts out the other.
 */
#include "game/screens/LayerPauseExit.h"
#include "game/app/Navigation.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/screens/DialogBackground.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerMainUI.h"

using engine::Ref;

bool LayerPauseExit::isQuitToMap = true;

bool LayerPauseExit::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(pause_exit_nodes::kLayout.file)) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    const bool wired = bindButton(pause_exit_nodes::kClose, closeCallback()) &&
                       bindButton(pause_exit_nodes::kCancel, closeCallback()) &&
                       bindButton(pause_exit_nodes::kExit, [this](Ref* sender, TouchEventType type) {
                           // Replacing the scene can release this dialog in the middle of its own
                           // handler; the reference keeps it alive until the handler returns.
                           engine::RefPtr<LayerPauseExit> keep(this);
                           menuExitCallback(sender, type);
                       });
    if (!wired) {
        engine::log("LayerPauseExit: %s lacks %s, %s or %s", pause_exit_nodes::kLayout.file,
                    pause_exit_nodes::kClose.name, pause_exit_nodes::kCancel.name,
                    pause_exit_nodes::kExit.name);
        return false;
    }
    playOpenEffect();
    return true;
}

void LayerPauseExit::menuCloseCallback(Ref*, TouchEventType type)
{
    if (type != TouchEventType::Ended || !rootNode || answered_) return;
    answered_ = true;
    // The menu music that the pause started keeps playing.
    uiTools::uiExitEffect(
        rootNode,
        [this](engine::Node*) {
            // Released in the effect's callback and not at the tap, so the countdown still stands
            // while the dialog is leaving.
            clockHold_.release();
            removeFromParentAndCleanup(true);
        },
        0.4f, 0.1f, 0.1f);
}

void LayerPauseExit::menuExitCallback(Ref*, TouchEventType type)
{
    if (type != TouchEventType::Ended || answered_) return;
    answered_ = true; // a second tap before the scene changes must not cost another life
    // Must come before the decrement: leaving full lives starts a whole refill period, while with
    // fewer lives the running countdown keeps its remainder. From kMaxLives the count goes to
    // kMaxLives - 1 with a full period; 0 stays 0.
    if (uiData::HpNum == uiData::kMaxLives) uiData::onLineSecond = uiData::kLifeRefillSeconds;
    if (uiData::HpNum > 0) --uiData::HpNum;
    uiRms::writeRMS();
    if (isQuitToMap) gotoSceneMap();
    else gotoSceneMainUI();
}

namespace {

void replaceWith(const engine::RefPtr<engine::Scene>& scene, const char* what)
{
    navigation::replaceRunningScene(scene, "LayerPauseExit", what);
}

} // namespace

void LayerPauseExit::gotoSceneMap() { replaceWith(LayerBigMap::createScene(), "level map"); }

void LayerPauseExit::gotoSceneMainUI() { replaceWith(LayerMainUI::createScene(), "main menu"); }

/*
 * Builds the settings dialog and turns its button releases into changes of the sound switches, the
 * weekly board choice or the way to the rate dialog. init loads the layout, binds the handlers and
 * then paints the switches from the current state. Later a switch handler changes that state first
 * and then repaints the tapped button, so the picture follows the state. The handlers rely on
 * clickActionDue both for the sound and for the decision to act.
 */
#include "game/screens/LayerPause.h"

#include "engine/platform/Log.h"
#include "game/app/MusicHelper.h"
#include "game/app/Navigation.h"
#include "game/app/uiTools.h"
#include "game/leaderboard/WeeklyBoard.h"
#include "game/screens/DialogBackground.h"
#include "game/screens/LayerRate.h"

using engine::Button;
using engine::Ref;

namespace {

void showSwitch(Ref* sender, bool on)
{
    if (auto* button = dynamic_cast<Button*>(sender))
        button->loadTextureNormal(LayerPause::switchPicture(on));
}

} // namespace

bool LayerPause::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(pause_nodes::kLayout.file)) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    auto wire = [this](const layout_nodes::NodeEntry& node,
                       void (LayerPause::*handler)(Ref*, TouchEventType)) {
        // Closing removes the dialog from its parent while its own handler is still running; the
        // extra reference keeps the object alive until the handler has returned.
        Button* button = bindButton(node, [this, handler](Ref* sender, TouchEventType type) {
            engine::RefPtr<LayerPause> keep(this);
            (this->*handler)(sender, type);
        });
        if (!button) engine::log("LayerPause: %s has no %s", pause_nodes::kLayout.file, node.name);
        return button;
    };
    Button* close = wire(pause_nodes::kClose, &LayerPause::menuCloseCallback);
    Button* sound = wire(pause_nodes::kSound, &LayerPause::menuSoundCallback);
    Button* music = wire(pause_nodes::kMusic, &LayerPause::menuMusicCallback);
    Button* rate = wire(pause_nodes::kRate, &LayerPause::menuRateCallback);
    // These four are required, so a layout lacking one fails init; the board and share buttons
    // below may be absent.
    if (!close || !sound || !music || !rate) return false;
    if (Button* board = wire(pause_nodes::kBoard, &LayerPause::menuBoardCallback))
        board->loadTextureNormal(switchPicture(oak::WeeklyBoard::choice() == oak::WeeklyBoard::Choice::Yes));
    rate->setScaleChildrenOnPress(true);
    if (auto* share = engine::findNodeByName<Button>(rootNode, pause_nodes::kShare.name))
        share->setScaleChildrenOnPress(true);

    MusicHelper* sounds = MusicHelper::shared();
    music->loadTextureNormal(switchPicture(sounds->getm_bPlayMusic()));
    sound->loadTextureNormal(switchPicture(sounds->getm_bPlayEffect()));
    playOpenEffect();
    return true;
}

// Plays the sound as a side effect, so a handler must call it for each event and not just for
// releases. Anything but Ended gives false.
bool LayerPause::clickActionDue(TouchEventType type)
{
    if (type == TouchEventType::Began) MusicHelper::shared()->playEffect(kClickSound);
    return type == TouchEventType::Ended;
}

void LayerPause::menuCloseCallback(Ref*, TouchEventType type)
{
    if (clickActionDue(type)) removeFromParentAndCleanup(true);
}

void LayerPause::menuItemsCallback(Ref*, TouchEventType type) { clickActionDue(type); }

void LayerPause::menuSoundCallback(Ref* sender, TouchEventType type)
{
    if (!clickActionDue(type)) return;
    MusicHelper* sounds = MusicHelper::shared();
    sounds->setm_bPlayEffect(!sounds->getm_bPlayEffect());
    showSwitch(sender, sounds->getm_bPlayEffect());
}

void LayerPause::menuMusicCallback(Ref* sender, TouchEventType type)
{
    if (!clickActionDue(type)) return;
    MusicHelper* sounds = MusicHelper::shared();
    sounds->setm_bPlayMusic(!sounds->getm_bPlayMusic());
    showSwitch(sender, sounds->getm_bPlayMusic());
    // The flag has been flipped by now, so its new value decides whether the music goes on or
    // halts.
    if (sounds->getm_bPlayMusic()) sounds->resumeMusic();
    else sounds->pauseMusic();
}

void LayerPause::menuRateCallback(Ref*, TouchEventType type)
{
    if (clickActionDue(type)) ShowLayerRate();
}

void LayerPause::menuBoardCallback(Ref* sender, TouchEventType type)
{
    if (!clickActionDue(type)) return;
    // Any choice but Yes counts as not taking part, so a tap then joins; a tap while it is Yes
    // stops.
    const bool takePart = oak::WeeklyBoard::choice() != oak::WeeklyBoard::Choice::Yes;
    oak::WeeklyBoard::choose(takePart);
    showSwitch(sender, takePart);
}

void LayerPause::ShowLayerRate()
{
    navigation::openDialog(this, LayerRate::create(), "LayerPause", "rate dialog");
}

/*
 * Runs the in-game pause: six numbered buttons share one callback, which finds the button's index
 * and then resumes, opens the quit confirmation or flips a sound switch. The two switches go to
 * handlers of their own before the common press check, because those handlers make that check
 * themselves. Quitting hands over to LayerPauseExit, which reads isQuitToMap when the player
 * confirms, so the flag is set before that dialog opens. The countdown stays stopped across the
 * hand-over, since the new dialog takes its hold before this one is removed.
 */
#include "game/screens/LayerPauseGame.h"

#include "engine/platform/Log.h"
#include "game/app/MusicHelper.h"
#include "game/screens/DialogBackground.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerPauseExit.h"

using engine::Button;
using engine::Ref;

namespace {

constexpr int kButtonCount = pause_game_nodes::kButtons.count();
constexpr int kMusicButton = 4;
constexpr int kSoundButton = 5;
constexpr int kDialogZOrder = 9999;

} // namespace

bool LayerPauseGame::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(pause_game_nodes::kLayout.file)) return false;
    leaveTouchesToTheDialog(movePanelBgBelowRoot());
    centreRoot();
    buttons = bindNumberedButtons(pause_game_nodes::kButtons, itemsCallback());
    // After this loop the six entries are known to exist, so the switch buttons below are used
    // without a check.
    for (int i = 0; i < kButtonCount; ++i) {
        if (!buttons[size_t(i)]) {
            engine::log("LayerPauseGame: %s has no %s", pause_game_nodes::kLayout.file,
                        pause_game_nodes::kButtons.name(i).c_str());
            return false;
        }
        buttons[size_t(i)]->setScaleChildrenOnPress(true);
    }
    MusicHelper* sounds = MusicHelper::shared();
    buttons[kMusicButton]->loadTextureNormal(LayerPause::switchPicture(sounds->getm_bPlayMusic()));
    buttons[kSoundButton]->loadTextureNormal(LayerPause::switchPicture(sounds->getm_bPlayEffect()));
    playOpenEffect();
    return true;
}

bool LayerPauseGame::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    return LayerBase::onTouchBegan(touch, event);
}

void LayerPauseGame::onTouchMoved(engine::Touch*, engine::Event*) {}
void LayerPauseGame::onTouchEnded(engine::Touch*, engine::Event*) {}

void LayerPauseGame::menuCloseCallback(Ref*, TouchEventType) {}

void LayerPauseGame::menuItemsCallback(Ref* sender, TouchEventType type)
{
    const int index = indexOfButton(buttons, sender);
    if (index == kMusicButton) return menuMusicCallback(sender, type);
    if (index == kSoundButton) return menuSoundCallback(sender, type);
    if (!buttonActionDue(sender, type)) return;
    switch (index) {
    case 0:
    case 3: resume(); break;
    case 1:
        LayerPauseExit::isQuitToMap = true;
        ShowLayerQuit();
        break;
    case 2:
        LayerPauseExit::isQuitToMap = false;
        ShowLayerQuit();
        break;
    default: break;
    }
}

void LayerPauseGame::menuMusicCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    MusicHelper* sounds = MusicHelper::shared();
    sounds->setm_bPlayMusic(!sounds->getm_bPlayMusic());
    if (auto* button = dynamic_cast<Button*>(sender))
        button->loadTextureNormal(LayerPause::switchPicture(sounds->getm_bPlayMusic()));
    if (sounds->getm_bPlayMusic()) sounds->resumeMusic();
    else sounds->pauseMusic();
}

void LayerPauseGame::menuSoundCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // One switch for all sound here: music follows the effects. Button 4 keeps
    // its picture until the pause is opened again.
    MusicHelper* sounds = MusicHelper::shared();
    // The new state is derived from the effects alone: with music on and effects off, a tap turns
    // effects on and leaves music on; with both on, it turns both off.
    const bool on = !sounds->getm_bPlayEffect();
    sounds->setm_bPlayEffect(on);
    sounds->setm_bPlayMusic(on);
    if (auto* button = dynamic_cast<Button*>(sender))
        button->loadTextureNormal(LayerPause::switchPicture(on));
    if (on) sounds->resumeMusic();
    else sounds->pauseMusic();
}

void LayerPauseGame::resume()
{
    // Released by hand so that the countdown goes on at once, even if something still holds a
    // reference to this pause.
    clockHold_.release();
    removeFromParentAndCleanup(true);
}

void LayerPauseGame::ShowLayerQuit()
{
    // Without a parent there is nowhere to put the confirmation, so the pause stays as it is.
    engine::Node* playScene = getParent();
    if (!playScene) return;
    engine::RefPtr<LayerPauseExit> quit = LayerPauseExit::create();
    if (!quit) {
        // Without the confirmation the player stays in the paused level and can resume.
        engine::log("LayerPauseGame: the quit confirmation could not be made");
        return;
    }
    // Started after the check above, so a failed dialog leaves the music as it was.
    MusicHelper::shared()->playMusic(MusicHelper::kMenuMusic, true);
    playScene->addChild(quit, kDialogZOrder);
    // Comes last because it may drop the final reference to this object.
    removeFromParentAndCleanup(true);
}

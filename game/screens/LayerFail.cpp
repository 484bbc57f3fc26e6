/*
 * Runs the screen after a lost level. The constructor takes the life, so init already sees the
 * reduced count when it binds the card, fills the bar and decides whether to open the life shop.
 * From there the buttons lead to the map, the shops or a retry, while the look button hides the
 * card until the next touch.
 */
#include "game/screens/LayerFail.h"

#include "engine/platform/Log.h"
#include "game/app/MusicHelper.h"
#include "game/app/Navigation.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/leaderboard/LeaderBoard.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

#include <string>

namespace {

constexpr const char* kScreen = "LayerFail";

// The values are positions in the buttons list, so they must follow the numbering of
// fail_nodes::kButtons.
enum FailButton : int { kButtonMap = 0, kButtonCoinShop = 1, kButtonLifeShop = 2, kButtonRetry = 3 };

} // namespace

engine::RefPtr<engine::Scene> LayerFail::createScene() { return createSceneWith<LayerFail>(); }

LayerFail::LayerFail()
{
    bar.shownCoins = uiData::getCoins();
    // A level started without a life (through a video that never paid) costs nothing more.
    if (!uiData::spendLife()) return;
    // A life was spent, so the refill countdown is set to its full length. The write comes last,
    // after the countdown and the stamp are set.
    uiData::onLineSecond = uiData::kLifeRefillSeconds;
    uiData::stampDayAndSecond();
    uiRms::writeRMS();
}

bool LayerFail::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(kLayoutFile)) return false;
    movePanelBgBelowRoot();
    centreRoot();
    if (!bindNodes()) return false;

    updateShowData();
    scheduleUpdate();
    // The constructor has already taken the life: losing with one left gives 0 here, and the shop
    // opens at once.
    if (uiData::HpNum == 0) openLifeShop();
    MusicHelper::shared()->playEffect("soundfind/lose.mp3");
    reportLevelFail();
    MusicHelper::shared()->playMusic(MusicHelper::kMenuMusic, true);
    return true;
}

bool LayerFail::bindNodes()
{
    buttons = requireNumberedButtons(fail_nodes::kButtons, itemsCallback(), &buttonPositions);
    if (buttons.empty()) return false;
    engine::Node* effect = requireNode<engine::Node>(fail_nodes::kEffect);
    if (!effect) return false;
    uiTools::playTimeLineAni(effect, kEffectFile, false);
    // The result is not tested, so a layout without this button still gives a working screen.
    lookButton = bindButton(fail_nodes::kLook, [this](engine::Ref* sender, TouchEventType type) {
        engine::RefPtr<LayerFail> keep(this);
        lookCallback(sender, type);
    });
    // The hint is optional too; the code that uses lookBackHint tests it first.
    if (engine::Node* hint = uiTools::seekNodeByName(rootNode, fail_nodes::kLookBack.name)) {
        // Moved onto the layer, so that it stays when the root hides, and kept at the
        // bottom of the screen (not lifted with the card), below the pictures where a
        // tall screen leaves room.
        engine::RefPtr<engine::Node> keep(hint);
        // With the root centred at y = 720, for example, the lift is 80.
        const float lift = centredRootPosition().y - 640; // half the extra height of a tall screen
        // The world position must be read while the hint still has its parent; it is turned into
        // the layer's space after the move.
        const engine::Vec2 world = hint->getParent()->convertToWorldSpace(hint->getPosition());
        hint->removeFromParentAndCleanup(false);
        addChild(hint, rootNode->getLocalZOrder() + 1);
        hint->setPosition(convertToNodeSpace(world) - engine::Vec2(0, lift));
        hint->setVisible(false);
        lookBackHint = hint;
    }
    return bar.bind(rootNode, buttons[kButtonLifeShop].get(), true, kLayoutFile);
}

void LayerFail::lookCallback(engine::Ref* sender, TouchEventType type)
{
    if (buttonActionDue(sender, type)) lookAtThePictures();
}

void LayerFail::lookAtThePictures()
{
    // A second call while looking would clear the list and lose track of the nodes to show again.
    if (looking_) return;
    looking_ = true;
    hiddenForLook_.clear();
    for (const auto& child : getChildren()) {
        // Children already hidden are left out of the list, so coming back does not reveal them.
        if (child.get() == lookBackHint || !child->isVisible()) continue;
        hiddenForLook_.push_back(child);
        child->setVisible(false);
    }
    if (lookBackHint) lookBackHint->setVisible(true);
}

void LayerFail::comeBackFromLooking()
{
    looking_ = false;
    for (const auto& node : hiddenForLook_) node->setVisible(true);
    hiddenForLook_.clear();
    if (lookBackHint) lookBackHint->setVisible(false);
}

bool LayerFail::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // While looking, a touch anywhere only brings the card back, and it is claimed here.
    if (!looking_) return LayerBase::onTouchBegan(touch, event);
    comeBackFromLooking();
    return true;
}

// Map ids start at 0 and the reported level at 1, so map id 0 is logged as "1".
void LayerFail::reportLevelFail()
{
    // The leaderboard's level-fail event sends nothing; it leaves a log line.
    oak::LeaderBoard::onEventLevelFail(std::to_string(uiData::curMapID + 1), nullptr);
}

// The bar is refreshed every frame, so coins bought in a dialog on top show without the shop
// having to report back.
void LayerFail::update(float) { updateShowData(); }

void LayerFail::updateShowData() { bar.update(uiData::getCoins()); }

void LayerFail::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // The map and the retry replace the scene; the shops open on top of this one, which stays.
    switch (indexOfButton(buttons, sender)) {
    case kButtonMap: navigation::replaceRunningScene(LayerBigMap::createScene(), kScreen, "level map"); break;
    case kButtonCoinShop: navigation::openDialog(this, LayerShop::create(), kScreen, "coin shop"); break;
    case kButtonLifeShop: openLifeShop(); break;
    case kButtonRetry: gotoRetryGame(); break;
    default: break;
    }
}

void LayerFail::gotoRetryGame()
{
    // Nothing is spent on a retry, since the life goes when a level is lost; but with none left
    // the life shop opens instead.
    if (uiData::HpNum < 1) {
        openLifeShop();
        return;
    }
    navigation::replaceRunningScene(LayerLoading::createScene(1), kScreen, "loading screen");
}

// Shared by the opening without lives, the life button and a retry without lives.
void LayerFail::openLifeShop()
{
    navigation::openDialog(this, LayerShopLife::create(), kScreen, "life shop");
}

/*
 * Builds the main menu, keeps its counters up to date and leads on to the dialogs and the loading
 * screen. init calls loadThemeRes, which finds the widgets and fills the buttons vector, and then
 * updateShowData, which update repeats on later frames. menuItemsCallback picks its action by the
 * position of the touched button in that vector, so the order in which loadThemeRes fills it must
 * match the index constants. The board button and the back key have handlers of their own.
 */
#include "game/screens/LayerMainUI.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/ADsControl.h"
#include "game/ads/BannerRule.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/LayerAdsCpiExit.h"
#include "game/ads/LayerAdsCpiFull.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/Navigation.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/screens/CounterDisplay.h"
#include "game/screens/LayerBoard.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerPause.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kScreen = "LayerMainUI";
constexpr float kPromotionBounceFactor = 1.02f;
constexpr float kPromotionBounceBase = 1.0f;
// Has to equal LayerLoading::kKindPlay: only with that kind does the loading screen go on to the
// play scene.
constexpr int kLoadingForCurrentLevel = 1;

} // namespace

RefPtr<Scene> LayerMainUI::createScene() { return createSceneWith<LayerMainUI>(); }

bool LayerMainUI::init()
{
    if (!LayerBase::init()) return false;
    uiData::getInstance();
    // Starts at the real balance, so the first updateShowData has no difference to work off.
    shownCoins = uiData::getCoins();
    // Shared by the whole program: making this menu replaces the callback set before. The handler
    // uses no member of the menu, so it does not depend on this object.
    QMAdSDK::rewardAdCallback_ = &LayerMainUI::onRewardAdResultAddTime;

    keyListener_ = KeyListener::create();
    keyListener_->onKeyReleased = [this](KeyCode code, Event* event) {
        // Keeps the menu until the key has been handled, as the handler opens another screen over
        // it.
        RefPtr<LayerMainUI> keep(this);
        onKeyReleased(code, event);
    };
    Director::getInstance()->getEventDispatcher().addListener(keyListener_.get(), this);

    // Has to come before updateShowData, which works on the widgets found here.
    if (!loadThemeRes(uiData::ThemeID)) return false;
    updateShowData();

    // The draw is made on every opening, banner or not.
    const bool noBannerDrawn = HttpGetAdsData::getInstance()->CheckRemoteConfigHappend(0);
    BannerRule::showOnMainMenu(noBannerDrawn);

    if (uiData::lastAllDays == 0) { // the very first run
        uiData::stampDay();
        uiRms::writeRMS();
    }
    // The result is not needed: null means that nothing was due or that no dialog could be made,
    // and the menu goes on without it.
    LayerLogin::openIfDue(this);

    scheduleUpdate();
    return true;
}

// Serves the first build and a later change of theme. When a root exists, the old widgets are
// removed and the theme is saved; on the first call there is nothing to remove and nothing is
// written.
bool LayerMainUI::loadThemeRes(int themeId)
{
    uiData::ThemeID = themeId;
    if (rootNode) {
        // The pointers belong to the old tree and go with it. If the new layout then fails to
        // load, the null labelCoin makes updateShowData return at once instead of using widgets
        // that are gone.
        buttons.clear();
        rootNode->removeFromParentAndCleanup(true);
        rootNode = nullptr;
        labelCoin = labelLife = labelTime = nullptr;
        spriteFull = spriteVideo = nullptr;
        uiRms::writeRMS();
    }

    Layout layout = loadLayout(kLayoutFile);
    if (!layout) return false;
    uiTools::playLayoutTimeline(layout, true);

    Node* top = requireNode<Node>(main_ui_nodes::kTopNode);
    Node* down = requireNode<Node>(main_ui_nodes::kDownNode);
    if (!top || !down) return false;

    for (int i = 0; i < kButtonCount; ++i) {
        // Positions up to kLifeShop are also the numbers of the buttons in the top bar; the play
        // button is looked up under the lower node, and the promotion button without a parent
        // given.
        auto* button = i <= kLifeShop ? requireNode<Button>(main_ui_nodes::kBarButtons, i, top)
                       : i == kPlay   ? requireNode<Button>(main_ui_nodes::kPlay, down)
                                      : requireNode<Button>(main_ui_nodes::kPromotion);
        if (!button) return false;
        if (i == kPlay) {
            spriteVideo = requireNode<Node>(main_ui_nodes::kVideoBadge, button);
            if (!spriteVideo) return false;
            // The badge sits on the play button and shows when no life is left, the case in which
            // that button also asks for a reward video. updateShowData keeps it current.
            spriteVideo->setVisible(uiData::HpNum < 1);
        }
        if (i == kPromotion) {
            uiTools::NodeJumpRepeatAction(button, kPromotionBounceTag, kPromotionBounceFactor,
                                          kPromotionBounceBase);
            // The id is kept so that a tap on the button opens the page of the app whose icon it
            // shows.
            promotedAppId = HttpGetAdsData::getInstance()->changeAppIconButton(button);
        }
        button->addTouchEventListener(itemsCallback());
        // Added in the order of i, so that buttons[kLifeShop] and the switch in menuItemsCallback
        // find the right one.
        buttons.emplace_back(button);
    }

    // Optional: without this button the menu is still made. It is not in the buttons vector, hence
    // the callback of its own.
    if (auto* board = requireNode<Button>(main_ui_nodes::kBoard)) {
        board->addTouchEventListener([this](Ref* sender, TouchEventType type) {
            RefPtr<LayerMainUI> keep(this);
            menuBoardCallback(sender, type);
        });
    }

    labelCoin = requireNode<TextAtlas>(main_ui_nodes::kCoins, top);
    labelLife = requireNode<TextAtlas>(main_ui_nodes::kLives, top);
    labelTime = requireNode<TextAtlas>(main_ui_nodes::kLifeCountdown, top);
    spriteFull = requireNode<Node>(main_ui_nodes::kLivesFull, top);
    if (!labelCoin || !labelLife || !labelTime || !spriteFull) return false;

    if (uiData::mobile_NeedUpUI) top->setPositionY(top->getPositionY() + float(uiData::mobileOffY / 2));
    return true;
}

void LayerMainUI::update(float) { updateShowData(); }

void LayerMainUI::updateShowData()
{
    if (!labelCoin) return; // no layout
    // Done before the labels are set, so that lives and countdown show the state after this
    // frame's refill.
    uiData::updateLifeRefill();

    shownCoins = counter_display::nextShownCoins(shownCoins, uiData::getCoins());
    labelCoin->setString(counter_display::numberText(shownCoins));
    labelLife->setString(counter_display::numberText(uiData::HpNum));
    labelTime->setString(counter_display::lifeCountdownText(uiData::onLineSecond.load()));

    // With all lives there is nothing to count down to and nothing to buy: the full sign replaces
    // the countdown and the life shop button is disabled.
    const bool livesFull = uiData::HpNum >= uiData::kMaxLives;
    spriteFull->setVisible(livesFull);
    labelTime->setVisible(!livesFull);
    buttons[kLifeShop]->setEnabled(!livesFull);
    spriteVideo->setVisible(uiData::HpNum < 1);
}

void LayerMainUI::menuCloseCallback(Ref* sender, TouchEventType type) { buttonActionDue(sender, type); }

void LayerMainUI::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // A sender that matches none of the positions ends in default and does nothing.
    switch (indexOfButton(buttons, sender)) {
    case kSettings: ShowLayerSet(); break;
    case kCoinShop: ShowLayerShop(); break;
    case kLifeShop: ShowLayerShopLife(); break;
    case kPlay: gotoSceneGame(); break;
    case kPromotion: LayerAdsCpiFull::ShowCpiFull(this, promotedAppId, true); break;
    default: break;
    }
}

void LayerMainUI::ShowLayerSet() { navigation::openDialog(this, LayerPause::create(), kScreen, "settings"); }

void LayerMainUI::ShowLayerShop() { navigation::openDialog(this, LayerShop::create(), kScreen, "coin shop"); }

void LayerMainUI::ShowLayerShopLife()
{
    navigation::openDialog(this, LayerShopLife::create(), kScreen, "life shop");
}

void LayerMainUI::gotoSceneGame()
{
    if (uiData::HpNum < 1) BuyLiftByVideo();
    navigation::replaceRunningScene(LayerLoading::createScene(kLoadingForCurrentLevel), kScreen,
                                    "loading screen");
}

void LayerMainUI::ShowLayerBoard() { navigation::openDialog(this, LayerBoard::create(), kScreen, "board"); }

void LayerMainUI::menuBoardCallback(Ref* sender, TouchEventType type)
{
    if (buttonActionDue(sender, type)) ShowLayerBoard();
}

void LayerMainUI::BuyLiftByVideo() { ADsControl::requestRewardVideo(kRewardLivesMenu); }

// A failed video is passed on as well, with success false; what either result means for the player
// is left to ADsControl.
void LayerMainUI::onRewardAdResultAddTime(bool success, int rewardId)
{
    ADsControl::writeRewardResult(success, rewardId);
}

void LayerMainUI::onKeyReleased(KeyCode code, Event*)
{
    if (code != KeyCode::Back) return;
    // The day and second are stamped and saved before the exit page opens, so the store has them
    // even if the game ends while that page is up.
    uiData::stampDayAndSecond();
    uiRms::writeRMS();
    LayerAdsCpiExit::ShowCpiExit(this, false);
}

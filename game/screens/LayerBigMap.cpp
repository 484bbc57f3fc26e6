/*
 * Shows the level map as pages of level buttons under a bar with coins, lives and the countdown to
 * the next life. init binds the nodes in a fixed order, since the later steps and the per-frame
 * update use the pointers unchecked, and a missing node makes it fail. From then on update
 * refreshes the arrows and counters from uiData every frame. A tap on a level stores its map id in
 * uiData and replaces the scene with the loading screen.
 */
#include "game/screens/LayerBigMap.h"
#include "game/app/Navigation.h"

#include "game/screens/CounterDisplay.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/ADsControl.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

#include <cstdio>
#include <string>

using namespace engine;

namespace {

// Returns false in every case, so that a caller can log the missing node and fail in one
// statement.
bool missing(const std::string& what)
{
    log("LayerBigMap: %s has no %s", LayerBigMap::kLayoutFile, what.c_str());
    return false;
}

} // namespace

RefPtr<Scene> LayerBigMap::createScene() { return createSceneWith<LayerBigMap>(); }

// Starting from the current balance keeps the coin label from counting up when the map opens.
LayerBigMap::LayerBigMap() : shownCoins(uiData::curCoin) {}

bool LayerBigMap::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(kLayoutFile)) return false;
    uiTop = rootNode->getChildByName(big_map_nodes::kTop);
    if (!uiTop) return missing(big_map_nodes::kTop);
    if (!bindBarButtons() || !findBar()) return false;

    // Ten levels to a page, counted from 0: map id 37 opens page 3.
    curPageIndex = uiData::curMapID / 10;
    pageView = dynamic_cast<PageView*>(rootNode->getChildByName(big_map_nodes::kPages));
    if (!pageView) return missing(big_map_nodes::kPages);
    // Needs both uiTop and pageView, so it can run only after the two lookups.
    applyTallScreenShift();
    mapMoveToPageIndex(pageView, curPageIndex);
    if (!setUpLevelButtons()) return false;

    spriteVideo->setVisible(uiData::HpNum < 1);
    updateShowData();
    modifyLeftAndRightBt();
    scheduleUpdate();
    return true;
}

bool LayerBigMap::bindBarButtons()
{
    // Looked up by parent: every page also has buttons named "Button_0".."Button_9".
    using big_map_nodes::kBarButtons, big_map_nodes::kPageButtons;
    // The loop below runs through both series without a gap, and a button's place in barButtons
    // decides its action in menuItemsCallback. A gap or a changed order would shift those actions.
    static_assert(kBarButtons.last + 1 == kPageButtons.first,
                  "the bar's and the page buttons are one series");
    for (int index = kBarButtons.first; index <= kPageButtons.last; ++index) {
        const std::string name =
            index <= kBarButtons.last ? kBarButtons.name(index) : kPageButtons.name(index);
        // The bar's own buttons hang under uiTop, the two page arrows directly under the root.
        Node* parent = index <= kBarButtons.last ? uiTop : rootNode;
        auto* button = dynamic_cast<Button*>(parent->getChildByName(name));
        if (!button) return missing(name);
        button->addTouchEventListener(itemsCallback());
        barButtons.emplace_back(button);
        // Stored in step with barButtons, so that one index serves both lists.
        barButtonPositions.push_back(button->getPosition());
    }
    return true;
}

bool LayerBigMap::findBar()
{
    labelCoin = dynamic_cast<TextAtlas*>(uiTop->getChildByName(big_map_nodes::kCoins.name));
    labelLife = dynamic_cast<TextAtlas*>(uiTop->getChildByName(big_map_nodes::kLives.name));
    labelTime = dynamic_cast<TextAtlas*>(uiTop->getChildByName(big_map_nodes::kLifeCountdown.name));
    spriteFull = uiTop->getChildByName(big_map_nodes::kLivesFull.name);
    spriteVideo = uiTop->getChildByName(big_map_nodes::kVideoBadge.name);
    if (!labelCoin || !labelLife || !labelTime) return missing("coin, life or time label in Node_Ui_Top");
    if (!spriteFull || !spriteVideo) return missing("Sprite_Full or Sprite_Video in Node_Ui_Top");
    return true;
}

void LayerBigMap::applyTallScreenShift()
{
    if (!uiData::mobile_NeedUpUI) return;
    // The bar and the pages rise by the same amount, which keeps their distance.
    const float lift = float(uiData::mobileOffY / 2);
    uiTop->setPositionY(uiTop->getPositionY() + lift);
    pageView->setPositionY(pageView->getPositionY() + lift);
}

bool LayerBigMap::setUpLevelButtons()
{
    using big_map_nodes::kChapterPages, big_map_nodes::kLevelButtons;
    // Page names count from 1, while map ids and page indices count from 0.
    for (int n = 1; n <= kPageCount; ++n) {
        Node* page = pageView->getChildByName(kChapterPages.name(n));
        if (!page) return missing(kChapterPages.name(n) + " in " + big_map_nodes::kPages);
        for (int i = 0; i < kLevelsPerPage; ++i) {
            auto* button = dynamic_cast<Button*>(page->getChildByName(kLevelButtons.name(i)));
            Node* number = button ? button->getChildByName(big_map_nodes::kLevelNumber) : nullptr;
            Node* wonMark = button ? button->getChildByName(big_map_nodes::kLevelWon) : nullptr;
            // A missing button leaves both children null, so this one test covers all three nodes.
            if (!number || !wonMark)
                return missing(kChapterPages.name(n) + "/" + kLevelButtons.name(i) + " with " +
                               big_map_nodes::kLevelNumber + " and " + big_map_nodes::kLevelWon);
            const int mapId = (n - 1) * kLevelsPerPage + i;
            // The tag carries the map id to menuLevelsCallback, which has no other way to tell the
            // buttons apart. The eighth button (i = 7) of page 3, with ten levels a page, gets 2 *
            // 10 + 7 = 27.
            button->setTag(mapId);
            button->setScaleChildrenOnPress(true);
            button->addTouchEventListener([this](Ref* sender, TouchEventType type) {
                // Replacing the scene inside the callback may release this layer; keep holds it
                // until the callback returns.
                RefPtr<LayerBigMap> keep(this);
                menuLevelsCallback(sender, type);
            });
            // A state of 0 leaves the level dark, untouchable and without its number; from 1 on it
            // can be played, and from 2 on it also shows the won mark.
            const int32_t state = uiData::mapInfo[size_t(mapId)];
            button->setBright(state >= 1);
            button->setTouchEnabled(state >= 1);
            number->setVisible(state >= 1);
            wonMark->setVisible(state >= 2);
        }
    }
    return true;
}

void LayerBigMap::mapMoveToPageIndex(PageView* view, int page)
{
    if (!view) return;
    const float pageWidth = view->getContentSize().width;
    const std::vector<Node*> pages = view->getPages();
    // Lays the pages side by side with the wanted one at x = 0. For page 3 and a width of 720,
    // page 0 stands at -2160 and page 4 at 720. The cast to int matters, since an unsigned
    // subtraction would wrap for the pages to the left.
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setPositionX(float(int(i) - page) * pageWidth);
    view->scrollToPage(page);
}

bool LayerBigMap::onTouchBegan(Touch*, Event*) { return true; }

void LayerBigMap::update(float)
{
    modifyLeftAndRightBt();
    updateShowData();
}

void LayerBigMap::modifyLeftAndRightBt()
{
    // Read back from the view every frame, because a swipe changes the page without passing
    // through menuItemsCallback.
    curPageIndex = pageView->getCurrentPageIndex();
    barButtons[3]->setVisible(curPageIndex != 0);
    barButtons[4]->setVisible(curPageIndex != kPageCount);
}

void LayerBigMap::updateShowData()
{
    // Moves one step per call, so the label closes in on the real balance over several frames
    // after a purchase or reward.
    shownCoins = counter_display::nextShownCoins(shownCoins, uiData::curCoin);
    labelCoin->setString(counter_display::numberText(shownCoins));
    labelLife->setString(counter_display::numberText(uiData::HpNum));
    labelTime->setString(counter_display::lifeCountdownText(uiData::onLineSecond));

    uiData::updateLifeRefill();

    // HpNum is read again after updateLifeRefill, so a life added by that call already counts for
    // the states below.
    const bool livesFull = uiData::HpNum >= uiData::kMaxLives;
    spriteFull->setVisible(livesFull);
    labelTime->setVisible(!livesFull);
    // Button 2 opens the life shop; it is dimmed and takes no touches while the lives are full.
    barButtons[2]->setBright(!livesFull);
    barButtons[2]->setTouchEnabled(!livesFull);
    spriteVideo->setVisible(uiData::HpNum < 1);
}

void LayerBigMap::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    // The cases are positions in barButtons as bindBarButtons filled it. A sender that is not in
    // the list falls through to default and does nothing.
    switch (indexOfButton(barButtons, sender)) {
    case 0: navigation::replaceRunningScene(LayerMainUI::createScene(), "LayerBigMap", "main menu"); break;
    case 1: navigation::openDialog(this, LayerShop::create(), "LayerBigMap", "coin shop"); break;
    case 2: navigation::openDialog(this, LayerShopLife::create(), "LayerBigMap", "life shop"); break;
    case 3:
        if (curPageIndex > 0) pageView->scrollToPage(curPageIndex - 1);
        break;
    case 4:
        // The page count is cast to int before 1 is subtracted; an unsigned count of 0 would
        // otherwise wrap to a huge limit.
        if (curPageIndex < int(pageView->getPageCount()) - 1) pageView->scrollToPage(curPageIndex + 1);
        break;
    default: break;
    }
}

void LayerBigMap::menuLevelsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    if (uiData::HpNum < 1) BuyLiftByVideo();
    // Stored before the loading scene is created, so that whatever reads the current level from
    // there on finds the tapped one.
    uiData::curMapID = button->getTag();
    navigation::replaceRunningScene(LayerLoading::createScene(1), "LayerBigMap", "loading screen");
}

// Only sends the request, marked with kRewardLivesMap; HpNum is not changed here.
void LayerBigMap::BuyLiftByVideo() { ADsControl::requestRewardVideo(kRewardLivesMap); }

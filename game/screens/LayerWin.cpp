/*
 * Records a won level, pays for it and offers the ways on. init first reads what belongs to the
 * won level (chapter, map id, old coin total), then calls winCurrentLevel, which moves curMapID
 * on; later steps use wonMapId. A payout runs through addFlyCoin, which credits and saves, and
 * addFlyCoinData, which runs at the landing; both keep coinsInFlight, from which update derives
 * the label's target every frame. A video's reward is paid by the polling in update, not by the
 * button.
 */
#include "game/screens/LayerWin.h"

#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ads/ADsControl.h"
#include "game/app/MusicHelper.h"
#include "game/app/Navigation.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/leaderboard/WeeklyBoard.h"
#include "game/screens/LayerBigMap.h"
#include "game/screens/LayerLoading.h"
#include "game/screens/LayerRate.h"
#include "game/screens/LayerShop.h"
#include "game/screens/LayerShopLife.h"

#include <cstdio>

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr const char* kScreen = "LayerWin";
constexpr int kFlightZOrder = 9999;

enum WinButton : int {
    kButtonMap = 0,
    kButtonCoinShop = 1,
    kButtonLifeShop = 2,
    kButtonMapToo = 3,
    kButtonNext = 4,
    kButtonVideo = 5
};

void playEffect(const char* name) { MusicHelper::shared()->playEffect(name); }

} // namespace

engine::RefPtr<engine::Scene> LayerWin::createScene() { return createSceneWith<LayerWin>(); }

// Taken before the win is paid: with 100 coins the label starts at 100 and counts up to 125 once
// the coin has landed.
LayerWin::LayerWin() { bar.shownCoins = uiData::getCoins(); }

bool LayerWin::init()
{
    if (!LayerBase::init()) return false;
    if (!loadLayout(kLayoutFile)) return false;
    movePanelBgBelowRoot();
    centreRoot();
    uiTools::playTimeLineAni(rootNode, kLayoutFile, false);
    // The last failing return stands before the win is recorded; a failure after that point would
    // count a level whose win screen never appeared.
    if (!bindNodes() || !showClueStrip()) return false;

    // Has to be read before winCurrentLevel; CheckShowLayerRate and goToNextLevel depend on it.
    wonMapId = uiData::curMapID;
    updateShowData();
    // The win is recorded before its coins are credited and saved, so that both
    // go into one save: a kill between two saves would otherwise leave the
    // coins without the win, and the level replayed would pay them again.
    uiData::winCurrentLevel();
    oak::WeeklyBoard::afterWin(); // counted here; sent only for a player who takes part
    addFlyCoin(kWinCoins);
    CheckShowLayerRate();
    scheduleUpdate();
    playEffect("soundfind/win.mp3");
    // addFlyCoin saves only if the coins were accepted; this save keeps the win when they were
    // refused.
    uiRms::writeRMS();
    MusicHelper::shared()->playMusic(MusicHelper::kMenuMusic, true);
    return true;
}

bool LayerWin::bindNodes()
{
    buttons = requireNumberedButtons(win_nodes::kButtons, itemsCallback(), &buttonPositions);
    if (buttons.empty()) return false;
    return bar.bind(rootNode, buttons[kButtonLifeShop].get(), false, kLayoutFile);
}

bool LayerWin::showClueStrip()
{
    Node* strip = requireNode<Node>(win_nodes::kClueStripNode);
    if (!strip) return false;
    const int chapter = uiData::curMapID / 10;
    // Checked before the chapter is used as an index into mapClueInfo; map id 47 gives chapter 4.
    if (chapter < 0 || chapter >= uiData::kMapSlots) return false;
    const auto& flags = uiData::mapClueInfo[size_t(chapter)];
    static_assert(win_nodes::kClueSlots.first == 0 &&
                  win_nodes::kClueSlots.count() == uiData::kCluesPerChapter);
    for (int k = 0; k < uiData::kCluesPerChapter; ++k) {
        auto* slot = requireNode<engine::Sprite>(win_nodes::kClueSlots, k, strip);
        if (!slot) return false;
        // In chapter 4 with flags[2] at 1, slot 2 shows task_club_3.png; with it at 0,
        // task_club_off_3.png.
        const bool found = flags[size_t(k)] >= 1;
        char picture[64];
        std::snprintf(picture, sizeof picture,
                      found ? "res/dfstory_%d/task_club_%d.png" : "res/dfstory_%d/task_club_off_%d.png",
                      chapter, k + 1);
        slot->setTexture(picture); // a missing picture keeps the layout's own, with a log line
        clueSprites.emplace_back(slot);
    }
    return true;
}

void LayerWin::update(float)
{
    updateShowData();
    pollCoinVideo();
}

void LayerWin::pollCoinVideo()
{
    const auto outcome = ADsControl::takeReward({kRewardCoins});
    // The button only asks for the video; its reward is picked up here, and an outcome that was
    // not earned pays nothing.
    if (outcome && outcome->earned) addFlyCoin(kVideoCoins);
}

void LayerWin::updateShowData() { bar.update(uiData::getCoins() - coinsInFlight); }

void LayerWin::addFlyCoin(int coins)
{
    playEffect("soundfind/layer_open.mp3");
    // The coins are the player's from this moment; the flight only shows them.
    if (!uiData::addCoins(coins)) {
        engine::log("%s: %d coins refused (the total would leave its range)", kScreen, coins);
        return;
    }
    uiRms::writeRMS();
    // Raised by the same amount as the coins, so the label's target does not move until the
    // landing: 125 coins with 25 in the air still aim at 100.
    coinsInFlight += coins;

    engine::Layout fly = engine::LayoutLoader::load(kFlyCoinFile);
    if (!fly) {
        // Without a flying coin the landing step runs at once; otherwise coinsInFlight would hold
        // the label back for as long as the screen lives.
        addFlyCoinData(coins);
        return;
    }
    Node* coin = fly.root.get();
    coin->setPosition(screenPositionOf(buttons[kButtonVideo].get()));
    coin->setScale(3);
    uiTools::playLayoutTimeline(fly, true);
    addChild(coin, kFlightZOrder);
    // The flight takes 1.2 seconds (0.2 + 0.3 + 0.7). The landing call stands before RemoveSelf,
    // which takes away the very node that runs the sequence. Leaving the screen during the flight
    // loses no coins, because they are already saved.
    coin->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.2f, 1.5f),
        engine::DelayTime::create(0.3f),
        engine::MoveTo::create(0.7f, screenPositionOf(bar.coinLabel)),
        engine::CallFunc::create([this, coins] { addFlyCoinData(coins); }),
        engine::RemoveSelf::create(),
    }));
}

void LayerWin::addFlyCoinData(int coins)
{
    playEffect("soundfind/getcoin.mp3");
    // Takes off this flight's share only: 25 landing while 200 still fly leaves 200.
    coinsInFlight -= coins;
    uiTools::NodeJumpAction(bar.coinLabel, 0.2f, 1.3f, 1.1f);
}

void LayerWin::CheckShowLayerRate()
{
    // Tests the won level, not curMapID, which has moved on by now: map id 2 offers nothing, map
    // id 3 does.
    if (uiData::firstRate || wonMapId < kFirstMapIdForRate) return;
    uiData::firstRate = true;
    navigation::openDialog(this, LayerRate::create(), kScreen, "rate dialog");
    uiRms::writeRMS();
}

bool LayerWin::ShowAdVideo(int rewardId) { return ADsControl::requestRewardVideo(rewardId); }

void LayerWin::menuItemsCallback(engine::Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case kButtonMap:
    case kButtonMapToo: goToMap(); break;
    case kButtonCoinShop: navigation::openDialog(this, LayerShop::create(), kScreen, "coin shop"); break;
    case kButtonLifeShop: navigation::openDialog(this, LayerShopLife::create(), kScreen, "life shop"); break;
    case kButtonNext: goToNextLevel(); break;
    case kButtonVideo:
        if (!ShowAdVideo(kRewardCoins)) ObjEffectExp::addShowAdsLoadFail(buttons[kButtonVideo].get());
        break;
    default: break;
    }
}

void LayerWin::goToMap()
{
    navigation::replaceRunningScene(LayerBigMap::createScene(), kScreen, "level map");
}

void LayerWin::goToNextLevel()
{
    // The win rule made the level after the won one current; after the last
    // level there is none, and the way on is the map.
    if (wonMapId < kLastMapId) {
        navigation::replaceRunningScene(LayerLoading::createScene(1), kScreen, "loading screen");
        return;
    }
    goToMap();
}

Vec2 LayerWin::screenPositionOf(Node* node) const
{
    // A node's position is in its parent's space, so it goes through world space into this
    // screen's; the node must have a parent.
    return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

/*
 * Runs the coin shop: a tap asks for a video, and update looks for its outcome on each frame. An
 * earned reward is credited and saved before the coin's flight starts, so the flight is display
 * only. coinsInFlight links the two: addFlyCoin raises it and addFlyCoinData lowers it by the same
 * amount, which lets the label wait for the landing.
 */
#include "game/screens/LayerShop.h"

#include "engine/platform/Log.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/screens/CounterDisplay.h"

using namespace engine;

bool LayerShop::init()
{
    if (!LayerBase::init()) return false;
    // Starts at the present total, so the label does not count up from 0 on opening.
    shownCoins = uiData::getCoins();
    if (!loadShop(kLayoutFile)) return false;
    videoButton = buttons[kVideo].get();
    // Button 1 only tells what a won level pays: it takes no touches, so that
    // nothing answers a tap on it as a button would.
    buttons[kInfo]->setTouchEnabled(false);
    labelCoin = requireNode<TextAtlas>(shop_nodes::kCoins);
    if (!labelCoin) return false;

    openShop();
    return true;
}

void LayerShop::update(float)
{
    updateShowData();
    onRewardAdResultShopLogic();
}

void LayerShop::updateShowData()
{
    // With 500 coins and a reward of 200, the total is 700 at once, but the target stays 500 until
    // the landing and then becomes 700.
    shownCoins = counter_display::nextShownCoins(shownCoins, uiData::getCoins() - coinsInFlight);
    labelCoin->setString(counter_display::numberText(shownCoins));
}

void LayerShop::menuCloseCallback(Ref*, TouchEventType) {}

void LayerShop::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case kClose: removeFromParentAndCleanup(true); break;
    case kVideo:
        if (QMAdSDK::hasRewardAd()) BtBuyCoinByVideo();
        else ObjEffectExp::addShowAdsLoadFail(videoButton);
        break;
    default: // button 1 is information and takes no touches
        break;
    }
}

void LayerShop::onRewardAdResultShopLogic()
{
    const auto outcome = ADsControl::takeReward({kRewardCoins});
    if (outcome && outcome->earned) addFlyCoin(kCoinsPerVideo);
}

void LayerShop::addFlyCoin(int amount)
{
    // A refused credit ends here, with no save and no flight.
    if (!uiData::addCoins(amount)) {
        log("coin shop: %d coins cannot be added to %d", amount, uiData::getCoins());
        return;
    }
    uiRms::writeRMS();
    coinsInFlight += amount;
    flyReward(kFlyLayoutFile, videoButton, labelCoin, [this, amount] { addFlyCoinData(amount); });
}

void LayerShop::addFlyCoinData(int amount)
{
    coinsInFlight -= amount;
    showLanding("soundfind/getcoin.mp3", labelCoin);
}

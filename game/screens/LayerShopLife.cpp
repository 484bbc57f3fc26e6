/*
 * Runs the life shop, where lives come from coins or a video and both ways end in addFlyLife. That
 * method credits and saves the lives at once, counts them in livesInFlight and starts the flight;
 * addFlyLifeData takes them off again on landing, so the labels lag behind the true count until
 * then. update refreshes the display and collects the video's outcome on each frame. The dialog
 * closes by itself when the landed lives reach the maximum.
 */
#include "game/screens/LayerShopLife.h"

#include "engine/platform/Log.h"
#include "game/ads/ADsControl.h"
#include "game/ads/QMAdSDK.h"
#include "game/app/ObjEffectExp.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiRms.h"
#include "game/screens/CounterDisplay.h"

#include <algorithm>

using namespace engine;

// The lives that have landed: with 3 lives, of which 1 is still in flight, it gives 2.
int32_t LayerShopLife::shownLives() const { return uiData::HpNum - livesInFlight; }

bool LayerShopLife::init()
{
    if (!LayerBase::init()) return false;
    if (!loadShop(kLayoutFile)) return false;
    flyFrom = buttons[kVideo].get();
    labelLife = requireNode<TextAtlas>(shop_life_nodes::kLives);
    labelLifeBig = requireNode<TextAtlas>(shop_life_nodes::kLivesBig);
    labelTime = requireNode<TextAtlas>(shop_life_nodes::kLifeCountdown);
    spriteFull = requireNode<Node>(shop_life_nodes::kLivesFull);
    if (!labelLife || !labelLifeBig || !labelTime || !spriteFull) return false;
    Button* refill = buttons[kBuy].get();
    // Kept by reference because showRefillAffordable replaces the button's pictures and has to be
    // able to put them back.
    refillNormal_ = refill->getNormalTexture();
    refillPressed_ = refill->getPressedTexture();
    refillDimmed_ = refill->getDisabledTexture();

    openShop();
    return true;
}

void LayerShopLife::update(float)
{
    updateShowData();
    onRewardAdResultLifeLogic();
}

void LayerShopLife::updateShowData()
{
    // Comes first, so the labels below show the count and the countdown as this step leaves them.
    uiData::updateLifeRefill();
    const int32_t lives = shownLives();
    labelLife->setString(counter_display::numberText(lives));
    labelLifeBig->setString(counter_display::numberText(lives));
    labelTime->setString(counter_display::lifeCountdownText(uiData::onLineSecond.load()));
    const bool full = lives >= uiData::kMaxLives;
    spriteFull->setVisible(full);
    labelTime->setVisible(!full);
    showRefillAffordable(uiData::getCoins() >= kLivesPrice);
}

void LayerShopLife::showRefillAffordable(bool affordable)
{
    // Asked on each frame, so the pictures are set again only when the answer changes.
    if (affordable == refillAffordable_) return;
    refillAffordable_ = affordable;
    // Dimmed by its picture, not by the button's state, which would take no more taps.
    if (!refillDimmed_) return;
    if (affordable)
        buttons[kBuy]->setTextures(refillNormal_.get(), refillPressed_.get(), refillDimmed_.get());
    else buttons[kBuy]->setTextures(refillDimmed_.get(), refillDimmed_.get(), refillDimmed_.get());
}

void LayerShopLife::menuCloseCallback(Ref*, TouchEventType) {}

void LayerShopLife::menuItemsCallback(Ref* sender, TouchEventType type)
{
    if (!buttonActionDue(sender, type)) return;
    switch (indexOfButton(buttons, sender)) {
    case kClose: close(); break;
    case kBuy:
        flyFrom = buttons[kBuy].get();
        // Lives already credited count: a second press while hearts fly buys nothing.
        if (uiData::HpNum > uiData::kMaxLives - 1) break;
        // Taking the coins is the test as well; the lives follow once it has succeeded.
        if (!uiData::addCoins(-kLivesPrice)) { // too few coins: nothing taken, nothing given
            ObjEffectExp::addNotice(buttons[kBuy].get(), kCoinsShortFile);
            break;
        }
        addFlyLife(kLivesPerPurchase);
        break;
    case kVideo:
        if (!QMAdSDK::hasRewardAd()) {
            ObjEffectExp::addShowAdsLoadFail(buttons[kVideo].get());
            break;
        }
        buttons[kVideo]->setEnabled(false); // for as long as this dialog stands
        flyFrom = buttons[kVideo].get();
        menuByAdLife1();
        break;
    default: break;
    }
}

void LayerShopLife::menuByAdLife1()
{
    if (uiData::HpNum <= uiData::kMaxLives - 1) ShowAdVideo(kRewardLife);
}

void LayerShopLife::onRewardAdResultLifeLogic()
{
    const auto outcome = ADsControl::takeReward({kRewardLife});
    if (outcome && outcome->earned) addFlyLife(kLivesPerVideo);
}

void LayerShopLife::addFlyLife(int amount)
{
    // Up to the maximum, but lives above it (three-life videos have no cap) are kept.
    const int32_t before = uiData::HpNum;
    // Were the maximum 5, 4 lives plus 3 would give 5 with 1 credited, and 7 lives would stay 7
    // with 0 credited.
    uiData::HpNum = std::max(before, std::min<int32_t>(before + amount, uiData::kMaxLives));
    const int32_t credited = uiData::HpNum - before;
    uiRms::writeRMS();
    livesInFlight += credited;
    flyReward(kFlyLayoutFile, flyFrom, labelLife, [this, credited] { addFlyLifeData(credited); });
}

void LayerShopLife::addFlyLifeData(int credited)
{
    // Subtracts what was really credited, not the amount asked for, so it cancels exactly what
    // addFlyLife added.
    livesInFlight -= credited;
    labelLife->setString(counter_display::numberText(shownLives()));
    labelLifeBig->setString(counter_display::numberText(shownLives()));
    showLanding("soundfind/gettask.mp3", labelLife);
    // Judged by the landed lives, so the dialog does not close while hearts needed for the maximum
    // are still flying.
    if (shownLives() >= uiData::kMaxLives) close();
}

void LayerShopLife::close()
{
    // A landing and the close button can both get here; the exit effect must start once.
    if (closing_) return;
    closing_ = true;
    closeWithExitEffect();
}

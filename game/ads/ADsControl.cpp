/*
 * Decides when an interstitial may show on a return to the app, and passes the outcome of a
 * rewarded video to the screen that asked for it. The ad start and the trip to the background both
 * move one time mark; the return check measures from that mark and then clears the flags.
 */
#include "game/ads/ADsControl.h"

#include "engine/platform/Clock.h"
#include "game/ads/QMAdSDK.h"

#include <algorithm>

bool ADsControl::RewardResult = false;
int32_t ADsControl::curVideoRewardID = ADsControl::kMailboxEmpty;

ADsControl* ADsControl::getInstance()
{
    static ADsControl* instance = new ADsControl(); // never freed
    return instance;
}

void ADsControl::setShowAdTime()
{
    markTime = engine::Clock::now();
    adShowing = true;
}

void ADsControl::setCloseAdTime()
{
    markTime = 0.0;
    adShowing = false;
}

void ADsControl::enterBackgroundSetFlag()
{
    const double now = engine::Clock::now();
    // Going away within a second of starting an ad means the ad itself sent the
    // app away; its return must not bring another interstitial.
    if (now - markTime < 1.0) adShowing = true;
    else markTime = now;
    wentBackground = true;
}

bool ADsControl::enterForegroundCanShowAd()
{
    // The mark usually moves to the moment of leaving, so the gap counts time away: with a mark of
    // 100 and a gap of 8, a return at 108 is refused and one at 109 passes.
    const bool canShow = engine::Clock::now() - markTime > minGapSeconds && !adShowing && wentBackground;
    adShowing = false;
    wentBackground = false;
    return canShow;
}

bool ADsControl::returnFromBackground(int32_t secondsAway)
{
    // 45 seconds or less stops at the first test, so adShowing and wentBackground are not cleared.
    return secondsAway > kLongAbsenceSeconds && enterForegroundCanShowAd();
}

void ADsControl::writeRewardResult(bool success, int rewardId)
{
    RewardResult = success;
    curVideoRewardID = rewardId;
}

std::optional<ADsControl::RewardOutcome> ADsControl::takeReward(std::initializer_list<int> ownedIds)
{
    const int id = curVideoRewardID;
    if (id == kMailboxEmpty || std::find(ownedIds.begin(), ownedIds.end(), id) == ownedIds.end())
        return std::nullopt;
    // Only the id is reset; RewardResult means nothing while the mailbox is empty.
    curVideoRewardID = kMailboxEmpty;
    return RewardOutcome{id, RewardResult};
}

bool ADsControl::requestRewardVideo(int rewardId)
{
    if (!QMAdSDK::hasRewardAd()) return false;
    getInstance()->setShowAdTime();
    QMAdSDK::showRewardAd(rewardId);
    return true;
}

bool ADsControl::winInterstitialDue(int mapId)
{
    return QMAdSDK::hasFullAd(2) && mapId >= kFirstMapWithWinInterstitial;
}

void ADsControl::resetForTests()
{
    *getInstance() = ADsControl();
    RewardResult = false;
    curVideoRewardID = kMailboxEmpty;
}

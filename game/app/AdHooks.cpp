#include "game/app/AdHooks.h"

#include "game/ads/ADsControl.h"

namespace ad_hooks {

void enterBackground()
{
    ADsControl::getInstance()->enterBackgroundSetFlag();
}

bool canShowAdOnReturn()
{
    return ADsControl::getInstance()->enterForegroundCanShowAd();
}

void showInterstitialWithLeadIn()
{
    // The lead-in overlay and its interstitial are still being built; until
    // then a return from the background shows nothing.
}

} // namespace ad_hooks

/*
 * Puts the SDK's banner calls behind one day test, so that no entry point but hideOnLogo touches
 * the banner while installDays is 0 or below; showOnMainMenu also obeys the caller's draw.
 */
#include "game/ads/BannerRule.h"

#include "game/ads/QMAdSDK.h"
#include "game/data/uiDataTime.h"

namespace {
bool bannerDay() { return uiDataTime::installDays > 0; }
} // namespace

void BannerRule::hideBeforeInterstitial()
{
    if (bannerDay()) QMAdSDK::closeBannerAd();
}

void BannerRule::refreshAfterInterstitial()
{
    if (!bannerDay()) return;
    QMAdSDK::closeBannerAd();
    QMAdSDK::showBannerAd(0);
}

void BannerRule::showAfterReturnInterstitial()
{
    if (bannerDay()) QMAdSDK::showBannerAd(0);
}

void BannerRule::showOnMainMenu(bool noBannerDrawn)
{
    if (bannerDay() && !noBannerDrawn) QMAdSDK::showBannerAd(0);
}

void BannerRule::hideOnLogo() { QMAdSDK::closeBannerAd(); }

#include "game/ads/PromotionSettings.h"

#ifndef DIFFCASE_PROMO_PRIMARY_URL
#define DIFFCASE_PROMO_PRIMARY_URL "http://127.0.0.1:18080/"
#endif
#ifndef DIFFCASE_PROMO_MIRROR_URL
#define DIFFCASE_PROMO_MIRROR_URL "https://127.0.0.1:18443/"
#endif

namespace {
PromotionSettings& stored()
{
    static PromotionSettings settings = PromotionSettings::buildDefaults();
    return settings;
}
} // namespace

PromotionSettings PromotionSettings::buildDefaults()
{
    PromotionSettings settings;
    settings.primaryBase = DIFFCASE_PROMO_PRIMARY_URL;
    settings.mirrorBase = DIFFCASE_PROMO_MIRROR_URL;
    return settings;
}

const PromotionSettings& PromotionSettings::current()
{
    return stored();
}

void PromotionSettings::set(PromotionSettings settings)
{
    stored() = std::move(settings);
}

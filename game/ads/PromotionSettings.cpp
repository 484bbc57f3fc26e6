/*
 * Keeps one PromotionSettings for the whole process, built from the build's addresses on first use
 * and replaced whole by set.
 */
#include "game/ads/PromotionSettings.h"

#if !defined(DIFFCASE_PROMO_PRIMARY_URL) || !defined(DIFFCASE_PROMO_MIRROR_URL)
#error "the promotion servers are set by cmake/ServerSettings.cmake"
#endif

namespace {
// set assigns into this same object, so a reference taken earlier from current() shows the new
// values.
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

const PromotionSettings& PromotionSettings::current() { return stored(); }

void PromotionSettings::set(PromotionSettings settings) { stored() = std::move(settings); }

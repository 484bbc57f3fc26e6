/*
 * Forwards the game's ad requests to static methods of the Java ad class through callAd, which
 * makes the JNI call and logs a method that cannot be resolved. The signatures must match the Java
 * declarations: "(I)V" takes an int and returns nothing, "()Z" returns a boolean. showRewardAd
 * returns no outcome; that arrives through rewardAdCallback_.
 */
#include "game/ads/QMAdSDK.h"

#include "engine/platform/jni/JniBridge.h"
#include "game/ads/JavaClasses.h"

std::function<void(bool, int)> QMAdSDK::rewardAdCallback_;

namespace {

// Calls a method of the ad class; logs under logName when it cannot be resolved.
engine::JniResult callAd(const char* method, const char* signature,
                         std::initializer_list<engine::JniValue> args, const char* logName)
{
    auto result = engine::JniBridge::callStatic({kQMAdClass, method, signature}, args);
    if (result.status == engine::JniStatus::Missing) logMissingJavaMethod(logName);
    return result;
}

} // namespace

// A missing method is logged here as dismissBannerAd, not under its Java name.
void QMAdSDK::closeBannerAd() { callAd("closeBannerAd", "()V", {}, "dismissBannerAd"); }

void QMAdSDK::showBannerAd(int kind) { callAd("showBannerAd", "(I)V", {int32_t(kind)}, "showBannerAd"); }

bool QMAdSDK::hasFullAd(int kind)
{
    return callAd("hasFullAd", "(I)Z", {int32_t(kind)}, "showFullAd").asBool();
}

void QMAdSDK::showFullAd(int kind) { callAd("showFullAd", "(I)V", {int32_t(kind)}, "showFullAd"); }

bool QMAdSDK::hasRewardAd() { return callAd("hasRewardAd", "()Z", {}, "hasRewardAd").asBool(); }

void QMAdSDK::showRewardAd(int rewardId)
{
    callAd("showRewardAd", "(I)V", {int32_t(rewardId)}, "showRewardAd");
}

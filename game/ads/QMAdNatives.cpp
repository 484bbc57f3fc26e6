#include "game/ads/QMAdNatives.h"

#include "engine/core/Director.h"
#include "game/ads/QMAdSDK.h"

DIFFCASE_JNI_EXPORT void Java_com_qm_ad_QMAd_rewardResult(JNIEnv*, jclass, jboolean success, jint rewardId)
{
    const bool earned = success != 0;
    const int id = rewardId;
    // One task carries both values, so the slot sees the pair exactly as reported.
    engine::Director::getInstance()->runOnMainThread([earned, id] {
        if (QMAdSDK::rewardAdCallback_) QMAdSDK::rewardAdCallback_(earned, id);
    });
}

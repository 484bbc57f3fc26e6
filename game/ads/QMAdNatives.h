#pragma once
// The native side of the ad service: the Java class's
// `static native void rewardResult(boolean success, int rewardId)`.
#include "engine/platform/jni/JniAbi.h"

// May be called on any thread. Hands the pair to the main thread, where it goes
// to QMAdSDK::rewardAdCallback_ (any non-zero success byte counts as true).
DIFFCASE_JNI_EXPORT void Java_com_qm_ad_QMAd_rewardResult(JNIEnv* env, jclass cls, jboolean success,
                                                          jint rewardId);

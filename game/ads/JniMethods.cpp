/*
 * Each call passes callStatic a Java class, method name and JNI signature, then reads the result
 * as the C++ type that signature promises; only the rating call inspects the status, to log a
 * missing method.
 */
#include "game/ads/JniMethods.h"

#include "engine/platform/jni/JniBridge.h"
#include "game/ads/JavaClasses.h"

using engine::JniBridge::callStatic;

std::string JniMethods::QMCpiGetUUID()
{
    return callStatic({kQMAdsCpiDotted, "getUUID", "()Ljava/lang/String;"}).asString();
}

bool JniMethods::QMCpiCheckWifiAndGPRS()
{
    return callStatic({kQMAdsCpiSlashed, "checkWifiAndGPRS", "()Z"}).asBool();
}

void JniMethods::QMCpiOpenMarket(const std::string& address)
{
    callStatic({kQMAdsCpiSlashed, "openMarket", "(Ljava/lang/String;)V"}, {address});
}

void JniMethods::QMCpiRateUs()
{
    if (callStatic({kQMAdsCpiDotted, "rateUs", "()V"}).status == engine::JniStatus::Missing)
        logMissingJavaMethod("rateUs");
}

/*
 * Builds one log line from a missing Java method's name.
 */
#include "game/ads/JavaClasses.h"

#include "engine/platform/Log.h"

void logMissingJavaMethod(const char* name)
{
    // "此函数不存在" in GBK.
    engine::log("jni:\xB4\xCB\xBA\xAF\xCA\xFD\xB2\xBB\xB4\xE6\xD4\xDA%s()", name);
}

/*
 * Copies a Java string's UTF-16 units into a buffer of the same length and converts that to UTF-8.
 */
#include "hosts/android/JniStrings.h"

#include "engine/platform/jni/Utf16.h"

namespace diffcase::android {

std::string toUtf8(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(size_t(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return engine::utf16ToUtf8(units);
}

} // namespace diffcase::android

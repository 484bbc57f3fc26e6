#pragma once
// Java strings to UTF-8 for the entry points (Java's modified UTF-8 is
// avoided: the text goes through UTF-16 and the engine's converter).
#include <jni.h>

#include <string>

namespace diffcase::android {

// Empty for a null string.
std::string toUtf8(JNIEnv* env, jstring text);

} // namespace diffcase::android

#pragma once
// The few JNI names that native entry points and the VM backend's interface
// mention, declared without <jni.h> so that game code never includes it.
// Each declaration repeats the one in <jni.h> exactly, so both may meet in one
// file.
#include <cstdint>

struct JNIEnv_;
struct JavaVM_;
class _jclass;
typedef JNIEnv_ JNIEnv;
typedef JavaVM_ JavaVM;
typedef _jclass* jclass;
typedef unsigned char jboolean;
typedef int jint;

// Keeps an exported native function visible from a shared library.
#define DIFFCASE_JNI_EXPORT extern "C" __attribute__((visibility("default")))

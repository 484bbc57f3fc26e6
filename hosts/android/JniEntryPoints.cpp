// The library's JNI surface: JNI_OnLoad, the static native methods of the
// Java class com.qm.diffcase.DiffcaseLib, and (from the game) the ad
// service's Java_com_qm_ad_QMAd_rewardResult. See docs/android.md.
#include "engine/platform/Log.h"
#include "engine/platform/jni/JavaVmBackend.h"
#include "engine/platform/jni/JniBridge.h"
#include "hosts/android/AndroidHost.h"
#include "hosts/android/JniStrings.h"

#include <jni.h>
#ifdef __ANDROID__
#include <android/log.h>
#endif

#include <memory>
#include <string>
#include <vector>

using diffcase::android::AndroidHost;
using diffcase::android::TouchKind;

namespace {

// Touches as Java hands them: parallel arrays of pointer ids and pixel
// coordinates (top-left origin). Arrays of different lengths give nothing.
void forwardTouches(JNIEnv* env, TouchKind kind, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!ids || !xs || !ys) return;
    const jsize count = env->GetArrayLength(ids);
    if (count == 0 || env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        engine::log("android: touches with %d ids and %d/%d positions are dropped", int(count),
                    int(env->GetArrayLength(xs)), int(env->GetArrayLength(ys)));
        return;
    }
    const auto n = static_cast<size_t>(count);
    std::vector<jint> idValues(n);
    std::vector<jfloat> x(n), y(n);
    // The elements are copied out, so no Java array has to be released. The length check above
    // keeps the copies of xs and ys within their arrays.
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    std::vector<int> touchIds(idValues.begin(), idValues.end());
    std::vector<engine::Vec2> pixels;
    pixels.reserve(n);
    // Equal indexes belong together: ids 3, 7 with xs 10, 40 and ys 20, 50 put finger 3 at (10,
    // 20) and finger 7 at (40, 50).
    for (size_t i = 0; i < n; ++i) pixels.push_back({x[i], y[i]});
    AndroidHost::instance().touches(kind, std::move(touchIds), std::move(pixels));
}

// A refused call reaches Java as an exception of `className` with the reason.
void throwIfRefused(JNIEnv* env, const std::string& refusal,
                    const char* className = "java/lang/IllegalStateException")
{
    // Failures that are only logged leave the text empty and raise nothing. With an exception
    // already pending, JNI does not allow FindClass or ThrowNew, so the earlier one stands.
    if (refusal.empty() || env->ExceptionCheck()) return;
    jclass type = env->FindClass(className);
    if (!type) return; // FindClass has raised its own error
    // This only marks the exception as pending: the native code runs on, and Java sees it when the
    // entry point returns, in place of any result.
    env->ThrowNew(type, refusal.c_str());
    env->DeleteLocalRef(type);
}

} // namespace

// The VM finds these functions by name: pause becomes Java_com_qm_diffcase_DiffcaseLib_pause.
// Renaming the Java package, class or method without changing this breaks the link.
#define DIFFCASE_LIB_METHOD(result, name) DIFFCASE_JNI_EXPORT result Java_com_qm_diffcase_DiffcaseLib_##name

// The VM calls this while it loads the library, so the log sink and the bridge are set before the
// game can launch.
DIFFCASE_JNI_EXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
#ifdef __ANDROID__
    // The system log instead of stderr, which nobody reads on a phone.
    engine::setLogSink([](std::string_view line) {
        // A string_view need not end in a zero byte, which the log call needs, hence the copy.
        const std::string text(line);
        __android_log_write(ANDROID_LOG_INFO, "diffcase", text.c_str());
    });
#endif
    // The game's calls to the Java ad and store services go through this VM.
    engine::JniBridge::setBackend(std::make_shared<engine::JavaVmBackend>(vm));
    return JNI_VERSION_1_6;
}

DIFFCASE_JNI_EXPORT void JNI_OnUnload(JavaVM*, void*) { engine::JniBridge::setBackend(nullptr); }

DIFFCASE_LIB_METHOD(void, setPaths)(JNIEnv* env, jclass, jstring writableDir, jstring assetRoot)
{
    AndroidHost& host = AndroidHost::instance();
    std::string refusal;
    // Null folders are refused only before the launch. Afterwards they pass on as empty strings,
    // and the host logs and ignores the call.
    if (!host.launched() && (!writableDir || !assetRoot)) {
        refusal = std::string("setPaths() with a null ") + (writableDir ? "asset root" : "writable folder") +
                  "; refused";
        engine::log("android: %s", refusal.c_str());
    } else {
        host.setPaths(diffcase::android::toUtf8(env, writableDir), diffcase::android::toUtf8(env, assetRoot),
                      &refusal);
    }
    // Bad folders are the caller's arguments, so this differs from the illegal state that the
    // other calls raise.
    throwIfRefused(env, refusal, "java/lang/IllegalArgumentException");
}

DIFFCASE_LIB_METHOD(jboolean, surfaceCreated)(JNIEnv* env, jclass, jint width, jint height)
{
    std::string refusal;
    // False without an exception means a failure that was only logged, such as no current context.
    const bool ready = AndroidHost::instance().surfaceCreated(width, height, &refusal);
    throwIfRefused(env, refusal);
    return ready ? JNI_TRUE : JNI_FALSE;
}

DIFFCASE_LIB_METHOD(void, surfaceResized)(JNIEnv* env, jclass, jint width, jint height)
{
    std::string refusal;
    AndroidHost::instance().surfaceResized(width, height, &refusal);
    throwIfRefused(env, refusal);
}

DIFFCASE_LIB_METHOD(jboolean, frame)(JNIEnv* env, jclass, jdouble elapsedSeconds)
{
    std::string refusal;
    // False without an exception means that the game has ended; a refused frame throws instead.
    const bool running = AndroidHost::instance().frame(elapsedSeconds, &refusal);
    throwIfRefused(env, refusal);
    return running ? JNI_TRUE : JNI_FALSE;
}

// The four touch calls differ only in the kind they pass on. They may come from any thread, as the
// host queues them for the GL thread when needed.
DIFFCASE_LIB_METHOD(void, touchesBegan)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouches(env, TouchKind::Began, ids, xs, ys);
}

DIFFCASE_LIB_METHOD(void, touchesMoved)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouches(env, TouchKind::Moved, ids, xs, ys);
}

DIFFCASE_LIB_METHOD(void, touchesEnded)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouches(env, TouchKind::Ended, ids, xs, ys);
}

DIFFCASE_LIB_METHOD(void, touchesCancelled)
(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    forwardTouches(env, TouchKind::Cancelled, ids, xs, ys);
}

DIFFCASE_LIB_METHOD(void, backKey)(JNIEnv*, jclass) { AndroidHost::instance().backKey(); }

// Off the GL thread this returns before the pause has taken effect; it does so at the start of the
// next frame, so frames must keep coming until then.
DIFFCASE_LIB_METHOD(void, pause)(JNIEnv*, jclass) { AndroidHost::instance().pause(); }

DIFFCASE_LIB_METHOD(void, resume)(JNIEnv*, jclass) { AndroidHost::instance().resume(); }

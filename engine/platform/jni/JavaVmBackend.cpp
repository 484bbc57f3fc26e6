/*
 * Makes static Java calls through JNI and registers C++ functions as a Java class's native
 * methods. Both entry points first get the calling thread's JNIEnv, attaching the thread to the VM
 * if needed, then open a local reference frame that closes on every return path. A call then
 * resolves class and method, converts the arguments, invokes, and converts the result back, with
 * strings crossing as UTF-16. Java exceptions are cleared before returning, and failures come back
 * as a status or false.
 */
#include "engine/platform/jni/JavaVmBackend.h"

#include "engine/platform/Log.h"
#include "engine/platform/jni/Utf16.h"

#include <jni.h>

#include <vector>

namespace engine {
namespace {

static_assert(sizeof(jchar) == sizeof(char16_t));

// Detaches, at thread exit, a thread that the backend attached.
struct AttachedThread {
    // Stays null on a thread the VM already knew, so the destructor detaches only threads that
    // environment() attached itself.
    JavaVM* vm = nullptr;
    ~AttachedThread()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// Every local reference made during one call lives in this frame and goes with it.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, which is why callers clear the exception
    // when pushed() is false; popping then would remove a frame that isn't ours.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(16) == JNI_OK) {}
    ~LocalFrame()
    {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Returns null with a Java exception pending when the VM cannot allocate the string.
jstring newJavaString(JNIEnv* env, const std::string& text)
{
    const std::u16string utf16 = utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
}

std::string nativeString(JNIEnv* env, jstring string)
{
    if (!string) return {};
    const jsize length = env->GetStringLength(string);
    std::u16string utf16(size_t(length), u'\0');
    // Copies the characters out, so there is no pinned buffer to release afterwards.
    env->GetStringRegion(string, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

// Clears a pending exception; returns its text (from toString) for the log.
std::string takeException(JNIEnv* env)
{
    // The throwable is fetched before the clear, which would lose it; the clear must precede the
    // lookups below, since JNI forbids them while an exception is pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "an exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described) text = nativeString(env, described);
    }
    // toString() may itself throw, or a lookup fail; the fallback text is then kept and the second
    // exception dropped here.
    env->ExceptionClear();
    return text;
}

} // namespace

JNIEnv* JavaVmBackend::environment()
{
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; another state, such as an unsupported JNI
    // version, gives null.
    if (state != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    attachedThread.vm = vm_;
    return env;
}

JniResult JavaVmBackend::callStatic(const JniMethod& method, const JniSignature& signature,
                                    std::span<const JniValue> arguments)
{
    JNIEnv* env = environment();
    if (!env) return {JniStatus::Missing, {}};
    LocalFrame frame(env);
    if (!frame.pushed()) {
        env->ExceptionClear();
        return {JniStatus::Failed, {}};
    }

    const std::string className = slashedClassName(method.className);
    jclass cls = env->FindClass(className.c_str());
    if (!cls) {
        env->ExceptionClear();
        return {JniStatus::Missing, {}};
    }
    const std::string name(method.name), sig(method.signature);
    jmethodID id = env->GetStaticMethodID(cls, name.c_str(), sig.c_str());
    if (!id) {
        env->ExceptionClear();
        return {JniStatus::Missing, {}};
    }

    // Elements start zeroed, and each argument sets one union member: true, 7, "a" fill
    // values[0].z, values[1].i and values[2].l.
    std::vector<jvalue> values(arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        const JniValue& a = arguments[i];
        if (auto* b = std::get_if<bool>(&a)) values[i].z = *b ? JNI_TRUE : JNI_FALSE;
        else if (auto* n = std::get_if<int32_t>(&a)) values[i].i = *n;
        else if (auto* s = std::get_if<std::string>(&a)) {
            values[i].l = newJavaString(env, *s);
            if (!values[i].l) {
                log("jni: %s.%s: could not make a Java string: %s", className.c_str(), name.c_str(),
                    takeException(env).c_str());
                return {JniStatus::Failed, {}};
            }
        }
    }

    JniValue result;
    switch (signature.result) {
    case JniType::Void: env->CallStaticVoidMethodA(cls, id, values.data()); break;
    case JniType::Boolean: result = env->CallStaticBooleanMethodA(cls, id, values.data()) != JNI_FALSE; break;
    case JniType::Int: result = int32_t(env->CallStaticIntMethodA(cls, id, values.data())); break;
    case JniType::String: {
        auto string = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values.data()));
        // After a throw the returned reference means nothing and string functions may not be
        // called, so conversion waits for this check.
        if (!env->ExceptionCheck()) result = nativeString(env, string);
        break;
    }
    }
    if (env->ExceptionCheck()) {
        log("jni: %s.%s%s threw %s", className.c_str(), name.c_str(), sig.c_str(),
            takeException(env).c_str());
        return {JniStatus::Failed, {}};
    }
    return {JniStatus::Ok, std::move(result)};
}

bool JavaVmBackend::registerNatives(std::string_view className, std::span<const JniNativeMethod> methods)
{
    JNIEnv* env = environment();
    if (!env) return false;
    LocalFrame frame(env);
    if (!frame.pushed()) {
        env->ExceptionClear();
        return false;
    }
    jclass cls = env->FindClass(slashedClassName(className).c_str());
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    std::vector<JNINativeMethod> table;
    for (const auto& m : methods)
        table.push_back({const_cast<char*>(m.name), const_cast<char*>(m.signature), m.function});
    if (env->RegisterNatives(cls, table.data(), jint(table.size())) != JNI_OK) {
        log("jni: natives of %.*s not registered: %s", int(className.size()), className.data(),
            takeException(env).c_str());
        return false;
    }
    return true;
}

} // namespace engine

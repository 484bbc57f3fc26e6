#pragma once
// The JNI backend over a running Java VM: static methods resolved by class,
// name and signature on each call, strings converted between UTF-8 and Java's
// UTF-16, every local reference released, and a Java exception cleared and
// reported as a failed call. A thread that is not attached to the VM is
// attached on its first call and detached when it ends.
#include "engine/platform/detail/JniBackend.h"
#include "engine/platform/jni/JniAbi.h"

namespace engine {

// A native function to bind to a Java `native` method.
struct JniNativeMethod {
    const char* name;
    const char* signature;
    void* function;
};

class JavaVmBackend : public JniBackend {
public:
    explicit JavaVmBackend(JavaVM* vm) : vm_(vm) {}

    JniResult callStatic(const JniMethod& method, const JniSignature& signature,
                         std::span<const JniValue> arguments) override;

    // Binds native functions to a class's native methods (needed for functions
    // that live in an executable rather than a loaded library). False when the
    // class is missing or a method does not match.
    bool registerNatives(std::string_view className, std::span<const JniNativeMethod> methods);

    // The calling thread's environment, attaching the thread when needed; null
    // when the VM refuses.
    JNIEnv* environment();

private:
    JavaVM* vm_;
};

} // namespace engine

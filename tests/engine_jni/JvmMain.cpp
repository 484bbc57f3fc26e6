// Starts the Java VM once for the whole program (a process can create only one).
#include "tests/engine_jni/JvmEnvironment.h"

#include "engine/platform/jni/JniBridge.h"
#include "game/ads/QMAdNatives.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <string>

namespace {

JavaVM* vm = nullptr;
std::shared_ptr<engine::JavaVmBackend> backend;

class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = std::string("-Djava.class.path=") + DIFFCASE_JAVA_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},        // keep the VM's signal handlers out of the way
            {const_cast<char*>("-Xcheck:jni"), nullptr}, // misuse of JNI becomes a loud failure
            {const_cast<char*>("-Xmx16m"), nullptr},     // small, so that leaked references run out of heap
            {const_cast<char*>("-XX:+DisableAttachMechanism"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK)
            << "the Java VM did not start";
        backend = std::make_shared<engine::JavaVmBackend>(vm);
        const engine::JniNativeMethod natives[] = {
            {"rewardResult", "(ZI)V", reinterpret_cast<void*>(&Java_com_qm_ad_QMAd_rewardResult)},
        };
        ASSERT_TRUE(backend->registerNatives("com.qm.ad.QMAd", natives));
        engine::JniBridge::setBackend(backend);
    }
};

} // namespace

JavaVM* testVm() { return vm; }
std::shared_ptr<engine::JavaVmBackend> testBackend() { return backend; }

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new JvmEnvironment);
    // The VM is not destroyed: it would wait for its own threads, and the
    // process ends right after anyway.
    return RUN_ALL_TESTS();
}

// The bridge's VM backend against OpenJDK: every carried type, the class name
// forms, string conversion, missing methods, Java exceptions, other threads and
// the release of local references.
#include "tests/engine_jni/JvmEnvironment.h"

#include "engine/platform/jni/JniBridge.h"

#include <gtest/gtest.h>

#include <thread>

using engine::JniStatus;
using engine::JniValue;
using engine::JniBridge::callStatic;

namespace {

constexpr const char* kProbe = "com.qm.jnitest.Probe";

int probeCalls()
{
    auto r = callStatic({kProbe, "calls", "()I"});
    EXPECT_TRUE(r.ok());
    return r.ok() ? std::get<int32_t>(r.value) : -1;
}

TEST(JavaVmBackend, CarriesEveryTypeBothWays)
{
    const int before = probeCalls();
    EXPECT_EQ(callStatic({kProbe, "touch", "()V"}).status, JniStatus::Ok);
    EXPECT_EQ(probeCalls(), before + 1);

    struct Case {
        const char* name;
        const char* signature;
        std::vector<JniValue> arguments;
        JniValue expected;
    } cases[] = {
        {"not", "(Z)Z", {true}, false},
        {"not", "(Z)Z", {false}, true},
        {"twice", "(I)I", {int32_t(-21)}, int32_t(-42)},
        {"echo",
         "(Ljava/lang/String;)Ljava/lang/String;",
         {std::string("market://details?id=a.b")},
         std::string("market://details?id=a.b")},
        {"describe",
         "(ZILjava/lang/String;)Ljava/lang/String;",
         {true, int32_t(7), std::string("x")},
         std::string("true/7/x")},
        {"nullString", "()Ljava/lang/String;", {}, std::string()},
    };
    for (const auto& c : cases) {
        auto r = callStatic({kProbe, c.name, c.signature}, c.arguments);
        ASSERT_TRUE(r.ok()) << c.name;
        EXPECT_EQ(r.value, c.expected) << c.name;
    }
}

TEST(JavaVmBackend, DottedAndSlashedNamesReachTheSameClass)
{
    const int before = probeCalls();
    EXPECT_TRUE(callStatic({"com.qm.jnitest.Probe", "touch", "()V"}).ok());
    EXPECT_TRUE(callStatic({"com/qm/jnitest/Probe", "touch", "()V"}).ok());
    EXPECT_EQ(probeCalls(), before + 2);
}

TEST(JavaVmBackend, TextIsUtf8OnTheNativeSide)
{
    // U+1F50D lies outside the BMP (two UTF-16 units; "modified UTF-8" would
    // write six bytes), and NUL must not end the text.
    const std::string text = std::string("Lupe \xF0\x9F\x94\x8D, Stra\xC3\x9F"
                                         "e") +
                             '\0' + "!";
    auto echoed = callStatic({kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"}, {text});
    ASSERT_TRUE(echoed.ok());
    EXPECT_EQ(echoed.asString(), text);
    auto codePoints = callStatic({kProbe, "codePoints", "(Ljava/lang/String;)I"}, {text});
    ASSERT_TRUE(codePoints.ok());
    EXPECT_EQ(std::get<int32_t>(codePoints.value), 16);

    // Bytes that are not UTF-8 (a GBK word) arrive as replacement characters, not as a failure.
    auto gbk =
        callStatic({kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"}, {std::string("a\xB4\xCB")});
    ASSERT_TRUE(gbk.ok());
    EXPECT_EQ(gbk.asString(), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JavaVmBackend, WhatCannotBeResolvedIsMissingAndLeavesNoPendingException)
{
    struct Case {
        const char* className;
        const char* name;
        const char* signature;
    } cases[] = {
        {"com.qm.jnitest.NoSuchClass", "touch", "()V"},
        {kProbe, "noSuchMethod", "()V"},
        {kProbe, "twice", "(Z)I"}, // right name, wrong signature
        {kProbe, "calls", "()Z"},  // right arguments, wrong result
    };
    for (const auto& c : cases) {
        auto r = callStatic({c.className, c.name, c.signature},
                            c.signature[1] == 'Z' ? std::vector<JniValue>{true} : std::vector<JniValue>{});
        EXPECT_EQ(r.status, JniStatus::Missing) << c.className << "." << c.name << c.signature;
        EXPECT_FALSE(r.asBool());
    }
    // The VM is still usable (with -Xcheck:jni a pending exception would be fatal).
    EXPECT_GE(probeCalls(), 0);
}

TEST(JavaVmBackend, AJavaExceptionIsClearedAndFailsTheCall)
{
    auto query = callStatic({kProbe, "fails", "()Z"});
    EXPECT_EQ(query.status, JniStatus::Failed);
    EXPECT_FALSE(query.asBool());
    auto text = callStatic({kProbe, "failsWithString", "()Ljava/lang/String;"});
    EXPECT_EQ(text.status, JniStatus::Failed);
    EXPECT_EQ(text.asString(), "");
    EXPECT_GE(probeCalls(), 0);
}

TEST(JavaVmBackend, ArgumentsThatDoNotFitTheSignatureNeverReachJava)
{
    const int before = probeCalls();
    EXPECT_EQ(callStatic({kProbe, "twice", "(I)I"}, {std::string("7")}).status, JniStatus::Failed);
    EXPECT_EQ(callStatic({kProbe, "twice", "(I)I"}).status, JniStatus::Failed);
    EXPECT_EQ(callStatic({kProbe, "touch", "()J"}).status,
              JniStatus::Failed); // a type the bridge does not carry
    EXPECT_EQ(probeCalls(), before);
}

TEST(JavaVmBackend, CallsFromANewThreadAttachIt)
{
    JniValue result;
    JniStatus status = JniStatus::Missing;
    std::thread worker([&] {
        auto r = callStatic({kProbe, "twice", "(I)I"}, {int32_t(21)});
        status = r.status;
        result = r.value;
    });
    worker.join();
    EXPECT_EQ(status, JniStatus::Ok);
    EXPECT_EQ(result, JniValue(int32_t(42)));
}

TEST(JavaVmBackend, ReleasesItsLocalReferences)
{
    // 600 calls that each make and return a 32 K character string: with the
    // references kept, about 40 MB would stay reachable in a 16 MB heap and the
    // calls would start failing with OutOfMemoryError.
    const std::string big(32 * 1024, 'q');
    for (int i = 0; i < 600; ++i) {
        auto r = callStatic({kProbe, "copy", "(Ljava/lang/String;)Ljava/lang/String;"}, {big});
        ASSERT_TRUE(r.ok()) << "call " << i;
        ASSERT_EQ(r.asString().size(), big.size());
    }
}

} // namespace

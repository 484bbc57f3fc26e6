// The game's ad and store calls against Java test doubles in the VM, and a
// rewarded video's outcome reported from a Java thread through the native
// rewardResult that the test program registered.
#include "tests/engine_jni/JvmEnvironment.h"

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "game/ads/ADsControl.h"
#include "game/ads/JniMethods.h"
#include "game/ads/QMAdSDK.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using engine::JniBridge::callStatic;

namespace {

constexpr const char* kAd = "com.qm.ad.QMAd";
constexpr const char* kCpi = "com.qm.adscpi.QMAdsCpi";

// A failed query returns -1, a count that cannot occur, so the caller's comparison fails as well
// as the check here.
int javaCalls(const char* cls, const char* name)
{
    auto r = callStatic({cls, "calls", "(Ljava/lang/String;)I"}, {std::string(name)});
    EXPECT_TRUE(r.ok());
    return r.ok() ? std::get<int32_t>(r.value) : -1;
}

// Numbers come back as decimal text, so showRewardAd(4) leaves "4". A call without arguments
// leaves "", which is also what asString() gives for a failed lookup; check javaCalls too when the
// difference matters.
std::string javaLastArgument(const char* cls, const char* name)
{
    return callStatic({cls, "lastArgument", "(Ljava/lang/String;)Ljava/lang/String;"}, {std::string(name)})
        .asString();
}

// The ASSERT leaves only this helper: after a failure the calling test goes on with the old
// answer.
void javaAnswer(const char* cls, const char* name, bool value)
{
    ASSERT_TRUE(callStatic({cls, "setAnswer", "(Ljava/lang/String;Z)V"}, {std::string(name), value}).ok());
}

// The Java doubles, the Director and ADsControl are shared by the whole process, so each test
// starts by resetting all of them; otherwise counts and answers would carry over from the test
// before.
class JavaServicesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(callStatic({kAd, "reset", "()V"}).ok());
        ASSERT_TRUE(callStatic({kCpi, "reset", "()V"}).ok());
        engine::Director::getInstance()->reset();
        ADsControl::resetForTests();
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this fixture and must be gone before the fixture is.
        engine::setLogSink({});
        // The tests' callbacks capture locals of the test body by reference, and those no longer
        // exist here.
        QMAdSDK::rewardAdCallback_ = nullptr;
        engine::Director::getInstance()->reset();
    }
    std::vector<std::string> logLines;
};

TEST_F(JavaServicesTest, TheSixAdCallsReachTheJavaClass)
{
    QMAdSDK::closeBannerAd();
    QMAdSDK::showBannerAd(0);
    // After reset() the double answers no, so each query is seen both ways: false first, then true
    // once javaAnswer has changed it.
    EXPECT_FALSE(QMAdSDK::hasFullAd(2));
    javaAnswer(kAd, "hasFullAd", true);
    EXPECT_TRUE(QMAdSDK::hasFullAd(2));
    QMAdSDK::showFullAd(2);
    EXPECT_FALSE(QMAdSDK::hasRewardAd());
    javaAnswer(kAd, "hasRewardAd", true);
    EXPECT_TRUE(QMAdSDK::hasRewardAd());
    QMAdSDK::showRewardAd(4);

    // Both queries were asked twice, hence 2 calls for hasFullAd and hasRewardAd and 1 for the
    // others.
    struct Expect {
        const char* name;
        int calls;
        const char* lastArgument;
    } expected[] = {
        {"closeBannerAd", 1, ""}, {"showBannerAd", 1, "0"}, {"hasFullAd", 2, "2"},
        {"showFullAd", 1, "2"},   {"hasRewardAd", 2, ""},   {"showRewardAd", 1, "4"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(javaCalls(kAd, e.name), e.calls) << e.name;
        EXPECT_EQ(javaLastArgument(kAd, e.name), e.lastArgument) << e.name;
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(JavaServicesTest, TheFourStoreCallsReachOneClassUnderBothNameForms)
{
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), "0f8c2a1e-5b7d-4c3a-9e21-6d4b8f0a7c55");
    EXPECT_FALSE(JniMethods::QMCpiCheckWifiAndGPRS());
    javaAnswer(kCpi, "checkWifiAndGPRS", true);
    EXPECT_TRUE(JniMethods::QMCpiCheckWifiAndGPRS());
    // The accented letter is two UTF-8 bytes; together with ?, = and & it shows that the address
    // comes back from Java byte for byte.
    const std::string address = "https://store.example/apps/d\xC3\xA9tective?id=7&ref=menu";
    JniMethods::QMCpiOpenMarket(address);
    JniMethods::QMCpiRateUs();

    EXPECT_EQ(javaCalls(kCpi, "getUUID"), 1);
    EXPECT_EQ(javaCalls(kCpi, "checkWifiAndGPRS"), 2);
    EXPECT_EQ(javaCalls(kCpi, "openMarket"), 1);
    EXPECT_EQ(javaLastArgument(kCpi, "openMarket"), address);
    EXPECT_EQ(javaCalls(kCpi, "rateUs"), 1);
    EXPECT_TRUE(logLines.empty());
}

// The stored answer is yes, so the false below can come only from the exception. The request then
// ends at the query: showRewardAd must not be called.
TEST_F(JavaServicesTest, AThrowingServiceCountsAsNo)
{
    javaAnswer(kAd, "hasRewardAd", true);
    ASSERT_TRUE(
        callStatic({kAd, "setThrowing", "(Ljava/lang/String;Z)V"}, {std::string("hasRewardAd"), true}).ok());
    EXPECT_FALSE(ADsControl::requestRewardVideo(kRewardHint));
    EXPECT_EQ(javaCalls(kAd, "showRewardAd"), 0);

    ASSERT_TRUE(
        callStatic({kCpi, "setThrowing", "(Ljava/lang/String;Z)V"}, {std::string("getUUID"), true}).ok());
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), "");
}

// Follows one outcome all the way: Java thread, native rewardResult, the Director's next frames,
// rewardAdCallback_, then the mailbox fields of ADsControl.
TEST_F(JavaServicesTest, AVideoRequestedFromJavaIsReportedFromAJavaThreadIntoTheMailbox)
{
    int deliveries = 0;
    QMAdSDK::rewardAdCallback_ = [&deliveries](bool success, int id) {
        ++deliveries;
        ADsControl::writeRewardResult(success, id);
    };
    javaAnswer(kAd, "hasRewardAd", true);
    ASSERT_TRUE(ADsControl::requestRewardVideo(kRewardExtraTime));
    ASSERT_EQ(javaLastArgument(kAd, "showRewardAd"), "4");

    ASSERT_TRUE(callStatic({kAd, "reportFromThread", "(ZI)V"}, {true, int32_t(kRewardExtraTime)}).ok());
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty); // not before the main thread's frame
    engine::Director::getInstance()->step(1.0f / 60);
    // A second frame would reveal a report that is delivered twice: deliveries must still be 1.
    engine::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(ADsControl::curVideoRewardID, kRewardExtraTime);
    EXPECT_TRUE(ADsControl::RewardResult);
}

// The double reports ids 0 to 499 with success true for odd ids, so id 7 must arrive with true and
// id 8 with false. A pair mixed from two reports would break that parity.
TEST_F(JavaServicesTest, OutcomesFromAJavaThreadArriveInOrderAsWholePairs)
{
    std::vector<std::pair<bool, int>> delivered;
    QMAdSDK::rewardAdCallback_ = [&delivered](bool success, int id) {
        ADsControl::writeRewardResult(success, id);
        delivered.emplace_back(success, id);
    };
    constexpr int kCount = 500;
    ASSERT_TRUE(callStatic({kAd, "reportManyFromThread", "(I)V"}, {int32_t(kCount)}).ok());
    // The Java thread may not even have started by the first frames on a loaded
    // machine: step until everything arrived or a generous deadline passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (delivered.size() < size_t(kCount) && std::chrono::steady_clock::now() < deadline) {
        engine::Director::getInstance()->step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        // One frame may deliver several outcomes, of which the mailbox can show just one;
        // delivered records them all. Emptying the mailbox lets the next outcome be noticed.
        if (ADsControl::curVideoRewardID != ADsControl::kMailboxEmpty) {
            EXPECT_EQ(ADsControl::RewardResult, ADsControl::curVideoRewardID % 2 == 1);
            ADsControl::curVideoRewardID = ADsControl::kMailboxEmpty;
        }
    }
    // Has to be fatal, as the loop below indexes kCount entries.
    ASSERT_EQ(delivered.size(), size_t(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(delivered[i], std::make_pair(i % 2 == 1, i));
}

} // namespace

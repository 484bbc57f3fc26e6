// The game's ad and store calls against Java services that lack methods (or
// declare them with another signature): each missing call is skipped, a
// query counts as false, text comes back empty, the log line names the
// method as the game's log always has, and the VM stays usable.
#include "tests/engine_jni/JvmEnvironment.h"

#include "engine/platform/Log.h"
#include "engine/platform/jni/JniBridge.h"
#include "game/ads/ADsControl.h"
#include "game/ads/JniMethods.h"
#include "game/ads/QMAdSDK.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// "jni:" followed by the GBK bytes of the words for "this function does not exist".
const std::string kMissingPrefix = "jni:\xB4\xCB\xBA\xAF\xCA\xFD\xB2\xBB\xB4\xE6\xD4\xDA";

class MissingJavaMethodsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ADsControl::resetForTests();
        engine::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { engine::setLogSink({}); }
    std::vector<std::string> logLines;
};

TEST_F(MissingJavaMethodsTest, EachMissingCallFallsBackWithItsLogLine)
{
    struct Case {
        const char* what;
        std::function<std::string()> call; // the answer as text: "true", "false", a string, or "" for void
        std::string answer;
        std::vector<std::string> logged;
    } cases[] = {
        {"closeBannerAd",
         [] {
             QMAdSDK::closeBannerAd();
             return std::string();
         },
         "",
         {kMissingPrefix + "dismissBannerAd()"}},
        {"showBannerAd",
         [] {
             QMAdSDK::showBannerAd(0);
             return std::string();
         },
         "",
         {}},
        {"hasFullAd, other signature",
         [] { return std::string(QMAdSDK::hasFullAd(2) ? "true" : "false"); },
         "false",
         {kMissingPrefix + "showFullAd()"}},
        {"showFullAd",
         [] {
             QMAdSDK::showFullAd(2);
             return std::string();
         },
         "",
         {kMissingPrefix + "showFullAd()"}},
        {"hasRewardAd", [] { return std::string(QMAdSDK::hasRewardAd() ? "true" : "false"); }, "true", {}},
        {"getUUID, other signature", [] { return JniMethods::QMCpiGetUUID(); }, "", {}},
        {"checkWifiAndGPRS",
         [] { return std::string(JniMethods::QMCpiCheckWifiAndGPRS() ? "true" : "false"); },
         "false",
         {}},
        {"openMarket",
         [] {
             JniMethods::QMCpiOpenMarket("https://store.example/app/1");
             return std::string();
         },
         "",
         {}},
        {"rateUs",
         [] {
             JniMethods::QMCpiRateUs();
             return std::string();
         },
         "",
         {kMissingPrefix + "rateUs()"}},
    };
    for (const auto& c : cases) {
        logLines.clear();
        EXPECT_EQ(c.call(), c.answer) << c.what;
        EXPECT_EQ(logLines, c.logged) << c.what;
    }
    auto banners = engine::JniBridge::callStatic({"com.qm.ad.QMAd", "bannerCalls", "()I"});
    ASSERT_TRUE(banners.ok())
        << "the VM is still usable (a pending exception would be fatal under -Xcheck:jni)";
    EXPECT_EQ(banners.value, engine::JniValue(int32_t(1)));
}

TEST_F(MissingJavaMethodsTest, AVideoSaidToBeReadyButNotShowableIsStillMarked)
{
    // hasRewardAd answers yes, showRewardAd does not exist: the request goes
    // through its steps and the show is skipped with its log line.
    EXPECT_TRUE(ADsControl::requestRewardVideo(kRewardCoins));
    EXPECT_TRUE(ADsControl::getInstance()->adShowing);
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "showRewardAd()"});
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
}

} // namespace

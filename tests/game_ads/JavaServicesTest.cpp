// The game's calls on the ad service and the store service, through the
// bridge's native registry: what reaches the service, and what happens when a
// method is not there.
#include "tests/game_ads/AdsTestSupport.h"

#include "game/ads/JniMethods.h"

#include <functional>
#include <stdexcept>

using engine::JniValue;

namespace {

// Checks the thin layer between the game and two Java classes, one for ads and one for the store,
// by standing in for their methods in the native registry. A call is looked up by class, name and
// signature; a match receives the arguments, and a miss gives a harmless answer, for some methods
// with a log line. The tests read both sides: the recorded arguments show what arrived, and the
// captured log shows what was reported as missing. The signatures registered here must therefore
// match those the game asks for.
constexpr const char* kAd = "com.qm.ad.QMAd";
constexpr const char* kCpi = "com.qm.adscpi.QMAdsCpi";

using AdServiceTest = AdsTest;

TEST_F(AdServiceTest, EachCallReachesItsMethodWithItsArgument)
{
    record(kAd, "closeBannerAd", "()V");
    record(kAd, "showBannerAd", "(I)V");
    record(kAd, "hasFullAd", "(I)Z", true);
    record(kAd, "showFullAd", "(I)V");
    // The queries answer true here because false is also what a missing method gives, so a true
    // result proves that the call got through.
    record(kAd, "hasRewardAd", "()Z", true);
    record(kAd, "showRewardAd", "(I)V");

    QMAdSDK::closeBannerAd();
    QMAdSDK::showBannerAd(0);
    EXPECT_TRUE(QMAdSDK::hasFullAd(2));
    QMAdSDK::showFullAd(2);
    EXPECT_TRUE(QMAdSDK::hasRewardAd());
    QMAdSDK::showRewardAd(7);

    // One inner list per call: a single empty list means called once without arguments, which
    // differs from not called at all.
    EXPECT_EQ(calls["closeBannerAd"], (std::vector<std::vector<JniValue>>{{}}));
    EXPECT_EQ(calls["showBannerAd"], (std::vector<std::vector<JniValue>>{{int32_t(0)}}));
    EXPECT_EQ(calls["hasFullAd"], (std::vector<std::vector<JniValue>>{{int32_t(2)}}));
    EXPECT_EQ(calls["showFullAd"], (std::vector<std::vector<JniValue>>{{int32_t(2)}}));
    EXPECT_EQ(calls["hasRewardAd"], (std::vector<std::vector<JniValue>>{{}}));
    EXPECT_EQ(calls["showRewardAd"], (std::vector<std::vector<JniValue>>{{int32_t(7)}}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AdServiceTest, AMissingMethodIsSkippedWithItsLogLine)
{
    // The logged name need not be the method's own: a missing closeBannerAd reports
    // dismissBannerAd(), and a missing hasFullAd reports showFullAd().
    struct Case {
        const char* what;
        std::function<bool()> call; // the answer of a query, false for the others
        const char* logged;
    } cases[] = {
        {"closeBannerAd",
         [] {
             QMAdSDK::closeBannerAd();
             return false;
         },
         "dismissBannerAd()"},
        {"showBannerAd",
         [] {
             QMAdSDK::showBannerAd(0);
             return false;
         },
         "showBannerAd()"},
        {"hasFullAd", [] { return QMAdSDK::hasFullAd(2); }, "showFullAd()"},
        {"showFullAd",
         [] {
             QMAdSDK::showFullAd(2);
             return false;
         },
         "showFullAd()"},
        {"hasRewardAd", [] { return QMAdSDK::hasRewardAd(); }, "hasRewardAd()"},
        {"showRewardAd",
         [] {
             QMAdSDK::showRewardAd(3);
             return false;
         },
         "showRewardAd()"},
        {"rateUs",
         [] {
             JniMethods::QMCpiRateUs();
             return false;
         },
         "rateUs()"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the comparison below also proves that a miss logs exactly
        // one line.
        logLines.clear();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + c.logged}) << c.what;
    }
}

TEST_F(AdServiceTest, ARegisteredMethodUnderAnotherSignatureIsStillMissing)
{
    // The signature is part of the lookup: a method that takes an int does not answer a call made
    // without arguments.
    record(kAd, "hasRewardAd", "(I)Z", true);
    EXPECT_FALSE(QMAdSDK::hasRewardAd());
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "hasRewardAd()"});
}

TEST_F(AdServiceTest, AServiceThatThrowsCountsAsNoButIsNotMissing)
{
    registry->add(kAd, "hasRewardAd", "()Z",
                  [](auto) -> JniValue { throw std::runtime_error("network down"); });
    EXPECT_FALSE(QMAdSDK::hasRewardAd());
    // rfind from position 0 gives 0 just when the line starts with the prefix. Other log lines
    // about the exception are allowed; only the report of a missing method is not.
    for (const auto& line : logLines) EXPECT_NE(line.rfind(kMissingPrefix, 0), 0u) << line;
}

TEST_F(AdServiceTest, AServiceAnsweringTheWrongTypeCountsAsNo)
{
    // An int32_t 1 is not taken for true; the answer has to hold a bool, as the (I)Z signature
    // promises.
    registry->add(kAd, "hasFullAd", "(I)Z", [](auto) -> JniValue { return int32_t(1); });
    EXPECT_FALSE(QMAdSDK::hasFullAd(2));
}

using StoreServiceTest = AdsTest;

TEST_F(StoreServiceTest, DottedAndSlashedLookupsReachTheSameRegistration)
{
    // Registered once under the dotted name; two of the four calls use the slashed one.
    record(kCpi, "getUUID", "()Ljava/lang/String;", std::string("5b1f7a52-0e0c-4bfb-a3c1-2f8f0d9e6a10"));
    record(kCpi, "checkWifiAndGPRS", "()Z", true);
    record(kCpi, "openMarket", "(Ljava/lang/String;)V");
    record(kCpi, "rateUs", "()V");

    EXPECT_EQ(JniMethods::QMCpiGetUUID(), "5b1f7a52-0e0c-4bfb-a3c1-2f8f0d9e6a10");
    EXPECT_TRUE(JniMethods::QMCpiCheckWifiAndGPRS());
    JniMethods::QMCpiOpenMarket("https://store.example/app/42");
    JniMethods::QMCpiRateUs();

    // A count of one for each name shows that the dotted and the slashed spelling of the class led
    // to the same entry.
    EXPECT_EQ(callCount("getUUID"), 1u);
    EXPECT_EQ(callCount("checkWifiAndGPRS"), 1u);
    EXPECT_EQ(calls["openMarket"],
              (std::vector<std::vector<JniValue>>{{std::string("https://store.example/app/42")}}));
    EXPECT_EQ(callCount("rateUs"), 1u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(StoreServiceTest, MissingMethodsFallBackQuietlyExceptRateUs)
{
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), "");
    EXPECT_FALSE(JniMethods::QMCpiCheckWifiAndGPRS());
    JniMethods::QMCpiOpenMarket("https://store.example/app/42");
    // Checked before rateUs runs, because that call adds the one line this test expects.
    EXPECT_TRUE(logLines.empty());
    JniMethods::QMCpiRateUs();
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "rateUs()"});
}

TEST_F(StoreServiceTest, NoBackendAtAllBehavesAsEveryMethodMissing)
{
    // Without a backend the bridge cannot reach the registry, yet the callers get the same
    // fallbacks. The UUID query stays silent, so two calls leave one log line.
    engine::JniBridge::setBackend(nullptr);
    EXPECT_EQ(JniMethods::QMCpiGetUUID(), "");
    EXPECT_FALSE(QMAdSDK::hasRewardAd());
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "hasRewardAd()"});
}

} // namespace

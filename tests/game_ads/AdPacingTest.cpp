// When the return interstitial may show: the mark, the one-second rule for an
// ad that sends the app away, the 8-second gap, and the 45-second threshold.
#include "tests/game_ads/AdsTestSupport.h"

#include <functional>

namespace {

using AdPacingTest = AdsTest;

// Takes the ad pacing through whole absences and checks when a return may bring an interstitial,
// then checks the rule for the one after a won level. The manual clock supplies the wall time
// while the seconds away are handed in as a separate count, so a case can make the two disagree.
// Ad start, ad close, going away and coming back all work on one mark and two flags in the single
// ADsControl instance, so the order of the calls decides the answer. The win tests put recorded
// answers in place of the ad service.
TEST_F(AdPacingTest, ReturnInterstitialDecisions)
{
    struct Case {
        const char* what;
        std::function<void(ADsControl&, engine::ManualClock&)> before; // runs before the return
        int secondsAway;                                               // as counted by the clock thread
        double wallSecondsAway;
        bool expectShow;
    } cases[] = {
        {"46 s away, nothing else", [](auto&, auto&) {}, 46, 46.0, true},
        {"45 s away is not asked", [](auto&, auto&) {}, 45, 45.0, false},
        {"ad started 0.5 s before going away",
         [](ADsControl& ads, engine::ManualClock& c) {
             ads.setShowAdTime();
             // Half a second is inside the one-second rule. The later return is refused because
             // the ad still counts as showing, not because of the gap: the clock is then 60.5 s
             // past the ad start, far over 8.
             c.advance(0.5);
         },
         60, 60.0, false},
        {"ad started 3 s before going away, still showing",
         [](ADsControl& ads, engine::ManualClock& c) {
             ads.setShowAdTime();
             c.advance(3);
         },
         60, 60.0, false},
        {"ad closed, then away",
         [](ADsControl& ads, engine::ManualClock& c) {
             ads.setShowAdTime();
             c.advance(5);
             ads.setCloseAdTime();
             c.advance(2);
         },
         46, 46.0, true},
        {"wall clock moved exactly 8 s", [](auto&, auto&) {}, 46, 8.0, false},
        {"wall clock moved 8.5 s", [](auto&, auto&) {}, 46, 8.5, true},
        {"wall clock set back while away", [](auto&, auto&) {}, 100, -3600.0, false},
    };
    for (const auto& c : cases) {
        // Each case needs fresh flags and the same start time, or a mark left by the case before
        // would decide this one.
        ADsControl::resetForTests();
        clock.set(1'800'000'000.0);
        ADsControl& ads = *ADsControl::getInstance();
        c.before(ads, clock);
        ads.enterBackgroundSetFlag();
        EXPECT_TRUE(ads.wentBackground) << c.what;
        // Moves the wall clock only. With 46 s counted, 8.0 s on the clock is refused and 8.5 s is
        // accepted, so the gap has to be greater than 8, not equal to it.
        clock.advance(c.wallSecondsAway);
        EXPECT_EQ(ads.returnFromBackground(c.secondsAway), c.expectShow) << c.what;
    }
}

TEST_F(AdPacingTest, AnInterstitialThatSendsTheAppAwayBringsNoSecondOne)
{
    ADsControl& ads = *ADsControl::getInstance();
    ads.setShowAdTime(); // the lead-in reached its end and asked for the interstitial
    const double shownAt = ads.markTime;
    clock.advance(0.3);
    ads.enterBackgroundSetFlag();
    EXPECT_TRUE(ads.adShowing);
    EXPECT_EQ(ads.markTime, shownAt); // the mark stays at the ad start
    clock.advance(50);
    // The refused return still uses up both flags, which is why the long absence further down
    // starts clean.
    EXPECT_FALSE(ads.returnFromBackground(50));
    EXPECT_FALSE(ads.adShowing);
    EXPECT_FALSE(ads.wentBackground);
    ads.setCloseAdTime(); // the overlay goes after the return

    // The next long absence brings one again.
    clock.advance(30);
    ads.enterBackgroundSetFlag();
    clock.advance(46);
    EXPECT_TRUE(ads.returnFromBackground(46));
}

TEST_F(AdPacingTest, AShortAbsenceLeavesTheFlagsForTheNextLongOne)
{
    ADsControl& ads = *ADsControl::getInstance();
    ads.enterBackgroundSetFlag();
    clock.advance(10);
    EXPECT_FALSE(ads.returnFromBackground(10));
    EXPECT_TRUE(ads.wentBackground); // not asked, so not cleared
    clock.advance(60);
    EXPECT_TRUE(ads.enterForegroundCanShowAd());
    EXPECT_FALSE(ads.enterForegroundCanShowAd()); // the check clears wentBackground
}

TEST_F(AdPacingTest, MarkAndCloseFollowTheWallClock)
{
    ADsControl& ads = *ADsControl::getInstance();
    EXPECT_EQ(ads.minGapSeconds, 8.0);
    // A quarter of a second is exact in a double, so the mark can be compared without a tolerance.
    clock.set(1'800'000'123.25);
    ads.setShowAdTime();
    EXPECT_EQ(ads.markTime, 1'800'000'123.25);
    EXPECT_TRUE(ads.adShowing);
    ads.setCloseAdTime();
    EXPECT_EQ(ads.markTime, 0.0);
    EXPECT_FALSE(ads.adShowing);
}

} // namespace

namespace {

using WinInterstitialTest = AdsTest;

TEST_F(WinInterstitialTest, ShownFromTheFifthLevelOnWhenOneIsReady)
{
    struct Case {
        // Counted from 0, so map 4 is the fifth level and map 3 the last one without an
        // interstitial.
        int mapId;
        bool ready;
        bool expected;
    } cases[] = {{0, true, false}, {3, true, false}, {4, true, true}, {4, false, false}, {199, true, true}};
    for (const auto& c : cases) {
        calls.clear();
        // The answer is captured by value, so each case has to register the method again to change
        // it.
        record("com.qm.ad.QMAd", "hasFullAd", "(I)Z", c.ready);
        EXPECT_EQ(ADsControl::winInterstitialDue(c.mapId), c.expected) << "map " << c.mapId;
        EXPECT_EQ(calls["hasFullAd"], (std::vector<std::vector<engine::JniValue>>{{int32_t(2)}}))
            << "asked once with 2, whatever the map";
    }
}

TEST_F(WinInterstitialTest, AMissingHasFullAdShowsTheWinScreenAtOnce)
{
    EXPECT_FALSE(ADsControl::winInterstitialDue(10));
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "showFullAd()"});
}

} // namespace

// The desktop ad service as the game reaches it: a clearly labelled simulated
// rewarded video over the game whose outcome comes back from another thread
// through the native rewardResult into the reward mailbox, a simulated
// interstitial, the three availability modes, and the banner.
#include "tests/desktop_services/ServicesTestSupport.h"

#include "game/ads/LayerAdLoading.h"
#include "game/ads/QMAdNatives.h"
#include "hosts/shared/services/DesktopServices.h"

#include <atomic>
#include <thread>

namespace {

using namespace diffcase::services;
using Kind = SimulatedAdScreen::Kind;

// Written on whichever thread reports and read by the test, hence atomic. The plain mainThread is
// set before the services are registered, so no report of that run can race with it.
std::atomic<bool> reportedOnMainThread{false};
std::thread::id mainThread;

// The game's native function, seen from the thread that calls it.
void observedRewardResult(JNIEnv* env, jclass cls, jboolean success, jint rewardId)
{
    // Stored before the result is passed on, so once a test finds the reward in the mailbox, the
    // thread it came from is already recorded.
    reportedOnMainThread = std::this_thread::get_id() == mainThread;
    Java_com_qm_ad_QMAd_rewardResult(env, cls, success, rewardId);
}

// Registers the ad service in a chosen mode with the observing function in place of the game's
// native one, so results still travel the whole way to ADsControl while the reporting thread is
// noted. Tests ask for ads through the game's own calls and look at the screen through the
// services that start returns.
class SimulatedAdServiceTest : public ServicesTest {
protected:
    const DesktopServices& start(AdsMode mode)
    {
        mainThread = std::this_thread::get_id();
        // Starts at the failing value: a report that never comes leaves it true, so the check for
        // false passes only if the function really ran on another thread.
        reportedOnMainThread = true;
        DesktopServicesOptions options;
        options.dataDir = dataDir;
        options.ads = mode;
        options.rewardResult = &observedRewardResult;
        return registerDesktopServices(options);
    }
    // A whole tap within one frame: press and release at the same point under touch id 0, with no
    // step between them.
    static void tap(engine::Vec2 at)
    {
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouch(engine::TouchPhase::Began, 0, at);
        events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    }
    // The id has to match as well as the outcome. An empty mailbox holds kMailboxEmpty as its id,
    // so it is not mistaken for a video that earned nothing.
    static bool mailboxHolds(int id, bool earned)
    {
        return ADsControl::curVideoRewardID == id && ADsControl::RewardResult == earned;
    }
};

TEST_F(SimulatedAdServiceTest, AWatchedVideoReachesTheMailboxFromAnotherThread)
{
    const auto& services = start(AdsMode::Available);
    ASSERT_TRUE(ADsControl::requestRewardVideo(kRewardCoins));
    // The test's own reference keeps the screen alive after the service has let go of it, so its
    // parent can still be checked once it has closed.
    engine::RefPtr<SimulatedAdScreen> screen(services.ads->currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getScene(), scene.get());
    EXPECT_EQ(screen->kind(), Kind::RewardedVideo);
    EXPECT_EQ(screen->texts(),
              (std::vector<std::string>{"SIMULATED", "REWARDED VIDEO", "DESKTOP BUILD - NOT A REAL AD",
                                        "REWARD IN 3 S", "CLOSE - NO REWARD"}));
    EXPECT_FALSE(QMAdSDK::hasRewardAd()) << "one video at a time";

    // With half a second left the label still reads 1, so the countdown rounds up and does not
    // show 0 while the reward is still to come. The mailbox must stay empty until then.
    stepSeconds(SimulatedAdService::kVideoSeconds - 0.5f);
    EXPECT_EQ(screen->texts()[3], "REWARD IN 1 S");
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty);
    // 36 more frames against the 30 that remain: the six spare ones absorb the rounding error of
    // adding 1/60 many times over.
    stepSeconds(0.6f);
    EXPECT_EQ(services.ads->currentScreen(), nullptr);
    EXPECT_EQ(screen->getParent(), nullptr);
    // The screen is gone already, but the result is looked for only after another frame, since it
    // comes through another thread and not from the closing itself.
    step();
    EXPECT_TRUE(mailboxHolds(kRewardCoins, true));
    EXPECT_FALSE(reportedOnMainThread);
    EXPECT_TRUE(QMAdSDK::hasRewardAd());
}

TEST_F(SimulatedAdServiceTest, ClosingTheVideoEarlyEarnsNothing)
{
    const auto& services = start(AdsMode::Available);
    ASSERT_TRUE(ADsControl::requestRewardVideo(kRewardHint));
    stepSeconds(1);
    tap(services.ads->currentScreen()->closeButtonCentre());
    EXPECT_EQ(services.ads->currentScreen(), nullptr);
    step();
    EXPECT_TRUE(mailboxHolds(kRewardHint, false));
}

TEST_F(SimulatedAdServiceTest, TheVideoSwallowsTouchesOutsideItsCloseButton)
{
    int touchesBelow = 0;
    auto below = engine::TouchListener::create();
    // The comma expression counts the touch and then returns true, so this listener would claim
    // any touch that got past the video.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++touchesBelow, true; };
    engine::Director::getInstance()->getEventDispatcher().addListener(below.get(), scene.get());
    const auto& services = start(AdsMode::Available);
    ASSERT_TRUE(ADsControl::requestRewardVideo(kRewardExtraTime));
    tap({10, 10});
    tap({360, 1200});
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_NE(services.ads->currentScreen(), nullptr) << "only the close button closes it";
}

TEST_F(SimulatedAdServiceTest, TheVideoStaysOnTopWhenTheAskingScreenReplacesItself)
{
    // The main menu asks for id 6 and at once hands over to the level's loading screen.
    const auto& services = start(AdsMode::Available);
    ASSERT_TRUE(ADsControl::requestRewardVideo(kRewardLivesMenu));
    auto next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next.get());
    // Drops the test's hold on the old scene, so the video has to survive without anything here
    // keeping its first parent alive.
    scene = nullptr;
    step();
    ASSERT_NE(services.ads->currentScreen(), nullptr);
    // The step carried out the scene change; the same video must now hang under the new scene, not
    // merely still exist.
    EXPECT_EQ(services.ads->currentScreen()->getScene(), next.get());
    stepSeconds(1);
    tap(services.ads->currentScreen()->closeButtonCentre()); // its close button still works there
    step();
    EXPECT_TRUE(mailboxHolds(kRewardLivesMenu, false));
}

TEST_F(SimulatedAdServiceTest, TheThreeModes)
{
    // Failing differs from Never in that it promises a video and accepts the request, then reports
    // failure without showing anything. The game sees a refusal at once in one mode and an
    // unearned reward a frame later in the other.
    struct Case {
        AdsMode mode;
        bool videoReady;
        bool interstitialReady;
        bool screenShown;
        bool failureReported; // (false, id) in the mailbox without a screen
    } cases[] = {
        {AdsMode::Available, true, true, true, false},
        {AdsMode::Never, false, false, false, false},
        {AdsMode::Failing, true, true, false, true},
    };
    for (const auto& c : cases) {
        // Without this the id left by an earlier pass would satisfy mailboxHolds in the next one.
        ADsControl::resetForTests();
        const auto& services = start(c.mode);
        EXPECT_EQ(QMAdSDK::hasRewardAd(), c.videoReady);
        EXPECT_EQ(QMAdSDK::hasFullAd(2), c.interstitialReady);
        EXPECT_EQ(ADsControl::requestRewardVideo(kRewardLife), c.videoReady);
        EXPECT_EQ(services.ads->currentScreen() != nullptr, c.screenShown);
        // Gives a failure time to arrive while an available video is still open. In that mode the
        // mailbox must still be empty here, which is why its failureReported is false.
        step();
        EXPECT_EQ(mailboxHolds(kRewardLife, false), c.failureReported);
        // Closing the video early reports (false, kRewardLife) too. The step after it lets that
        // report land before the next pass clears the mailbox; arriving later, it would look like
        // a failure in the Never mode.
        if (auto* screen = services.ads->currentScreen()) screen->close();
        step();
    }
}

TEST_F(SimulatedAdServiceTest, TheInterstitialIsLabelledAndClosesItself)
{
    const auto& services = start(AdsMode::Available);
    QMAdSDK::showFullAd(2);
    engine::RefPtr<SimulatedAdScreen> screen(services.ads->currentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->kind(), Kind::Interstitial);
    EXPECT_EQ(screen->texts(),
              (std::vector<std::string>{"SIMULATED", "INTERSTITIAL", "DESKTOP BUILD - NOT A REAL AD",
                                        "CLOSES IN 2 S", "CLOSE"}));
    EXPECT_FALSE(QMAdSDK::hasFullAd(2));
    stepSeconds(SimulatedAdService::kInterstitialSeconds + 0.1f);
    EXPECT_EQ(services.ads->currentScreen(), nullptr);
    EXPECT_EQ(ADsControl::curVideoRewardID, ADsControl::kMailboxEmpty) << "an interstitial reports nothing";
}

TEST_F(SimulatedAdServiceTest, TheLeadInOverlayGoesAndTheInterstitialStaysOverWhatComesNext)
{
    auto& files = engine::FileUtils::getInstance();
    // Found from this source file's own path: two levels up from tests/desktop_services is tests,
    // and the fixtures lie in game_ads below it.
    files.setAssetRoot(
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "game_ads" / "fixtures").string());
    files.addSearchPath("res");
    const auto& services = start(AdsMode::Available);
    bool winScreenShown = false;
    // Held so that the overlay can be asked for its parent after it has removed itself from the
    // scene.
    engine::RefPtr<LayerAdLoading> overlay(
        LayerAdLoading::showOverRunningScene([&] { winScreenShown = true; }));
    // Waits at most 40 frames, about two thirds of a second, and stops at the first one that shows
    // the interstitial, so the timing below counts from its appearance.
    for (int i = 0; i < 40 && !services.ads->currentScreen(); ++i) step();
    ASSERT_NE(services.ads->currentScreen(), nullptr);
    stepSeconds(0.1f);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_TRUE(winScreenShown);
    // Its parent must be the scene itself: as a child of the overlay it would have gone with it.
    EXPECT_EQ(services.ads->currentScreen()->getParent(), scene.get()) << "the interstitial is still on show";
    EXPECT_GT(services.ads->currentScreen()->getLocalZOrder(), LayerAdLoading::kZOrder);
}

TEST_F(SimulatedAdServiceTest, TheBannerFollowsTheCalls)
{
    const auto& services = start(AdsMode::Available);
    EXPECT_FALSE(services.ads->isBannerShown());
    QMAdSDK::showBannerAd(0);
    EXPECT_TRUE(services.ads->isBannerShown());
    QMAdSDK::closeBannerAd();
    EXPECT_FALSE(services.ads->isBannerShown());
}

TEST_F(SimulatedAdServiceTest, AVideoWithNoSceneToShowOverFailsAtOnce)
{
    start(AdsMode::Available);
    // Takes away the running scene that SetUp provided, after the services are registered, so only
    // the place to show the video is missing.
    engine::Director::getInstance()->reset();
    scene = nullptr;
    // Goes to the SDK directly, past ADsControl::requestRewardVideo. The failure still has to come
    // back through the mailbox, or a caller waiting for its reward would wait forever.
    QMAdSDK::showRewardAd(kRewardCoins);
    step();
    EXPECT_TRUE(mailboxHolds(kRewardCoins, false));
}

TEST_F(SimulatedAdServiceTest, ModesFromTheCommandLine)
{
    EXPECT_EQ(parseAdsMode("available"), AdsMode::Available);
    EXPECT_EQ(parseAdsMode("never"), AdsMode::Never);
    EXPECT_EQ(parseAdsMode("failing"), AdsMode::Failing);
    // Names are matched by exact case, and an unknown or empty one gives no mode at all instead of
    // a default, so the caller can tell a mistyped option from a valid one.
    EXPECT_EQ(parseAdsMode("Available"), std::nullopt);
    EXPECT_EQ(parseAdsMode(""), std::nullopt);
}

} // namespace

// The launch sequence, the screen metrics, the background hooks and one
// second of the clock thread.
#include "AppTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/platform/jni/JniBridge.h"
#include "engine/platform/jni/NativeRegistry.h"
#include "game/ads/ADsControl.h"
#include "game/ads/JavaClasses.h"
#include "game/ads/LayerAdLoading.h"
#include "game/app/ScreenMetrics.h"
#include "game/data/uiDataTime.h"
#include "game/data/uiRms.h"
#include "game/screens/LayerLogo.h"

#include <algorithm>

namespace {

using AppLaunchTest = AppTest;

// Checks the app delegate from the outside: how a screen size becomes a design resolution, what
// the launch sets up, and what going away, coming back and one clock second do to the shared
// counters. Two times run side by side, the tick counter and the wall clock, and the tests move
// both because the return rule reads both. The later tests add an ad service that logs its calls,
// and follow a long absence through the overlay to the banner calls. Most state is static, so
// cases reset what the one before may have left.
TEST(ScreenMetricsTest, TallScreensLiftTheirLayoutByTheExtraDesignHeight)
{
    struct Case {
        int width, height;
        bool tall;
        int offsetY;
    };
    // The height is scaled to a width of 720 and whatever exceeds 1280 is the offset: 2160 * 720 /
    // 1080 = 1440 gives 160, and 1925 gives 1283.3, cut to 3. Exactly 1280 is not tall. A width of
    // 0 counts as not tall, and an offset too large for an int stops at INT32_MAX.
    for (const Case& c :
         {Case{720, 1280, false, 0}, Case{1080, 1920, false, 0}, Case{1080, 2160, true, 160},
          Case{1080, 1925, true, 3}, Case{1080, 2340, true, 280}, Case{1440, 3200, true, 320},
          Case{1280, 720, false, 0}, Case{0, 1280, false, 0}, Case{1, INT32_MAX, true, INT32_MAX}}) {
        ScreenMetrics m = chooseScreenMetrics(c.width, c.height);
        EXPECT_EQ(m.tall, c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(m.offsetY, c.offsetY) << c.width << "x" << c.height;
        EXPECT_EQ(m.designHeight, c.tall ? 1520 : 1280) << c.width << "x" << c.height;
        EXPECT_EQ(m.policy,
                  c.tall ? engine::ResolutionPolicy::FixedWidth : engine::ResolutionPolicy::ExactFit);
    }
}

TEST_F(AppLaunchTest, LaunchSetsUpTheScreenAndRunsTheFirstScene)
{
    auto* director = engine::Director::getInstance();
    director->setView(engine::View::create("host", engine::Size(1080, 2160)));
    // Differs from the 1/60 expected below, so the check proves that the launch sets the interval
    // itself.
    director->setAnimationInterval(1.0 / 30);
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    AppDelegate::setFirstSceneFactory([&] { return first; });

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(uiData::mobile_Screen_Width, 1080);
    EXPECT_EQ(uiData::mobile_Screen_Height, 2160);
    EXPECT_TRUE(uiData::mobile_NeedUpUI);
    EXPECT_EQ(uiData::mobileOffY, 160);
    EXPECT_EQ(director->getView()->getName(), "host") << "the host's view is kept";
    EXPECT_EQ(director->getView()->getDesignResolutionSize(), engine::Size(720, 1520));
    EXPECT_EQ(director->getView()->getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
    // Fixed width scales by 1080 / 720 = 1.5, so 2160 / 1.5 = 1440 units are visible, fewer than
    // the design height of 1520.
    EXPECT_EQ(director->getVisibleSize(), engine::Size(720, 1440));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_EQ(TransitionEffect::curSceneID, 0);
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("res"), std::string::npos) << "appended, not put in front";
    // Loading belongs to the logo scene. The factory above puts a plain scene in its place, so the
    // values stay at their defaults and no database file appears.
    EXPECT_EQ(uiData::HpNum, 5) << "the launch does not load the player state";
    EXPECT_FALSE(std::filesystem::exists(dataFolder_ + "/engine_find_rms_db"));
}

TEST_F(AppLaunchTest, WithoutAViewTheLaunchMakesOne)
{
    // A plain scene keeps this test independent of the logo's layout, which the fixture root does
    // not have.
    AppDelegate::setFirstSceneFactory([] { return engine::Scene::create(); });
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getName(), AppDelegate::kWindowName);
    EXPECT_EQ(director->getView()->getDesignResolutionSize(), engine::Size(720, 1280));
    EXPECT_EQ(director->getView()->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_FALSE(uiData::mobile_NeedUpUI);
    EXPECT_EQ(uiData::mobileOffY, 0);
    ASSERT_NE(director->getRunningScene(), nullptr);
    stepFrames(3);
}

// The default first scene is the logo. A save from the day before with 1
// life, level 1 won as the highest open one, is loaded.
void writeYesterdaysSave()
{
    uiData::resetForTests();
    // 2 marks a won level. Level 2 is left unopened on purpose, since the load is expected to open
    // it by setting its entry to 1.
    uiData::mapInfo[0] = uiData::mapInfo[1] = 2;
    uiData::curMapID = 1;
    uiData::HpNum = 1;
    uiData::lastAllDays = 738944; // 29 February 2024, the day before the test clock's
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_TRUE(uiRms::writeRMS());
    // Clears the values from memory again, so that whatever the test finds later must have come
    // from the save.
    uiData::resetForTests();
}

TEST_F(AppLaunchTest, TheDefaultFirstSceneIsTheLogoWhichLoadsThePlayerState)
{
    // Must come before the launch, because making the logo scene already reads the save.
    writeYesterdaysSave();
    // Replaces the fixture root, which has no screen layouts, with the one that holds the logo's.
    engine::FileUtils::getInstance().setAssetRoot(DIFFCASE_ASSET_ROOT);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LayerLogo*>(running->getChildren()[0].get()), nullptr);
    EXPECT_EQ(uiData::curMapID, 2) << "the level after the highest won one is opened and current";
    EXPECT_EQ(uiData::mapInfo[2], 1);
    EXPECT_EQ(uiData::HpNum, 1) << "the lives are caught up on the logo's first frame";
    stepFrames(1);
    EXPECT_EQ(uiData::HpNum, 5) << "a new day brings every life back";
}

TEST_F(AppLaunchTest, WithoutTheLogosLayoutAnEmptySceneRuns)
{
    AppDelegate app; // the fixture root has no screen layouts
    // A logo that cannot be made does not fail the launch; it is logged, and an empty scene runs
    // in its place.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getChildrenCount(), 0u);
    EXPECT_TRUE(std::any_of(logLines_.begin(), logLines_.end(), [](const std::string& line) {
        return line.find("the logo screen cannot be made") != std::string::npos;
    }));
    stepFrames(3);
}

TEST_F(AppLaunchTest, ContextAttributesAskForStencilAndDepth)
{
    engine::ContextAttributes nothing{};
    // Starts from zero stencil and depth, so the 24 and 8 read back below must come from
    // initGLContextAttrs.
    nothing.stencil = 0;
    nothing.depth = 0;
    engine::Application::setContextAttributes(nothing);
    AppDelegate app;
    app.initGLContextAttrs();
    engine::ContextAttributes a = engine::Application::getContextAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_EQ(a.multisamplingCount, 0);
}

TEST_F(AppLaunchTest, BackgroundStopsTheFrameLoopAndRestartsTheAwayCounter)
{
    AppDelegate app;
    auto* director = engine::Director::getInstance();
    // Any value but 0 would do; it shows that going away restarts the counter.
    uiData::timeBackGround = 500;
    app.applicationDidEnterBackground();
    EXPECT_EQ(uiData::timeBackGround, 0);
    EXPECT_FALSE(director->isAnimating());

    struct Case {
        int awaySeconds, counterAfter;
    };
    // 45 s is not over the threshold, so the counter keeps its 45. At 46 s the pacing is asked and
    // the counter goes back to 0.
    for (const Case& c : {Case{45, 45}, Case{46, 0}, Case{3600, 0}, Case{0, 0}}) {
        // The 45 s case leaves wentBackground set, so without a reset the next case could pass its
        // first check on an old flag.
        ADsControl::resetForTests();
        app.applicationDidEnterBackground();
        EXPECT_TRUE(ADsControl::getInstance()->wentBackground) << "the ad pacing is told";
        // The ticks feed the counter that is held against 45 s, while the clock below feeds the 8
        // s gap. Both have to move for a realistic absence.
        for (int s = 0; s < c.awaySeconds; ++s) AppDelegate::clockTick();
        clock_.advance(c.awaySeconds);
        app.applicationWillEnterForeground();
        EXPECT_EQ(uiData::timeBackGround, c.counterAfter) << c.awaySeconds << " s away";
        // Asking the ad pacing clears its flag; a short absence asks nothing.
        EXPECT_EQ(ADsControl::getInstance()->wentBackground, c.awaySeconds <= 45)
            << c.awaySeconds << " s away";
        EXPECT_TRUE(director->isAnimating());
    }
}

// The banner calls around the return interstitial, seen through the JNI
// bridge's native registry.
class ReturnInterstitialTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        for (const char* method : {"closeBannerAd", "showBannerAd", "showFullAd", "hasFullAd"}) {
            // The signature is part of the lookup, so a wrong one would make the method count as
            // missing and leave it out of the log.
            const std::string signature = std::string(method) == "closeBannerAd" ? "()V"
                                          : std::string(method) == "hasFullAd"   ? "(I)Z"
                                                                                 : "(I)V";
            sandbox.registry->add(
                kQMAdClass, method, signature, [this, method](std::span<const engine::JniValue>) {
                    // Keeping the bare pointer is fine, since the names are string literals and
                    // live as long as the program.
                    calls_.push_back(method);
                    return std::string(method) == "hasFullAd" ? engine::JniValue(true) : engine::JniValue();
                });
        }
    }

    // Away for the given clock seconds (and as long on the wall clock).
    void awayFor(AppDelegate& app, int seconds)
    {
        // Going away sets the counter to 0, so it must come before the ticks; the return reads the
        // counter and the clock, so it must come last.
        app.applicationDidEnterBackground();
        for (int s = 0; s < seconds; ++s) AppDelegate::clockTick();
        clock_.advance(seconds);
        app.applicationWillEnterForeground();
    }

    std::vector<std::string> calls_;
};

TEST_F(ReturnInterstitialTest, TheLeadInRunsOverTheSceneAndTheBannerComesBackFromTheSecondDayOfPlay)
{
    struct Case {
        int installDays, awaySeconds;
        std::vector<std::string> calls;
    };
    // Hidden before the overlay; the overlay's end first runs showHomeFullAdEnd,
    // then hides and shows the banner once more.
    const std::vector<std::string> withBanner = {"closeBannerAd", "showFullAd", "showBannerAd",
                                                 "closeBannerAd", "showBannerAd"};
    // The last case stays at the 45 s threshold and expects no calls at all, although on day 3 the
    // banner would otherwise be handled.
    for (const Case& c : {Case{0, 46, {"showFullAd"}}, Case{1, 46, withBanner}, Case{30, 4000, withBanner},
                          Case{3, 45, {}}}) {
        ADsControl::resetForTests();
        uiDataTime::installDays = c.installDays;
        calls_.clear();
        // A new scene for each case, so the child count shows this return's overlay and nothing
        // older.
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);

        AppDelegate app;
        awayFor(app, c.awaySeconds);
        // An expected interstitial always brings at least one call, so an empty list also means
        // that no overlay is expected.
        const bool shown = !c.calls.empty();
        ASSERT_EQ(scene->getChildrenCount(), shown ? 1u : 0u)
            << c.installDays << " days, " << c.awaySeconds << " s";
        if (shown) {
            EXPECT_NE(dynamic_cast<LayerAdLoading*>(scene->getChildren()[0].get()), nullptr);
            EXPECT_EQ(scene->getChildren()[0]->getLocalZOrder(), 9999);
        }
        stepFrames(30); // the 10-frame lead-in, then 0.04 s
        EXPECT_EQ(calls_, c.calls) << c.installDays << " days, " << c.awaySeconds << " s away";
        EXPECT_EQ(scene->getChildrenCount(), 0u) << "the overlay is gone";
        EXPECT_FALSE(ADsControl::getInstance()->adShowing);
        // Drops the running scene and what is still scheduled before the next case puts in its
        // own.
        engine::Director::getInstance()->reset();
    }
}

TEST_F(ReturnInterstitialTest, WithoutARunningSceneNothingIsShownAndTheBannerIsLeftAlone)
{
    // From day 1 an overlay would start by hiding the banner, so the empty list shows that none
    // was begun. On day 0 the check would say less.
    uiDataTime::installDays = 2;
    AppDelegate app;
    awayFor(app, 60);
    stepFrames(30);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(ReturnInterstitialTest, AReturnFromTheInterstitialItselfBringsNoSecondOne)
{
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    AppDelegate app;
    // The first return is a plain long absence and puts the overlay on the scene; the interstitial
    // itself comes only at the end of the lead-in.
    awayFor(app, 60);
    // The overlay asks for the interstitial, which sends the app away at once;
    // the frame clock stands still meanwhile, so the overlay is still there.
    for (int frame = 0; frame < 30 && calls_.empty(); ++frame) stepFrames(1);
    ASSERT_EQ(calls_, std::vector<std::string>{"showFullAd"});
    // No time passes between the ad start and this absence, so the pacing still counts the ad as
    // showing and refuses, although 60 s is over the threshold.
    awayFor(app, 60);
    // Enough frames for the first overlay to go away, and for a second one, had it been made, to
    // reach its own request.
    stepFrames(30);
    EXPECT_EQ(calls_, std::vector<std::string>{"showFullAd"}) << "no second interstitial";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AppLaunchTest, OneClockSecondStepsEveryCounter)
{
    struct Case {
        int32_t lifeCountdown, expected;
    };
    // The countdown stops at 0: 1 becomes 0, 0 stays, and a negative value such as -3 is brought
    // back to 0 instead of falling further.
    for (const Case& c : {Case{300, 299}, Case{2, 1}, Case{1, 0}, Case{0, 0}, Case{-3, 0}}) {
        uiData::onLineSecond = c.lifeCountdown;
        uiData::timeBackGround = 7;
        // A different counter from the one of the same name in uiData. Both count down, so they
        // get different values here to keep them apart.
        uiDataTime::onLineSecond = 10;
        // The total play time is not reset between cases, so the check compares it with its value
        // just before the tick.
        const int32_t played = uiDataTime::onPlaySecond;
        AppDelegate::clockTick();
        EXPECT_EQ(uiData::onLineSecond, c.expected) << c.lifeCountdown;
        EXPECT_EQ(uiData::timeBackGround, 8);
        EXPECT_EQ(uiDataTime::onLineSecond, 9);
        EXPECT_EQ(uiDataTime::onPlaySecond, played + 1);
    }
}

} // namespace

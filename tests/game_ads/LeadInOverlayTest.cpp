// The lead-in overlay before an interstitial, on a small layout of its own:
// its layout and animation, swallowed touches, the interstitial at the
// animation's first last frame, the removal 0.04 s later with endCallback, the
// banner rule around it, and what the ad pacing sees when the interstitial
// sends the app away.
#include "tests/game_ads/AdsTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Timeline.h"
#include "game/ads/BannerRule.h"
#include "game/ads/LayerAdLoading.h"
#include "game/app/uiTools.h"
#include "game/data/uiData.h"
#include "game/data/uiDataTime.h"

#include <algorithm>
#include <filesystem>

namespace {

using engine::Vec2;

// Runs the real overlay on a small fixture layout and steps the director by hand, so that the
// moment of each effect can be checked. The path under test goes from showOver through the looping
// animation to its first last frame, where the ad start is marked and showFullAd is called; a
// short delay then removes the overlay, runs endCallback and refreshes the banner. The fixture
// writes the ad calls into one list in order, and most checks compare that list or the overlay's
// parent. Install days decide whether banner calls appear in it.
constexpr const char* kAd = "com.qm.ad.QMAd";
constexpr float kFrame = 1.0f / 60;

// The sub folder selects another asset root below the test data; "broken" is the one whose layout
// gives no timeline.
std::string fixtureRoot(const char* sub = "")
{
    return (std::filesystem::path(DIFFCASE_TEST_DATA) / "game/ads" / sub).string();
}

// Adds a running scene and an ordered log of ad calls to the shared ad set-up. The log keeps the
// order between different methods, which the base class cannot show because it stores its calls by
// name.
class LeadInOverlayTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        auto& files = engine::FileUtils::getInstance();
        // The base set-up has already opened the sandbox with its own file settings, so these are
        // dropped before the fixture root goes in.
        files.reset();
        files.setAssetRoot(fixtureRoot());
        files.addSearchPath("res");
        uiData::resetForTests();
        uiDataTime::resetForTests();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        // Every ad call in order, as "name(argument)".
        for (const auto& [name, signature] :
             {std::pair{"closeBannerAd", "()V"}, {"showBannerAd", "(I)V"}, {"showFullAd", "(I)V"}}) {
            // The closure outlives this loop, so it holds a string of its own.
            const std::string method = name;
            registry->add(kAd, name, signature, [this, method](std::span<const engine::JniValue> args) {
                std::string call = method + "(";
                // The argument is read as int32_t, so a call that passed another type would throw
                // here instead of being logged.
                if (!args.empty()) call += std::to_string(std::get<int32_t>(args[0]));
                adCalls.push_back(call + ")");
                // Has to be sampled inside the call: once the overlay is gone the flag is false
                // and the mark is 0, so a later look could not tell whether the marking came
                // first.
                if (method == "showFullAd")
                    markedWhenShown = ADsControl::getInstance()->adShowing &&
                                      ADsControl::getInstance()->markTime == clock.now();
                return engine::JniValue();
            });
        }
    }
    void TearDown() override
    {
        // Lets go of the scene before the director and the data are reset, and closes the sandbox
        // last, since the steps before it still work on what it set up.
        scene = nullptr;
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance().reset();
        uiData::resetForTests();
        uiDataTime::resetForTests();
        AdsTest::TearDown();
    }

    static void step(float dt = kFrame) { engine::Director::getInstance()->step(dt); }
    // Steps frames until the interstitial is asked for; the number of frames, or -1.
    int framesUntilInterstitial(int limit = 600)
    {
        // Counts from 1, so the result includes the step in which the call came. A request left in
        // adCalls from an earlier run would end the loop after one step, which is why tests that
        // loop over cases clear the list first.
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (countOf("showFullAd(2)") > 0) return frame;
        }
        return -1;
    }
    size_t countOf(const std::string& call) const
    {
        return size_t(std::count(adCalls.begin(), adCalls.end(), call));
    }

    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> adCalls;
    bool markedWhenShown = false;
};

TEST_F(LeadInOverlayTest, ShowsItsLayoutCentredWithTheDimmerBelowAndPlaysItsAnimation)
{
    // The layout sits at half the design width, 720 / 2 = 360, and on tall screens it rises by
    // half the offset in whole numbers: 640 + 240 / 2 = 760, and 161 / 2 gives 80, so 720.
    struct Case {
        bool tall;
        int offsetY;
        float expectedY;
    } cases[] = {{false, 0, 640}, {true, 240, 760}, {true, 161, 720}};
    for (const auto& c : cases) {
        uiData::mobile_NeedUpUI = c.tall;
        uiData::mobileOffY = c.offsetY;
        // The reference keeps the overlay alive for the checks, whatever the scene does with it.
        engine::RefPtr<LayerAdLoading> overlay(LayerAdLoading::showOver(scene.get(), nullptr));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getParent(), scene.get());
        EXPECT_EQ(overlay->getLocalZOrder(), LayerAdLoading::kZOrder);
        ASSERT_NE(overlay->rootNode, nullptr);
        EXPECT_EQ(overlay->rootNode->getPosition(), Vec2(360, c.expectedY)) << c.offsetY;
        EXPECT_EQ(overlay->rootNode->getAnchorPoint(), Vec2(0.5f, 0.5f));

        engine::Node* panel = uiTools::seekNodeByName(overlay.get(), "Panel_bg");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getParent(), overlay.get()) << "the dimmer is the overlay's own child";
        EXPECT_LT(panel->getLocalZOrder(), overlay->rootNode->getLocalZOrder());

        ASSERT_NE(overlay->timeline, nullptr);
        EXPECT_TRUE(overlay->timeline->isLooping());
        EXPECT_EQ(overlay->timeline->boundTrackCount(), 1u) << "the spinner's track found its node";
        engine::Node* spinner = uiTools::seekNodeByName(overlay->rootNode, "Node_spinner");
        step();
        step();
        EXPECT_GT(spinner->getRotation(), 0.0f);
        // Taken away after two frames, long before the last one, so no interstitial is requested
        // and the next case finds an empty scene.
        overlay->removeFromParent();
    }
}

TEST_F(LeadInOverlayTest, SwallowsEveryTouchWhileItStands)
{
    int touchesBelow = 0;
    auto below = engine::TouchListener::create();
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touchesBelow;
        return true;
    };
    // Attached to the scene itself, which lies under the overlay, so it stands for any screen the
    // overlay covers.
    engine::Director::getInstance()->getEventDispatcher().addListener(below.get(), scene.get());
    auto& events = engine::Director::getInstance()->getEventDispatcher();

    LayerAdLoading::showOver(scene.get(), nullptr);
    // Two points near opposite corners and the centre, to show that the whole 720 x 1280 area is
    // covered and not just the panel in the middle.
    for (Vec2 at : {Vec2(5, 5), Vec2(360, 640), Vec2(715, 1275)}) {
        events.dispatchTouch(engine::TouchPhase::Began, 0, at);
        events.dispatchTouch(engine::TouchPhase::Ended, 0, at);
    }
    EXPECT_EQ(touchesBelow, 0);

    ASSERT_GT(framesUntilInterstitial(), 0);
    // 0.05 s is longer than the 0.04 s delay, so this single step removes the overlay.
    step(0.05f);
    events.dispatchTouch(engine::TouchPhase::Began, 0, {360, 640});
    EXPECT_EQ(touchesBelow, 1) << "touches reach the screen again once the overlay is gone";
}

TEST_F(LeadInOverlayTest, AsksForTheInterstitialOnceAtTheLastFrameAndGoesAwayAfterTheDelay)
{
    int endCalls = 0;
    engine::RefPtr<LayerAdLoading> overlay(LayerAdLoading::showOver(scene.get(), [&] { ++endCalls; }));
    ASSERT_NE(overlay, nullptr);

    const int frames = framesUntilInterstitial();
    EXPECT_GE(frames, 30) << "not before the animation's last frame (30)";
    // A sum of float steps of 1/60 can fall just short of frame 30, and the last frame is then
    // reached one step later.
    EXPECT_LE(frames, 31);
    EXPECT_TRUE(markedWhenShown) << "the ad start is marked before showFullAd";
    EXPECT_EQ(endCalls, 0);

    step(0.03f);
    EXPECT_EQ(overlay->getParent(), scene.get()) << "still there 0.03 s after the request";
    EXPECT_EQ(endCalls, 0);
    // Brings the time since the request to 0.03 + 0.015 = 0.045 s, past the 0.04 s delay, so the
    // two steps enclose the moment of removal.
    step(0.015f);
    EXPECT_EQ(overlay->getParent(), nullptr) << "gone 0.045 s after the request";
    EXPECT_EQ(endCalls, 1);
    // The removal also closes the ad in the pacing, which clears the flag and sets the mark to 0.
    EXPECT_FALSE(ADsControl::getInstance()->adShowing);
    EXPECT_EQ(ADsControl::getInstance()->markTime, 0.0);

    // Neither the loop's later passes nor later frames ask again or run the callback again.
    for (int i = 0; i < 120; ++i) step();
    // The 120 steps would be four more passes of the 30-frame animation, each a chance for a
    // second request.
    EXPECT_EQ(countOf("showFullAd(2)"), 1u);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(LeadInOverlayTest, LoopingPassesAfterTheFirstDoNotAskAgainWhileTheDelayRuns)
{
    engine::RefPtr<LayerAdLoading> overlay(LayerAdLoading::showOver(scene.get(), nullptr));
    ASSERT_GT(framesUntilInterstitial(), 0);
    // No step has run since the request, so the delay is still pending and the overlay still
    // stands. A second end of the animation must then do nothing.
    overlay->EndOffAni(); // as a second last frame would
    EXPECT_EQ(countOf("showFullAd(2)"), 1u);
}

TEST_F(LeadInOverlayTest, TheBannerIsLeftAloneOnTheFirstDayAndRefreshedLater)
{
    // The callback's "end" is logged in the same list as the ad calls. This fixes its place: after
    // the request, but before the overlay hides and shows the banner for itself.
    struct Case {
        int installDays;
        std::vector<std::string> expected; // the ad calls of the whole path, with "end" for endCallback
    } cases[] = {
        {0, {"showFullAd(2)", "end"}},
        {1, {"closeBannerAd()", "showFullAd(2)", "end", "closeBannerAd()", "showBannerAd(0)"}},
        {30, {"closeBannerAd()", "showFullAd(2)", "end", "closeBannerAd()", "showBannerAd(0)"}},
    };
    for (const auto& c : cases) {
        adCalls.clear();
        uiDataTime::installDays = c.installDays;
        // The returned pointer is not needed, as the overlay lives on as a child of the scene
        // until the delay removes it.
        LayerAdLoading::showOver(scene.get(), [this] { adCalls.push_back("end"); });
        ASSERT_GT(framesUntilInterstitial(), 0);
        step(0.05f);
        EXPECT_EQ(adCalls, c.expected) << "install day " << c.installDays;
    }
}

TEST_F(LeadInOverlayTest, TheReturnInterstitialShowsTheBannerAgainThroughItsEndCallback)
{
    // showHomeFullAdEnd: the banner again from the first day after the install on.
    for (int installDays : {0, 1}) {
        adCalls.clear();
        uiDataTime::installDays = installDays;
        ASSERT_NE(LayerAdLoading::showOverRunningScene([] { BannerRule::showAfterReturnInterstitial(); }),
                  nullptr);
        ASSERT_GT(framesUntilInterstitial(), 0);
        step(0.05f);
        // From day 1 the banner is shown twice: first by the callback, then by the overlay's own
        // refresh, which hides it once more in between. On day 0 both leave it alone.
        const std::vector<std::string> expected =
            installDays == 0 ? std::vector<std::string>{"showFullAd(2)"}
                             : std::vector<std::string>{"closeBannerAd()", "showFullAd(2)", "showBannerAd(0)",
                                                        "closeBannerAd()", "showBannerAd(0)"};
        EXPECT_EQ(adCalls, expected) << "install day " << installDays;
    }
}

TEST_F(LeadInOverlayTest, AMissingShowFullAdIsLoggedAndTheOverlayStillGoesWithItsCallback)
{
    registry->remove(kAd, "showFullAd", "(I)V");
    int endCalls = 0;
    engine::RefPtr<LayerAdLoading> overlay(LayerAdLoading::showOver(scene.get(), [&] { ++endCalls; }));
    // Fixed steps are needed because a missing method never gets into adCalls. The request comes
    // at step 30 or 31 and the delay takes about three more, so 40 steps cover the whole path.
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(logLines, std::vector<std::string>{kMissingPrefix + "showFullAd()"});
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(LeadInOverlayTest, AnInterstitialThatSendsTheAppAwayBringsNoSecondOneOnReturn)
{
    LayerAdLoading* overlay = LayerAdLoading::showOverRunningScene(nullptr);
    // Holds the overlay past its removal, so that its parent can still be read at the end.
    engine::RefPtr<LayerAdLoading> keep(overlay);
    ASSERT_GT(framesUntilInterstitial(), 0);
    // The interstitial covers the app at once: the frame loop stops before
    // the 0.04 s delay has run, so the overlay is still there.
    clock.advance(0.2);
    ADsControl& ads = *ADsControl::getInstance();
    // Only 0.2 s after the ad start, so the mark stays there and the ad still counts as showing.
    // That refuses the return, although 120 s is over both the 45 s threshold and the 8 s gap.
    ads.enterBackgroundSetFlag();
    EXPECT_TRUE(ads.adShowing);
    clock.advance(120);
    EXPECT_FALSE(ads.returnFromBackground(120)) << "no second interstitial";
    EXPECT_EQ(overlay->getParent(), scene.get());
    step(0.05f);
    EXPECT_EQ(overlay->getParent(), nullptr) << "the overlay goes after the return";
    EXPECT_EQ(countOf("showFullAd(2)"), 1u);
}

TEST_F(LeadInOverlayTest, ABrokenLayoutStillLeadsToTheInterstitialAndAway)
{
    engine::FileUtils::getInstance().setAssetRoot(fixtureRoot("broken"));
    int endCalls = 0;
    engine::RefPtr<LayerAdLoading> overlay(LayerAdLoading::showOver(scene.get(), [&] { ++endCalls; }));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->timeline, nullptr);
    // Without a timeline there is no last frame to wait for, so the request comes with the first
    // step.
    EXPECT_EQ(framesUntilInterstitial(5), 1);
    step(0.05f);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(LeadInOverlayTest, NoParentNoOverlayAndNoAdCalls)
{
    // From day 1 a normal overlay would hide the banner first. On day 0 the empty list below would
    // prove nothing about the banner.
    uiDataTime::installDays = 3;
    EXPECT_EQ(LayerAdLoading::showOver(nullptr, [] {}), nullptr);
    engine::Director::getInstance()->reset();
    EXPECT_EQ(LayerAdLoading::showOverRunningScene([] {}), nullptr);
    EXPECT_TRUE(adCalls.empty());
}

} // namespace

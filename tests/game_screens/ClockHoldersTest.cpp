// Whatever stands the level's clock still keeps it standing when a hint or
// extra time lands meanwhile; the clock goes on only once that screen or flow
// has gone. Every holder against every landing, on the shipped layouts.
#include "tests/game_screens/DialogTestSupport.h"

#include "game/ads/ADsControl.h"
#include "game/ads/LayerAdLoading.h"
#include "game/launch/AppDelegate.h"
#include "game/play/PlayOverlays.h"
#include "game/screens/LayerPauseExit.h"
#include "game/screens/LayerPauseGame.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTask.h"

namespace {

enum class Holder { Pause, QuitConfirmation, Story, TaskCard, Tutorial, AdLeadIn, Video };
enum class Landing { Hint, ExtraTime, ExtraTimeVideoFailed };

const char* nameOf(Holder h)
{
    switch (h) {
    case Holder::Pause: return "pause";
    case Holder::QuitConfirmation: return "quit confirmation";
    case Holder::Story: return "story";
    case Holder::TaskCard: return "task card";
    case Holder::Tutorial: return "tutorial";
    case Holder::AdLeadIn: return "ad lead-in";
    case Holder::Video: return "extra-time video";
    }
    return "?";
}

const char* nameOf(Landing l)
{
    switch (l) {
    case Landing::Hint: return "hint lands";
    case Landing::ExtraTime: return "extra time lands";
    case Landing::ExtraTimeVideoFailed: return "extra-time video fails";
    }
    return "?";
}

class ClockHoldersTest : public DialogTest {
protected:
    template <typename T>
    T* overlay() const
    {
        return childOf<T>(layer.get());
    }

    // Starts a level with the holder up and answers whether it stands.
    bool open(Holder holder)
    {
        switch (holder) {
        case Holder::Pause:
            if (!startLevel(57)) return false;
            play_overlays::showPause(layer.get());
            settle();
            return overlay<LayerPauseGame>() != nullptr;
        case Holder::QuitConfirmation:
            if (!startLevel(57)) return false;
            play_overlays::showPause(layer.get());
            settle();
            tapNode(buttonIn(overlay<LayerPauseGame>(), "Button_1"));
            settle();
            return overlay<LayerPauseExit>() != nullptr;
        case Holder::Story: return startLevel(10) && overlay<LayerStoryAni>() != nullptr;
        case Holder::TaskCard:
            if (!startLevel(10)) return false;
            for (int frame = 0; frame < 60 * 30 && overlay<LayerStoryAni>(); ++frame) step();
            settle();
            return overlay<LayerTask>() != nullptr;
        case Holder::Tutorial:
            // The extra-time step: the second find of the first level.
            uiData::teachIndex = 1;
            if (!startLevel(0)) return false;
            passStoryAndTaskCard();
            tap(blockCentre(0));
            settle();
            return layer->getChildByTag(LayerFind::kTeachTag) != nullptr;
        case Holder::AdLeadIn:
            if (!startLevel(57)) return false;
            app.showWinFullAdPreAni(); // the return interstitial, over the running level
            step();
            return overlayOverTheScene() != nullptr;
        case Holder::Video:
            if (!startLevel(57)) return false;
            layer->timeLeft = 12;
            settle();
            tapNode(layer->btAddTime);
            return adCallCount("showRewardAd 4") == 1;
        }
        return false;
    }

    bool isUp(Holder holder) const
    {
        switch (holder) {
        case Holder::Pause: return overlay<LayerPauseGame>() != nullptr;
        case Holder::QuitConfirmation: return overlay<LayerPauseExit>() != nullptr;
        case Holder::Story: return overlay<LayerStoryAni>() != nullptr;
        case Holder::TaskCard: return overlay<LayerTask>() != nullptr;
        case Holder::Tutorial: return layer->getChildByTag(LayerFind::kTeachTag) != nullptr;
        case Holder::AdLeadIn: return overlayOverTheScene() != nullptr;
        case Holder::Video: return ADsControl::curVideoRewardID == -1 && layer->videoHold.holds();
        }
        return false;
    }

    // Closes the holder the way a player (or the ad service) does.
    void close(Holder holder)
    {
        switch (holder) {
        case Holder::Pause: tapNode(buttonIn(overlay<LayerPauseGame>(), "Button_0")); break;
        case Holder::QuitConfirmation:
            tapNode(buttonIn(overlay<LayerPauseExit>(), "Button_Cancel"));
            settle();
            break;
        case Holder::Story:
            for (int frame = 0; frame < 60 * 30 && overlay<LayerStoryAni>(); ++frame) step();
            settle();
            [[fallthrough]];
        case Holder::TaskCard: tapNode(overlay<LayerTask>()->buttons[0].get()); break;
        case Holder::Tutorial:
            // A hint's landing ends whatever step is shown (the extra time may
            // have hidden the button the step points at).
            land(Landing::Hint);
            break;
        case Holder::AdLeadIn: // it goes by itself after its animation
            for (int frame = 0; frame < 60 * 10 && overlayOverTheScene(); ++frame) step();
            break;
        case Holder::Video:
            ADsControl::writeRewardResult(false, kRewardExtraTime);
            step();
            break;
        }
    }

    static void land(Landing landing)
    {
        switch (landing) {
        case Landing::Hint: ADsControl::writeRewardResult(true, kRewardHint); break;
        case Landing::ExtraTime: ADsControl::writeRewardResult(true, kRewardExtraTime); break;
        case Landing::ExtraTimeVideoFailed: ADsControl::writeRewardResult(false, kRewardExtraTime); break;
        }
        step();
        stepSeconds(1.3f); // the fly-ins take 1.2 s
    }

    void passStoryAndTaskCard()
    {
        for (int frame = 0; frame < 60 * 30 && overlay<LayerStoryAni>(); ++frame) step();
        settle();
        if (LayerTask* card = overlay<LayerTask>()) tapNode(card->buttons[0].get());
    }

    LayerAdLoading* overlayOverTheScene() const { return childOf<LayerAdLoading>(runningScene()); }

    AppDelegate app;
};

TEST_F(ClockHoldersTest, ALandingUnderAHolderLeavesTheClockStandingUntilTheHolderGoes)
{
    for (Holder holder : {Holder::Pause, Holder::QuitConfirmation, Holder::Story, Holder::TaskCard,
                          Holder::Tutorial, Holder::AdLeadIn, Holder::Video}) {
        for (Landing landing : {Landing::Hint, Landing::ExtraTime, Landing::ExtraTimeVideoFailed}) {
            // The hint's landing ends a tutorial step by design; the video's own
            // outcome is how the video holder ends.
            if (holder == Holder::Tutorial && landing == Landing::Hint) continue;
            if (holder == Holder::Video && landing != Landing::Hint) continue;
            SCOPED_TRACE(testing::Message() << nameOf(holder) << ", " << nameOf(landing));
            ADsControl::resetForTests();
            adCalls.clear();
            ASSERT_TRUE(open(holder));
            ASSERT_FALSE(LayerFind::isCanTiming());

            land(landing);
            ASSERT_TRUE(isUp(holder)) << "the holder went before the landing was checked";
            EXPECT_FALSE(LayerFind::isCanTiming());
            // Two seconds, or as long as the holder stands if it goes by itself.
            const float standing = layer->timeLeft;
            for (int frame = 0; frame < 120 && isUp(holder); ++frame) step();
            EXPECT_FLOAT_EQ(layer->timeLeft, standing) << "the clock ran under the holder";
            EXPECT_FALSE(layer->isTimeUp);

            close(holder);
            EXPECT_FALSE(isUp(holder));
            EXPECT_TRUE(LayerFind::isCanTiming());
            const float running = layer->timeLeft;
            stepSeconds(1);
            EXPECT_LT(layer->timeLeft, running - 0.5f) << "the clock stayed stopped after the holder went";
        }
    }
}

TEST_F(ClockHoldersTest, TwoHoldersTogetherBothHaveToGo)
{
    // A return interstitial over the open pause: the lead-in's end leaves the
    // pause's hold in place.
    ASSERT_TRUE(open(Holder::Pause));
    app.showWinFullAdPreAni();
    step();
    ASSERT_NE(overlayOverTheScene(), nullptr);
    close(Holder::AdLeadIn);
    ASSERT_EQ(overlayOverTheScene(), nullptr);
    EXPECT_TRUE(PlayClock::isHeldBy(ClockStop::Pause));
    EXPECT_FALSE(PlayClock::isHeldBy(ClockStop::AdLeadIn));
    EXPECT_FALSE(LayerFind::isCanTiming());
    close(Holder::Pause);
    EXPECT_TRUE(LayerFind::isCanTiming());
}

} // namespace

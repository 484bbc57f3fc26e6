// The first level's tutorial: the three steps, the overlay and its holes.
#include "PlayTestSupport.h"

#include "game/app/ObjEffectExp.h"
#include "game/data/uiRms.h"

#include <filesystem>

using engine::Vec2;

namespace {

LayerTeach* overlayOf(LayerFind* layer)
{
    return dynamic_cast<LayerTeach*>(layer->getChildByTag(LayerFind::kTeachTag));
}

int markerKind(engine::Node* image, int tag)
{
    auto* marker = dynamic_cast<ObjEffectExp*>(image->getChildByTag(tag));
    return marker ? marker->kind : -1;
}

} // namespace

TEST_F(PlayTest, FirstLevelTeachesHintThenExtraTimeWithoutVideos)
{
    rewardAdReady = false; // nothing on the first level needs a video
    ASSERT_NE(startLevel(0), nullptr);
    EXPECT_EQ(markerKind(layer->imageUp, LayerFind::kHintTagUp), ObjEffectExp::kTeachMarker);

    // Step 0: the first find stops the clock and points at the hint button.
    tap(blockCentre(0));
    LayerTeach* overlay = overlayOf(layer.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), LayerFind::kTeachZOrder);
    EXPECT_EQ(overlay->teachId, 0);
    EXPECT_FALSE(LayerFind::isCanTiming());
    EXPECT_EQ(layer->imageUp->getChildByTag(LayerFind::kHintTagUp), nullptr);
    stepSeconds(1);

    // Only the hole lets a touch through: pictures and the pause button are frozen.
    const float frozen = layer->timeLeft;
    tap(blockCentre(1));
    tap(emptySpot());
    tap(kPauseButton);
    EXPECT_EQ(layer->foundCount, 1);
    EXPECT_FLOAT_EQ(layer->timeLeft, frozen);
    EXPECT_FALSE(logged("pause for map id 0"));

    tap(kHintButton);
    stepSeconds(1.3f); // the free hint flies in and ends the step
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    EXPECT_EQ(uiData::teachIndex, 1);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_EQ(layer->hintIndex, 1);
    EXPECT_EQ(markerKind(layer->imageUp, LayerFind::kHintTagUp), ObjEffectExp::kHintMarker);
    uiData::teachIndex = 99;
    uiRms::readRMS();
    EXPECT_EQ(uiData::teachIndex, 1) << "saved after the hint step";

    // Step 1: the second find sets 15 seconds and drops the extra-time button in.
    tap(blockCentre(1));
    EXPECT_FALSE(LayerFind::isCanTiming());
    EXPECT_FLOAT_EQ(layer->timeLeft, 15);
    EXPECT_TRUE(layer->btAddTime->isVisible());
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    stepSeconds(0.4f);
    overlay = overlayOf(layer.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->teachId, 1);
    EXPECT_EQ(layer->btAddTime->getPosition(), layer->btAddTimePos);
    EXPECT_FLOAT_EQ(layer->timeLeft, 15);

    tap(kAddTimeButton);
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    EXPECT_EQ(uiData::teachIndex, 2);
    uiData::teachIndex = 99;
    uiRms::readRMS();
    EXPECT_EQ(uiData::teachIndex, 2);
    stepSeconds(1.3f);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_NEAR(layer->timeLeft, 75, 0.2);
    // 1.5 s after the step the tutorial marker goes to the next unfound difference.
    stepSeconds(0.3f);
    EXPECT_EQ(layer->hintIndex, 2);
    EXPECT_EQ(markerKind(layer->imageDown, LayerFind::kHintTagDown), ObjEffectExp::kTeachMarker);
    EXPECT_EQ(adCallCount("hasRewardAd"), 0u);
    EXPECT_EQ(adCallCount("showRewardAd 3") + adCallCount("showRewardAd 4"), 0u);

    tap(blockCentre(2));
    stepSeconds(2.5f);
    EXPECT_TRUE(layer->isGameOver);
    EXPECT_TRUE(logged("win for map id 0"));
    EXPECT_EQ(adCallCount("showFullAd 2"), 0u);
    EXPECT_EQ(uiData::mapClueInfo[0][1], 1);
}

TEST_F(PlayTest, ATaughtPlayerPlaysTheFirstLevelWithoutOverlays)
{
    uiData::teachIndex = 2;
    ASSERT_NE(startLevel(0), nullptr);
    EXPECT_EQ(markerKind(layer->imageUp, LayerFind::kHintTagUp), ObjEffectExp::kTeachMarker);
    tap(blockCentre(0));
    tap(blockCentre(1));
    stepSeconds(1);
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    EXPECT_TRUE(LayerFind::isCanTiming());
    EXPECT_GT(layer->timeLeft, 118);
}

TEST_F(PlayTest, LeavingBeforeTheHintStepTeachesItAgain)
{
    ASSERT_NE(startLevel(0), nullptr);
    tap(blockCentre(0));
    ASSERT_NE(overlayOf(layer.get()), nullptr);
    EXPECT_EQ(uiData::teachIndex, 0);
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/engine_find_rms_db"));
    // The next start of the level.
    ASSERT_NE(startLevel(0), nullptr);
    step();
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    EXPECT_TRUE(LayerTeach::vecTouchRects.empty());
    tap(blockCentre(0));
    EXPECT_NE(overlayOf(layer.get()), nullptr);
}

TEST_F(PlayTest, StepZeroNeedsTheFirstLevel)
{
    // Started straight at a later level with a fresh save, no free hint could
    // ever end the step, so it is not shown there.
    ASSERT_NE(startLevel(57), nullptr);
    tap(blockCentre(0));
    EXPECT_EQ(overlayOf(layer.get()), nullptr);
    EXPECT_TRUE(LayerFind::isCanTiming());
}

TEST_F(PlayTest, OverlayHoleAndLayoutStandHigherOnTallScreens)
{
    struct Case {
        bool tall;
        float lift;
    };
    for (Case c : {Case{false, 0}, Case{true, 120}}) {
        SCOPED_TRACE(c.lift);
        uiData::mobile_NeedUpUI = c.tall;
        uiData::mobileOffY = c.tall ? 160 : 0;
        LayerTeach::vecTouchRects.clear();
        engine::RefPtr<LayerTeach> overlay = LayerTeach::create(0);
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(LayerTeach::vecTouchRects.size(), 1u);
        EXPECT_EQ(LayerTeach::vecTouchRects[0], engine::Rect(498, 1170 + c.lift, 100, 100));
        EXPECT_EQ(overlay->rootNode->getPosition(), Vec2(360, 640 + c.lift));
        EXPECT_TRUE(LayerTeach::checkIsTouchIn(Vec2(548, 1220 + c.lift)));
        EXPECT_FALSE(LayerTeach::checkIsTouchIn(Vec2(548, 1100 + c.lift)));
        // The background is drawn through an inverted stencil of the hole.
        auto* clip = dynamic_cast<engine::ClippingNode*>(overlay->getChildren().front().get());
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isInverted());
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
        EXPECT_EQ(clip->getStencil(), overlay->stencil);
        EXPECT_NE(clip->getChildByName("Panel_bg"), nullptr);
    }
    // Destroying an overlay empties the holes.
    EXPECT_TRUE(LayerTeach::vecTouchRects.empty());
}

TEST_F(PlayTest, ContinueCountsTheStepAndRemovesTheOverlay)
{
    ASSERT_NE(startLevel(57), nullptr);
    engine::RefPtr<LayerTeach> overlay = LayerTeach::create(1);
    ASSERT_NE(overlay, nullptr);
    layer->addChild(overlay, LayerFind::kTeachZOrder, LayerFind::kTeachTag);
    uiData::teachIndex = 1;
    overlay->menuContinueCallback(nullptr, engine::TouchEventType::Began);
    EXPECT_EQ(uiData::teachIndex, 1);
    overlay->menuContinueCallback(nullptr, engine::TouchEventType::Ended);
    EXPECT_EQ(uiData::teachIndex, 2);
    EXPECT_EQ(overlay->getParent(), nullptr);
}

// Taps, drags and pinches on the two pictures.
#include "PlayTestSupport.h"

#include "game/app/ObjEffectExp.h"

using engine::Vec2;

namespace {

void expectPicturesIdentical(const LayerFind& layer)
{
    EXPECT_EQ(layer.imageUp->getPosition(), layer.imageDown->getPosition());
    EXPECT_EQ(layer.imageUp->getAnchorPoint(), layer.imageDown->getAnchorPoint());
    EXPECT_EQ(layer.imageUp->getScale(), layer.imageDown->getScale());
}

} // namespace

TEST_F(PlayTest, TapOnAnEdgeOfABlockFindsItInEitherPicture)
{
    // Block 1 of map id 57 covers (40, 40) to (100, 100) of each picture.
    const Vec2 corners[] = {{40, 40}, {100, 100}, {40, 100}, {100, 70}};
    for (bool upper : {true, false}) {
        for (Vec2 corner : corners) {
            SCOPED_TRACE(testing::Message() << (upper ? "up " : "down ") << corner.x << "," << corner.y);
            ASSERT_NE(startLevel(57), nullptr);
            sounds->clear();
            tap((upper ? kUpOrigin : kDownOrigin) + corner);
            EXPECT_TRUE(layer->foundFlags[0]);
            EXPECT_EQ(layer->foundCount, 1);
            EXPECT_EQ(soundCount("soundfind/touchok.mp3"), 1u);
            EXPECT_EQ(soundCount("soundfind/error.mp3"), 0u);
        }
    }
    // Just outside the edge is a miss.
    ASSERT_NE(startLevel(57), nullptr);
    const float before = layer->timeLeft;
    tap(kUpOrigin + Vec2(100.5f, 70));
    EXPECT_FALSE(layer->foundFlags[0]);
    EXPECT_FLOAT_EQ(layer->timeLeft, before - 30);
}

TEST_F(PlayTest, SlowDragOfFivePointStepsIsStillATap)
{
    ASSERT_NE(startLevel(57), nullptr);
    // Start far from block 3 (400..460 x 40..100) and creep into it in 5-point steps.
    Vec2 at = kUpOrigin + Vec2(380, 70);
    down(at);
    for (int i = 0; i < 8; ++i) {
        at += Vec2(5, -5 * (i % 2));
        move(at);
    }
    EXPECT_TRUE(layer->isTapCandidate);
    EXPECT_EQ(layer->imageUp->getPosition(), Vec2(0, 0));
    up(at);
    EXPECT_TRUE(layer->foundFlags[2]);
}

TEST_F(PlayTest, SixPointFirstMovePansOnlyFromTheNextEvent)
{
    ASSERT_NE(startLevel(57), nullptr);
    // Zoom in first so that there is room to pan.
    pinch(Vec2(300, 860), Vec2(400, 860), Vec2(200, 860), Vec2(500, 860));
    ASSERT_FLOAT_EQ(layer->imageUp->getScale(), 2.0f);
    const Vec2 zoomedAt = layer->imageUp->getPosition();
    const Vec2 originBefore = layer->picOrigin;

    Vec2 at(360, 860);
    down(at);
    at += Vec2(6, 0);
    move(at);
    EXPECT_FALSE(layer->isTapCandidate);
    EXPECT_EQ(layer->imageUp->getPosition(), zoomedAt); // not in this event
    at += Vec2(-10, 3);
    move(at);
    EXPECT_EQ(layer->imageUp->getPosition(), zoomedAt + Vec2(-10, 3));
    EXPECT_EQ(layer->picOrigin, originBefore + Vec2(-10, 3));
    expectPicturesIdentical(*layer);
    // A drag is no tap: releasing over a block finds nothing and costs nothing.
    const float before = layer->timeLeft;
    up(at);
    EXPECT_EQ(layer->foundCount, 0);
    EXPECT_FLOAT_EQ(layer->timeLeft, before);
}

TEST_F(PlayTest, PinchClampsBetweenOneAndTwoAndMovesBothPictures)
{
    ASSERT_NE(startLevel(57), nullptr);
    struct Case {
        float fromGap, toGap, scale;
    };
    // Damped: a distance growing from 100 to 140 scales by 1.2.
    for (Case c : {Case{100, 140, 1.2f}, Case{100, 400, 2.0f}, Case{100, 800, 2.0f}, Case{300, 100, 4.0f / 3},
                   Case{300, 10, 1.0f}}) {
        SCOPED_TRACE(c.toGap);
        pinch(Vec2(360 - c.fromGap / 2, 860), Vec2(360 + c.fromGap / 2, 860), Vec2(360 - c.toGap / 2, 860),
              Vec2(360 + c.toGap / 2, 860));
        EXPECT_NEAR(layer->imageUp->getScale(), c.scale, 1e-5);
        expectPicturesIdentical(*layer);
        // The picture always covers its panel.
        const engine::Rect box = layer->imageUp->getBoundingBox();
        EXPECT_LE(box.minX(), 0.01f);
        EXPECT_GE(box.maxX(), 599.99f);
        EXPECT_LE(box.minY(), 0.01f);
        EXPECT_GE(box.maxY(), 399.99f);
        EXPECT_NEAR(layer->picOrigin.x, box.minX(), 1e-3);
        EXPECT_NEAR(layer->picOrigin.y, box.minY(), 1e-3);
    }
    // Each pinch began inside a picture, yet none counted as a tap.
    EXPECT_EQ(layer->foundCount, 0);
}

TEST_F(PlayTest, ZoomedTapFindsTheBlockWhereItIsDrawn)
{
    ASSERT_NE(startLevel(57), nullptr);
    // Block 3 covers (460, 700) to (520, 760) on the screen; pinch about its centre up to zoom 2.
    const engine::Rect unzoomed(460, 700, 60, 60);
    pinch(Vec2(440, 730), Vec2(540, 730), Vec2(290, 730), Vec2(690, 730));
    ASSERT_FLOAT_EQ(layer->imageUp->getScale(), 2.0f);
    const engine::Rect drawn =
        layer->getClueRectInScreen(layer->panelUp, layer->imageUp, layer->blocks[2].get());
    EXPECT_FLOAT_EQ(drawn.size.width, 120);
    EXPECT_FLOAT_EQ(drawn.size.height, 120);
    // The block grew about the fingers' mid-point, which it holds.
    EXPECT_NEAR(drawn.midX(), 490, 1e-3);
    EXPECT_NEAR(drawn.midY(), 730, 1e-3);
    // The lower picture draws it at the same place in its own panel.
    const engine::Rect lower =
        layer->getClueRectInScreen(layer->panelDown, layer->imageDown, layer->blocks[2].get());
    EXPECT_FLOAT_EQ(lower.minX(), drawn.minX());
    EXPECT_FLOAT_EQ(lower.minY() + 520, drawn.minY());
    // A point of the zoomed block that the unzoomed one did not cover finds it.
    const Vec2 at(drawn.minX() + 5, drawn.maxY() - 5);
    ASSERT_FALSE(unzoomed.containsPoint(at));
    tap(at);
    EXPECT_TRUE(layer->foundFlags[2]);
}

TEST_F(PlayTest, PanStopsAtThePanelEdges)
{
    ASSERT_NE(startLevel(57), nullptr);
    pinch(Vec2(310, 860), Vec2(410, 860), Vec2(160, 860), Vec2(560, 860));
    // Drag to the right far past the left edge.
    Vec2 at(360, 860);
    down(at);
    for (int i = 0; i < 40; ++i) {
        at += Vec2(20, 0);
        move(at);
    }
    up(at);
    EXPECT_NEAR(layer->imageUp->getBoundingBox().minX(), 0, 1e-3);
    EXPECT_NEAR(layer->picOrigin.x, 0, 1e-3);
    // And up and to the left past the other corner.
    down(at);
    for (int i = 0; i < 60; ++i) {
        at += Vec2(-20, 20);
        move(at);
    }
    up(at);
    const engine::Rect box = layer->imageUp->getBoundingBox();
    EXPECT_NEAR(box.maxX(), 600, 1e-3);
    EXPECT_NEAR(box.minY(), 0, 1e-3);
    EXPECT_NEAR(layer->picOrigin.x, 600 - box.size.width, 1e-3);
    expectPicturesIdentical(*layer);
}

TEST_F(PlayTest, TapOnAFoundDifferenceDoesNothing)
{
    ASSERT_NE(startLevel(57), nullptr);
    tap(blockCentre(0));
    sounds->clear();
    const float before = layer->timeLeft;
    tap(blockCentre(0, false));
    EXPECT_EQ(layer->foundCount, 1);
    EXPECT_FLOAT_EQ(layer->timeLeft, before);
    EXPECT_TRUE(sounds->empty());
}

TEST_F(PlayTest, MissCostsThirtySecondsWithSoundAndCross)
{
    ASSERT_NE(startLevel(57), nullptr);
    const float before = layer->timeLeft;
    tap(emptySpot());
    EXPECT_FLOAT_EQ(layer->timeLeft, before - 30);
    EXPECT_EQ(soundCount("soundfind/error.mp3"), 1u);
    ObjEffectExp* cross = nullptr;
    for (auto& child : layer->getChildren())
        if (auto* effect = dynamic_cast<ObjEffectExp*>(child.get());
            effect && effect->kind == ObjEffectExp::kMiss)
            cross = effect;
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->getPosition(), emptySpot());
    // A tap outside both pictures is neither a find nor a miss.
    tap(Vec2(360, 600));
    EXPECT_FLOAT_EQ(layer->timeLeft, before - 30);
}

TEST_F(PlayTest, AMissThatTakesTheLastSecondsEndsTheLevelAtZeroAndStartsNothing)
{
    struct Case {
        float before;
        bool offerShown; // the extra-time button stood before the miss
    };
    for (Case c : {Case{20, false}, Case{30, false}, Case{10, true}}) {
        SCOPED_TRACE(c.before);
        ASSERT_NE(startLevel(57), nullptr);
        layer->timeLeft = c.before;
        stepSeconds(0.5f);
        const float left = layer->timeLeft;
        ASSERT_EQ(layer->btAddTime->isVisible(), c.offerShown);
        sounds->clear();

        tap(emptySpot());
        EXPECT_EQ(layer->timeLeft, 0) << "from " << left;
        EXPECT_TRUE(layer->isTimeUp);
        EXPECT_FALSE(LayerFind::isCanTiming());
        for (int frame = 0; frame < 50; ++frame) {
            step();
            for (engine::TextAtlas* label : {layer->labelTime, layer->labelTimeRed, layer->labelTimeRedUp})
                ASSERT_EQ(label->getString(), "00.00") << "frame " << frame;
        }
        EXPECT_EQ(layer->btAddTime->isVisible(), c.offerShown) << "no offer once the level is lost";
        EXPECT_EQ(soundCount("soundfind/time_down.mp3"), 0u);
        EXPECT_EQ(soundCount("soundfind/times.mp3"), 0u) << "no tick after the end";
        EXPECT_FALSE(logged("map id 57 failed"));
        stepSeconds(0.5f);
        EXPECT_TRUE(logged("map id 57 failed"));
        // Time up is final: taps count no more.
        tap(blockCentre(0));
        EXPECT_EQ(layer->foundCount, 0);
        logLines.clear();
    }
}

TEST_F(PlayTest, PicturesIgnoreTouchesWhileTheClockStands)
{
    ASSERT_NE(startLevel(57), nullptr);
    ClockHold pause(ClockStop::Pause);
    pinch(Vec2(310, 860), Vec2(410, 860), Vec2(160, 860), Vec2(560, 860));
    EXPECT_EQ(layer->imageUp->getScale(), 1.0f);
    const float before = layer->timeLeft;
    tap(blockCentre(0));
    tap(emptySpot());
    EXPECT_EQ(layer->foundCount, 0);
    EXPECT_FLOAT_EQ(layer->timeLeft, before);
}

TEST_F(PlayTest, FindingAnyDifferenceRemovesTheHintMarkers)
{
    ASSERT_NE(startLevel(57), nullptr);
    layer->addShowHint(false);
    ASSERT_EQ(layer->hintIndex, 0);
    ASSERT_NE(layer->imageUp->getChildByTag(LayerFind::kHintTagUp), nullptr);
    tap(blockCentre(3)); // not the hinted one
    EXPECT_EQ(layer->hintIndex, -1);
    EXPECT_EQ(layer->imageUp->getChildByTag(LayerFind::kHintTagUp), nullptr);
    EXPECT_EQ(layer->imageDown->getChildByTag(LayerFind::kHintTagDown), nullptr);
}

TEST_F(PlayTest, FoundMarksStayAndZoomWithThePicture)
{
    ASSERT_NE(startLevel(57), nullptr);
    tap(blockCentre(2));
    stepSeconds(2);
    int marks = 0;
    for (auto* image : {layer->imageUp, layer->imageDown})
        for (auto& child : image->getChildren())
            if (auto* mark = dynamic_cast<ObjEffectExp*>(child.get());
                mark && mark->kind == ObjEffectExp::kFoundMark) {
                ++marks;
                EXPECT_EQ(mark->getPosition(), Vec2(430, 70));
            }
    EXPECT_EQ(marks, 2);
    pinch(Vec2(310, 860), Vec2(410, 860), Vec2(160, 860), Vec2(560, 860));
    for (auto& child : layer->imageUp->getChildren())
        if (auto* mark = dynamic_cast<ObjEffectExp*>(child.get());
            mark && mark->kind == ObjEffectExp::kFoundMark) {
            const Vec2 onScreen = mark->convertToWorldSpace(Vec2(0, 0));
            const Vec2 blockMid = blockCentre(2);
            EXPECT_NEAR(onScreen.x, blockMid.x, 1e-3);
            EXPECT_NEAR(onScreen.y, blockMid.y, 1e-3);
        }
}

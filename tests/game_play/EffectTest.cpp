// ObjEffectExp's kinds and endings, the ripple entry point and the flights' delays.
#include "PlayTestSupport.h"

#include "engine/ui/Button.h"
#include "game/app/ObjEffectExp.h"
#include "game/play/PlayEntry.h"

using engine::RefPtr;
using engine::Vec2;

// Steps effects and found-difference flights frame by frame in the play fixture and checks when
// they start, end and leave the scene. Effects are held by a RefPtr while they hang under a scene,
// so a null parent shows that an effect removed itself. The flight tests start a level, tap a
// block and recognise the flight among the layer's children by its z order. Stepping is at 60
// frames a second, so the waits are really frame counts.
TEST_F(PlayTest, EveryKindLoadsItsLayoutAndUnknownKindsNone)
{
    for (int kind = 0; kind < ObjEffectExp::kKindCount; ++kind) {
        RefPtr<ObjEffectExp> effect = ObjEffectExp::create(kind);
        ASSERT_NE(effect, nullptr) << kind;
        EXPECT_EQ(effect->kind, kind);
        ASSERT_NE(effect->content, nullptr);
        EXPECT_EQ(effect->content->getParent(), effect.get());
        ASSERT_NE(effect->timeline, nullptr);
        EXPECT_TRUE(effect->timeline->isPlaying());
    }
    EXPECT_EQ(ObjEffectExp::create(-1), nullptr);
    EXPECT_EQ(ObjEffectExp::create(7), nullptr);
}

TEST_F(PlayTest, EffectEndsByItsLoopAndRemovalFlags)
{
    struct Case {
        bool loop, removeAtEnd;
        bool presentAfter; // 2 s, far past the 30-frame animation
        bool playingAfter;
    };
    auto root = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(root.get());
    // Removal wins over looping: with both flags set the effect still leaves after its first pass.
    // Without removal a looping effect plays on, while a single pass stays attached and stopped.
    for (Case c : {Case{true, true, false, false}, Case{false, true, false, false},
                   Case{true, false, true, true}, Case{false, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " remove " << c.removeAtEnd);
        RefPtr<ObjEffectExp> effect = ObjEffectExp::create(ObjEffectExp::kMiss, c.loop, c.removeAtEnd);
        ASSERT_NE(effect, nullptr);
        int ends = 0;
        effect->endArgs = {4, 9};
        // The two values of endArgs come back as the callback's arguments, in order.
        effect->endCallback = [&ends](int32_t a, int32_t b) {
            EXPECT_EQ(a, 4);
            EXPECT_EQ(b, 9);
            ++ends;
        };
        root->addChild(effect);
        // 0.4 s is 24 steps, short of the 30-frame end, so even a removing effect must still be
        // attached. The 1.6 s below bring the total to 120 steps.
        stepSeconds(0.4f);
        EXPECT_EQ(effect->getParent(), root.get());
        stepSeconds(1.6f);
        EXPECT_EQ(effect->getParent() != nullptr, c.presentAfter);
        EXPECT_EQ(ends, 1); // the end is reported once, also by a looping effect
        if (c.presentAfter) {
            EXPECT_EQ(effect->timeline->isPlaying(), c.playingAfter);
            if (!c.loop) {
                EXPECT_EQ(effect->timeline->getCurrentFrame(), effect->timeline->getEndFrame());
            }
        }
        // An effect that stayed must be detached here. Otherwise the root would keep stepping it
        // during the next case, when the counter its callback captured by reference is gone.
        root->removeAllChildren();
    }
}

// The notice becomes a sibling of the button, so it takes over the button's position unchanged, in
// the bar's coordinates: (548, 140), not the screen point (548, 1220).
TEST_F(PlayTest, NoVideoNoticeStandsAtTheButtonInItsParent)
{
    auto root = engine::Scene::create();
    RefPtr<engine::Node> bar = engine::Node::create();
    bar->setPosition(Vec2(0, 1080));
    RefPtr<engine::Button> button = engine::Button::create("res/play/button.png");
    button->setPosition(Vec2(548, 140));
    bar->addChild(button);
    root->addChild(bar);
    ObjEffectExp::addShowAdsLoadFail(button.get());
    ASSERT_EQ(bar->getChildrenCount(), 2u);
    auto* notice = dynamic_cast<ObjEffectExp*>(bar->getChildren().back().get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind, ObjEffectExp::kNoVideo);
    EXPECT_EQ(notice->getPosition(), Vec2(548, 140));
    EXPECT_EQ(notice->getLocalZOrder(), 1);
    // A root scene has no parent to receive the notice; the call must simply return.
    ObjEffectExp::addShowAdsLoadFail(root.get()); // no parent: nothing
}

TEST_F(PlayTest, TouchRippleForTheLayerBasePlaysOnceAndGoes)
{
    auto root = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(root.get());
    RefPtr<ObjEffectExp> ripple = ObjEffectExp::createTouchRipple(Vec2(100, 200));
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->kind, ObjEffectExp::kTouchRipple);
    EXPECT_EQ(ripple->getPosition(), Vec2(100, 200));
    root->addChild(ripple);
    stepSeconds(0.5f);
    EXPECT_EQ(ripple->getParent(), nullptr);
}

// Block 0 is a plain difference and block 1 carries a clue, which holds its flight back longer.
TEST_F(PlayTest, PlainFlightLeavesAfterAFifthAndAClueFlightAfterOnePointThreeSeconds)
{
    auto flights = [this] {
        int n = 0;
        for (auto& child : layer->getChildren())
            if (child->getLocalZOrder() == LayerFind::kFlightZOrder) ++n;
        return n;
    };
    struct Case {
        int block;
        float delay;
    };
    for (Case c : {Case{0, 0.2f}, Case{1, 1.3f}}) {
        SCOPED_TRACE(c.block);
        ASSERT_NE(startLevel(57), nullptr);
        tap(blockCentre(c.block));
        // The start is bracketed by 0.05 s on either side. For the plain block, 9 steps show no
        // flight and 6 more, at 0.25 s, show one.
        stepSeconds(c.delay - 0.05f);
        EXPECT_EQ(flights(), 0);
        stepSeconds(0.1f);
        EXPECT_EQ(flights(), 1);
        // Long enough for the flight to land: 63 steps in all for block 0, 129 for block 1. The
        // landed count is 1 in both cases because startLevel builds a new layer.
        stepSeconds(0.8f);
        EXPECT_EQ(flights(), 0);
        EXPECT_EQ(layer->landedCount, 1);
    }
}

TEST_F(PlayTest, LevelEntryPointSetsTheMapAndRefusesUnknownIds)
{
    EXPECT_EQ(play_entry::createLevelScene(200), nullptr);
    EXPECT_EQ(play_entry::createLevelScene(-3), nullptr);
    // A valid id is also stored as the current map, and the play layer is the scene's first child,
    // which startLevel relies on too.
    RefPtr<engine::Scene> level = play_entry::createLevelScene(35);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(uiData::curMapID, 35);
    EXPECT_NE(dynamic_cast<LayerFind*>(level->getChildren().front().get()), nullptr);
}

TEST_F(PlayTest, FlightsAimAtTheSlotAsDrawnAlsoOnTallScreens)
{
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        // Both values must be set before startLevel, because the scene is positioned while it is
        // created.
        uiData::mobile_NeedUpUI = tall;
        uiData::mobileOffY = tall ? 160 : 0;
        ASSERT_NE(startLevel(57), nullptr);
        // Slot 0 of five is at (260, 62) in the top bar at (0, 1080); on the
        // tall screen the bar's root and the bar stand 80 + 40 higher.
        EXPECT_EQ(layer->topBarPositionOf(layer->slotOff[0].get()), Vec2(260, 1142 + (tall ? 120 : 0)));
        EXPECT_EQ(layer->topBarPositionOf(layer->btHint), Vec2(548, 1220 + (tall ? 120 : 0)));
        // The flight's last frame before landing is close to the slot.
        tap(blockCentre(0));
        // This is 59 steps, just before landing. Waiting longer would remove the carrier and leave
        // nothing to measure, hence the 12-point tolerance below.
        stepSeconds(0.98f);
        engine::Node* carrier = nullptr;
        for (auto& child : layer->getChildren())
            if (child->getLocalZOrder() == LayerFind::kFlightZOrder) carrier = child.get();
        ASSERT_NE(carrier, nullptr);
        EXPECT_NEAR(carrier->getPositionX(), 260, 12);
        EXPECT_NEAR(carrier->getPositionY(), 1142 + (tall ? 120 : 0), 12);
    }
}

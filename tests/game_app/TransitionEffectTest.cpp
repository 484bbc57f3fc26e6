// Scene switching: the 41 transition kinds, switching at once, and switching by id.
#include "AppTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace {

using TransitionEffectTest = AppTest;

// A kind number is also the value of its engine::TransitionKind, so the table behind
// createTransition and that enum must keep the same order.
TEST_F(TransitionEffectTest, EveryKindFrom0To40BuildsItsTransition)
{
    engine::RefPtr<engine::Scene> target = engine::Scene::create();
    for (int kind = 0; kind <= 40; ++kind) {
        engine::RefPtr<engine::Scene> scene = TransitionEffect::createTransition(kind, 0.75f, target);
        auto* transition = dynamic_cast<engine::TransitionScene*>(scene.get());
        ASSERT_NE(transition, nullptr) << "kind " << kind;
        EXPECT_EQ(int(transition->getKind()), kind);
        EXPECT_FLOAT_EQ(transition->getDuration(), 0.75f);
        EXPECT_EQ(transition->getInScene(), target.get());
    }
}

// 41 is the first number past the table. -1 builds nothing here either; its meaning of switching
// at once belongs to replaceScene.
TEST_F(TransitionEffectTest, KindsOutsideTheTableBuildNothing)
{
    engine::RefPtr<engine::Scene> target = engine::Scene::create();
    for (int kind : {41, -2, -1, 1000}) {
        EXPECT_EQ(TransitionEffect::createTransition(kind, 1, target), nullptr) << kind;
    }
}

TEST_F(TransitionEffectTest, KindMinusOneSwitchesAtOnceOthersThroughATransition)
{
    auto* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    engine::RefPtr<engine::Scene> second = engine::Scene::create();
    engine::RefPtr<engine::Scene> third = engine::Scene::create();
    TransitionEffect::runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first.get());

    TransitionEffect::replaceScene(second, -1, 0.5f);
    // The new scene is merely pending until a frame is stepped, so getRunningScene changes one
    // step later.
    EXPECT_EQ(director->getNextScene(), second.get());
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), second.get());

    TransitionEffect::replaceScene(third, 7, 0.5f);
    // The pending scene is the transition wrapped around third, not third itself.
    auto* fade = dynamic_cast<engine::TransitionScene*>(director->getNextScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), engine::TransitionKind::CrossFade);
    // At 60 frames a second, 40 frames are about 0.67 s, past the 0.5 s duration, so the
    // transition has handed over to third.
    stepFrames(40);
    EXPECT_EQ(director->getRunningScene(), third.get());
}

TEST_F(TransitionEffectTest, AnUnknownKindStillReachesTheScene)
{
    auto* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    engine::RefPtr<engine::Scene> second = engine::Scene::create();
    TransitionEffect::runWithScene(first);
    // Kind 41 yields no transition, and replaceScene then falls back to a direct switch, so a bad
    // number cannot strand the player on the old scene.
    TransitionEffect::replaceScene(second, 41, 0.5f);
    EXPECT_EQ(director->getNextScene(), second.get());
}

TEST_F(TransitionEffectTest, SwitchingByIdRecordsTheIdsAndFindsNoScene)
{
    auto* director = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> first = engine::Scene::create();
    TransitionEffect::runWithScene(first);
    TransitionEffect::setLoadResID(12);
    EXPECT_EQ(TransitionEffect::loadResID, 12);
    EXPECT_EQ(TransitionEffect::preSceneID, -1);

    // With a number as first argument the other overload runs. It moves curSceneID (0) into
    // preSceneID, stores 5 as the current id and sets loadResID back to -1, yet leaves no scene
    // pending.
    TransitionEffect::replaceScene(5, 3, 999);
    EXPECT_EQ(TransitionEffect::loadResID, -1);
    EXPECT_EQ(TransitionEffect::preSceneID, 0);
    EXPECT_EQ(TransitionEffect::curSceneID, 5);
    EXPECT_EQ(director->getNextScene(), nullptr);
    // Two frames later the first scene still runs, so the ids can change without the screen
    // changing.
    stepFrames(2);
    EXPECT_EQ(director->getRunningScene(), first.get());

    TransitionEffect::replaceScene(9, -1, 0);
    EXPECT_EQ(TransitionEffect::preSceneID, 5);
    // Running a scene directly sets the current id back to 0.
    TransitionEffect::runWithScene(first);
    EXPECT_EQ(TransitionEffect::curSceneID, 0);
}

} // namespace

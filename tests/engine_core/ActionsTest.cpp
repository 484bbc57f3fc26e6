/*
 * Drives node actions through hand-made director steps of 1/60 second and checks the values,
 * callbacks and running-action counts they leave. Durations therefore turn into frame counts, so
 * 0.5 s is 30 steps, and many tests step a little further to show that nothing happens after the
 * end. Several tests let a callback or a dropped action destroy nodes while actions are being
 * updated or removed. In those, which variable still holds a reference to a node is part of the
 * setup, so the inner blocks and the resets to null matter.
 */
#include "CoreFixture.h"

#include "engine/core/Actions.h"

using namespace engine;

TEST_F(CoreTest, EasedScaleEndsOnItsTargetValue)
{
    auto n = Node::create();
    scene->addChild(n);
    n->setScale(0.3f);
    n->runAction(EaseAction::create(Ease::SineOut, ScaleTo::create(0.4f, 1.0f)));
    // Twelve steps are 0.2 s, half of the 0.4 s. SineOut gives about 0.707 there, so the scale is
    // near 0.3 + 0.7 * 0.707 = 0.795, strictly between start and target.
    steps(12);
    EXPECT_GT(n->getScaleX(), 0.3f);
    EXPECT_LT(n->getScaleX(), 1.0f);
    steps(12);
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    n->runAction(EaseAction::create(Ease::BounceOut, ScaleTo::create(0.3f, 0.9f, 0.8f)));
    steps(18);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.8f);
}

TEST_F(CoreTest, SequenceRunsInOrderAndCallsAtTheRightFrame)
{
    auto n = Node::create();
    scene->addChild(n);
    std::vector<int> calls;
    int frame = 0;
    n->runAction(
        Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { calls.push_back(frame); }),
                          MoveTo::create(0.5f, {60, 0}), CallFunc::create([&] { calls.push_back(frame); })}));
    // The callbacks capture frame by reference, so the loop must use the outer variable and count
    // from 1 for them to record the step in progress. The delay ends on step 30 and the move 30
    // steps later on 60, each callback running in the step that completes the action before it.
    // The last ten steps would expose a repeated call.
    for (frame = 1; frame <= 70; ++frame) Director::getInstance()->step(1.0f / 60);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], 30);
    EXPECT_EQ(calls[1], 60);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
}

TEST_F(CoreTest, TaggedRepeatForeverCanBeFoundAndStopped)
{
    auto n = Node::create();
    scene->addChild(n);
    // Builds a new action on each call, so the tag lookup below is what keeps a second copy from
    // running.
    auto pulse = [] {
        auto a = RepeatForever::create(
            Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 1.0f)}));
        a->setTag(42);
        return a;
    };
    // The guard a caller uses to start a repeating effect only once.
    for (int i = 0; i < 2; ++i)
        if (!n->getActionByTag(42)) n->runAction(pulse());
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Ten seconds are 25 rounds of the 0.4 s pulse, enough for a drift between rounds to push the
    // scale out of its range.
    steps(600);
    EXPECT_NE(n->getActionByTag(42), nullptr);
    EXPECT_GE(n->getScaleX(), 1.0f);
    // The small margin allows for float rounding at the peak of the interpolation.
    EXPECT_LE(n->getScaleX(), 1.2f + 1e-5f);
    n->stopActionByTag(42);
    EXPECT_EQ(n->getActionByTag(42), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(CoreTest, RemoveSelfAtTheEndOfASequenceDestroysTheNodeSafely)
{
    bool afterRemoval = false;
    {
        // The local reference ends with this block, leaving the scene as the node's owner, so
        // RemoveSelf takes the node away while its own sequence is still being stepped.
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(Sequence::create({ScaleTo::create(0.1f, 2), RemoveSelf::create(),
                                       CallFunc::create([&] { afterRemoval = true; })}));
    }
    steps(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(afterRemoval) << "a cleaned-up node runs nothing after its removal";
}

TEST_F(CoreTest, ActionCallbackThatRemovesItsParentIsSafe)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // A raw pointer keeps the callback from owning the parent. The removal then drops the last
    // reference to it in the middle of its child's action, while the child lives on through the
    // local variable.
    Node* rawParent = parent.get();
    parent = nullptr; // only the scene keeps it now
    int calls = 0;
    child->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] {
                                           ++calls;
                                           rawParent->removeFromParent();
                                       })}));
    // Another node's action on the same frame must still run.
    auto other = Node::create();
    scene->addChild(other);
    other->runAction(MoveTo::create(0.1f, {5, 5}));
    steps(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
}

// An action may hold the last reference to a node with actions of its own:
// dropping that action destroys the node, whose destructor removes its actions
// while the manager is still removing the first one.
TEST_F(CoreTest, DroppingAnActionThatOwnsANodeWithActionsIsSafe)
{
    auto holder = Node::create();
    scene->addChild(holder);
    {
        auto owned = Node::create();
        for (int i = 0; i < 8; ++i) owned->runAction(RepeatForever::create(RotateBy::create(1, 90)));
        // The closure copies the reference, so after this block the callback is the only owner of
        // the node and its eight actions. Two steps never reach the 1 s delay, so the callback
        // itself does not run.
        holder->runAction(
            RepeatForever::create(Sequence::create({DelayTime::create(1), CallFunc::create([owned] {})})));
    }
    steps(2);
    holder->stopAllActions();
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    // A new action on the same node shows that the manager still accepts and finishes work after
    // the nested removal.
    holder->runAction(MoveTo::create(0.1f, {5, 5}));
    steps(10);
    EXPECT_EQ(holder->getPosition(), Vec2(5, 5));
}

TEST_F(CoreTest, SpawnAndRepeatFinishTogether)
{
    auto n = Node::create();
    scene->addChild(n);
    n->runAction(Spawn::create({MoveBy::create(0.5f, {50, 0}), FadeTo::create(1.0f, 0)}));
    // Half a second completes the move but only half of the fade: 255 * 0.5 = 127.5, hence 128
    // with a margin of 1. The spawn goes on until its longest member ends.
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 50);
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    steps(30);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    int count = 0;
    n->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++count; })}), 3));
    // Three rounds of 0.25 s need 45 steps; the remaining 75 would show a fourth round.
    steps(120);
    EXPECT_EQ(count, 3);
}

TEST_F(CoreTest, ActionsWaitWhileTheirNodeIsNotRunning)
{
    auto n = Node::create();
    n->runAction(MoveTo::create(0.5f, {10, 0}));
    // Twice the action's duration passes while the node is outside the scene. None of it may
    // count, so the full 30 steps are still needed after joining.
    steps(60);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n);
    steps(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10);
}

// A node made and given its actions inside another node's action callback, before it
// joins the scene (as overlays are): its actions run from the next frame on.
TEST_F(CoreTest, ActionsOfANodeMadeInsideAnActionCallbackRun)
{
    auto maker = Node::create();
    scene->addChild(maker);
    int called = 0;
    maker->runAction(Sequence::create(
        {DelayTime::create(0.05f), CallFunc::create([&] {
             auto made = Node::create();
             // The zero delay makes the sequence finish in the first step that updates it, so
             // called stays 0 if the new node's actions are never picked up.
             made->runAction(Sequence::create({DelayTime::create(0), CallFunc::create([&] { ++called; })}));
             scene->addChild(made);
         })}));
    steps(10);
    EXPECT_EQ(called, 1);
}

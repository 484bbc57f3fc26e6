/*
 * Checks how the view maps a screen to design space and what one director step does: run posted
 * tasks, change scenes, draw. Scene changes and tasks are requested first and take effect only
 * when the director is stepped, so the tests look at the state both before and after a step.
 * Drawing is observed through a recording renderer, whose command list holds the latest frame and
 * is read back as quads or commands.
 */
#include "CoreFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/RecordingRenderer.h"
#include "engine/core/Transition.h"

#include <atomic>
#include <thread>

using namespace engine;

TEST(DesignResolution, VisibleSizeFollowsPolicyAndScreen)
{
    struct Case {
        Size screen;
        Size design;
        ResolutionPolicy policy;
        Size visible;
    };
    // ExactFit stretches the design to the screen, so the visible size stays 720x1280 whatever the
    // screen's shape. FixedWidth keeps only the width and derives the height: a 1080x2160 screen
    // has a scale of 1080 / 720 = 1.5, so 2160 / 1.5 = 1440 is visible and the design height of
    // 1520 has no effect.
    const Case cases[] = {
        {{1080, 1920}, {720, 1280}, ResolutionPolicy::ExactFit, {720, 1280}},
        {{1080, 2160}, {720, 1280}, ResolutionPolicy::ExactFit, {720, 1280}},
        {{1080, 2340}, {720, 1280}, ResolutionPolicy::ExactFit, {720, 1280}},
        {{1080, 1920}, {720, 1520}, ResolutionPolicy::FixedWidth, {720, 1280}},
        {{1080, 2160}, {720, 1520}, ResolutionPolicy::FixedWidth, {720, 1440}},
        {{1080, 2340}, {720, 1520}, ResolutionPolicy::FixedWidth, {720, 1560}},
    };
    for (const auto& c : cases) {
        auto view = View::create("t", c.screen);
        EXPECT_EQ(view->getVisibleSize(), c.screen) << "before a design resolution the frame is visible";
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        Size v = view->getVisibleSize();
        EXPECT_NEAR(v.width, c.visible.width, 1e-3);
        EXPECT_NEAR(v.height, c.visible.height, 1e-3);
        EXPECT_EQ(view->getVisibleOrigin(), Vec2(0, 0));
        // The top-left pixel is the top-left of the visible design area.
        Vec2 topLeft = view->screenToDesign({0, 0});
        // Screen y grows downwards and design y upwards, so pixel row 0 lands on the full visible
        // height and the last row on 0.
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.visible.height, 1e-3);
        Vec2 bottomRight = view->screenToDesign({c.screen.width, c.screen.height});
        EXPECT_NEAR(bottomRight.x, c.visible.width, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
    }
}

TEST_F(CoreTest, ReplaceSceneTakesEffectAtTheEndOfTheNextStep)
{
    auto* d = Director::getInstance();
    auto next = Scene::create();
    d->replaceScene(next);
    // Until the step, the old scene stays the running one and the new one has not been entered, so
    // code that asks for a replacement can go on using its current scene.
    EXPECT_EQ(d->getRunningScene(), scene.get());
    EXPECT_FALSE(next->isRunning());
    steps(1);
    EXPECT_EQ(d->getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(CoreTest, TransitionRunsBothScenesThenHandsOver)
{
    auto* d = Director::getInstance();
    RecordingRenderer renderer;
    d->setRenderer(&renderer);
    auto next = Scene::create();
    auto marker = LayerColor::create({255, 0, 0, 255});
    next->addChild(marker);
    auto transition = TransitionScene::create(TransitionKind::CrossFade, 0.5f, next);
    ASSERT_TRUE(transition);
    d->replaceScene(transition);
    // The first step only installs the transition; from then on both the outgoing and the incoming
    // scene count as running.
    steps(1);
    EXPECT_EQ(d->getRunningScene(), transition.get());
    EXPECT_TRUE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    steps(14); // 15 of 30 frames
    // One frame of thirty is 0.033 of the progress, so the margin of 0.04 accepts 14/30 = 0.467 as
    // well as 15/30.
    EXPECT_NEAR(transition->getProgress(), 0.5f, 0.04f);
    const auto& cmds = renderer.commands();
    ASSERT_FALSE(cmds.empty());
    EXPECT_EQ(cmds.front().kind, RecordingRenderer::Command::TransitionBegin);
    EXPECT_EQ(cmds.front().transitionKind, TransitionKind::CrossFade);
    // This makes 31 steps for a 30-frame transition, which leaves one for the installing step and
    // the hand-over.
    steps(16);
    EXPECT_EQ(d->getRunningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(marker->isRunning());
    // With the transition gone, the frame opens directly with the marker's colour quad and no
    // TransitionBegin.
    EXPECT_EQ(renderer.commands().front().kind, RecordingRenderer::Command::Quad);
}

TEST_F(CoreTest, TransitionRejectsKindsOutsideTheTable)
{
    auto next = Scene::create();
    // A value cast from an integer can lie outside the enumeration on either side, and create
    // answers with null, as it does for a missing target scene.
    EXPECT_FALSE(TransitionScene::create(TransitionKind(41), 1, next));
    EXPECT_FALSE(TransitionScene::create(TransitionKind(-2), 1, next));
    EXPECT_FALSE(TransitionScene::create(TransitionKind::FadeBlack, 1, nullptr));
}

TEST_F(CoreTest, TasksPostedFromAnotherThreadRunOnTheNextStep)
{
    auto* d = Director::getInstance();
    std::atomic<int> ran{0};
    // This needs no atomic: the tasks that write it run on the stepping thread, after the worker
    // has been joined.
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            d->runOnMainThread([&] {
                ++ran;
                ranOn = std::this_thread::get_id();
            });
    });
    // Joining first makes the next two checks exact: all 100 tasks are queued and none has run on
    // the worker.
    worker.join();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(d->pendingTaskCount(), 100u);
    steps(1);
    EXPECT_EQ(ran.load(), 100);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A task that posts another: the second waits one more step.
    d->runOnMainThread([&] { d->runOnMainThread([&] { ran = -1; }); });
    // This step runs the outer task only. What it posts goes to the following step, so a task that
    // keeps posting itself cannot hold up a frame.
    steps(1);
    EXPECT_EQ(ran.load(), 100);
    steps(1);
    EXPECT_EQ(ran.load(), -1);
}

TEST_F(CoreTest, DrawOrderPutsNegativeZBeneathTheParent)
{
    auto* d = Director::getInstance();
    RecordingRenderer renderer;
    d->setRenderer(&renderer);
    auto parent = LayerColor::create({0, 0, 255, 255}, 10, 10);
    auto below = LayerColor::create({255, 0, 0, 255}, 10, 10);
    auto above = LayerColor::create({0, 255, 0, 255}, 10, 10);
    below->setCascadeColorEnabled(false); // keep their own colours to tell them apart
    above->setCascadeColorEnabled(false);
    // The upper child is added first, so the expected order can come only from z and not from the
    // order of adding.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    scene->addChild(parent);
    steps(1);
    auto quads = renderer.quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].r, 1.0f); // red (below)
    EXPECT_EQ(quads[1].b, 1.0f); // blue (the parent)
    EXPECT_EQ(quads[2].g, 1.0f); // green (above)
}

TEST_F(CoreTest, InvisibleNodesAndTheirChildrenAreNotDrawn)
{
    auto* d = Director::getInstance();
    RecordingRenderer renderer;
    d->setRenderer(&renderer);
    auto parent = LayerColor::create({0, 0, 255, 128}, 10, 10);
    parent->addChild(LayerColor::create({255, 0, 0, 255}, 10, 10));
    scene->addChild(parent);
    steps(1);
    ASSERT_EQ(renderer.quads().size(), 2u);
    // The child's own alpha is 255, so 128 / 255 = 0.502 can come only from the parent. It is quad
    // 1 because the parent draws first.
    EXPECT_NEAR(renderer.quads()[1].a, 128 / 255.0f, 1e-3) << "opacity cascades into drawing";
    parent->setVisible(false);
    steps(1);
    EXPECT_TRUE(renderer.quads().empty());
}

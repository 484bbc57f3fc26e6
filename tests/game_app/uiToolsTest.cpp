// The UI helpers: node search, effects with callbacks, bounces, timelines,
// particles and moving nodes.
#include "AppTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Timeline.h"
#include "game/app/uiTools.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Vec2;

// Gives each test a running scene. Nodes whose effects or actions are to advance with stepFrames
// are added under scene_.
class UiToolsTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before the director and scenes are used.
        AppTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    // A tag of -1 stands for a node that no test looks up by tag.
    static RefPtr<Node> named(const std::string& name, int tag = -1)
    {
        RefPtr<Node> node = Node::create();
        node->setName(name);
        node->setTag(tag);
        return node;
    }

    RefPtr<engine::Scene> scene_;
};

TEST_F(UiToolsTest, NodeSearchIsDepthFirstFromTheRootItself)
{
    RefPtr<Node> root = named("Root", 1);
    // Two nodes are called Target and differ by tag, so the tag tells which one a search by name
    // has found.
    RefPtr<Node> a = named("A", 2), b = named("Target", 3), deep1 = named("Deep1"), deep2 = named("Deep2");
    RefPtr<Node> deepTarget = named("Target", 4), last = named("Last", 5);
    root->addChild(a);
    a->addChild(deep1);
    deep1->addChild(deep2);
    deep2->addChild(deepTarget); // three levels below a, before b in child order
    root->addChild(b);
    root->addChild(last);

    EXPECT_EQ(uiTools::seekNodeByName(root, "Root"), root.get());
    // The visiting order is Root, A, Deep1, Deep2, then the Target with tag 4. A breadth-first
    // search would meet the one with tag 3 first.
    EXPECT_EQ(uiTools::seekNodeByName(root, "Target"), deepTarget.get()) << "the first in pre-order";
    EXPECT_EQ(uiTools::seekNodeByName(root, "Last"), last.get());
    EXPECT_EQ(uiTools::seekNodeByName(root, "target"), nullptr) << "names match exactly";
    EXPECT_EQ(uiTools::seekNodeByName(nullptr, "Root"), nullptr);
    EXPECT_EQ(uiTools::seekNodeByTag(root, 1), root.get());
    EXPECT_EQ(uiTools::seekNodeByTag(root, 3), b.get());
    EXPECT_EQ(uiTools::seekNodeByTag(root, 4), deepTarget.get());
    EXPECT_EQ(uiTools::seekNodeByTag(root, 99), nullptr);
}

TEST_F(UiToolsTest, EffectsScaleOverTheirTimeAndThenCallBack)
{
    struct Case {
        const char* what;
        // The four effects share this signature, which lets one loop run them all: node, callback,
        // seconds, then the x and y scale of the small end.
        void (*effect)(Node*, uiTools::NodeCallback, float, float, float);
        float startScale, endScale;
    };
    const Case cases[] = {
        {"open", uiTools::uiOpenEffect, 0.3f, 1.0f},
        {"exit", uiTools::uiExitEffect, 1.0f, 0.3f},
        {"press", uiTools::uiButtonPressedEffect, 0.3f, 1.0f},
        {"release", uiTools::uiButtonReleaseEffect, 1.0f, 0.3f},
    };
    for (const Case& c : cases) {
        RefPtr<Node> node = Node::create();
        scene_->addChild(node);
        // The callback captures this variable by reference, so the effect has to finish before the
        // loop round ends.
        Node* calledWith = nullptr;
        c.effect(
            node, [&](Node* n) { calledWith = n; }, 0.5f, 0.3f, 0.3f);
        // The start scale is set by the call itself, before a frame has passed.
        EXPECT_FLOAT_EQ(node->getScaleX(), c.startScale) << c.what;
        // 15 frames are 0.25 s, half of the 0.5 s: the scale must lie strictly between its ends
        // and the callback must not have run yet.
        stepFrames(15);
        EXPECT_GT(node->getScaleX(), std::min(c.startScale, c.endScale)) << c.what;
        EXPECT_LT(node->getScaleX(), std::max(c.startScale, c.endScale)) << c.what;
        EXPECT_EQ(calledWith, nullptr) << c.what;
        // 31 frames in all are about 0.52 s, one frame more than the effect needs, which absorbs
        // rounding in the summed frame times.
        stepFrames(16);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.endScale) << c.what;
        EXPECT_EQ(calledWith, node.get()) << c.what;

        c.effect(node, nullptr, 0.1f, 0.3f, 0.3f); // no callback is fine
        stepFrames(10);
    }
}

TEST_F(UiToolsTest, ARepeatingBounceStartsOncePerTagAndStops)
{
    RefPtr<Node> node = Node::create();
    scene_->addChild(node);
    uiTools::NodeJumpRepeatAction(node, 42, 1.2f, 1.0f);
    // The tag is already running, so this call changes nothing: one action remains, and the peak
    // measured below is 1.2, not 1.5.
    uiTools::NodeJumpRepeatAction(node, 42, 1.5f, 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    stepFrames(12); // 0.2 s: at the top of the first bounce
    EXPECT_NEAR(node->getScaleX(), 1.2f, 1e-3);
    stepFrames(12);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3);
    // Two more seconds are five full bounces of 0.4 s, enough to tell a repeating action from a
    // single one.
    stepFrames(120);
    EXPECT_NE(node->getActionByTag(42), nullptr) << "for ever";
    uiTools::NodeJumpRepeatActionStop(node, 42);
    EXPECT_EQ(node->getActionByTag(42), nullptr);
    uiTools::NodeJumpRepeatActionStop(node, 42); // nothing to stop

    // The single bounce takes 0.25 s each way. With 2.0 and 0.5 its peak is 1.0, which equals
    // their product, and it comes to rest at 0.5 and leaves no action behind.
    uiTools::NodeJumpAction(node, 0.25f, 2.0f, 0.5f);
    stepFrames(15);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3);
    stepFrames(15);
    EXPECT_NEAR(node->getScaleX(), 0.5f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(UiToolsTest, ATimelineStateShowsFiveFramesPerStateAndStays)
{
    RefPtr<Node> root = engine::LayoutLoader::loadNode("Node_TestStates.csb");
    ASSERT_NE(root, nullptr);
    scene_->addChild(root);
    Node* sprite = uiTools::seekNodeByName(root, "Sprite_state");

    // An int argument picks a state, and the timeline stops at 3 * 5 = frame 15 although 30 frames
    // are stepped. In this layout the sprite's x equals the frame number, so the position confirms
    // the frame.
    engine::Timeline* timeline = uiTools::playTimeLineAni(root.get(), "Node_TestStates.csb", 3);
    ASSERT_NE(timeline, nullptr);
    stepFrames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 15);

    // The first timeline is stopped before another one is started on the same root.
    root->stopAllActions();
    // A bool selects the other overload, where true means looping. Passing 1 instead would ask for
    // state 1.
    engine::Timeline* looping = uiTools::playTimeLineAni(root.get(), "Node_TestStates.csb", true);
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->isLooping());
    stepFrames(10);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 10);

    // A layout that cannot be found gives null, so callers must check the result before using it.
    EXPECT_EQ(uiTools::playTimeLineAni(root.get(), "Node_Missing.csb", false), nullptr);
}

TEST_F(UiToolsTest, ParticlesArePlacedOnTheNodeOrBesideItAndRemoveThemselves)
{
    RefPtr<Node> holder = Node::create();
    holder->setContentSize({100, 60});
    holder->setPosition(200, 300);
    scene_->addChild(holder);

    uiTools::playPaticeChildTo(holder, "lizi/test_burst.plist", {5, -5});
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    Node* inside = holder->getChildren()[0].get();
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(inside), nullptr);
    // Placed at the middle of the holder plus the offset, in the holder's own coordinates: 100 / 2
    // + 5 = 55 and 60 / 2 - 5 = 25.
    EXPECT_EQ(inside->getPosition(), Vec2(55, 25));
    EXPECT_EQ(inside->getLocalZOrder(), 1);

    // This variant adds the particles to the node's parent, at the node's position plus the
    // offset: 200 + 10 = 210. They become child 1 of the scene, after holder.
    uiTools::playPaticePosTo(holder, "lizi/test_burst.plist", {10, 0});
    ASSERT_EQ(scene_->getChildrenCount(), 2u);
    Node* beside = scene_->getChildren()[1].get();
    EXPECT_EQ(beside->getPosition(), Vec2(210, 300));

    // Without a parent there is nowhere to put the particles, so the call does nothing.
    RefPtr<Node> orphan = Node::create();
    uiTools::playPaticePosTo(orphan, "lizi/test_burst.plist", {});
    EXPECT_EQ(orphan->getChildrenCount(), 0u);

    // One second is well past both times. The plain pointers inside and beside must not be used
    // from here on, as the nodes have left the tree.
    stepFrames(60); // 0.1 s of emission, 0.2 s of life
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(UiToolsTest, MovingANodeKeepsItAliveAndCentresItOnTheTarget)
{
    RefPtr<Node> root = named("Root");
    RefPtr<Node> group = named("Group");
    root->addChild(group);
    // The group holds the lasting reference to the badge, so moveNodeTo must keep its own while it
    // detaches the node, or the node would be destroyed between the two parents.
    group->addChild(named("Badge"));
    RefPtr<Node> target = Node::create();
    target->setContentSize({80, 40});

    Node* badge = uiTools::moveNodeTo(root, "Badge", target, 7);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getParent(), target.get());
    EXPECT_EQ(badge->getLocalZOrder(), 7);
    // The centre of the target: 80 / 2 = 40 and 40 / 2 = 20.
    EXPECT_EQ(badge->getPosition(), Vec2(40, 20));
    EXPECT_EQ(group->getChildrenCount(), 0u);
    EXPECT_EQ(uiTools::moveNodeTo(root, "Missing", target, 0), nullptr);

    RefPtr<Node> ref = named("Ref");
    ref->setPosition(11, 22);
    root->addChild(ref);
    // The position is copied as it stands, without converting between parents. The three overloads
    // differ in which of the two nodes is looked up by name under root.
    uiTools::movePositionTo(group, ref);
    EXPECT_EQ(group->getPosition(), Vec2(11, 22));
    ref->setPosition(33, 44);
    uiTools::movePositionTo(root, "Group", ref);
    EXPECT_EQ(group->getPosition(), Vec2(33, 44));
    RefPtr<Node> other = Node::create();
    // The node being moved need not be in the tree; just the reference is searched for.
    uiTools::movePositionTo(root, other, "Ref");
    EXPECT_EQ(other->getPosition(), Vec2(33, 44));
}

TEST_F(UiToolsTest, RectanglesCollideUnlessApartOnAnAxis)
{
    struct Case {
        Vec2 a;
        engine::Size sa;
        Vec2 b;
        engine::Size sb;
        bool collide;
    };
    // Touching counts as colliding: an offset of 10 with sizes of 10 collides, 10.5 leaves a gap
    // on x, and -11 leaves a gap on y.
    const Case cases[] = {
        {{0, 0}, {10, 10}, {5, 5}, {10, 10}, true},
        {{0, 0}, {10, 10}, {10, 0}, {10, 10}, true}, // edges touch
        {{0, 0}, {10, 10}, {10.5f, 0}, {10, 10}, false},
        {{0, 0}, {10, 10}, {0, -11}, {10, 10}, false},
        {{0, 0}, {100, 2}, {40, 0}, {2, 100}, true}, // a cross
    };
    for (const Case& c : cases) EXPECT_EQ(uiTools::isRectCollision(c.a, c.sa, c.b, c.sb), c.collide);
}

TEST_F(UiToolsTest, DateHelpersReadTheReplaceableClock)
{
    clock_.setLocal(2024, 2, 29, 23, 59, 59);
    MyDate now = uiTools::getcurrTime();
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29);
    // Counted from 0: 31 days of January plus 28 gives 59 for 29 February.
    EXPECT_EQ(now.yearDay, 59);
    EXPECT_EQ(uiTools::GetAbsDays(now), 738944);
    EXPECT_EQ(uiTools::GetAbsSecs(now), 86399);
    // Both calls must return the same pointer, so there is one shared instance.
    EXPECT_EQ(uiTools::getInstance(), uiTools::getInstance());
}

} // namespace

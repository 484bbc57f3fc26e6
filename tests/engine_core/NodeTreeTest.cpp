/*
 * Checks how a tree of nodes behaves through its public calls: draw order of children, geometry,
 * cascaded opacity and colour, entering and leaving the running scene, actions across a removal,
 * lookups, and reference counting. Most cases build a small tree by hand and compare it with
 * values worked out beforehand. Those that depend on running state hang their nodes under the
 * fixture's scene, and the action case also advances time with steps().
 */
#include "CoreFixture.h"

#include "engine/core/Actions.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

// The names used are single letters, so the joined string reads directly as the child order:
// "bdac" means b comes first.
std::string childOrder(Node* parent)
{
    std::string s;
    for (auto& c : parent->getChildren()) s += c->getName();
    return s;
}

// Counts enter and exit calls. Each override runs Node's own version first, because that is what
// keeps the running state and the children in step; the counter is added on top.
struct CountingNode : Node {
    static RefPtr<CountingNode> create() { return makeRef<CountingNode>(); }
    void onEnter() override
    {
        Node::onEnter();
        ++entered;
    }
    void onExit() override
    {
        Node::onExit();
        ++exited;
    }
    int entered = 0, exited = 0;
};

} // namespace

TEST_F(CoreTest, ChildrenSortByZOrderAndKeepArrivalOrderForEqualZ)
{
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::string expected;
    };
    // Children go by ascending z, and equal z keeps the order of adding. In the third case b and d
    // share -1 and a and c share 1, giving b, d, a, c. In the last, 5, 5, 999, 9999 gives a, c, d,
    // b.
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
        {{{"a", 2}, {"b", 1}, {"c", 0}}, "cba"},
        {{{"a", 1}, {"b", -1}, {"c", 1}, {"d", -1}}, "bdac"},
        {{{"a", 5}, {"b", 9999}, {"c", 5}, {"d", 999}}, "acdb"},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        for (auto& [name, z] : c.adds) {
            auto n = Node::create();
            n->setName(name);
            parent->addChild(n, z);
        }
        EXPECT_EQ(childOrder(parent), c.expected);
    }
}

TEST_F(CoreTest, ReorderingMovesAChildBehindOthersOfItsNewZ)
{
    auto parent = Node::create();
    for (const char* name : {"a", "b", "c"}) {
        auto n = Node::create();
        n->setName(name);
        parent->addChild(n, 1);
    }
    parent->getChildByName("a")->setLocalZOrder(1); // same z, but arrives again: last
    EXPECT_EQ(childOrder(parent), "bca");
    // From b, c, a all at z 1, lowering c to 0 puts it in front and leaves b before a.
    parent->getChildByName("c")->setLocalZOrder(0);
    EXPECT_EQ(childOrder(parent), "cba");
}

TEST_F(CoreTest, BoundingBoxFollowsAnchorScaleAndRotation)
{
    struct Case {
        Vec2 position, anchor;
        Size size;
        float sx, sy, rotation;
        Rect expected;
    };
    // The box is the upright rectangle around the transformed node, in the parent's space. Third
    // case: 50x20 scaled by 2 and 3 is 100x60, and the centred anchor puts its corner at 100-50,
    // 100-30. Turned by 90 degrees, 40x20 becomes 20x40 about the centre. A scale of -1 mirrors x
    // to 0..10, yet the width stays positive.
    const Case cases[] = {
        {{100, 100}, {0, 0}, {50, 20}, 1, 1, 0, {100, 100, 50, 20}},
        {{100, 100}, {0.5f, 0.5f}, {50, 20}, 1, 1, 0, {75, 90, 50, 20}},
        {{100, 100}, {0.5f, 0.5f}, {50, 20}, 2, 3, 0, {50, 70, 100, 60}},
        {{0, 0}, {1, 1}, {10, 10}, 1, 1, 0, {-10, -10, 10, 10}},
        {{0, 0}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {-10, -20, 20, 40}},
        {{10, 10}, {0, 0}, {10, 10}, -1, 1, 0, {0, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        auto n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        Rect r = n->getBoundingBox();
        EXPECT_NEAR(r.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(r.minY(), c.expected.minY(), 1e-3);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(CoreTest, WorldSpaceConversionsThroughNestedScaledParents)
{
    // outer has no content size, so its anchor shifts nothing and its origin lies exactly at (100,
    // 200).
    auto outer = Node::create();
    outer->setPosition(100, 200);
    outer->setScale(2);
    auto inner = Node::create();
    inner->setContentSize({30, 30});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 20);
    outer->addChild(inner);
    scene->addChild(outer);

    // Bottom-left of inner: (10-15, 20-15) in outer = (-5, 5) -> world (90, 210).
    Vec2 world = inner->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 90, 1e-4);
    EXPECT_NEAR(world.y, 210, 1e-4);
    Vec2 back = inner->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // The AR variant measures from the anchor instead of the bottom-left corner. The anchor sits
    // at inner's position (10, 20), so the world point is 100 + 2*10, 200 + 2*20.
    Vec2 centre = inner->convertToWorldSpaceAR({0, 0});
    EXPECT_NEAR(centre.x, 120, 1e-4);
    EXPECT_NEAR(centre.y, 240, 1e-4);
    // The bounding box stays in the parent's (outer's) space.
    EXPECT_EQ(inner->getBoundingBox(), Rect(-5, 5, 30, 30));
}

TEST_F(CoreTest, OpacityAndColourCascadeUnlessSwitchedOff)
{
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    auto child = Node::create();
    child->setOpacity(128);
    parent->addChild(child);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, shown as 64. The child's
    // own colour was left at white, so the parent's colour comes through unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The switches are set on the child that receives the values, not on the parent that passes
    // them down. With them off the child shows its own 128 and white.
    child->setCascadeOpacityEnabled(false);
    child->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
}

TEST_F(CoreTest, EnterAndExitFollowTheRunningScene)
{
    auto parent = CountingNode::create();
    auto child = CountingNode::create();
    // Joining a parent that is not running must not enter the child; that happens when the parent
    // itself joins the scene.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->entered, 1);
    // Moving a node to another parent exits and enters it once, and keeps it alive.
    auto other = Node::create();
    scene->addChild(other);
    other->addChild(child);
    EXPECT_EQ(child->getParent(), other.get());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->exited, 1);
    EXPECT_EQ(child->entered, 2);
    // The child is a grandchild of the scene here, so its exit has to come down through other.
    scene->removeChild(other);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->exited, 2);
}

TEST_F(CoreTest, RemovingWithCleanupStopsActionsButWithoutCleanupKeepsThem)
{
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(MoveTo::create(1, {100, 0}));
    b->runAction(MoveTo::create(1, {100, 0}));
    a->removeFromParentAndCleanup(true);
    b->removeFromParentAndCleanup(false);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 1u);
    // Back in the scene, b goes on where it was.
    scene->addChild(b);
    // Sixty steps of 1/60 second cover the whole one-second move. b must have kept its action
    // paused while detached, and it must resume without being run again.
    steps(60);
    EXPECT_NEAR(b->getPositionX(), 100, 1e-3);
}

TEST_F(CoreTest, ChildAndNameAndTagLookups)
{
    auto parent = Node::create();
    auto x = Node::create();
    parent->addChild(x, 0, "x");
    auto y = Node::create();
    // The third argument picks the overload: a string is stored as the name, an integer as the
    // tag.
    parent->addChild(y, 0, 7);
    EXPECT_EQ(parent->getChildByName("x"), x.get());
    EXPECT_EQ(parent->getChildByTag(7), y.get());
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    // y still holds a reference after the removal, so its cleared parent can be read.
    EXPECT_EQ(y->getParent(), nullptr);
}

TEST_F(CoreTest, RefPtrOwnershipReleasesExactlyOnce)
{
    struct Tracked : Ref {
        explicit Tracked(int* d) : deaths(d) {}
        ~Tracked() override { ++*deaths; }
        int* deaths;
    };
    int deaths = 0;
    {
        RefPtr<Tracked> a(new Tracked(&deaths));
        RefPtr<Tracked> b = a;
        EXPECT_EQ(a->referenceCount(), 2);
        // A move hands the reference over, so the count stays at 2 and b becomes null; a copy
        // would have made it 3.
        RefPtr<Tracked> c = std::move(b);
        EXPECT_EQ(b.get(), nullptr);
        EXPECT_EQ(a->referenceCount(), 2);
        // Both pointers already hold the same object. The assignment must neither drop it nor
        // leave an extra reference, or deaths would not be exactly 1 after the block.
        a = c; // self-assignment through another pointer
        EXPECT_EQ(a->referenceCount(), 2);
    }
    EXPECT_EQ(deaths, 1);
}

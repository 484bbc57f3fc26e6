/*
 * Checks when per-frame updates and timed callbacks run, and that nodes and callbacks may be
 * removed while the scheduler is at work. Each test schedules on a node, advances time with
 * steps() at 1/60 second a step, and compares counters. Callbacks run only while their node is in
 * the running scene.
 */
#include "CoreFixture.h"

using namespace engine;

namespace {
struct Ticker : Node {
    static RefPtr<Ticker> create() { return makeRef<Ticker>(); }
    void update(float dt) override
    {
        ++ticks;
        total += dt;
        // Zero means the node never removes itself; otherwise it leaves during that tick, in the
        // middle of the scheduler's pass.
        if (removeAt && ticks == removeAt) removeFromParent();
    }
    int ticks = 0;
    float total = 0;
    int removeAt = 0;
};
} // namespace

TEST_F(CoreTest, UpdateRunsEveryFrameWhileRunning)
{
    auto t = Ticker::create();
    t->scheduleUpdate();
    steps(5);
    EXPECT_EQ(t->ticks, 0) << "not in the scene yet";
    scene->addChild(t);
    steps(5);
    EXPECT_EQ(t->ticks, 5);
    EXPECT_NEAR(t->total, 5 / 60.0f, 1e-6);
    t->unscheduleUpdate();
    steps(5);
    EXPECT_EQ(t->ticks, 5);
}

TEST_F(CoreTest, ANodeThatRemovesItselfInUpdateIsDestroyedSafely)
{
    Ticker* raw = nullptr;
    {
        auto t = Ticker::create();
        t->removeAt = 3;
        t->scheduleUpdate();
        scene->addChild(t);
        raw = t.get();
    }
    (void)raw;
    steps(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CoreTest, OnceRepeatAndDelayedCallbacks)
{
    auto n = Node::create();
    scene->addChild(n);
    int once = 0, repeated = 0, forever = 0;
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // The 2 counts repeats after the first run, so the callback runs three times in all.
    n->schedule([&](float) { ++repeated; }, 0.1f, 2, 0.0f, "three times");
    n->schedule([&](float) { ++forever; }, 1.0f, "each second");
    EXPECT_TRUE(n->isScheduled("once"));
    // 29 steps are about 0.483 s, still short of 0.5; the thirtieth reaches it.
    steps(29);
    EXPECT_EQ(once, 0);
    steps(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("once"));
    steps(150);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    // 30 + 150 steps make 3 seconds, one call for each.
    EXPECT_EQ(forever, 3);
    n->removeFromParent(); // with cleanup: nothing of it runs again
    scene->addChild(n);
    steps(120);
    EXPECT_EQ(forever, 3);
}

TEST_F(CoreTest, CallbacksMayUnscheduleThemselvesAndScheduleOthers)
{
    auto n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    n->schedule(
        [&](float) {
            ++a;
            n->unschedule("a");
            n->scheduleOnce([&](float) { ++b; }, 0, "b");
        },
        0, "a");
    steps(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

// A timer's callback may hold the last reference to a node with timers of its own:
// dropping that callback destroys the node, whose destructor unschedules its timers
// while the scheduler is still removing the first one.
TEST_F(CoreTest, DroppingATimerThatOwnsANodeWithTimersIsSafe)
{
    auto holder = Node::create();
    scene->addChild(holder);
    int ownedTicks = 0;
    {
        auto owned = Node::create();
        for (int i = 0; i < 8; ++i)
            owned->schedule([&](float) { ++ownedTicks; }, 0, "tick" + std::to_string(i));
        // Capturing by value makes the callback an owner, the only one once the block ends.
        holder->schedule([owned](float) {}, 0, "keeps");
    }
    steps(2);
    EXPECT_EQ(ownedTicks, 0) << "the owned node is not running";
    holder->unschedule("keeps");
    holder->scheduleOnce([](float) {}, 0.1f, "after");
    steps(10);
}

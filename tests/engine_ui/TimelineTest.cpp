/*
 * Checks timelines loaded with a layout: the values shown at a frame, playing once and looping,
 * events and the last-frame callback, and what happens when a callback or a stop takes nodes away.
 * The fixture loads one animated document, puts its tree in the scene and runs its timeline on the
 * root; a test then calls play() or gotoFrameAndPause() and steps the director, where one step of
 * 1/60 s is one frame. The ownership tests drop their own references first, because a reference
 * kept by the test would hide an object destroyed too early.
 */
#include "UiFixture.h"

#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeSearch.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// A box moved, scaled, turned, faded, hidden and tinted over frames 0..20,
// a hold-only track, and events at frames 0, 10 and 20.
const char* kAnimated = R"({
  "version": 1,
  "root": { "type": "Node", "name": "root", "children": [
    { "type": "Node", "name": "Node_group", "children": [ { "type": "Node", "name": "box" } ] } ] },
  "timeline": {
    "length": 20,
    "tracks": [
      { "target": "Node_group/box", "property": "position",
        "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 20, "value": [200, 100] } ] },
      { "target": "Node_group/box", "property": "scale",
        "keys": [ { "frame": 0, "value": [1, 2] }, { "frame": 10, "value": 3, "ease": "step" },
                  { "frame": 20, "value": 5 } ] },
      { "target": "Node_group/box", "property": "rotation",
        "keys": [ { "frame": 5, "value": 0, "ease": "sineOut" }, { "frame": 15, "value": 90 } ] },
      { "target": "Node_group/box", "property": "opacity",
        "keys": [ { "frame": 0, "value": 0 }, { "frame": 20, "value": 255 } ] },
      { "target": "Node_group/box", "property": "visible",
        "keys": [ { "frame": 0, "value": false }, { "frame": 12, "value": true } ] },
      { "target": "Node_group/box", "property": "color",
        "keys": [ { "frame": 0, "value": [0, 0, 0] }, { "frame": 20, "value": [200, 100, 50] } ] },
      { "target": "Node_missing", "property": "rotation", "keys": [ { "frame": 0, "value": 1 } ] }
    ],
    "events": [ { "frame": 10, "name": "mid" }, { "frame": 0, "name": "start" }, { "frame": 20, "name": "end" } ]
  } })";

} // namespace

// Holds one loaded copy of the animated document and records what its timeline reports: event
// names in the order they fire, and the number of last-frame calls.
class TimelineTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Layout layout = LayoutLoader::loadFromString(kAnimated, "Animated.csb");
        // A failure here ends SetUp, and GoogleTest then skips the test body, so no test runs on
        // null members.
        ASSERT_TRUE(layout) << LayoutLoader::lastError();
        root = layout.root;
        timeline = layout.timeline;
        box = findNodeByName(root, "box");
        scene->addChild(root);
        root->runAction(timeline);
        timeline->setFrameEventCallback([this](const FrameEvent& e) { events.push_back(e.name); });
        timeline->setLastFrameCallback([this] { ++lastFrames; });
    }
    RefPtr<Node> root;
    RefPtr<Timeline> timeline;
    // Not an owner: it points into the tree under root and is valid while that tree keeps the
    // node.
    Node* box = nullptr;
    std::vector<std::string> events;
    int lastFrames = 0;
};

TEST_F(TimelineTest, PausedAtAFrameShowsThatFramesValues)
{
    // The document has seven tracks; the one aimed at Node_missing is left out.
    EXPECT_EQ(timeline->boundTrackCount(), 6u);
    EXPECT_TRUE(logged("track target \"Node_missing\" not found"))
        << "a missing target is skipped and logged";

    // Frame 15 is three quarters of the way through keys at 0 and 20, so position is 0.75 x (200,
    // 100). Rotation has its last key at this frame and shows 90.
    timeline->gotoFrameAndPause(15);
    EXPECT_EQ(box->getPosition(), Vec2(150, 75));
    // The step key at frame 10 keeps 3 until the key at frame 20, where a linear one would already
    // give 4. Its single number sets both axes.
    EXPECT_EQ(box->getScaleX(), 3) << "a step key holds its value";
    EXPECT_EQ(box->getScaleY(), 3);
    EXPECT_FLOAT_EQ(box->getRotation(), 90);
    EXPECT_EQ(box->getOpacity(), 191); // 255 * 15 / 20 rounded
    EXPECT_TRUE(box->isVisible());
    // Blue is 50 x 0.75 = 37.5, which rounds up to 38.
    EXPECT_EQ(box->getColor(), (Color3B{150, 75, 38}));

    timeline->gotoFrameAndPause(2);
    EXPECT_FLOAT_EQ(box->getRotation(), 0) << "before its first key a track holds that key";
    EXPECT_FALSE(box->isVisible());
    // A fifth of the way: x is 1 + 0.2 x 2 = 1.4 and y is 2 + 0.2 x 1 = 2.2.
    EXPECT_FLOAT_EQ(box->getScaleX(), 1.4f) << "linear from [1, 2] at frame 0 to 3 at frame 10";
    EXPECT_FLOAT_EQ(box->getScaleY(), 2.2f);

    timeline->gotoFrameAndPause(10);
    // Frame 10 is the middle of the keys at 5 and 15, so the eased part is sin(0.5 x 90 degrees),
    // about 0.71, and not 0.5.
    EXPECT_FLOAT_EQ(box->getRotation(), 90 * std::sin(float(M_PI) / 4)) << "sine ease-out halfway";

    steps(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 10) << "paused stays paused";
    // There is an event at frame 10, yet jumping to a frame and pausing there reports none.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(lastFrames, 0);
}

TEST_F(TimelineTest, UsedAsATableOfStillStates)
{
    // The order jumps forwards and backwards, so each state has to come from its frame alone and
    // not from the one shown before. State 3 is frame 15, giving (150, 75).
    for (int state : {0, 3, 1, 4}) {
        timeline->gotoFrameAndPause(5 * state);
        steps(3);
        EXPECT_EQ(box->getPosition(), Vec2(50 * state, 25 * state)) << "state " << state;
    }
}

TEST_F(TimelineTest, PlayingOnceEndsOnTheLastFrameWithEventsInOrder)
{
    timeline->play(0, false);
    EXPECT_EQ(events, std::vector<std::string>{"start"}) << "the start frame's events fire at once";
    steps(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(box->getPosition(), Vec2(100, 50));
    // Far more steps than the 10 frames left: the timeline has to stop at frame 20, report it once
    // and leave the last values in place.
    steps(50);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end"}));
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(box->getPosition(), Vec2(200, 100));
}

TEST_F(TimelineTest, LoopingCallsTheLastFrameOncePerPass)
{
    timeline->play(0, true);
    // Each of the 21 frames gets a step of its own, so the wrap from 20 to 0 costs one step and 63
    // steps make exactly three passes.
    steps(21 * 3); // a pass is frames 0..20
    EXPECT_EQ(lastFrames, 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mid"), 3);
    EXPECT_EQ(timeline->getCurrentFrame(), 0) << "the fourth pass has begun";

    // A loop played from frame 10 comes back to frame 10, not 0.
    events.clear();
    timeline->play(10, true);
    // Ten steps reach frame 20 and the eleventh returns to 10. "mid" is seen twice because play()
    // reports the start frame and the wrap reports it again.
    steps(11);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "end", "mid"}));

    // A step that skips frames still reports them.
    events.clear();
    timeline->play(0, false);
    // One step of 0.5 s is worth 30 frames, more than the whole length of 20.
    steps(1, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "end"}));
}

TEST_F(TimelineTest, TheLastFrameCallbackMayClearItselfOrRestartTheTimeline)
{
    int calls = 0;
    timeline->setLastFrameCallback([&] {
        ++calls;
        // The callback is dropped while it is running, and the loop has to go on without it: three
        // passes, one call.
        timeline->clearLastFrameCallback();
    });
    timeline->play(0, true);
    steps(21 * 3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());

    // Restart from inside: the new play wins, the old pass does not go on.
    calls = 0;
    timeline->setLastFrameCallback([&] {
        // Restarts on the first call alone; doing so on each call would keep the timeline going
        // round from frame 5.
        if (++calls == 1) timeline->play(5, false);
    });
    timeline->play(0, false);
    steps(21);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getStartFrame(), 5);
    // Frames 5..20 are 16 frames, so this covers the whole second play and its own last-frame
    // call.
    steps(16);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimelineTest, ACallbackMayRemoveTheAnimatedTree)
{
    // Only the scene holds the tree and only the action manager the timeline:
    // whatever the callback removes must stay alive until the timeline is done with it.
    struct Case {
        const char* what;
        bool fromEvent; // the "mid" event at frame 10, else the last-frame callback
        bool cleanup;
        // Box is the odd one out: the timeline's own node stays in the scene and only a target of
        // its tracks goes.
        enum { Root, Holder, Box } removed; // the tree, the node holding it, or an animated descendant
    };
    const Case cases[] = {
        {"last frame removes the root with cleanup", false, true, Case::Root},
        {"last frame removes the root without cleanup", false, false, Case::Root},
        {"last frame removes the effect holding the tree", false, true, Case::Holder},
        {"frame event removes the root with cleanup", true, true, Case::Root},
        {"frame event removes the root without cleanup", true, false, Case::Root},
        {"frame event removes the animated node", true, true, Case::Box},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the tree of the previous round, and in the first round the one SetUp added.
        scene->removeAllChildren();
        Layout layout = LayoutLoader::loadFromString(kAnimated, "Animated.csb");
        ASSERT_TRUE(layout);
        // Plain pointers on purpose: a RefPtr held here would keep the nodes alive and the test
        // would prove nothing.
        Node* tree = layout.root.get();
        Node* animated = findNodeByName(tree, "box");
        RefPtr<Node> holder = Node::create();
        holder->addChild(tree);
        scene->addChild(holder);
        Node* removed = c.removed == Case::Root ? tree : c.removed == Case::Holder ? holder.get() : animated;
        // From here the scene alone keeps the holder, so removing it in the callback can destroy
        // the whole tree.
        holder = nullptr;
        tree->runAction(layout.timeline);
        Timeline* running = layout.timeline.get();
        // Gives up the references to the tree and the timeline. running is still valid because the
        // action was started on the tree just before.
        layout = Layout{};
        int calls = 0;
        auto remove = [&] {
            ++calls;
            removed->removeFromParentAndCleanup(c.cleanup);
        };
        if (c.fromEvent) {
            running->setFrameEventCallback([&](const FrameEvent& e) {
                if (e.name == "mid") remove();
            });
        } else {
            running->setLastFrameCallback(remove);
        }
        running->play(0, true);
        // 25 steps meet frame 10 once and frame 20 once, so even a timeline that goes on running,
        // as in the Box case, calls back a single time.
        steps(25); // frames 0..20, then 0..4 of the second pass
        EXPECT_EQ(calls, 1);
        // Looks only through the scene, since tree and animated may point to destroyed nodes by
        // now. Removing the root leaves an empty holder; removing the box leaves the tree in it.
        if (c.removed == Case::Holder) {
            EXPECT_EQ(scene->getChildrenCount(), 0u);
        } else {
            ASSERT_EQ(scene->getChildrenCount(), 1u);
            EXPECT_EQ(scene->getChildren()[0]->getChildrenCount(), c.removed == Case::Box ? 1u : 0u);
        }
    }
    scene->removeAllChildren(); // the callbacks above hold references to this loop
}

TEST_F(TimelineTest, StoppingReleasesADetachedNodeThatHasActionsOfItsOwn)
{
    // The timeline is the last owner of a node taken out of its tree that
    // still has an action: stopping the timeline destroys that node, whose
    // own actions are removed while the first removal is still going on.
    Node* animated = box;
    animated->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    // Gives root a second action beside the timeline, so stopAllActions() still has work left
    // after the nested removal.
    root->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    animated->removeFromParentAndCleanup(false);
    // Cleared because the node is destroyed later in this test and the pointer would dangle.
    box = nullptr;
    // Used for the play() call only; once the fixture's reference is dropped, the action running
    // on root keeps the timeline alive.
    Timeline* running = timeline.get();
    timeline = nullptr;
    running->play(0, true);
    steps(3);
    root->stopAllActions();
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    // More steps after the nested removal, to show that the running actions can still be updated.
    steps(3);
}

TEST_F(TimelineTest, SeveralTimelinesRunAtOnceOnDifferentTrees)
{
    Layout other = LayoutLoader::loadFromString(kAnimated, "Animated.csb");
    ASSERT_TRUE(other);
    scene->addChild(other.root);
    other.root->runAction(other.timeline);
    timeline->play(0, false);
    steps(5);
    // Started five steps later, so at the end one timeline is at frame 10 and the other at frame
    // 5. Both trees use the same node names, so a mixed-up target would show in the positions.
    other.timeline->play(0, false);
    steps(5);
    EXPECT_EQ(box->getPosition(), Vec2(100, 50));
    EXPECT_EQ(findNodeByName(other.root, "box")->getPosition(), Vec2(50, 25));
    EXPECT_NE(findNodeByName(other.root, "box"), box);
}

TEST_F(TimelineTest, PlayBeforeRunningWaitsForItsNode)
{
    Layout other = LayoutLoader::loadFromString(kAnimated, "Animated.csb");
    std::vector<std::string> seen;
    other.timeline->setFrameEventCallback([&](const FrameEvent& e) { seen.push_back(e.name); });
    other.timeline->play(0, false);
    EXPECT_TRUE(seen.empty());
    scene->addChild(other.root);
    other.root->runAction(other.timeline);
    // Checked before any step: the start event held back by play() fires as soon as the node runs
    // the timeline.
    EXPECT_EQ(seen, std::vector<std::string>{"start"});
    steps(10);
    EXPECT_EQ(findNodeByName(other.root, "box")->getPosition(), Vec2(100, 50));
}

TEST_F(TimelineTest, PictureKeysSwapThePicture)
{
    Layout layout = LayoutLoader::loadFromString(R"({
      "version": 1,
      "root": { "type": "Node", "children": [
        { "type": "ImageView", "name": "img", "picture": "res/ui/pic_a.png" },
        { "type": "Sprite", "name": "spr", "picture": "res/ui/pic_a.png" } ] },
      "timeline": { "length": 10, "tracks": [
        { "target": "img", "property": "picture",
          "keys": [ { "frame": 0, "value": "res/ui/pic_a.png" }, { "frame": 5, "value": "res/ui/pic_b.png" } ] },
        { "target": "spr", "property": "picture",
          "keys": [ { "frame": 0, "value": "res/ui/pic_a.png" }, { "frame": 5, "value": "res/ui/pic_b.png" } ] } ] }
    })",
                                                 "Pictures.csb");
    ASSERT_TRUE(layout) << LayoutLoader::lastError();
    scene->addChild(layout.root);
    layout.root->runAction(layout.timeline);
    // Frame 4 still shows pic_a, 50x30, because a picture holds until its next key. At frame 5
    // pic_b takes over and the node's size follows it to 70x20.
    layout.timeline->gotoFrameAndPause(4);
    EXPECT_EQ(findNodeByName(layout.root, "img")->getContentSize(), Size(50, 30));
    layout.timeline->gotoFrameAndPause(5);
    EXPECT_EQ(findNodeByName(layout.root, "img")->getContentSize(), Size(70, 20));
    EXPECT_EQ(findNodeByName(layout.root, "spr")->getContentSize(), Size(70, 20));
}

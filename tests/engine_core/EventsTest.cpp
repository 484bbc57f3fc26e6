/*
 * Sends touches and keys straight to the event dispatcher, or through the view in one test, and
 * checks which listeners hear them and in what order. Most tests use a layer that appends its name
 * and a letter for the phase to a shared string, so a whole exchange reads as text: "Ub Um Ue " is
 * a press, a move and a release seen by U. Listeners are bound to a node, which decides their
 * place in the order and how long they stay registered. The removal tests take nodes away inside
 * handlers, so ownership is again part of their setup.
 */
#include "CoreFixture.h"

#include "engine/core/Layer.h"

using namespace engine;

namespace {

// A layer that claims every touch, like a modal dialog, and records what it saw.
struct ModalLayer : Layer {
    static RefPtr<ModalLayer> create(std::string name, std::string* log)
    {
        auto l = makeRef<ModalLayer>();
        l->setName(name);
        l->log = log;
        auto listener = TouchListener::create();
        listener->setSwallowTouches(true);
        // The handlers capture a raw pointer. A counted reference would let the layer's own
        // listener keep it alive, and dropping the outside references would no longer destroy it.
        ModalLayer* self = l.get();
        listener->onTouchBegan = [self](Touch*, Event*) {
            *self->log += self->getName() + "b ";
            if (self->onBegan) self->onBegan();
            return self->claims;
        };
        listener->onTouchMoved = [self](Touch*, Event*) { *self->log += self->getName() + "m "; };
        listener->onTouchEnded = [self](Touch*, Event*) {
            *self->log += self->getName() + "e ";
            if (self->onEnded) self->onEnded();
        };
        listener->onTouchCancelled = [self](Touch*, Event*) { *self->log += self->getName() + "c "; };
        // Binding to the layer ranks the listener by the layer's place in the draw order and
        // unregisters it when the layer is removed.
        Director::getInstance()->getEventDispatcher().addListener(listener, l);
        return l;
    }
    std::string* log = nullptr;
    // When false, the layer is still asked about a press but does not take it, so it gets neither
    // the moves nor the end of that touch.
    bool claims = true;
    std::function<void()> onBegan, onEnded;
};

// One finger with id 0 goes down, moves by one unit and lifts. The id must stay the same in all
// three calls, since it ties the later phases to the press.
void tap(Vec2 p)
{
    auto& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouch(TouchPhase::Began, 0, p);
    events.dispatchTouch(TouchPhase::Moved, 0, p + Vec2(1, 1));
    events.dispatchTouch(TouchPhase::Ended, 0, p + Vec2(1, 1));
}

} // namespace

TEST_F(CoreTest, OnlyTheUpperOfTwoStackedModalLayersReceivesTheTouch)
{
    std::string log;
    auto screen = ModalLayer::create("S", &log);
    auto lower = ModalLayer::create("L", &log);
    auto upper = ModalLayer::create("U", &log);
    scene->addChild(screen);
    scene->addChild(lower, 9999);
    scene->addChild(upper, 9999); // same z, arrived later: on top
    tap({100, 100});
    EXPECT_EQ(log, "Ub Um Ue ");

    log.clear();
    // With the upper layer gone the touch goes to the next one down, and the screen layer at z 0
    // still hears nothing.
    upper->removeFromParent();
    tap({100, 100});
    EXPECT_EQ(log, "Lb Lm Le ");
}

TEST_F(CoreTest, AListenerThatDeclinesLetsTheTouchThrough)
{
    std::string log;
    auto below = ModalLayer::create("B", &log);
    auto above = ModalLayer::create("A", &log);
    above->claims = false;
    scene->addChild(below);
    scene->addChild(above, 1);
    tap({0, 0});
    // A is asked first because it is on top. It declines, so B takes the press and is the only one
    // to get the move and the end.
    EXPECT_EQ(log, "Ab Bb Bm Be ");
}

TEST_F(CoreTest, InvisibleLayersAreNotAsked)
{
    std::string log;
    auto below = ModalLayer::create("B", &log);
    auto hidden = ModalLayer::create("H", &log);
    scene->addChild(below);
    scene->addChild(hidden, 1);
    hidden->setVisible(false);
    tap({0, 0});
    EXPECT_EQ(log, "Bb Bm Be ");
}

TEST_F(CoreTest, ALayerRemovingItselfInsideItsOwnHandlerIsSafe)
{
    std::string log;
    {
        auto dialog = ModalLayer::create("D", &log);
        scene->addChild(dialog, 10);
        // The callback is stored in the dialog itself, so a counted reference here would form a
        // cycle and the dialog would never be freed.
        ModalLayer* raw = dialog.get();
        dialog->onEnded = [raw] { raw->removeFromParent(); };
    }
    tap({0, 0});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Removal must unregister the listener as well. A leftover one would be called by the second
    // tap with a pointer to a destroyed layer.
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().listenerCount(), 0u);
    log.clear();
    tap({0, 0});
    EXPECT_EQ(log, "");
}

TEST_F(CoreTest, AHandlerThatRemovesItsParentOnBeganGetsNoMoreEvents)
{
    std::string log;
    auto parent = Layer::create();
    scene->addChild(parent);
    {
        auto button = ModalLayer::create("X", &log);
        parent->addChild(button);
        Node* rawParent = parent.get();
        button->onBegan = [rawParent] { rawParent->removeFromParent(); };
    }
    // From here the scene alone holds the parent, and the parent alone the button, so the removal
    // inside the press drops both. The press was claimed, yet the move and the end that follow
    // must find no receiver.
    parent = nullptr;
    tap({0, 0});
    EXPECT_EQ(log, "Xb ");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CoreTest, MultiTouchListenersGetOnlyTouchesNobodySwallowed)
{
    std::string log;
    auto play = Layer::create();
    scene->addChild(play);
    auto multi = MultiTouchListener::create();
    size_t fingers = 0;
    Vec2 start, current, previous;
    // Adds up the touches of each call, so two fingers arriving in one batch count as 2 however
    // the batch is split.
    multi->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { fingers += t.size(); };
    multi->onTouchesMoved = [&](const std::vector<Touch*>& t, Event*) {
        start = t[0]->getStartLocation();
        previous = t[0]->getPreviousLocation();
        current = t[0]->getLocation();
    };
    Director::getInstance()->getEventDispatcher().addListener(multi, play);

    auto& events = Director::getInstance()->getEventDispatcher();
    events.dispatchTouches(TouchPhase::Began, {{0, {10, 10}, {}}, {1, {50, 50}, {}}});
    EXPECT_EQ(fingers, 2u);
    EXPECT_EQ(events.activeTouchCount(), 2u);
    // The third field of each point is left empty. The previous location of (20, 10) expected
    // after the second move therefore comes from what the dispatcher remembers of the finger, and
    // the start stays at the press.
    events.dispatchTouches(TouchPhase::Moved, {{0, {20, 10}, {}}});
    events.dispatchTouches(TouchPhase::Moved, {{0, {30, 15}, {}}});
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(20, 10));
    EXPECT_EQ(current, Vec2(30, 15));
    events.dispatchTouches(TouchPhase::Ended, {{0, {30, 15}, {}}, {1, {50, 50}, {}}});
    EXPECT_EQ(events.activeTouchCount(), 0u);

    // A modal dialog over the play layer swallows: the play layer sees nothing.
    auto dialog = ModalLayer::create("D", &log);
    scene->addChild(dialog, 9999);
    fingers = 0;
    // The dialog's claim swallows the touch, so it never reaches the multi-touch listener and
    // fingers stays 0.
    tap({5, 5});
    EXPECT_EQ(fingers, 0u);
}

TEST_F(CoreTest, KeyListenersHearTheBackKeyAndDieWithTheirNode)
{
    int backs = 0;
    {
        auto layer = Layer::create();
        scene->addChild(layer);
        auto keys = KeyListener::create();
        keys->onKeyReleased = [&](KeyCode code, Event*) {
            if (code == KeyCode::Back) ++backs;
        };
        Director::getInstance()->getEventDispatcher().addListener(keys, layer);
        // Pins the numeric value, so renumbering the enumeration fails here.
        EXPECT_EQ(int(KeyCode::Back), 6);
        Director::getInstance()->getEventDispatcher().dispatchKey(KeyCode::Back, false);
        EXPECT_EQ(backs, 1);
        layer->removeFromParent();
    }
    // The layer was removed and its last reference ended with the block, so this release has no
    // listener left and the count stays at 1.
    Director::getInstance()->getEventDispatcher().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().listenerCount(), 0u);
}

// A listener may hold the last reference to a node with listeners of its own:
// dropping that listener destroys the node, whose destructor removes its
// listeners while the dispatcher is still removing the first one.
TEST_F(CoreTest, DroppingAListenerThatOwnsANodeWithListenersIsSafe)
{
    auto& events = Director::getInstance()->getEventDispatcher();
    auto holder = Layer::create();
    scene->addChild(holder);
    int backs = 0;
    {
        auto owned = Node::create();
        // These eight do nothing on a key. They exist so that destroying the node has several
        // listeners to take out during another removal.
        for (int i = 0; i < 8; ++i) events.addListener(KeyListener::create(), owned);
        auto keeps = KeyListener::create();
        // The copy of owned in this closure becomes the last reference to that node once the block
        // ends.
        keeps->onKeyReleased = [owned, &backs](KeyCode, Event*) { ++backs; };
        events.addListener(keeps, holder);
    }
    events.dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(backs, 1);
    // One call must clear all nine: the holder's listener directly, and the other eight through
    // the destructor of the node it owned.
    events.removeListenersForNode(holder);
    EXPECT_EQ(events.listenerCount(), 0u);
    events.dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(backs, 1);
}

TEST_F(CoreTest, ViewTurnsPixelTouchesIntoDesignSpace)
{
    // The frame changes after the design resolution was set, so the mapping must be worked out
    // again. The scale is 1080 / 720 = 1.5, which takes x 540 to 360, and the top pixel row
    // becomes y 1280.
    view->setFrameSize({1080, 1920});
    Vec2 got;
    auto layer = Layer::create();
    scene->addChild(layer);
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return true;
    };
    Director::getInstance()->getEventDispatcher().addListener(listener, layer);
    view->handleTouchesBegin({3}, {{540, 0}});
    EXPECT_NEAR(got.x, 360, 1e-3);
    EXPECT_NEAR(got.y, 1280, 1e-3);
    view->handleTouchesEnd({3}, {{540, 0}});
}

TEST_F(CoreTest, ListenersAreAskedInDrawOrderAtAnyDepth)
{
    std::string log;
    auto make = [&](const char* name) {
        auto layer = ModalLayer::create(name, &log);
        layer->claims = false; // every listener is asked
        return layer;
    };
    auto a = make("A");
    auto a1 = make("A1");
    auto a2 = make("A2");
    auto plain = makeRef<Node>(); // no listener of its own
    auto b1 = make("B1");
    auto c = make("C");
    auto hidden = makeRef<Node>();
    auto h1 = make("H1");
    auto offScene = make("X");
    a->addChild(a2, 0);
    a->addChild(a1, -1); // drawn before its parent
    // This z ranks B1 only among the children of plain. The whole subtree still sits at z 5, above
    // everything under A.
    plain->addChild(b1, -10);
    hidden->addChild(h1);
    hidden->setVisible(false);
    scene->addChild(a, 0);
    scene->addChild(plain, 5);
    scene->addChild(c, 5); // same z, later: above the other subtree
    // The subtree is on top but hidden, so H1 is not asked although its own layer is visible.
    scene->addChild(hidden, 100);
    auto elsewhere = Scene::create();
    // X hangs under a scene that is not running, so it must not appear in either log.
    elsewhere->addChild(offScene);

    tap({10, 10});
    // This is the reverse of the draw order A1, A, A2, B1, C: what is drawn last is asked first.
    EXPECT_EQ(log, "Cb B1b A2b Ab A1b ");

    // Reordering moves a subtree with its listeners.
    log.clear();
    a->setLocalZOrder(6);
    hidden->setVisible(true);
    tap({10, 10});
    // At z 6 the A subtree passes both siblings at z 5 but stays below the one at 100, which is
    // now visible. No listener was registered again.
    EXPECT_EQ(log, "H1b A2b Ab A1b Cb B1b ");
}

TEST_F(CoreTest, PressesBeyondTheBoundOfAFrameAreIgnoredWithTheirMovesAndEnds)
{
    std::string log;
    auto layer = ModalLayer::create("L", &log);
    scene->addChild(layer);
    auto& events = Director::getInstance()->getEventDispatcher();
    // Counts how often a piece of text occurs in the log. Searching on from at + 1 is enough,
    // because entries such as "Lb" cannot overlap.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return int(n);
    };
    const int bound = EventDispatcher::kMaxPressesPerFrame;

    // One by one, each on its own finger.
    for (int id = 0; id < 100; ++id) {
        // Each finger lifts before the next one presses, so at most one is down at a time. The
        // limit is therefore on presses within a frame and not on fingers held at once.
        events.dispatchTouch(TouchPhase::Began, id, {10, 10});
        events.dispatchTouch(TouchPhase::Moved, id, {11, 11});
        events.dispatchTouch(TouchPhase::Ended, id, {11, 11});
    }
    EXPECT_EQ(count("Lb"), bound);
    EXPECT_EQ(count("Lm"), bound);
    EXPECT_EQ(count("Le"), bound);
    // No step happens inside the loop, so all 100 presses fall into one frame and those past the
    // bound are counted as ignored.
    EXPECT_EQ(events.pressesIgnoredThisFrame(), 100 - bound);
    EXPECT_EQ(events.activeTouchCount(), 0u);

    // The next frame takes presses again, a batch of them up to the bound.
    steps(1);
    EXPECT_EQ(events.pressesIgnoredThisFrame(), 0);
    log.clear();
    std::vector<TouchPoint> many;
    // Eight more than the bound, so the batch has to be cut in the middle rather than taken or
    // refused as a whole.
    for (int id = 0; id < bound + 8; ++id) many.push_back({id, {10, 10}, {10, 10}});
    events.dispatchTouches(TouchPhase::Began, many);
    EXPECT_EQ(count("Lb"), bound);
    EXPECT_EQ(events.activeTouchCount(), size_t(bound));
    // The batch also ends the eight fingers whose presses were ignored. Those produce no "e" and
    // leave the active count at 0.
    events.dispatchTouches(TouchPhase::Ended, many);
    EXPECT_EQ(count("Le"), bound);
    EXPECT_EQ(events.activeTouchCount(), 0u);

    // Ends and moves are never bounded: a finger taken is always let go.
    steps(1);
    log.clear();
    events.dispatchTouch(TouchPhase::Began, 7, {10, 10});
    // Three times the bound in moves within a single frame, all on a finger that was accepted, so
    // every one must arrive.
    for (int i = 0; i < 3 * bound; ++i) events.dispatchTouch(TouchPhase::Moved, 7, {10, float(11 + i)});
    events.dispatchTouch(TouchPhase::Ended, 7, {10, 10});
    EXPECT_EQ(count("Lm"), 3 * bound);
    EXPECT_EQ(count("Le"), 1);
}

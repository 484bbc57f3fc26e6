/*
 * Scripted touches are sent to a Button in the fixture's scene, and the events its callback
 * reports are compared with the expected sequence. ButtonTest::SetUp builds one 100 x 40 button at
 * (360, 640) and connects it to a Recorder, which the tests clear between cases. Several tests
 * move that same button under another parent, to see how transforms, visibility and clipping above
 * it change which touches it takes. The drawing tests leave a touch open between frames and read
 * the quads, because the pressed look lasts only as long as the touch is held on the button.
 */
#include "UiFixture.h"

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"

using namespace engine;

namespace {

// Keeps the reported events as integers in order of arrival: 0 for began, 1 for moved, 2 for ended
// on the button, 3 for cancelled. The callback captures this object's address, so the Recorder
// must stay alive and in place for as long as the button can still fire.
struct Recorder {
    std::vector<int> events;
    Button::TouchCallback callback()
    {
        return [this](Ref*, TouchEventType t) { events.push_back(int(t)); };
    }
};

// A layer under everything that records the touches that reach it.
RefPtr<Layer> addCatcher(Scene* scene, int* began)
{
    RefPtr<Layer> below = Layer::create();
    // The negative z-order puts the layer beneath the button, so a touch reaches it only when the
    // button has let it pass.
    scene->addChild(below, -10);
    auto listener = TouchListener::create();
    // The counter is held by pointer and must outlive the listener. Only the began phase is
    // counted, so one complete tap that gets through adds exactly 1.
    listener->onTouchBegan = [began](Touch*, Event*) {
        ++*began;
        return true;
    };
    Director::getInstance()->getEventDispatcher().addListener(listener, below);
    return below;
}

} // namespace

class ButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        button = Button::create("res/ui/button_normal.png", "res/ui/button_pressed.png",
                                "res/ui/button_disabled.png");
        // A fatal check, since the lines after it and each test use the button without looking at
        // it again.
        ASSERT_TRUE(button);
        button->setPosition(360, 640); // covers x 310..410, y 620..660
        button->addTouchEventListener(rec.callback());
        scene->addChild(button);
    }
    RefPtr<Button> button;
    Recorder rec;
};

TEST_F(ButtonTest, EventSequencesOfPressAndRelease)
{
    struct Case {
        const char* label;
        std::vector<std::pair<TouchPhase, Vec2>> touches;
        std::vector<int> expected;
    };
    const Vec2 in(360, 640), alsoIn(400, 650), out(600, 640);
    // The release point decides between 2 and 3, whatever happened before it: leaving the button
    // and coming back still ends in 2. Moves are reported even when they lie off the button, as
    // the second 1 in "dragOff" shows. A touch that began elsewhere is never picked up, even if it
    // later moves onto the button and ends there.
    const Case cases[] = {
        {"tap", {{TouchPhase::Began, in}, {TouchPhase::Ended, in}}, {0, 2}},
        {"moveInside",
         {{TouchPhase::Began, in}, {TouchPhase::Moved, alsoIn}, {TouchPhase::Ended, alsoIn}},
         {0, 1, 2}},
        {"dragOff",
         {{TouchPhase::Began, in},
          {TouchPhase::Moved, alsoIn},
          {TouchPhase::Moved, out},
          {TouchPhase::Ended, out}},
         {0, 1, 1, 3}},
        {"dragOffAndBack",
         {{TouchPhase::Began, in},
          {TouchPhase::Moved, out},
          {TouchPhase::Moved, in},
          {TouchPhase::Ended, in}},
         {0, 1, 1, 2}},
        {"cancelled", {{TouchPhase::Began, in}, {TouchPhase::Cancelled, in}}, {0, 3}},
        {"beganOutside", {{TouchPhase::Began, out}, {TouchPhase::Moved, in}, {TouchPhase::Ended, in}}, {}},
    };
    for (const Case& c : cases) {
        rec.events.clear();
        for (auto& [phase, at] : c.touches) touch(phase, at);
        EXPECT_EQ(rec.events, c.expected) << c.label;
    }
}

TEST_F(ButtonTest, HitTestUsesTheFullWorldTransform)
{
    // In a parent at (100, 200) scaled 2x, and rotated a quarter turn about
    // its centre, the 100x40 button covers 80 x 200 design units.
    RefPtr<Node> parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    // The button leaves the scene before it gets its new parent. The fixture's RefPtr keeps it
    // alive in between.
    button->removeFromParentAndCleanup(false);
    button->setPosition(100, 100); // world centre (300, 400)
    button->setRotation(90);       // world extent x 260..340, y 300..500
    parent->addChild(button);
    scene->addChild(parent);

    // Some points tell the right transform from a half-applied one. Without the rotation the
    // button would span x 200..400 and y 360..440, so (390, 400) would hit and (300, 490) would
    // miss. The last point is the place the button had in SetUp.
    const struct {
        Vec2 at;
        bool hits;
    } cases[] = {{{300, 400}, true},  {{300, 490}, true},  {{335, 310}, true},
                 {{390, 400}, false}, {{300, 520}, false}, {{360, 640}, false}};
    for (const auto& c : cases) {
        rec.events.clear();
        touch(TouchPhase::Began, c.at);
        touch(TouchPhase::Ended, c.at);
        EXPECT_EQ(!rec.events.empty(), c.hits) << c.at.x << "," << c.at.y;
    }

    // Scaled to nothing (a pop-in at its first frame) it covers no point at all,
    // not even where its untransformed rectangle would lie.
    parent->setScale(0);
    // A zero scale cannot be inverted, so a touch has no position in the button's own space. (50,
    // 20) is the centre of the untransformed 100 x 40 rectangle and would hit if the world
    // transform were skipped.
    for (Vec2 at : {Vec2(300, 400), Vec2(50, 20), Vec2(0, 0)}) {
        rec.events.clear();
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
        EXPECT_TRUE(rec.events.empty()) << at.x << "," << at.y;
    }
}

TEST_F(ButtonTest, ASmallButtonTakesTouchesOverAFingertipAboutItsCentre)
{
    // The 100x40 picture at (360, 640) takes touches 96 units high; drawn at
    // half size (50x20) 96 on both sides; at twice the size its own 200x80
    // grows to 96 only in height. A larger picture keeps its own rectangle.
    struct Case {
        float scale;
        Vec2 at;
        bool hits;
    };
    // The points sit one unit inside or outside an edge. At scale 1 the height grows from 40 to
    // 96, so y runs 640 - 48 to 640 + 48, or 592..688, while x keeps 310..410. At 0.5 both sides
    // grow to 96, so x runs 312..408. At 3 the picture is 300 x 120, already above 96, and y keeps
    // its own 580..700.
    const Case cases[] = {
        {1, {360, 687}, true},    {1, {360, 689}, false},    {1, {409, 593}, true},
        {1, {411, 640}, false},   {0.5f, {407, 640}, true},  {0.5f, {409, 640}, false},
        {0.5f, {360, 593}, true}, {0.5f, {360, 591}, false}, {2, {459, 640}, true},
        {2, {461, 640}, false},   {2, {360, 687}, true},     {2, {360, 689}, false},
        {3, {360, 699}, true},    {3, {360, 701}, false},
    };
    for (const Case& c : cases) {
        button->setScale(c.scale);
        rec.events.clear();
        touch(TouchPhase::Began, c.at);
        touch(TouchPhase::Ended, c.at);
        const std::vector<int> expected = c.hits ? std::vector<int>{0, 2} : std::vector<int>{};
        EXPECT_EQ(rec.events, expected) << "scale " << c.scale << " at " << c.at.x << "," << c.at.y;
    }
}

TEST_F(ButtonTest, ATakenTouchIsSwallowedAndADisabledButtonLetsItThrough)
{
    int below = 0;
    auto catcher = addCatcher(scene, &below);
    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(below, 0) << "the button swallows the touch it takes";
    EXPECT_EQ(rec.events, (std::vector<int>{0, 2}));

    // Captureless lambdas convert to plain function pointers, so the table can hold the change
    // each case makes to the button.
    const struct {
        const char* label;
        void (*apply)(Button*);
    } cases[] = {
        {"dimmed", [](Button* b) { b->setBright(false); }},
        {"touchDisabled", [](Button* b) { b->setTouchEnabled(false); }},
        {"disabled", [](Button* b) { b->setEnabled(false); }},
        {"hidden", [](Button* b) { b->setVisible(false); }},
        {"parentHidden", [](Button* b) { b->getParent()->setVisible(false); }},
    };
    for (const auto& c : cases) {
        // A new holder for each case keeps "parentHidden" local: it hides the holder, which is
        // then dropped, and not the scene that the catcher also lives in. The change must be
        // applied after the button is in the holder, because getParent() has to return it.
        RefPtr<Node> holder = Node::create();
        scene->addChild(holder);
        button->removeFromParentAndCleanup(false);
        holder->addChild(button);
        button->setEnabled(true);
        button->setVisible(true);
        c.apply(button);
        rec.events.clear();
        below = 0;
        touch(TouchPhase::Began, {360, 640});
        touch(TouchPhase::Ended, {360, 640});
        EXPECT_TRUE(rec.events.empty()) << c.label;
        EXPECT_EQ(below, 1) << c.label << ": the touch goes on to what lies below";
        holder->removeFromParent();
    }
}

TEST_F(ButtonTest, ButtonsOutsideAClippingPanelTakeNoTouches)
{
    RefPtr<Panel> panel = Panel::create();
    panel->setContentSize({720, 630}); // clips at y 630
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    button->removeFromParentAndCleanup(false);
    panel->addChild(button);
    // y 650 is inside the button's own 620..660 but above the panel's edge at 630. The second tap,
    // at 625, lies inside both and proves that the button still works under the panel.
    touch(TouchPhase::Began, {360, 650});
    touch(TouchPhase::Ended, {360, 650});
    EXPECT_TRUE(rec.events.empty()) << "the visible part of the button ends at y 630";
    touch(TouchPhase::Began, {360, 625});
    touch(TouchPhase::Ended, {360, 625});
    EXPECT_EQ(rec.events, (std::vector<int>{0, 2}));
}

TEST_F(ButtonTest, RemovingItselfFromItsOwnCallbackIsSafe)
{
    // This listener takes the place of the one from SetUp; if both ran, each event would be
    // recorded twice.
    button->addTouchEventListener([&](Ref* sender, TouchEventType t) {
        rec.events.push_back(int(t));
        if (t == TouchEventType::Ended) static_cast<Node*>(sender)->removeFromParent();
    });
    // With this reference gone, removeFromParent() in the callback can release the last lasting
    // one while the button is still handling the touch. The button's handling must therefore
    // survive its own removal.
    button = nullptr; // only the scene holds it now
    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(rec.events, (std::vector<int>{0, 2}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ButtonTest, DrawsThePictureOfItsState)
{
    Texture* normal = button->getNormalTexture();
    Texture* pressed = button->getPressedTexture();
    Texture* disabled = button->getDisabledTexture();
    // Takes the last quad drawn, or null when the frame is empty, so a missing button shows up as
    // a failed comparison rather than a bad access.
    auto shown = [&] {
        auto quads = drawFrame();
        return quads.empty() ? nullptr : quads.back().texture;
    };
    EXPECT_EQ(shown(), normal);
    touch(TouchPhase::Began, {360, 640});
    EXPECT_EQ(shown(), pressed);
    touch(TouchPhase::Moved, {600, 640});
    EXPECT_EQ(shown(), normal) << "not highlighted while the finger is off the button";
    // The touch is finished before the button is dimmed, so the next picture depends on the bright
    // flag alone.
    touch(TouchPhase::Ended, {600, 640});
    button->setBright(false);
    EXPECT_EQ(shown(), disabled);

    // Without a disabled picture, the normal one is drawn dimmed.
    button->loadTextureDisabled("");
    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, normal);
    EXPECT_LT(quads[0].r, 1.0f);
    EXPECT_EQ(quads[0].a, 1.0f);
}

TEST_F(ButtonTest, ChildrenAreDrawnScaledWhilePressedWhenAsked)
{
    RefPtr<Sprite> label = Sprite::create("res/ui/star.png"); // 8x8 at the button's centre
    // Child positions count from the button's lower-left corner, so (50, 20) is the middle of 100
    // x 40. The child is drawn after the button's picture, which is why its quad is the last of
    // the frame.
    label->setPosition(50, 20);
    button->addChild(label);
    button->setScaleChildrenOnPress(true);
    auto labelWidth = [&] {
        auto quads = drawFrame();
        return quads.back().corners[1].x - quads.back().corners[0].x;
    };
    EXPECT_FLOAT_EQ(labelWidth(), 8);
    touch(TouchPhase::Began, {360, 640});
    EXPECT_NEAR(labelWidth(), 8 * Button::kPressedChildScale, 1e-4);
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_FLOAT_EQ(labelWidth(), 8);
}

TEST_F(ButtonTest, LeavingTheSceneWhilePressedDropsThePress)
{
    touch(TouchPhase::Began, {360, 640});
    ASSERT_TRUE(button->isHighlighted());
    button->removeFromParentAndCleanup(false); // moved elsewhere under the finger
    scene->addChild(button);
    EXPECT_FALSE(button->isHighlighted()) << "not drawn pressed for a touch it no longer follows";
    // The late release reports nothing, and leaving the scene reports no cancel either: the began
    // event stays the only one. The tap after it gives a full 0, 2, so no leftover of the dropped
    // press blocks new touches.
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(rec.events, std::vector<int>{0});

    touch(TouchPhase::Began, {360, 640});
    touch(TouchPhase::Ended, {360, 640});
    EXPECT_EQ(rec.events, (std::vector<int>{0, 0, 2}));
}

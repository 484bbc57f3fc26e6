// The layer base and the common screen pattern, on a small dialog layout:
// swallowed touches, the dimmer, centring, numbered buttons, press feedback,
// open and exit effects.
#include "AppTestSupport.h"

#include "engine/core/Scene.h"
#include "game/app/LayerBase.h"
#include "game/app/ObjEffectExp.h"

#include <algorithm>

namespace {

using engine::TouchPhase;
using engine::Vec2;

// The fixture dialog's layout holds Button_0 to Button_2 and Button_Close.
constexpr layout_nodes::NodeSeries kThreeButtons{layout_nodes::kButtonStem, 0, 2, layout_nodes::Kind::Button};
// Its name carries no number, so it stays outside the series and is bound on its own.
constexpr layout_nodes::NodeEntry kClose{"Button_Close", layout_nodes::Kind::Button};

// A small dialog built from the LayerBase steps. Its callbacks write down what happened instead of
// acting on it, so the tests can read actions and touchesSeen after sending touches.
class TestDialog : public LayerBase {
public:
    static constexpr const char* kLayout = "Scene_TestDialog.csb";
    std::string layout = kLayout;
    // The index equals the number in the button's name because the series starts at 0;
    // indexOfButton relies on this to turn a sender into an action number.
    std::vector<engine::RefPtr<engine::Button>> buttons;
    std::vector<Vec2> positions;
    std::vector<int> actions;
    int touchesSeen = 0;

    bool init() override { return init(kLayout); }
    // The order matters. The layout must be loaded before its root and buttons can be used, and
    // the panel leaves the root before the open effect scales it, so the dimmer keeps its full
    // size. Returning false at either check means that the dialog is not created.
    bool init(const std::string& file)
    {
        if (!LayerBase::init()) return false;
        if (!loadLayout(file)) return false;
        movePanelBgBelowRoot();
        centreRoot();
        buttons = bindNumberedButtons(kThreeButtons, itemsCallback(), &positions);
        bindButton(kClose, closeCallback());
        playOpenEffect();
        return true;
    }
    void menuItemsCallback(engine::Ref* sender, TouchEventType type) override
    {
        // The callback is told the touch phase, so the action is recorded once the check says it
        // is due: a release on the button counts, a press or a drag off it does not.
        if (buttonActionDue(sender, type)) actions.push_back(indexOfButton(buttons, sender));
    }
    void menuCloseCallback(engine::Ref* sender, TouchEventType type) override
    {
        if (buttonActionDue(sender, type)) closeWithExitEffect();
    }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override
    {
        // Counts touches that reach the layer itself. A press taken by a button does not get here,
        // so a tap on a button leaves the number unchanged.
        ++touchesSeen;
        return LayerBase::onTouchBegan(touch, event);
    }
};

class ScreenPatternTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base opens the sandbox first, because the scene is then run by the Director inside
        // it.
        AppTest::SetUp();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }

    // Returns a plain pointer: the local reference ends here and the scene's child list keeps the
    // dialog alive. A test that removes the dialog and still looks at it must hold its own RefPtr.
    // The null check uses EXPECT with a return, since gtest's ASSERT macros need a void function.
    TestDialog* openDialog(int z = 9999)
    {
        engine::RefPtr<TestDialog> dialog = engine::makeRef<TestDialog>();
        EXPECT_NE(dialog, nullptr) << "the fixture layout loads";
        if (!dialog) return nullptr;
        scene_->addChild(dialog, z);
        // 30 frames at 1/60 s are 0.5 s, longer than the 0.4 s after which the layout is back at
        // full scale.
        stepFrames(30); // the open effect is done
        return dialog.get();
    }

    // Dispatches straight away with touch id 0, so the phases of one gesture belong to the same
    // finger and no frame passes between them unless a test steps one.
    static void touch(TouchPhase phase, Vec2 at)
    {
        engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 0, at);
    }
    static void tap(Vec2 at)
    {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // Compares whole recorded lines, so the click must have been played by its full path to be
    // counted.
    int clicks() const
    {
        const std::string click = "effect " + fullPath(LayerBase::kClickSound);
        auto calls = audioCalls();
        return int(std::count(calls.begin(), calls.end(), click));
    }

    engine::RefPtr<engine::Scene> scene_;
};

TEST_F(ScreenPatternTest, TheLayoutIsCentredWithTheDimmerMovedBelowIt)
{
    engine::RefPtr<TestDialog> dialog = engine::makeRef<TestDialog>();
    ASSERT_NE(dialog, nullptr);
    engine::Node* root = dialog->rootNode;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Scene_TestDialog");
    EXPECT_EQ(root->getPosition(), Vec2(360, 640));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // init has already run the start of the open effect, though the dialog is not in a scene yet
    // and no frame has passed.
    EXPECT_FLOAT_EQ(root->getScaleX(), 0.3f) << "the open effect starts from 0.3";

    engine::Node* panel = dialog->getChildByName("Panel_bg");
    ASSERT_NE(panel, nullptr) << "the dimmer is a child of the layer";
    EXPECT_EQ(root->getChildByName("Panel_bg"), nullptr);
    EXPECT_LT(panel->getLocalZOrder(), root->getLocalZOrder());
    EXPECT_EQ(panel->getPosition(), Vec2(0, -120)) << "where it was on screen";

    ASSERT_EQ(dialog->buttons.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog->buttons[i]->getName(), "Button_" + std::to_string(i));
    EXPECT_EQ(dialog->positions, (std::vector<Vec2>{{200, 600}, {360, 600}, {520, 600}}));

    scene_->addChild(dialog, 9999);
    stepFrames(24); // 0.4 s
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f) << "only the foreground scales";
}

TEST_F(ScreenPatternTest, ADimmerOfItsOwnLiesBelowTheLayoutAndCoversTheScreenWhileTheDialogScales)
{
    struct DimmedDialog : LayerBase {
        engine::Node* dimmer = nullptr;
        bool init() override
        {
            if (!LayerBase::init()) return false;
            dimmer = addBlackDimmer();
            // The layout is loaded after the dimmer is added, which leaves the dimmer as the first
            // child.
            if (!loadLayout(TestDialog::kLayout)) return false;
            centreRoot();
            return true;
        }
    };
    engine::RefPtr<DimmedDialog> dialog = engine::makeRef<DimmedDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* dimmer = dynamic_cast<engine::LayerColor*>(dialog->dimmer);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dialog->getChildren().front().get(), dimmer) << "drawn first, below the layout";
    EXPECT_EQ(dimmer->getOpacity(), 200);
    EXPECT_EQ(dimmer->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_FLOAT_EQ(dimmer->getScaleX(), 6.0f);

    // At 0.3 about the centre, where the open effect starts, the dimmer still
    // reaches past every corner of the 720 x 1280 design area.
    scene_->addChild(dialog);
    // An anchor of one half on a 720 x 1280 content size is the point (360, 640). Placed at that
    // same position, the layer shrinks about the middle of the screen.
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setContentSize({720, 1280});
    dialog->setPosition(360, 640);
    // The dimmer's own scale of 6 times 0.3 leaves 1.8, so it is still larger than its content
    // size while the rest of the dialog is small.
    dialog->setScale(0.3f);
    const engine::Size size = dimmer->getContentSize();
    const Vec2 low = dimmer->convertToWorldSpace({0, 0});
    const Vec2 high = dimmer->convertToWorldSpace({size.width, size.height});
    EXPECT_LE(low.x, 0);
    EXPECT_LE(low.y, 0);
    EXPECT_GE(high.x, 720);
    EXPECT_GE(high.y, 1280);
}

TEST_F(ScreenPatternTest, NumberedButtonsPastTheLayoutsAreNullWhenBoundAndFailWhenRequired)
{
    // The using line makes both binding methods public here, so the test body can call them from
    // outside the class.
    struct Numbered : LayerBase {
        using LayerBase::bindNumberedButtons, LayerBase::requireNumberedButtons;
        bool init() override { return LayerBase::init() && loadLayout(TestDialog::kLayout); }
    };
    engine::RefPtr<Numbered> dialog = engine::makeRef<Numbered>();
    ASSERT_NE(dialog, nullptr);
    const auto nothing = [](engine::Ref*, engine::TouchEventType) {};
    // Both numbers are inclusive: 0 and 2 name three buttons, and 1 and 3 ask for Button_1 to
    // Button_3, one more than the layout holds.
    const layout_nodes::NodeSeries oneTooMany{layout_nodes::kButtonStem, 1, 3, layout_nodes::Kind::Button};

    std::vector<Vec2> positions;
    auto bound = dialog->bindNumberedButtons(oneTooMany, nothing, &positions);
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_EQ(bound[0]->getName(), "Button_1");
    EXPECT_EQ(bound[1]->getName(), "Button_2");
    EXPECT_EQ(bound[2], nullptr) << "a missing button keeps its index";
    // The missing button also gets a position, {0, 0}, so positions and buttons keep matching
    // indexes.
    EXPECT_EQ(positions, (std::vector<Vec2>{{360, 600}, {520, 600}, {0, 0}}));
    EXPECT_TRUE(logLines_.empty()) << "binding does not log";

    // A marker entry that shows whether a failed call clears or extends the caller's list.
    positions = {{1, 1}};
    EXPECT_TRUE(dialog->requireNumberedButtons(oneTooMany, nothing, &positions).empty());
    EXPECT_EQ(positions, (std::vector<Vec2>{{1, 1}})) << "positions as they were";
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("Scene_TestDialog.csb breaks the layout contract: no \"Button_3\""),
              std::string::npos)
        << logLines_[0];

    auto required = dialog->requireNumberedButtons(kThreeButtons, nothing, &positions);
    ASSERT_EQ(required.size(), 3u);
    EXPECT_EQ(required[2]->getName(), "Button_2");
    // A successful call appends: the marker stays in front and the three new positions follow it,
    // four in all.
    EXPECT_EQ(positions, (std::vector<Vec2>{{1, 1}, {200, 600}, {360, 600}, {520, 600}}));
}

TEST_F(ScreenPatternTest, OnATallScreenTheDialogIsLiftedByHalfTheExtraHeight)
{
    uiData::mobile_NeedUpUI = true;
    // An odd offset shows the rounding: half of 161 counts as 80, and 640 + 80 gives 720. Both
    // values are set before the dialog is made, because centring happens in init.
    uiData::mobileOffY = 161;
    engine::RefPtr<TestDialog> dialog = engine::makeRef<TestDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->rootNode->getPosition(), Vec2(360, 720));
}

TEST_F(ScreenPatternTest, ADialogWhoseLayoutIsMissingIsNotCreated)
{
    // Goes through the same init with a file that is not there, so loadLayout fails and
    // createSceneWith has to hand back null rather than a scene without its dialog.
    struct MissingLayout : TestDialog {
        bool init() override { return TestDialog::init("Scene_DoesNotExist.csb"); }
    };
    EXPECT_EQ(LayerBase::createSceneWith<MissingLayout>(), nullptr);
    engine::RefPtr<engine::Scene> scene = LayerBase::createSceneWith<TestDialog>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ScreenPatternTest, APressGivesFeedbackAtOnceAndTheActionOnRelease)
{
    TestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    engine::Button* button = dialog->buttons[1].get();

    // No frame is stepped before the checks, so the smaller scale and the click must come from the
    // dispatch itself.
    touch(TouchPhase::Began, {360, 600});
    EXPECT_FLOAT_EQ(button->getScaleX(), 0.9f);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(dialog->actions.empty()) << "nothing happens before release";
    touch(TouchPhase::Ended, {360, 600});
    EXPECT_EQ(dialog->actions, std::vector<int>{1});
    stepFrames(18); // 0.3 s
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);

    tap({520, 600});
    EXPECT_EQ(dialog->actions, (std::vector<int>{1, 2}));
}

TEST_F(ScreenPatternTest, APressDraggedOffTheButtonDoesNothingButTheFeedback)
{
    TestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    touch(TouchPhase::Began, {200, 600});
    // The finger moves 300 units down from Button_0 before it lifts, so the release is off the
    // button.
    touch(TouchPhase::Moved, {200, 300});
    touch(TouchPhase::Ended, {200, 300});
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(dialog->actions.empty());

    touch(TouchPhase::Began, {200, 600});
    // Cancelled while still over the button: the position alone is not enough, the touch must also
    // end normally. The second press adds its own click, hence 2.
    touch(TouchPhase::Cancelled, {200, 600});
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(dialog->actions.empty());
}

TEST_F(ScreenPatternTest, WithEffectsOffTheClickIsSilent)
{
    TestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Switched off after the dialog has opened; the switch mutes the sound and leaves the button's
    // action as it was.
    MusicHelper::shared()->setm_bPlayEffect(false);
    tap({360, 600});
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(dialog->actions, std::vector<int>{1});
}

TEST_F(ScreenPatternTest, OnlyTheUpperOfTwoStackedDialogsReceivesTouches)
{
    // A listener under both dialogs stands for the screen below.
    int screenTouches = 0;
    // It claims every touch offered to it, so its counter rises as soon as one gets past both
    // dialogs.
    auto screenListener = engine::TouchListener::create();
    screenListener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++screenTouches;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher().addListener(screenListener.get(), scene_.get());

    // Both dialogs use the same layout, so their buttons share the same places and the z order
    // alone decides who gets the tap.
    TestDialog* lower = openDialog(9999);
    TestDialog* upper = openDialog(10000);
    ASSERT_TRUE(lower && upper);

    tap({50, 50});   // empty space
    tap({360, 600}); // a button of both dialogs
    // Two taps but one touch seen: the empty space goes to the layer, the other tap to its button.
    EXPECT_EQ(upper->touchesSeen, 1);
    EXPECT_EQ(upper->actions, std::vector<int>{1});
    EXPECT_EQ(lower->touchesSeen, 0);
    EXPECT_TRUE(lower->actions.empty());
    EXPECT_EQ(screenTouches, 0);
}

TEST_F(ScreenPatternTest, ATouchShowsTheRippleWhereItLandsAndTheRippleGoesByItself)
{
    TestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const size_t before = dialog->getChildrenCount();
    touch(TouchPhase::Began, {50, 70});
    ASSERT_EQ(dialog->getChildrenCount(), before + 1);
    engine::Node* ripple = dialog->getChildren().back().get();
    ASSERT_NE(dynamic_cast<ObjEffectExp*>(ripple), nullptr);
    EXPECT_EQ(ripple->getLocalZOrder(), LayerBase::kTouchEffectZOrder);
    // The ripple is a child of the layer, so the screen point has to be converted into the layer's
    // space.
    EXPECT_EQ(ripple->getPosition(), dialog->convertToNodeSpace({50, 70}));
    touch(TouchPhase::Ended, {50, 70});
    stepFrames(20); // the fixture's ripple lasts 12 frames
    EXPECT_EQ(dialog->getChildrenCount(), before);

    // A press on a button goes to the button, and the layer shows nothing.
    tap({360, 600});
    EXPECT_EQ(dialog->getChildrenCount(), before);
}

TEST_F(ScreenPatternTest, AStormOfTapsKeepsAFewRipplesTheNewestOnes)
{
    TestDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const size_t before = dialog->getChildrenCount();
    // Collects positions in child order. Ripples are added one after another, so the last position
    // is the newest ripple's.
    auto ripples = [&] {
        std::vector<Vec2> at;
        for (const auto& child : dialog->getChildren())
            if (dynamic_cast<ObjEffectExp*>(child.get())) at.push_back(child->getPosition());
        return at;
    };
    // Far more taps than can be seen between two frames, each at its own place.
    for (int frame = 0; frame < 3; ++frame) {
        // The place encodes the tap: x is 20 plus its number within the frame, y is 40 plus the
        // frame, so y = 42 marks the third frame.
        for (int i = 0; i < 400; ++i) tap({float(20 + i), float(40 + frame)});
        // One step ends the frame, and the bound on presses starts over for the next round.
        stepFrames(1);
    }
    const std::vector<Vec2> shown = ripples();
    ASSERT_EQ(shown.size(), LayerBase::kMaxTouchEffects);
    EXPECT_EQ(dialog->touchEffectsPlaying(), LayerBase::kMaxTouchEffects);
    EXPECT_EQ(dialog->getChildrenCount(), before + LayerBase::kMaxTouchEffects);
    // The last taps of the last frame taken (the press bound cuts each frame short).
    const int lastTaken = engine::EventDispatcher::kMaxPressesPerFrame - 1;
    EXPECT_EQ(shown.back(), dialog->convertToNodeSpace({float(20 + lastTaken), 42}));
    stepFrames(20);
    EXPECT_TRUE(ripples().empty());
    EXPECT_EQ(dialog->touchEffectsPlaying(), 0u);
}

TEST_F(ScreenPatternTest, CloseShrinksTheDialogAndRemovesIt)
{
    // Holds its own reference, because the scene lets go of the dialog when the exit effect ends
    // and the checks after that still read it.
    engine::RefPtr<TestDialog> dialog(openDialog());
    ASSERT_NE(dialog, nullptr);
    tap({620, 1000});
    // The tap on Button_Close starts the effect; the dialog stays in the scene until the effect is
    // over.
    EXPECT_EQ(dialog->getParent(), scene_.get());
    stepFrames(12); // 0.2 s: the layout shrinks about its centre, the layer stays put
    ASSERT_NE(dialog->rootNode, nullptr);
    EXPECT_LT(dialog->rootNode->getScaleX(), 1.0f);
    EXPECT_GT(dialog->rootNode->getScaleX(), 0.1f);
    EXPECT_EQ(dialog->getScaleX(), 1.0f);
    // 12 and 13 frames make 25, a little over 0.4 s, by which time the effect has ended and the
    // dialog has left its parent.
    stepFrames(13);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);

    tap({360, 600}); // the removed dialog takes no more touches
    EXPECT_TRUE(dialog->actions.empty());
}

} // namespace

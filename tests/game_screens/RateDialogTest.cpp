// The rate dialog over the settings dialog, on the shipped layouts, with a
// scripted store service.
#include "tests/game_screens/DialogTestSupport.h"

#include "game/screens/LayerPause.h"
#include "game/screens/LayerRate.h"

namespace {

// SetUp() places the settings dialog over an empty scene, and openRate() presses its rate button.
// The rate dialog becomes a child of the settings dialog, so the tests look for it there and can
// check that closing it leaves the parent in place.
class RateDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        engine::RefPtr<engine::Scene> s = engine::Scene::create();
        engine::RefPtr<LayerPause> made = LayerPause::create();
        // A fatal failure in SetUp() keeps the test body from running, so the tests may use
        // settings without a check of their own.
        ASSERT_TRUE(made);
        settings = made.get();
        s->addChild(made, 9999);
        runScene(s);
        settle();
    }
    LayerRate* openRate()
    {
        tapNode(buttonIn(settings, "Button_Rate"));
        settle();
        return childOf<LayerRate>(settings);
    }

    // Not an owning pointer: the running scene holds the dialog.
    LayerPause* settings = nullptr;
};

TEST_F(RateDialogTest, LaterClosesItAndLeavesTheSettingsDialog)
{
    LayerRate* rate = openRate();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getLocalZOrder(), 9999);
    sounds->clear();
    tapNode(rate->buttons[0].get());
    EXPECT_EQ(soundCount(LayerBase::kClickSound), 1u);
    EXPECT_EQ(childOf<LayerRate>(settings), nullptr) << "closed at once";
    EXPECT_EQ(settings->getParent(), scene.get()) << "the settings dialog stays";
    EXPECT_TRUE(storeCalls.empty());
}

TEST_F(RateDialogTest, RateCallsTheStoreOnceAndClosesAlsoWhenPressedTwice)
{
    LayerRate* rate = openRate();
    ASSERT_NE(rate, nullptr);
    engine::Button* rateButton = rate->buttons[1].get();
    const engine::Rect box = rateButton->getBoundingBox();
    // Worked out before the first tap, since the dialog and its button are gone by the second.
    const engine::Vec2 spot = rateButton->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    tap(spot);
    tap(spot); // the second press lands on the settings dialog
    EXPECT_EQ(storeCalls, std::vector<std::string>{"rateUs"});
    EXPECT_EQ(childOf<LayerRate>(settings), nullptr);
    EXPECT_EQ(settings->getParent(), scene.get());
}

TEST_F(RateDialogTest, ClosesWhenTheStoreHasNoRatingPage)
{
    // The method is registered under two spellings of the class name. Both entries have to go, or
    // the call would still be found through the other.
    registry->remove(kQMAdsCpiSlashed, "rateUs", "()V");
    registry->remove(kQMAdsCpiDotted, "rateUs", "()V");
    LayerRate* rate = openRate();
    ASSERT_NE(rate, nullptr);
    tapNode(rate->buttons[1].get());
    EXPECT_TRUE(storeCalls.empty());
    EXPECT_TRUE(logged("rateUs"));
    EXPECT_EQ(childOf<LayerRate>(settings), nullptr);
}

TEST_F(RateDialogTest, ClaimsEveryTouchWithoutATouchEffect)
{
    LayerRate* rate = openRate();
    ASSERT_NE(rate, nullptr);
    const size_t rateChildren = rate->getChildren().size();
    const size_t settingsChildren = settings->getChildren().size();
    // Where the settings dialog's close button lies under the rate dialog.
    tapNode(buttonIn(settings, "Button_Close"));
    // On the settings dialog itself a tap here adds a touch effect as a child. Unchanged counts on
    // both dialogs show that neither made one.
    tap({100, 150});
    EXPECT_EQ(rate->getChildren().size(), rateChildren);
    EXPECT_EQ(settings->getChildren().size(), settingsChildren);
    EXPECT_EQ(settings->getParent(), scene.get()) << "nothing below reacted";
}

} // namespace

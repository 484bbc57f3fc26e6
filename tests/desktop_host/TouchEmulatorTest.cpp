// Mouse buttons, motion and wheel turned into touches.
#include "hosts/shared/TouchEmulator.h"

#include <gtest/gtest.h>

namespace diffcase::host {
namespace {

using engine::TouchPhase;
using engine::Vec2;

class TouchEmulatorTest : public ::testing::Test {
protected:
    // The callback writes to batches, which is declared after mouse, so it may run only once the
    // fixture is fully built.
    TouchEmulator mouse{[this](const TouchBatch& b) { batches.push_back(b); }};
    std::vector<TouchBatch> batches;
};

// Motion counts only between press and release, so five calls give three batches: the hover before
// and the motion after add none.
TEST_F(TouchEmulatorTest, LeftButtonIsOneFinger)
{
    mouse.motion({5, 5}); // hovering touches nothing
    mouse.leftDown({10, 20});
    mouse.motion({15, 25});
    mouse.leftUp({15, 25});
    mouse.motion({30, 30});
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].phase, TouchPhase::Began);
    EXPECT_EQ(batches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(batches[2].phase, TouchPhase::Ended);
    for (const auto& b : batches) EXPECT_EQ(b.ids, std::vector<int>{0});
    EXPECT_EQ(batches[1].pixels[0], Vec2(15, 25));
}

// The second finger is the first one reflected through the press point: with the press at
// (100,100), a mouse at (150,130) puts it at (2*100-150, 2*100-130) = (50,70).
TEST_F(TouchEmulatorTest, RightDragMovesTwoFingersMirroredAboutWhereItBegan)
{
    mouse.rightDown({100, 100});
    mouse.motion({102, 100}); // too close: no pinch of zero size yet
    EXPECT_TRUE(batches.empty());
    // 20 pixels away is far enough for both fingers to go down, here and at (80,100). This motion
    // gives only Began; the next one gives Moved.
    mouse.motion({120, 100});
    mouse.motion({150, 130});
    mouse.rightUp({150, 130});
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].phase, TouchPhase::Began);
    EXPECT_EQ(batches[0].ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(batches[0].pixels[1], Vec2(80, 100));
    EXPECT_EQ(batches[1].pixels[0], Vec2(150, 130));
    EXPECT_EQ(batches[1].pixels[1], Vec2(50, 70));
    EXPECT_EQ(batches[2].phase, TouchPhase::Ended);
}

// One wheel call is a complete gesture of Began, Moved and Ended, so no finger stays down between
// notches. Positive notches spread the fingers and negative ones close them, with the cursor as
// their midpoint.
TEST_F(TouchEmulatorTest, WheelIsAPinchAboutTheCursor)
{
    struct Case {
        float notches;
        bool spreads;
    };
    for (Case c : {Case{1, true}, Case{-2, false}}) {
        // Both cases use the same emulator, so the first one's batches must go before counting.
        batches.clear();
        mouse.wheel({300, 400}, c.notches);
        ASSERT_EQ(batches.size(), 3u);
        EXPECT_EQ(batches[0].phase, TouchPhase::Began);
        EXPECT_EQ(batches[2].phase, TouchPhase::Ended);
        float before = batches[0].pixels[0].distance(batches[0].pixels[1]);
        float after = batches[1].pixels[0].distance(batches[1].pixels[1]);
        EXPECT_EQ(after > before, c.spreads) << c.notches;
        Vec2 centre = (batches[1].pixels[0] + batches[1].pixels[1]) / 2;
        EXPECT_EQ(centre, Vec2(300, 400));
    }
}

// Cancelling lifts only fingers that are down, and a release that arrives afterwards adds no
// second end to the touch.
TEST_F(TouchEmulatorTest, CancelAllLiftsWhatIsDownAndNothingElse)
{
    mouse.cancelAll();
    EXPECT_TRUE(batches.empty());
    mouse.leftDown({1, 1});
    mouse.rightDown({5, 5}); // ignored while the left finger is down
    mouse.cancelAll();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].phase, TouchPhase::Cancelled);
    // Only finger 0 is cancelled, which shows that the right press added no second finger.
    EXPECT_EQ(batches[1].ids, std::vector<int>{0});
    mouse.leftUp({1, 1}); // already lifted
    EXPECT_EQ(batches.size(), 2u);
    EXPECT_FALSE(mouse.fingerDown());
}

} // namespace
} // namespace diffcase::host

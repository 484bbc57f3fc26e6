#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

TEST_F(UiTest, ScrollViewDragsWithinItsBoundsAndHandsButtonsTheirTaps)
{
    RefPtr<ScrollView> scroll = ScrollView::create();
    scroll->setContentSize({600, 200});
    scroll->setPosition(60, 400);
    scroll->setDirection(ScrollView::Direction::Horizontal);
    scroll->setInnerContainerSize({1200, 200});
    RefPtr<Button> button = Button::create("res/ui/button_normal.png");
    button->setPosition(100, 100); // world x 110..210, y 480..520
    scroll->addChild(button);
    scene->addChild(scroll);
    std::vector<int> events;
    button->addTouchEventListener([&](Ref*, TouchEventType t) { events.push_back(int(t)); });

    auto drag = [&](Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, (from + to) / 2);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    };

    drag({400, 500}, {100, 540});
    EXPECT_EQ(scroll->getContentOffset(), Vec2(-300, 0)) << "horizontal only";
    EXPECT_EQ(button->getPosition(), Vec2(-200, 100));

    drag({600, 500}, {0, 500});
    EXPECT_EQ(scroll->getContentOffset(), Vec2(-600, 0)) << "stops at the right end of the content";
    drag({100, 500}, {650, 500});
    EXPECT_TRUE(events.empty()) << "none of these drags began on the button";
    drag({100, 500}, {650, 500}); // begins on the button, now at world x 60..160
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0)) << "stops at the left end";
    EXPECT_EQ(events, (std::vector<int>{0, 3}));
    events.clear();

    // A drag that starts on the button scrolls and cancels it; a tap presses it.
    drag({160, 500}, {60, 500});
    EXPECT_EQ(events, (std::vector<int>{0, 3}));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(-100, 0));
    events.clear();
    touch(TouchPhase::Began, {100, 500});
    touch(TouchPhase::Ended, {100, 500});
    EXPECT_EQ(events, (std::vector<int>{0, 2}));

    // The part of the content outside the window takes no touches.
    scroll->setContentOffset({0, 0});
    button->setPosition(-20, 100); // world x -10..90, partly left of the window at 60
    events.clear();
    touch(TouchPhase::Began, {40, 500});
    touch(TouchPhase::Ended, {40, 500});
    EXPECT_TRUE(events.empty());
}

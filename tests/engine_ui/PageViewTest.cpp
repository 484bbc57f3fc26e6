/*
 * Checks how a page view turns pages by swipe and by call, shares touches with a button, clips its
 * pages, and recovers when it leaves the scene during a drag. The fixture puts five window-sized
 * pages into the scene; the tests feed touches through the event dispatcher and step the director
 * by hand. The page index is read right after a release or a call, while settle() comes first
 * where a slide has to finish, because the index changes before the pages arrive.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"

using namespace engine;

class PageViewTest : public UiTest {
protected:
    void SetUp() override
    {
        // Has to come first: it makes the scene that the page view is added to below.
        UiTest::SetUp();
        pages = PageView::create();
        pages->setContentSize({720, 900});
        pages->setPosition(0, 100);
        for (int i = 0; i < 5; ++i) {
            RefPtr<Panel> page = Panel::create();
            page->setContentSize({720, 900});
            page->setName("Panel_" + std::to_string(i + 1));
            pages->addPage(page);
        }
        scene->addChild(pages);
    }
    // Four even moves end on toX, so 600 to 300 passes 525, 450, 375 and 300 before the release.
    // The default y lies inside the window's 100..1000.
    void swipe(float fromX, float toX, float y = 500)
    {
        touch(TouchPhase::Began, {fromX, y});
        for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, {fromX + (toX - fromX) * float(i) / 4, y});
        touch(TouchPhase::Ended, {toX, y});
    }
    // Half a second at 60 steps a second, by which time the tests expect a slide to be over.
    void settle() { steps(30); }
    float pageX(int i) const { return pages->getPages()[size_t(i)]->getPositionX(); }

    RefPtr<PageView> pages;
};

TEST_F(PageViewTest, IndexFollowsSwipesPastTheThresholdAndStaysOnShortOnes)
{
    const struct {
        float from, to;
        int expected;
    } cases[] = {
        {600, 300, 1},                // left swipe: next page
        {600, 300, 2}, {300, 600, 1}, // right swipe: previous page
        {400, 340, 1},                // shorter than the threshold of 100: settles back
        {300, 650, 0}, {300, 650, 0}, // nothing before the first page
    };
    for (const auto& c : cases) {
        swipe(c.from, c.to);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.expected) << c.from << "->" << c.to;
        settle();
        EXPECT_FLOAT_EQ(pageX(c.expected), 0) << "the page lands on the window's left edge";
        EXPECT_FALSE(pages->isScrolling());
    }
    // Six swipes from page 0 with four turns possible, so the last two have nowhere to go.
    for (int i = 0; i < 6; ++i) {
        swipe(600, 300);
        settle();
    }
    EXPECT_EQ(pages->getCurrentPageIndex(), 4) << "nothing after the last page";
    EXPECT_FLOAT_EQ(pageX(0), -4 * 720);
}

TEST_F(PageViewTest, ScrollToPageSlidesThereAndKeepsPagesTheGamePlaced)
{
    // The level map spaces its pages 1280 apart around the chapter shown.
    for (int i = 0; i < 5; ++i) pages->getPages()[size_t(i)]->setPositionX(float(i - 3) * 1280);
    pages->scrollToPage(3);
    EXPECT_EQ(pages->getCurrentPageIndex(), 3);
    settle();
    EXPECT_FLOAT_EQ(pageX(3), 0);
    EXPECT_FLOAT_EQ(pageX(4), 1280);
    EXPECT_FLOAT_EQ(pageX(0), -3840);

    pages->scrollToPage(4);
    EXPECT_EQ(pages->getCurrentPageIndex(), 4);
    steps(3);
    EXPECT_GT(pageX(4), 0) << "still sliding";
    EXPECT_LT(pageX(4), 1280);
    settle();
    EXPECT_FLOAT_EQ(pageX(4), 0);
    EXPECT_FLOAT_EQ(pageX(3), -1280);

    pages->scrollToPage(99);
    EXPECT_EQ(pages->getCurrentPageIndex(), 4) << "clamped";
    // No step follows before the check: this call places the pages itself instead of starting a
    // slide.
    pages->setCurrentPageIndex(1);
    EXPECT_FLOAT_EQ(pageX(1), 0) << "at once";
}

TEST_F(PageViewTest, ASwipeThatStartsOnAButtonTurnsThePageAndCancelsTheButton)
{
    RefPtr<Button> button = Button::create("res/ui/button_normal.png");
    button->setPosition(500, 400); // world x 450..550, y 480..520
    pages->getPages()[0]->addChild(button);
    std::vector<int> events;
    button->addTouchEventListener([&](Ref*, TouchEventType t) { events.push_back(int(t)); });

    // The first move is already 75 to the left, enough for the page view to take the touch, so the
    // button reports no move (1) between began (0) and cancelled (3).
    swipe(500, 200);
    EXPECT_EQ(events, (std::vector<int>{0, 3})) << "began, then cancelled when the page view took the drag";
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    settle();

    // The button has moved away with its page and takes no touches at its old place.
    events.clear();
    touch(TouchPhase::Began, {500, 500});
    touch(TouchPhase::Ended, {500, 500});
    EXPECT_TRUE(events.empty());

    // A tap with a little jitter still presses it.
    pages->setCurrentPageIndex(0);
    // Four units of travel are too few for a drag, so the button keeps the touch: began, moved,
    // ended.
    touch(TouchPhase::Began, {500, 500});
    touch(TouchPhase::Moved, {504, 500});
    touch(TouchPhase::Ended, {504, 500});
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2}));

    // A locked (dimmed) level button takes nothing: the swipe goes to the page view.
    events.clear();
    button->setBright(false);
    swipe(500, 200);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, PagesAreClippedToTheWindow)
{
    drawFrame();
    RecordingRenderer renderer;
    // drawFrame() returns just the quads, so reading clip commands needs a renderer held here. It
    // is a local, hence the reset to null as soon as the frame is drawn.
    Director::getInstance()->setRenderer(&renderer);
    Director::getInstance()->drawScene();
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_FALSE(renderer.commands().empty());
    bool clipped = false;
    for (const auto& c : renderer.commands()) {
        if (c.kind == RecordingRenderer::Command::PushClip) {
            EXPECT_EQ(c.clip, Rect(0, 100, 720, 900));
            clipped = true;
        }
    }
    // Without the flag the loop would also pass on a frame with no clip in it.
    EXPECT_TRUE(clipped);
}

TEST_F(PageViewTest, LeavingTheSceneMidDragEndsTheDrag)
{
    touch(TouchPhase::Began, {600, 500});
    // 150 to the left is past the threshold of 100, so a release still tied to this drag would
    // turn the page.
    touch(TouchPhase::Moved, {450, 500});
    ASSERT_TRUE(pages->isScrolling());
    pages->removeFromParentAndCleanup(false);
    scene->addChild(pages);
    touch(TouchPhase::Ended, {300, 500});
    EXPECT_EQ(pages->getCurrentPageIndex(), 0) << "the release of the lost touch turns no page";
    settle();
    EXPECT_FLOAT_EQ(pageX(0), 0) << "the dragged page slid back";
    EXPECT_FALSE(pages->isScrolling());
    swipe(600, 300);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1) << "the next swipe works";
}

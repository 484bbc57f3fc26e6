#pragma once
// Horizontal pages: the page view's children, in child order, one window
// (the content size) wide. Scrolling moves the pages themselves so that the
// shown page's position lands on the window's left edge; pages that the
// game moved stay where it put them relative to one another. A drag longer
// than the swipe threshold turns one page; shorter drags settle back. The
// current page index becomes the page the view settles on as soon as the
// settling starts (on release, or at scrollToPage).
#include "engine/ui/detail/DragView.h"

#include <functional>
#include <vector>

namespace engine {

class PageView : public DragView {
public:
    static RefPtr<PageView> create() { return makeRef<PageView>(); }

    // Adds a page after the others, placed at x = index x width.
    void addPage(Node* page);
    // Places every page at x = index x width (y kept) and shows the current one.
    void layoutPages();
    std::vector<Node*> getPages() const;
    size_t getPageCount() const { return getChildrenCount(); }

    int getCurrentPageIndex() const { return current_; }
    // Shows the page at once.
    void setCurrentPageIndex(int page);
    // Slides to the page (clamped to the pages there are).
    void scrollToPage(int page);
    bool isScrolling() const { return settling_ || dragging_; }

    void setSwipeThreshold(float designUnits) { swipeThreshold_ = designUnits; }
    float getSwipeThreshold() const { return swipeThreshold_; }
    // Called when the view comes to rest on a page after a swipe or scrollToPage.
    void setPageSettledCallback(std::function<void(PageView*)> callback) { settled_ = std::move(callback); }

    static constexpr float kSettleSeconds = 0.3f;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    bool takeOverDrag(Touch* touch) override;
    void dragMoved(Touch* touch) override;
    void dragEnded(Touch* touch) override;

private:
    Node* pageAt(int index) const;
    void shiftPages(float dx);
    void beginDrag(Touch* touch);
    void startSettle(int page);
    void notifySettled();

    int current_ = 0;
    float swipeThreshold_ = 100;
    float dragBase_ = 0; // current page's x when the drag began
    bool settling_ = false;
    float settleFrom_ = 0, settleTime_ = 0;
    std::function<void(PageView*)> settled_;
};

} // namespace engine

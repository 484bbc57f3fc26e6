/*
 * Turns drags and page changes into one common shift of all pages that brings the current page to
 * x 0. A touch comes in through dragMoved, or through takeOverDrag when handed over, and dragEnded
 * passes the chosen page to startSettle. From there update slides the pages, which needs the view
 * entered, as onEnter schedules it. The settled callback fires at the end of a slide, or at once
 * if there is nothing to slide; setCurrentPageIndex jumps without calling it.
 */
#include "engine/ui/PageView.h"

#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PageView::addPage(Node* page)
{
    if (!page) return;
    size_t index = getChildrenCount();
    // In line with the others as they are scrolled now.
    float originX = index > 0 ? pageAt(0)->getPositionX() : 0;
    addChild(page);
    // With width 300 and page 1 shown, page 0 is at -300, so a third page goes to -300 + 600 =
    // 300, just right of the window.
    page->setPositionX(originX + float(index) * size_.width);
}

void PageView::layoutPages()
{
    const auto& pages = getChildren();
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setPositionX(float(i) * size_.width);
    setCurrentPageIndex(current_);
}

std::vector<Node*> PageView::getPages() const
{
    std::vector<Node*> out;
    for (const auto& p : getChildren()) out.push_back(p.get());
    return out;
}

Node* PageView::pageAt(int index) const
{
    const auto& pages = getChildren();
    if (index < 0 || size_t(index) >= pages.size()) return nullptr;
    return pages[size_t(index)].get();
}

void PageView::shiftPages(float dx)
{
    if (dx == 0) return;
    for (const auto& p : getChildren()) p->setPositionX(p->getPositionX() + dx);
}

void PageView::setCurrentPageIndex(int page)
{
    int count = int(getPageCount());
    current_ = count == 0 ? 0 : std::clamp(page, 0, count - 1);
    settling_ = false;
    if (Node* p = pageAt(current_)) shiftPages(-p->getPositionX());
}

void PageView::scrollToPage(int page)
{
    int count = int(getPageCount());
    if (count == 0) return;
    dragging_ = false;
    startSettle(std::clamp(page, 0, count - 1));
}

void PageView::startSettle(int page)
{
    current_ = page;
    Node* p = pageAt(page);
    if (!p) return;
    settleFrom_ = p->getPositionX();
    settleTime_ = 0;
    settling_ = settleFrom_ != 0;
    if (!settling_) notifySettled();
}

void PageView::notifySettled()
{
    if (!settled_) return;
    // Keeps the view alive through the call even if the callback drops the last other reference.
    RefPtr<PageView> keep(this);
    auto callback = settled_; // the callee may replace or clear it
    callback(this);
}

void PageView::update(float dt)
{
    if (!settling_) return;
    Node* p = pageAt(current_);
    if (!p) {
        settling_ = false;
        return;
    }
    settleTime_ += dt;
    float t = std::min(1.0f, settleTime_ / kSettleSeconds);
    float x = t >= 1 ? 0 : settleFrom_ * (1 - applyEase(Ease::QuadOut, t));
    shiftPages(x - p->getPositionX());
    if (t >= 1) {
        // Cleared before the callback, which may start a new slide with scrollToPage; clearing it
        // afterwards would stop that slide.
        settling_ = false;
        notifySettled();
    }
}

void PageView::onEnter()
{
    Widget::onEnter();
    scheduleUpdate();
}

void PageView::onExit()
{
    // A drag in progress ends with the touch listener and the page slides back
    // into place when the view comes back, as a slide in progress goes on then.
    bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (wasDragging) startSettle(current_);
    unscheduleUpdate();
    Widget::onExit();
}

void PageView::beginDrag(Touch*)
{
    pressed_ = true;
    dragging_ = true;
    // A slide in progress stops where it is, and the drag goes on from that x.
    settling_ = false;
    Node* p = pageAt(current_);
    dragBase_ = p ? p->getPositionX() : 0;
}

bool PageView::takeOverDrag(Touch* touch)
{
    if (!acceptsTouches() || getPageCount() == 0) return false;
    if (std::fabs(touch->getLocation().x - touch->getStartLocation().x) <= kDragSlop) return false;
    beginDrag(touch);
    dragMoved(touch);
    return true;
}

void PageView::dragMoved(Touch* touch)
{
    if (!pressed_) return;
    float dx = touch->getLocation().x - touch->getStartLocation().x;
    if (!dragging_) {
        if (std::fabs(dx) <= kDragSlop || getPageCount() == 0) return;
        beginDrag(touch);
    }
    // The target is worked out from the drag's base and the whole distance, so repeated moves do
    // not add up.
    if (Node* p = pageAt(current_)) shiftPages(dragBase_ + dx - p->getPositionX());
}

void PageView::dragEnded(Touch* touch)
{
    if (!pressed_) return;
    pressed_ = false;
    if (!dragging_) return;
    dragging_ = false;
    float dx = touch->getLocation().x - touch->getStartLocation().x;
    int target = current_;
    // With the threshold at 100, a dx of -150 goes to the next page, 150 to the previous one, and
    // exactly 100 settles back.
    if (dx < -swipeThreshold_) ++target;
    if (dx > swipeThreshold_) --target;
    startSettle(std::clamp(target, 0, int(getPageCount()) - 1));
}

} // namespace engine

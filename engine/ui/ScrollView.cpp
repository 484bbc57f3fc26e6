/*
 * Scrolls by shifting the children whenever the offset changes. Every change goes through
 * setContentOffset(), which clamps it, so the drag handlers and jumpToTop() may ask for positions
 * out of bounds.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace engine {

void ScrollView::setInnerContainerSize(const Size& size)
{
    inner_ = size;
    // A smaller area may put the old offset out of range: in a window 300 high, shrinking from 800
    // to 400 moves -500 to -100.
    setContentOffset(offset_);
}

Vec2 ScrollView::minOffset() const
{
    // Content smaller than the window gives 0, which leaves that axis no room to scroll.
    return {std::min(0.0f, size_.width - inner_.width), std::min(0.0f, size_.height - inner_.height)};
}

void ScrollView::setContentOffset(Vec2 offset)
{
    Vec2 lo = minOffset();
    Vec2 clamped(std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f));
    Vec2 delta = clamped - offset_;
    offset_ = clamped;
    if (delta == Vec2()) return;
    // Children move by the difference because their positions already include the old offset.
    for (const auto& child : getChildren()) child->setPosition(child->getPosition() + delta);
}

void ScrollView::jumpToTop() { setContentOffset({0, size_.height - inner_.height}); }

Vec2 ScrollView::allowed(Vec2 d) const
{
    switch (direction_) {
    case Direction::Vertical: return {0, d.y};
    case Direction::Horizontal: return {d.x, 0};
    case Direction::Both: break;
    }
    return d;
}

void ScrollView::onExit()
{
    pressed_ = false;
    dragging_ = false;
    Widget::onExit();
}

bool ScrollView::takeOverDrag(Touch* touch)
{
    if (!acceptsTouches()) return false;
    Vec2 total = allowed(touch->getLocation() - touch->getStartLocation());
    if (total.length() <= kDragSlop) return false;
    pressed_ = true;
    dragging_ = true;
    // The whole path since the touch began is applied, so the content catches up with the finger;
    // later moves add only their own delta.
    setContentOffset(offset_ + total);
    return true;
}

void ScrollView::dragMoved(Touch* touch)
{
    if (!pressed_) return;
    if (!dragging_) {
        Vec2 total = allowed(touch->getLocation() - touch->getStartLocation());
        if (total.length() <= kDragSlop) return;
        dragging_ = true;
        setContentOffset(offset_ + total);
        return;
    }
    setContentOffset(offset_ + allowed(touch->getDelta()));
}

void ScrollView::dragEnded(Touch*)
{
    pressed_ = false;
    dragging_ = false;
}

} // namespace engine

#pragma once
// A window (the content size) onto a larger content area (the inner size)
// that the finger drags along the allowed axes, never past its bounds. The
// scrolled content is the scroll view's children, which scrolling moves;
// their positions are in the content area's space plus the current offset.
#include "engine/ui/detail/DragView.h"

namespace engine {

class ScrollView : public DragView {
public:
    enum class Direction { Vertical, Horizontal, Both };

    static RefPtr<ScrollView> create() { return makeRef<ScrollView>(); }

    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    // Bottom-left corner of the content area relative to the window's; kept
    // within bounds (the content never leaves a gap inside the window).
    Vec2 getContentOffset() const { return offset_; }
    void setContentOffset(Vec2 offset);
    // The content's top-left corner at the window's top-left corner.
    void jumpToTop();
    Vec2 minOffset() const;

    void onExit() override;

    bool takeOverDrag(Touch* touch) override;
    void dragMoved(Touch* touch) override;
    void dragEnded(Touch* touch) override;

private:
    Vec2 allowed(Vec2 delta) const;

    Size inner_;
    Direction direction_ = Direction::Vertical;
    Vec2 offset_;
};

} // namespace engine

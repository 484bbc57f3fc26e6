#pragma once
// Base of the UI widgets: touch handling through one swallowing single-touch
// listener, hit-testing with the full world transform and the clipping of
// ancestors, and the dimmed ("not bright") state, in which a widget draws grey
// and takes no touches.
//
// A plain widget with touches enabled claims the touches that land on it and
// does nothing with them, so it blocks what lies below (a dialog's dimmer).
#include "engine/core/Events.h"
#include "engine/core/Node.h"

namespace engine {

// A widget that scrolls (page view, scroll view) takes over a drag that began
// on one of its descendants, such as a button on a page.
class DragHost {
public:
    virtual ~DragHost() = default;
    // A descendant's touch moved; true when the host now owns the drag.
    virtual bool takeOverDrag(Touch* touch) = 0;
    virtual void dragMoved(Touch* touch) = 0;
    virtual void dragEnded(Touch* touch) = 0;
};

class Widget : public Node {
public:
    bool init() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    // Whether a design-space point lies in the touch rectangle (edges
    // included) and inside every clipping ancestor.
    bool hitTest(Vec2 worldPoint) const;
    // The area that takes touches, in the widget's own coordinates: its
    // content rectangle, unless a widget grows it.
    virtual Rect touchRect() const;
    // Running, visible and bright with all ancestors, and touch enabled.
    bool acceptsTouches() const;
    // A widget that clips draws its children only inside its content rectangle.
    virtual bool clipsChildren() const { return false; }
    // The nearest scrolling ancestor, or null.
    DragHost* findDragHost() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const DrawContext& parent) override;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch*, Event*) {}
    virtual void onTouchEnded(Touch*, Event*) {}
    virtual void onTouchCancelled(Touch*, Event*) {}

    bool touchEnabled_ = false;

private:
    RefPtr<TouchListener> listener_;
};

} // namespace engine

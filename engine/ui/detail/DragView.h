#pragma once
// Base of the widgets whose children a finger drags (ScrollView, PageView).
// They take touches and clip their children unless told otherwise. Their own
// touches, like the drags of descendants that they take over (DragHost), go
// to dragMoved and dragEnded; a press becomes a drag once the finger has
// moved more than kDragSlop from where it began.
#include "engine/ui/Widget.h"

namespace engine {

class DragView : public Widget, public DragHost {
public:
    static constexpr float kDragSlop = 10;

    bool init() override;
    void setClippingEnabled(bool on) { clip_ = on; }
    bool clipsChildren() const override { return clip_; }

protected:
    // Claims the touch as a press, not yet a drag.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event*) override { dragMoved(touch); }
    void onTouchEnded(Touch* touch, Event*) override { dragEnded(touch); }
    void onTouchCancelled(Touch* touch, Event*) override { dragEnded(touch); }

    bool clip_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
};

} // namespace engine

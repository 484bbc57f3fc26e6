/*
 * Starts a touch the base widget accepts as a press that is not yet a drag.
 */
#include "engine/ui/detail/DragView.h"

namespace engine {

bool DragView::init()
{
    if (!Widget::init()) return false;
    touchEnabled_ = true;
    return true;
}

bool DragView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event)) return false;
    pressed_ = true;
    dragging_ = false;
    return true;
}

} // namespace engine

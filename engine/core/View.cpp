/*
 * Maps between the surface's pixels and the game's design space and hands touches to the event
 * dispatcher. Every change of frame or design resolution runs updateScale(), which derives the
 * scales and the border offset that both conversions read. Each touch handler ends in forward(),
 * which converts the points through screenToDesign() before dispatching them.
 */
#include "engine/core/View.h"

#include "engine/core/Director.h"

#include <algorithm>

namespace engine {

RefPtr<View> View::create(const std::string& name, Size frameSize)
{
    RefPtr<View> v(new View());
    v->name_ = name;
    v->frame_ = frameSize;
    v->updateScale();
    return v;
}

void View::setFrameSize(Size size)
{
    frame_ = size;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) return;
    design_ = {width, height};
    policy_ = policy;
    hasDesign_ = true;
    updateScale();
}

void View::updateScale()
{
    viewportOffset_ = {};
    // With no design resolution or an empty frame the scale falls back to 1, so screenToDesign()
    // has no zero to divide by.
    if (!hasDesign_ || frame_.width <= 0 || frame_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
    switch (policy_) {
    case ResolutionPolicy::ExactFit:
        scaleX_ = sx;
        scaleY_ = sy;
        break;
    case ResolutionPolicy::FixedWidth: scaleX_ = scaleY_ = sx; break;
    case ResolutionPolicy::FixedHeight: scaleX_ = scaleY_ = sy; break;
    case ResolutionPolicy::ShowAll:
        // The smaller ratio lets both axes fit: a 1000x600 frame with a 400x300 design has ratios
        // 2.5 and 2, so the scale is 2 and the 200 spare pixels leave a border of 100 on the left
        // and right.
        scaleX_ = scaleY_ = std::min(sx, sy);
        viewportOffset_ = {(frame_.width - design_.width * scaleX_) / 2,
                           (frame_.height - design_.height * scaleY_) / 2};
        break;
    }
}

Size View::getVisibleSize() const
{
    if (!hasDesign_) return frame_;
    switch (policy_) {
    // Dividing the frame by the scale gives the free axis in design units: a 1000x600 frame with
    // design width 500 shows a height of 300.
    case ResolutionPolicy::FixedWidth: return {design_.width, frame_.height / scaleY_};
    case ResolutionPolicy::FixedHeight: return {frame_.width / scaleX_, design_.height};
    default: return design_;
    }
}

Vec2 View::getVisibleOrigin() const { return {0, 0}; }

Vec2 View::screenToDesign(Vec2 pixel) const
{
    float x = (pixel.x - viewportOffset_.x) / scaleX_;
    float y = (frame_.height - pixel.y - viewportOffset_.y) / scaleY_;
    return {x, y};
}

Vec2 View::designToScreen(Vec2 design) const
{
    return {design.x * scaleX_ + viewportOffset_.x, frame_.height - viewportOffset_.y - design.y * scaleY_};
}

namespace {
void forward(const View& view, TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& pixels)
{
    std::vector<TouchPoint> points;
    // Stops at the shorter list, so an id without a position is dropped.
    for (size_t i = 0; i < ids.size() && i < pixels.size(); ++i)
        points.push_back({ids[i], view.screenToDesign(pixels[i]), pixels[i]});
    Director::getInstance()->getEventDispatcher().dispatchTouches(phase, points);
}
} // namespace

void View::handleTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<Vec2>& px)
{
    forward(*this, phase, ids, px);
}
void View::handleTouchesBegin(const std::vector<int>& ids, const std::vector<Vec2>& px)
{
    forward(*this, TouchPhase::Began, ids, px);
}
void View::handleTouchesMove(const std::vector<int>& ids, const std::vector<Vec2>& px)
{
    forward(*this, TouchPhase::Moved, ids, px);
}
void View::handleTouchesEnd(const std::vector<int>& ids, const std::vector<Vec2>& px)
{
    forward(*this, TouchPhase::Ended, ids, px);
}
void View::handleTouchesCancel(const std::vector<int>& ids, const std::vector<Vec2>& px)
{
    forward(*this, TouchPhase::Cancelled, ids, px);
}

} // namespace engine

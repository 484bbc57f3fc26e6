#include "game/play/ZoomPan.h"

#include <algorithm>

using engine::Rect;
using engine::Size;
using engine::Vec2;

ZoomPan::ZoomPan(Size frame, Size picture, Vec2 anchor, Vec2 position, float scale)
    : frame_(frame), picture_(picture), anchor_(anchor), position_(position), scale_(scale)
{
}

void ZoomPan::pinch(Vec2 focal, float previousDistance, float distance)
{
    const Size drawn = drawnSize();
    const Vec2 corner = origin();
    // The focal point becomes the anchor, while the position keeps the
    // picture's lower-left corner where it was and closes a gap at an edge.
    Vec2 position = focal;
    if (corner.x > 0) position.x = focal.x - corner.x;
    if (corner.x < frame_.width - drawn.width) position.x += frame_.width - drawn.width - corner.x;
    if (corner.y > 0) position.y = focal.y - corner.y;
    if (corner.y < frame_.height - drawn.height) position.y += frame_.height - drawn.height - corner.y;
    anchor_ = Vec2((focal.x - corner.x) / drawn.width, (focal.y - corner.y) / drawn.height);

    if (previousDistance > 0) {
        scale_ *= (previousDistance + (distance - previousDistance) * 0.5f) / previousDistance;
        scale_ = std::clamp(scale_, kMinScale, kMaxScale);
    }
    // Zooming out about the focal point can pull an edge into the frame; the
    // picture is held against the frame's edges at once, as a pan does.
    position_ = clamped(position);
}

void ZoomPan::pan(Vec2 delta) { position_ = clamped(position_ + delta); }

Vec2 ZoomPan::origin() const
{
    const Size drawn = drawnSize();
    return {position_.x - anchor_.x * drawn.width, position_.y - anchor_.y * drawn.height};
}

Rect ZoomPan::toFrame(const Rect& inPicture) const
{
    const Vec2 corner = origin();
    return {corner.x + inPicture.origin.x * scale_, corner.y + inPicture.origin.y * scale_,
            inPicture.size.width * scale_, inPicture.size.height * scale_};
}

Vec2 ZoomPan::clamped(Vec2 position) const
{
    // The picture's left edge never comes right of the frame's left edge and its
    // right edge never left of the frame's right edge; likewise vertically.
    const Size drawn = drawnSize();
    const float maxX = drawn.width * anchor_.x, minX = frame_.width - drawn.width + drawn.width * anchor_.x;
    const float maxY = drawn.height * anchor_.y,
                minY = frame_.height - drawn.height + drawn.height * anchor_.y;
    return {std::max(std::min(position.x, maxX), minX), std::max(std::min(position.y, maxY), minY)};
}

#pragma once
// How a picture is zoomed and panned inside its frame (the play scene's panel):
// its anchor, position and scale as a node shows them, in frame coordinates.
// The scale stays between 1 and 2 and the picture always covers the frame.
#include "engine/core/Math.h"

class ZoomPan {
public:
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 2.0f;

    ZoomPan() = default;
    // A picture of `picture` size shown in a frame of `frame` size with the
    // given anchor, position and scale.
    ZoomPan(engine::Size frame, engine::Size picture, engine::Vec2 anchor = {}, engine::Vec2 position = {},
            float scale = 1);

    // Two fingers `previousDistance` apart are now `distance` apart, their
    // mid-point at `focal` (frame coordinates). The scale follows half of the
    // change in distance; the picture grows about the focal point while its
    // lower-left corner stays where it was, except that a gap at an edge of the
    // frame is closed. A previous distance of 0 leaves the scale as it is.
    void pinch(engine::Vec2 focal, float previousDistance, float distance);
    // Moves the picture by `delta`, as far as it still covers the frame.
    void pan(engine::Vec2 delta);

    engine::Vec2 anchor() const { return anchor_; }
    engine::Vec2 position() const { return position_; }
    float scale() const { return scale_; }
    // The picture's size as drawn.
    engine::Size drawnSize() const { return picture_ * scale_; }
    // The picture's lower-left corner as drawn, in frame coordinates.
    engine::Vec2 origin() const;
    // A rectangle of the picture (picture coordinates) where it is drawn in the frame.
    engine::Rect toFrame(const engine::Rect& inPicture) const;

private:
    // `position` moved the least so that, with the current anchor and scale,
    // the picture covers the frame.
    engine::Vec2 clamped(engine::Vec2 position) const;

    engine::Size frame_;
    engine::Size picture_;
    engine::Vec2 anchor_;
    engine::Vec2 position_;
    float scale_ = 1;
};

#pragma once
// Keeping small pictures that stand near a button (notices, bubbles, flying
// rewards) inside the part of the design area that the screen shows. Buttons
// sit at the edges (the play scene's top bar), and a picture that rises or
// grows from one would be drawn off the screen.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Timeline;
}

namespace visible_area {

constexpr float kMargin = 8;

// The visible design area, in world units.
engine::Rect rect();

// The rectangle, in world units, covered by the pictures below the node
// (itself included): every visible node with a size that is not fully
// transparent, but not additive light, which may spill past an edge as light
// does. With a timeline, over every one of its frames; the timeline is left
// at the frame it showed, playing if it was. Empty when nothing is drawn.
engine::Rect pictureReach(engine::Node* root, engine::Timeline* timeline = nullptr);

// The smallest move that brings the rectangle inside the visible area, less
// the margin; centred on an axis where it is wider than the area.
engine::Vec2 shiftInside(const engine::Rect& reach, float margin = kMargin);

// Moves the node (in its parent's space) by the shift that its pictures need.
void keepInside(engine::Node* node, engine::Timeline* timeline = nullptr);

} // namespace visible_area

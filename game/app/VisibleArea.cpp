/*
 * Measures the world rectangle that a node tree covers and moves the node so that it fits the
 * visible area less a margin. keepInside drives the work: pictureReach gathers corners through
 * grow, shiftInside solves each axis with shiftSpan, and the resulting world shift is converted
 * back to the parent's space.
 */
#include "game/app/VisibleArea.h"

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Timeline.h"

#include <algorithm>

namespace visible_area {
namespace {

void grow(engine::Node* node, bool& any, engine::Rect& box)
{
    // A hidden node ends the walk for its whole subtree; a transparent, empty or light node skips
    // only its own box, and its children are still measured.
    if (!node->isVisible()) return;
    const engine::Size size = node->getContentSize();
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    const bool light = sprite && sprite->getBlendMode() != engine::BlendMode::Normal;
    if (!light && node->getOpacity() > 0 && size.width > 0 && size.height > 0) {
        for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0),
                                    engine::Vec2(0, size.height), engine::Vec2(size.width, size.height)}) {
            const engine::Vec2 p = node->convertToWorldSpace(corner);
            // The first corner replaces the default rectangle, which would otherwise pull the
            // world origin into the result.
            if (!any) {
                box = engine::Rect(p.x, p.y, 0, 0);
                any = true;
                continue;
            }
            const float x0 = std::min(box.minX(), p.x), y0 = std::min(box.minY(), p.y);
            const float x1 = std::max(box.maxX(), p.x), y1 = std::max(box.maxY(), p.y);
            box = engine::Rect(x0, y0, x1 - x0, y1 - y0);
        }
    }
    for (const auto& child : node->getChildren()) grow(child.get(), any, box);
}

float shiftSpan(float spanLow, float spanHigh, float low, float high)
{
    // Too wide to fit: the middles are aligned, so 0..1200 in 8..992 moves by 500 - 600 = -100 and
    // spills 108 on both sides. A span of 950..1010 fits and moves by -18.
    if (spanHigh - spanLow > high - low) return (low + high) / 2 - (spanLow + spanHigh) / 2;
    if (spanLow < low) return low - spanLow;
    if (spanHigh > high) return high - spanHigh;
    return 0;
}

} // namespace

engine::Rect rect()
{
    auto* director = engine::Director::getInstance();
    return engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

engine::Rect pictureReach(engine::Node* root, engine::Timeline* timeline)
{
    bool any = false;
    engine::Rect box;
    if (!root) return box;
    if (!timeline || timeline->getEndFrame() <= 0) {
        grow(root, any, box);
        return box;
    }
    const int shown = timeline->getCurrentFrame();
    const bool playing = timeline->isPlaying();
    for (int frame = 0; frame <= timeline->getEndFrame(); ++frame) {
        timeline->gotoFrameAndPause(frame);
        grow(root, any, box);
    }
    // Measuring leaves the timeline paused at its end frame, so the frame is restored first and
    // playback resumed only if it was running.
    timeline->gotoFrameAndPause(shown);
    if (playing) timeline->resume();
    return box;
}

engine::Vec2 shiftInside(const engine::Rect& reach, float margin)
{
    if (reach.size.width <= 0 && reach.size.height <= 0) return {0, 0};
    const engine::Rect area = rect();
    return {shiftSpan(reach.minX(), reach.maxX(), area.minX() + margin, area.maxX() - margin),
            shiftSpan(reach.minY(), reach.maxY(), area.minY() + margin, area.maxY() - margin)};
}

void keepInside(engine::Node* node, engine::Timeline* timeline)
{
    if (!node || !node->getParent()) return;
    const engine::Vec2 shift = shiftInside(pictureReach(node, timeline));
    if (shift.x == 0 && shift.y == 0) return;
    engine::Node* parent = node->getParent();
    // The shift is in world units, so it is added in world space; under a parent scaled by 2, a
    // shift of 18 changes the local position by 9.
    const engine::Vec2 here = parent->convertToWorldSpace(node->getPosition());
    node->setPosition(parent->convertToNodeSpace(here + shift));
}

} // namespace visible_area

#pragma once
// Turns mouse input into touches, in screen pixels with the origin at the
// top-left (what engine::View::handleTouches* expects):
//   - left button: one finger (id 0) that goes down, moves and lifts with it;
//   - right-drag: two fingers (ids 0 and 1), one under the cursor and one
//     mirrored about the point where the drag began, so dragging away from
//     that point spreads them (pinch out) and toward it closes them;
//   - wheel: a short pinch about the cursor, one notch = 10% of zoom.
#include "engine/core/Events.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace diffcase::host {

struct TouchBatch {
    engine::TouchPhase phase;
    std::vector<int> ids;
    std::vector<engine::Vec2> pixels;
};

class TouchEmulator {
public:
    using Sink = std::function<void(const TouchBatch&)>;
    explicit TouchEmulator(Sink sink) : sink_(std::move(sink)) {}

    void leftDown(engine::Vec2 p);
    void leftUp(engine::Vec2 p);
    void rightDown(engine::Vec2 p);
    void rightUp(engine::Vec2 p);
    void motion(engine::Vec2 p);
    // Positive notches zoom in (fingers apart), negative zoom out.
    void wheel(engine::Vec2 p, float notches);
    // Lifts every finger (the window lost the mouse or the app went away).
    void cancelAll();

    bool fingerDown() const { return left_ || pinching_; }

    // Fingers closer than this to each other are not put down.
    static constexpr float kMinimumSpread = 8;
    static constexpr float kWheelRadius = 100;

private:
    engine::Vec2 mirror(engine::Vec2 p) const { return anchor_ * 2 - p; }
    void emit(engine::TouchPhase phase, std::vector<int> ids, std::vector<engine::Vec2> pixels);

    Sink sink_;
    bool left_ = false;
    bool right_ = false;    // right button held
    bool pinching_ = false; // the two fingers are down
    engine::Vec2 last_, anchor_;
};

} // namespace diffcase::host

/*
 * Tracks which mouse button is held and turns each event into batches for the sink. Left and right
 * exclude each other: while one is held, a press of the other is ignored, and so is the wheel. A
 * right press sends nothing by itself; motion puts the two fingers down later, so a plain right
 * click leaves no touch behind.
 */
#include "hosts/shared/TouchEmulator.h"

#include <cmath>

namespace diffcase::host {

using engine::TouchPhase;
using engine::Vec2;

void TouchEmulator::emit(TouchPhase phase, std::vector<int> ids, std::vector<Vec2> pixels)
{
    if (sink_) sink_({phase, std::move(ids), std::move(pixels)});
}

void TouchEmulator::leftDown(Vec2 p)
{
    if (left_ || right_) return;
    left_ = true;
    last_ = p;
    emit(TouchPhase::Began, {0}, {p});
}

void TouchEmulator::leftUp(Vec2 p)
{
    if (!left_) return;
    left_ = false;
    emit(TouchPhase::Ended, {0}, {p});
}

void TouchEmulator::rightDown(Vec2 p)
{
    if (left_ || right_) return;
    right_ = true;
    anchor_ = p;
    last_ = p;
}

void TouchEmulator::rightUp(Vec2 p)
{
    if (!right_) return;
    right_ = false;
    if (pinching_) {
        pinching_ = false;
        emit(TouchPhase::Ended, {0, 1}, {p, mirror(p)});
    }
}

void TouchEmulator::motion(Vec2 p)
{
    last_ = p;
    if (left_) {
        emit(TouchPhase::Moved, {0}, {p});
        return;
    }
    if (!right_) return;
    // The mirrored finger doubles the distance, so 4 pixels from the anchor already reach the
    // minimum spread of 8.
    if (!pinching_) {
        // Both fingers on one spot would make a pinch of zero size.
        if (p.distance(anchor_) * 2 < kMinimumSpread) return;
        pinching_ = true;
        emit(TouchPhase::Began, {0, 1}, {p, mirror(p)});
        return;
    }
    emit(TouchPhase::Moved, {0, 1}, {p, mirror(p)});
}

void TouchEmulator::wheel(Vec2 p, float notches)
{
    if (left_ || right_ || notches == 0) return;
    // One notch up takes each finger from 100 to 110 pixels from the cursor, one notch down to
    // about 91.
    float factor = std::pow(1.1f, notches);
    Vec2 start(kWheelRadius, 0), end(kWheelRadius * factor, 0);
    emit(TouchPhase::Began, {0, 1}, {p - start, p + start});
    emit(TouchPhase::Moved, {0, 1}, {p - end, p + end});
    emit(TouchPhase::Ended, {0, 1}, {p - end, p + end});
}

void TouchEmulator::cancelAll()
{
    if (left_) emit(TouchPhase::Cancelled, {0}, {last_});
    if (pinching_) emit(TouchPhase::Cancelled, {0, 1}, {last_, mirror(last_)});
    left_ = right_ = pinching_ = false;
}

} // namespace diffcase::host

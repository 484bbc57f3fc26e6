#pragma once
// The small icon that flies from a button to its counter (a shop's coins or
// lives, the play scene's extra time). The gain it shows is already credited
// and saved when it starts; its landing only lets
// the counter catch up. Closing the dialog, or the app dying, on the way
// loses nothing.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <functional>

namespace reward_flight {

constexpr int kZOrder = 9999;
constexpr const char* kStartSound = "soundfind/layer_open.mp3";
constexpr float kStartScale = 3;
constexpr float kLandingScale = 1.5f;

// Plays the start sound, then the layout's node, looping its own timeline,
// grows in at `from` (scale 3, then 1.5 in 0.2 s), waits 0.3 s, moves to `to`
// in 0.7 s, calls onArrival and goes. Positions are in the parent's space;
// each end moves by as little as needed for the picture to stay on the screen.
// When the layout cannot be loaded onArrival runs at once.
void fly(engine::Node* parent, const char* layoutFile, engine::Vec2 from, engine::Vec2 to,
         std::function<void()> onArrival, int zOrder = kZOrder);

} // namespace reward_flight

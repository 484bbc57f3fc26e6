#pragma once
// The engine's demo: two scenes that show each part of the renderer at work
// (sprites with colour and opacity, additive glows, a colour layer, a clipping
// node with an inverted alpha-threshold hole, a button and the same button
// dimmed, an atlas label, a timeline, a particle system) and switch to each
// other through a different transition on every tap of the button. It draws
// from pictures made in code, so it needs no asset files.
#include "engine/core/Scene.h"

#include <string>

namespace diffcase::host {

engine::RefPtr<engine::Scene> createDemoScene();

// Name of the button that switches scenes (for scripts: tap-widget demo-button).
inline constexpr const char* kDemoButtonName = "demo-button";

// The script that --demo plays in the engine demo: screenshots of both
// scenes and of two transitions under way.
std::string engineDemoScript();

} // namespace diffcase::host

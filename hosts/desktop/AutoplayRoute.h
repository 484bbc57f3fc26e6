#pragma once
// Where the autoplay goes when no level is waiting for taps: the button that
// leads on from the screen on top (play on the main menu, the task card's
// button, next on the win screen, retry on the fail screen, close on a shop or
// the rate dialog, claim and then close on the daily reward). Screens that
// lead on by themselves (logo, loading, story, clue popup, ad lead-in) ask for
// nothing, and neither does a level being played.
#include "engine/core/Node.h"

#include <string>

namespace diffcase::host {

struct RouteStep {
    engine::Node* button = nullptr; // the button to press; null: nothing to press now
    bool screenOnTop = false;       // a screen or dialog covers the level (no difference taps)
};

// Looks at the running scene as drawn now.
RouteStep nextRouteStep(engine::Node* runningScene);

// The class name of the screen or dialog on top ("LayerWin"), "LayerFind"
// for a level with nothing over it, "Transition" while scenes cross-fade.
std::string screenOnTopName(engine::Node* runningScene);

} // namespace diffcase::host

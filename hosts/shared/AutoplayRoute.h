#pragma once
// Where the autoplay goes when no level is waiting for taps: the button that
// leads on from the screen on top (play on the main menu, the task card's
// button, next on the win screen, retry on the fail screen, close on a shop or
// the rate dialog, claim and then close on the daily reward). Screens that
// lead on by themselves (logo, loading, story, clue popup, ad lead-in) ask for
// nothing, and neither does a level being played.
#include "engine/core/Node.h"

#include <string>

class LayerBase;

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

// The helpers of the route, for the hosts' test hooks too.

// The last screen or dialog drawn (dialogs lie above the screens that opened
// them): the visible LayerBase latest in drawing order, or null.
LayerBase* topScreen(engine::Node* node);
// The first visible node of that name at or below `node` whose ancestors up to
// `node` are visible too, or null.
engine::Node* findVisibleNamed(engine::Node* node, const std::string& name);
// The node's class name without its namespaces ("LayerWin").
std::string className(const engine::Node& node);

} // namespace diffcase::host

#pragma once
// Calls into parts of the game that are still being built. Each function
// stands in for one call of the launch sequence, the background hooks or the
// layer base, and does nothing (or the least it can) until its part exists;
// then its body becomes the real call and nothing else changes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace pending {

// The first scene until the logo screen exists: a plain, empty scene.
engine::RefPtr<engine::Scene> createFirstScene();

// Creates the cross-promotion catalogue's single instance (which loads its
// cache and asks for the fresh document). Nothing yet.
void createPromotionCatalogue();

// The interstitial's lead-in overlay over the running scene at z-order 9999:
// it asks for the interstitial at the end of its animation, then runs `end`
// once and removes itself. Until the overlay exists no interstitial is shown
// and `end` runs at once, so that the banner hidden before it comes back.
void showAdLeadIn(std::function<void()> end);

// Touch feedback of kind 0 (the ripple where a finger lands), or null while
// the feedback effects do not exist.
engine::RefPtr<engine::Node> createTouchEffect(engine::Vec2 position);

} // namespace pending

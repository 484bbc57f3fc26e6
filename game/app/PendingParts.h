#pragma once
// Calls of the launch sequence into parts of the game that are still being
// built. Each does the least it can until its part exists; then its body
// becomes the real call and nothing else changes.
#include "engine/core/Ref.h"

namespace engine {
class Scene;
} // namespace engine

namespace pending {

// The first scene until the logo screen exists: the player state is loaded
// and brought up to date as the logo does it, then the play scene of the
// current level runs (a plain scene when the level cannot be loaded).
engine::RefPtr<engine::Scene> createFirstScene();

// Creates the cross-promotion catalogue's single instance (which loads its
// cache and asks for the fresh document). Nothing yet.
void createPromotionCatalogue();

} // namespace pending

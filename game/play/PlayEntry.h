#pragma once
// How the rest of the game opens the play scene.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace play_entry {

// Makes mapId the current level and returns a scene holding its play scene,
// or null when the map id is outside 0..199 or the level cannot be loaded
// (logged). The caller runs or replaces with it.
engine::RefPtr<engine::Scene> createLevelScene(int mapId);

} // namespace play_entry

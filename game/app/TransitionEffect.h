#pragma once
// Switching the running scene, at once or through one of 41 numbered
// transition kinds (0..40, the engine's TransitionKind in the same order).
// The game's own screens always switch at once; the ids exist for switching
// by scene id, for which no scene is registered.
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

class TransitionEffect {
public:
    static int curSceneID; // 0 at start and after runWithScene
    static int preSceneID; // -1 at start
    static int loadResID;  // -1 at start and after a switch by id

    // A transition of the kind ending in the scene, or null for a kind outside
    // 0..40. Turns the depth test off (kinds 8 and 9, the page turns, on).
    static engine::RefPtr<engine::Scene> createTransition(int kind, float seconds, engine::Scene* scene);
    static void runWithScene(engine::Scene* scene);
    // Kind -1 switches at once.
    static void replaceScene(engine::Scene* scene, int kind, float seconds);
    // Records the ids and switches to getScene(sceneId) in 0.5 s; the third
    // argument is not used.
    static void replaceScene(int sceneId, int kind, int unused);
    static engine::Scene* getScene(int sceneId);
    static void setLoadResID(int id) { loadResID = id; }
    static void releaseRes() {}

    // Back to the ids at start. For tests.
    static void resetForTests();
};

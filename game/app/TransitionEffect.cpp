/*
 * Switches the running scene through the Director, either at once or wrapped in a transition scene
 * that ends in the target. The switch by id records the ids, looks the scene up and hands it to
 * the switch by pointer, which builds the effect with createTransition. The ids are static, so
 * every caller shares them.
 */
#include "game/app/TransitionEffect.h"

#include "engine/core/Director.h"
#include "engine/core/Transition.h"
#include "engine/platform/Log.h"

int TransitionEffect::curSceneID = 0;
int TransitionEffect::preSceneID = -1;
int TransitionEffect::loadResID = -1;

namespace {
constexpr float kSwitchByIdSeconds = 0.5f;
}

engine::RefPtr<engine::Scene> TransitionEffect::createTransition(int kind, float seconds,
                                                                 engine::Scene* scene)
{
    // The range check comes before the cast, so no number outside the enum reaches the engine;
    // null makes replaceScene switch without an effect.
    if (kind < 0 || kind >= int(engine::TransitionKind::Count) || !scene) return nullptr;
    return engine::TransitionScene::create(engine::TransitionKind(kind), seconds, scene);
}

void TransitionEffect::runWithScene(engine::Scene* scene)
{
    curSceneID = 0;
    if (scene) engine::Director::getInstance()->runWithScene(scene);
}

void TransitionEffect::replaceScene(engine::Scene* scene, int kind, float seconds)
{
    if (!scene) return;
    auto* director = engine::Director::getInstance();
    if (kind == -1) {
        director->replaceScene(scene);
        return;
    }
    engine::RefPtr<engine::Scene> transition = createTransition(kind, seconds, scene);
    if (!transition) {
        // An unknown kind still reaches the scene, only without an effect.
        engine::log("TransitionEffect: no transition of kind %d; switching at once", kind);
        director->replaceScene(scene);
        return;
    }
    director->replaceScene(transition);
}

void TransitionEffect::replaceScene(int sceneId, int kind, int)
{
    loadResID = -1;
    // Saved before curSceneID is overwritten. Both ids change even when the lookup finds no scene:
    // going from 0 to id 3 leaves preSceneID 0 and curSceneID 3.
    preSceneID = curSceneID;
    curSceneID = sceneId;
    engine::Scene* scene = getScene(sceneId);
    if (!scene) {
        engine::log("TransitionEffect: no scene is registered for id %d", sceneId);
        return;
    }
    replaceScene(scene, kind, kSwitchByIdSeconds);
}

engine::Scene* TransitionEffect::getScene(int) { return nullptr; }

void TransitionEffect::resetForTests()
{
    curSceneID = 0;
    preSceneID = -1;
    loadResID = -1;
}

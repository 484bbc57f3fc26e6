#include "game/app/PendingParts.h"

#include "engine/core/Scene.h"
#include "game/app/MusicHelper.h"
#include "game/data/uiData.h"
#include "game/play/PlayEntry.h"

namespace pending {

engine::RefPtr<engine::Scene> createFirstScene()
{
    // What the logo screen does before it leads on: load the player state,
    // resume the progress, catch the lives up and preload the effects.
    uiData::getInstance();
    uiData::resumeProgress();
    uiData::catchUpLifeRefill();
    MusicHelper::shared()->loadCOMMONEffect();

    if (engine::RefPtr<engine::Scene> level = play_entry::createLevelScene(uiData::getCurMapID())) {
        MusicHelper::shared()->playMusic(MusicHelper::kGameMusic, true);
        return level;
    }
    return engine::Scene::create();
}

void createPromotionCatalogue() {}

} // namespace pending

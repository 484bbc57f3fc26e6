/*
 * Checks the map id before touching any state, so a refused id leaves the current level unchanged,
 * then sets it and creates the scene.
 */
#include "game/play/PlayEntry.h"

#include "engine/platform/Log.h"
#include "game/data/uiData.h"
#include "game/play/LayerFind.h"

namespace play_entry {

engine::RefPtr<engine::Scene> createLevelScene(int mapId)
{
    if (mapId < 0 || mapId >= uiData::kLevelCount) {
        engine::log("PlayEntry: no level with map id %d", mapId);
        return nullptr;
    }
    uiData::getInstance();
    uiData::setCurMapID(mapId);
    return LayerFind::createScene();
}

} // namespace play_entry

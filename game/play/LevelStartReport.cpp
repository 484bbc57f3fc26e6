#include "game/play/LevelStartReport.h"

#include "engine/platform/Log.h"

namespace play_leaderboard {

void reportLevelStart(const std::string& levelNumber)
{
    engine::log("LevelStart %s (leaderboard client not built yet)", levelNumber.c_str());
}

} // namespace play_leaderboard

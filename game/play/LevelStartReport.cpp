/*
 * Passes the level number on to the leaderboard client, with no second argument.
 */
#include "game/play/LevelStartReport.h"

#include "game/leaderboard/LeaderBoard.h"

namespace play_leaderboard {

void reportLevelStart(const std::string& levelNumber)
{
    oak::LeaderBoard::onEventLevelStart(levelNumber, nullptr);
}

} // namespace play_leaderboard

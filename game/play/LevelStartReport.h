#pragma once
// The level-start report to the leaderboard client. Its level-start event
// sends nothing (only a log line), and nothing in the play scene waits for it.
#include <string>

namespace play_leaderboard {

// levelNumber: the decimal text of map id + 1.
void reportLevelStart(const std::string& levelNumber);

} // namespace play_leaderboard

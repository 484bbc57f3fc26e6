#pragma once
// The level-start report to the leaderboard client. The client is built
// separately; until it exists the report is logged and goes nowhere, and
// nothing in the play scene waits for its answer.
#include <string>

namespace play_leaderboard {

// levelNumber: the decimal text of map id + 1.
void reportLevelStart(const std::string& levelNumber);

} // namespace play_leaderboard

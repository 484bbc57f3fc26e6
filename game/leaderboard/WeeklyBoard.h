#pragma once
// The player's part in the weekly case board: whether they take part, the
// detective name they picked, and this week's count of won levels. Nothing
// leaves the device before the player says yes. A participant's count goes to
// the server after each win; a failed submission is silent and the next win
// sends the newer count. Weeks are ISO 8601 weeks in UTC ("2026-W52"), the same
// for every player.
//
// The state lives in its own small file, "leaderboard_choice" in the data
// folder, replaced whole (temporary file, fsync, rename) on every change; the
// save file is left as it is. Main thread only.
#include "game/leaderboard/LeaderBoard.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oak {

class WeeklyBoard {
public:
    static constexpr const char* kFileName = "leaderboard_choice";
    static constexpr int kTopRows = 50;

    enum class Choice { Unasked, Yes, No };

    struct Row {
        int rank = 0;
        std::string nick; // shown as it came, printable ASCII only ('?' for anything else)
        int score = 0;
    };
    struct Board {
        bool reached = false; // false: no board could be read
        std::vector<Row> rows;
        std::optional<Row> me; // the player's own rank and score, when on the board
    };

    static Choice choice();
    // Saves the choice. Yes registers the player (with their name) and sends
    // this week's count if there is one.
    static void choose(bool takePart);
    // The picked name; empty before one is picked.
    static std::string nick();
    // Saves the name and, for a registered participant, sends it.
    static void setNick(const std::string& name);
    // The name offered first to this device.
    static std::string suggestedNick();

    static std::string currentWeek();
    // Wins counted in the current week (0 after the week turned).
    static int weekWins();
    // Counts a won level; a participant's count is then sent.
    static void afterWin();

    // Reads the top rows of this week's board and the player's standing; the
    // callback runs on the main thread. Sends nothing and answers an unreached
    // board unless the player takes part.
    static void readWeek(std::function<void(const Board&)> done);

    // Forgets what was loaded, so that the next use reads the file again.
    static void resetForTests();
};

// The week "YYYY-Www" (ISO 8601, UTC) of a moment in seconds since 1970.
std::string isoWeekOf(double unixSeconds);

} // namespace oak

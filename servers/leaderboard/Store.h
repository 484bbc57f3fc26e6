#pragma once
// What the leaderboard server keeps, behind one interface with two
// implementations: SqliteStore (one file, the default) and RedisStore (any
// number of server processes in front of one Redis).
//
// A board is named by the game's tag and a board name ("all", "week:2024-W18",
// "month:2024-05", "day:2024-05-01"); both are checked by BoardRules before a
// store sees them, so a store may build keys from them. A player's entry on a
// board is their best result: a lower or equal score never replaces it. Ties
// go to whoever reached the score first, then to the greater device id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

struct BoardName {
    std::string tag;
    std::string board;
};

struct BoardRow {
    int rank = 0; // 1-based
    std::string nick;
    int64_t score = 0;
};

struct Standing {
    int rank = 0;
    int64_t score = 0;
};

// The outcome of a store operation. Unavailable: the store could not be
// reached or failed; nothing is known to have changed.
enum class StoreResult { Done, UnknownUser, Unavailable };

class Store {
public:
    virtual ~Store() = default;

    // Creates the user or replaces their profile (a JSON object's text); the
    // nick name too when one is given, else a new user's is empty.
    virtual StoreResult registerUser(const std::string& uid, const std::string& profile,
                                     const std::optional<std::string>& nick) = 0;
    virtual StoreResult nickName(const std::string& uid, std::string& nick) = 0;
    virtual StoreResult setNickName(const std::string& uid, const std::string& nick) = 0;
    // `order` is BoardRules::orderKey of the score and the time it was reached;
    // the entry keeps the greater. `best` receives the entry's score afterwards.
    virtual StoreResult submit(const std::string& uid, const BoardName& board, int64_t order,
                               int64_t& best) = 0;
    // Ranks first..last (1-based, inclusive) of the board, best first.
    virtual StoreResult range(const BoardName& board, int first, int last, std::vector<BoardRow>& rows) = 0;
    // The user's rank and score on the board; nullopt when they have no entry.
    virtual StoreResult standing(const std::string& uid, const BoardName& board,
                                 std::optional<Standing>& standing) = 0;
};

} // namespace leaderboard

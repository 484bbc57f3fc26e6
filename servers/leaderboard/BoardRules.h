#pragma once
// What the server accepts: the shape of every value a request carries, the
// boards and their periods, the scores the game can produce, and the order in
// which a board ranks its entries. Everything here is a pure function, so the
// stores and the request handling can trust what passed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace leaderboard {

inline constexpr const char* kAppId = "2674";

// A device id: 8 to 128 characters of letters, digits and ". _ : -".
bool isDeviceId(std::string_view uid);
// The game's two tags.
bool isTag(std::string_view tag);

enum class BoardKind { AllTime, Month, Week, Day };

struct Board {
    BoardKind kind;
    std::string name; // "all", "month:2024-05", "week:2024-W18", "day:2024-05-01"
};

// The client's board sentence: {"allrak":"allrak"} or {"day":"allrak"} for the
// all-time board, {"month":"YYYY-MM"}, {"week":"YYYY-Www"} (ISO 8601 week) or
// {"day":"YYYY-MM-DD"}. Nothing else.
std::optional<Board> parseBoard(std::string_view sentence);
// A period board takes scores only while its period is current: within a day
// of `unixSeconds` (UTC), so that any time zone's today is accepted.
bool isOpenForScores(const Board& board, int64_t unixSeconds);
// The highest score the game can produce on a board of that kind: one win
// takes at least two seconds, and the all-time count has a generous bound.
int64_t maxScore(BoardKind kind);

// Decimal integer, optional minus sign, at most 12 digits, nothing else.
std::optional<int64_t> parseInteger(std::string_view text);

// Entries rank by this key, greater first: the score in the high bits, and
// below it the seconds since 2024-01-01 counted down, so that the earlier of
// two equal scores ranks first. It stays below 2^53, exact in a double.
inline constexpr int kOrderTimeBits = 29;
int64_t orderKey(int64_t score, int64_t unixSeconds);
inline int64_t scoreOfOrder(int64_t order) { return order >> kOrderTimeBits; }

// Nick names: valid UTF-8; control characters, direction overrides and
// zero-width marks removed; spaces trimmed; 1 to 24 characters remain.
inline constexpr size_t kMaxNickCharacters = 24;
inline constexpr size_t kMaxNickBytes = 96;
std::optional<std::string> cleanNickName(std::string_view raw);

// A profile: a flat JSON object of at most 8 string members, names up to 32
// bytes and values up to 64, valid UTF-8. Written back compact; `nick`
// receives its cleaned "nick" member when it has one (a nick that does not
// pass cleanNickName makes the profile invalid).
inline constexpr size_t kMaxProfileBytes = 768;
std::optional<std::string> cleanProfile(std::string_view json, std::optional<std::string>& nick);

// Dates, UTC: "YYYY-MM-DD", "YYYY-MM" and "YYYY-Www" of a moment.
std::string dayPeriod(int64_t unixSeconds);
std::string monthPeriod(int64_t unixSeconds);
std::string weekPeriod(int64_t unixSeconds);

} // namespace leaderboard

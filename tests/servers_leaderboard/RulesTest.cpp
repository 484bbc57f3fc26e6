// What the server accepts, value by value: nick names, profiles, boards and
// their periods, scores, device ids, and the order of a board.
#include "servers/leaderboard/BoardRules.h"

#include <gtest/gtest.h>

namespace {

using namespace leaderboard;

// Controls and invisible marks are removed and outer spaces trimmed, and only then is an empty
// result refused: `"\n\t"` has nothing left. Broken UTF-8 refuses the whole name; no part of it is
// repaired.
TEST(NickName, CleanedBoundedAndValidUtf8)
{
    // `raw` is a std::string so that it can hold a NUL; that row gives the length 8 explicitly, as
    // the literal would otherwise end at `nul`.
    struct Case {
        std::string raw;
        const char* kept; // nullptr: refused
    } cases[] = {
        {"Inspector Wren", "Inspector Wren"},
        {"  Wren  ", "Wren"},
        {"Zoë 探偵", "Zoë 探偵"},
        {"a\nb\tc\rd", "abcd"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"bell\x07\x7f", "bell"},
        {"\xC2\x85next line", "next line"},                     // C1 control
        {"\xE2\x80\xAEreversed", "reversed"},                   // right-to-left override
        {"zero\xE2\x80\x8Bwidth", "zerowidth"},                 // zero-width space
        {"'; DROP TABLE users; --", "'; DROP TABLE users; --"}, // stays text, bound as a value
        {std::string(24, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxx"},
        {std::string(25, 'x'), nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"\n\t", nullptr},
        {"\xC3", nullptr},             // cut short
        {"\xC0\xAF", nullptr},         // overlong
        {"\xED\xA0\x80", nullptr},     // a surrogate
        {"\xF4\x90\x80\x80", nullptr}, // above U+10FFFF
        {"\xFF", nullptr},
        {std::string(97, 'a'), nullptr},
    };
    for (const auto& c : cases) {
        const auto kept = cleanNickName(c.raw);
        if (c.kept) {
            ASSERT_TRUE(kept) << c.raw;
            EXPECT_EQ(*kept, c.kept) << c.raw;
        } else {
            EXPECT_FALSE(kept) << c.raw;
        }
    }
    // 24 characters of three bytes each are within the byte bound.
    std::string wide;
    // 24 × 3 = 72 bytes, so the limit of 24 must count characters and not bytes.
    for (int i = 0; i < 24; ++i) wide += "探";
    EXPECT_TRUE(cleanNickName(wide));
}

// What is kept is the profile written out anew, not the text received: spaces between tokens
// vanish and the nick inside is cleaned. Nesting, non-text values, nine members, a 65-character
// value or a 33-character key refuse the whole object.
TEST(Profile, SmallFlatObjectsOfTextOnly)
{
    // `nick` is the name handed back separately, nullptr where the profile holds none. A control
    // character is dropped from a nick but refuses the profile when it stands in another value, as
    // the `line\nbreak` row shows.
    struct Case {
        std::string json;
        const char* kept;
        const char* nick;
    } cases[] = {
        {R"({"nick":"Ann","countryCode":"GB"})", R"({"nick":"Ann","countryCode":"GB"})", "Ann"},
        {R"({ "nick" : " Ann\u0007 " })", R"({"nick":"Ann"})", "Ann"},
        {"{}", "{}", nullptr},
        {R"({"countryCode":"GB"})", R"({"countryCode":"GB"})", nullptr},
        {R"({"nick":""})", nullptr, nullptr},
        {R"({"nick":1})", nullptr, nullptr},
        {R"({"a":{"b":"c"}})", nullptr, nullptr},
        {R"(["a"])", nullptr, nullptr},
        {R"({"a":"b")", nullptr, nullptr},
        {"{\"a\":\"\xFF\"}", nullptr, nullptr},
        {R"({"a":"line\nbreak"})", nullptr, nullptr},
        {R"({"a":"1","b":"2","c":"3","d":"4","e":"5","f":"6","g":"7","h":"8","i":"9"})", nullptr, nullptr},
        {"{\"a\":\"" + std::string(65, 'x') + "\"}", nullptr, nullptr},
        {"{\"" + std::string(33, 'k') + "\":\"v\"}", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Made anew for each row, so a nick from the row before cannot pass for this one's.
        std::optional<std::string> nick;
        const auto kept = cleanProfile(c.json, nick);
        if (!c.kept) {
            EXPECT_FALSE(kept) << c.json;
            continue;
        }
        ASSERT_TRUE(kept) << c.json;
        EXPECT_EQ(*kept, c.kept) << c.json;
        // An absent nick is a valid outcome, different from an empty one, which is refused; the
        // marker lets both sides be compared as text.
        EXPECT_EQ(nick.value_or("<none>"), c.nick ? c.nick : "<none>") << c.json;
    }
}

TEST(Board, TheClientsSentencesAndNothingElse)
{
    // Dates are checked against the calendar: 2024 has a 29 February and 2023 has not. The form is
    // strict too: `W5` lacks a digit, and `:x` after a valid week must not slip into the board
    // name. Two periods in one sentence are refused rather than one being picked.
    struct Case {
        const char* sentence;
        const char* name; // nullptr: refused
    } cases[] = {
        {R"({"allrak":"allrak"})", "all"},
        {R"({"day":"allrak"})", "all"},
        {R"({"week":"2026-W52"})", "week:2026-W52"},
        {R"({"month":"2026-12"})", "month:2026-12"},
        {R"({"day":"2024-02-29"})", "day:2024-02-29"},
        {R"({"day":"2023-02-29"})", nullptr},
        {R"({"week":"2026-W54"})", nullptr},
        {R"({"week":"2026-W00"})", nullptr},
        {R"({"month":"2026-13"})", nullptr},
        {R"({"week":"2026-W5"})", nullptr},
        {R"({"week":"2026-W52:x"})", nullptr},
        {R"({"week":"' OR 1=1 --"})", nullptr},
        {R"({"month":"2026-12","week":"2026-W52"})", nullptr},
        {R"({"year":"2026"})", nullptr},
        {R"({"week":52})", nullptr},
        {"{}", nullptr},
        {"", nullptr},
        {"not json", nullptr},
    };
    for (const auto& c : cases) {
        const auto board = parseBoard(c.sentence);
        // Both sides fall back to the same marker, so a refusal that was expected compares equal
        // and an unexpected one shows up by name.
        EXPECT_EQ(board ? board->name : "<refused>", c.name ? c.name : "<refused>") << c.sentence;
    }
}

TEST(Board, PeriodsInUtcWithIsoWeeks)
{
    // An ISO week belongs to the year its Thursday is in. For 2024-12-31 that Thursday is
    // 2025-01-02, giving `2025-W01`; for 2021-01-01 it is 2020-12-31, giving `2020-W53`. The
    // week's year can thus differ from the one in the day and month.
    struct Case {
        int64_t at;
        const char *day, *week, *month;
    } cases[] = {
        {0, "1970-01-01", "1970-W01", "1970-01"},
        {1704067200, "2024-01-01", "2024-W01", "2024-01"}, // a Monday
        {1703980800, "2023-12-31", "2023-W52", "2023-12"}, // a Sunday
        {1735603200, "2024-12-31", "2025-W01", "2024-12"}, // Tuesday of the next year's first week
        {1609459200, "2021-01-01", "2020-W53", "2021-01"}, // Friday of the last year's week 53
        {1798761599, "2026-12-31", "2026-W53", "2026-12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayPeriod(c.at), c.day) << c.at;
        EXPECT_EQ(weekPeriod(c.at), c.week) << c.at;
        EXPECT_EQ(monthPeriod(c.at), c.month) << c.at;
    }
}

// The neighbouring day on either side is still open, which leaves room for clients whose local
// date differs from UTC. At one second to midnight, 2026-12-30 and 2027-01-01 are taken and the
// days beyond them are not.
TEST(Board, OnlyACurrentPeriodTakesScores)
{
    const int64_t now = 1798761599; // 2026-12-31 23:59:59 UTC
    // January 2027 is open because it begins within a day, while week 52 ended on Sunday the 27th,
    // four days earlier, and is closed.
    struct Case {
        const char* sentence;
        bool open;
    } cases[] = {
        {R"({"allrak":"allrak"})", true},   {R"({"day":"2026-12-31"})", true},
        {R"({"day":"2027-01-01"})", true},  {R"({"day":"2026-12-30"})", true},
        {R"({"day":"2026-12-29"})", false}, {R"({"day":"2027-01-02"})", false},
        {R"({"week":"2026-W53"})", true},   {R"({"week":"2026-W52"})", false},
        {R"({"month":"2026-12"})", true},   {R"({"month":"2027-01"})", true},
        {R"({"month":"2026-11"})", false},  {R"({"week":"2024-W18"})", false},
    };
    // The parsed board is dereferenced unchecked, so every sentence in this table must be one that
    // `parseBoard` accepts.
    for (const auto& c : cases)
        EXPECT_EQ(isOpenForScores(*parseBoard(c.sentence), now), c.open) << c.sentence;
}

// The whole text must be the number: no spaces, exponent or hex. Twelve digits pass and thirteen
// do not, far below where an int64_t would overflow. A negative number parses, so its refusal as a
// score is a separate check.
TEST(Score, IntegersWithinWhatTheGameCanProduce)
{
    struct Case {
        const char* text;
        std::optional<int64_t> value;
    } cases[] = {
        {"0", 0},    {"42", 42}, {"-7", -7},   {"999999999999", 999999999999},
        {"1e3", {}}, {"", {}},   {"-", {}},    {"1000000000000", {}},
        {" 1", {}},  {"1 ", {}}, {"0x10", {}}, {"1;DROP TABLE entries", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
    // The bounds grow with the period: 7 × 43200 = 302400 for a week and 31 × 43200 = 1339200 for
    // the longest month. The all-time bound is a figure of its own.
    EXPECT_EQ(maxScore(BoardKind::Day), 43200);
    EXPECT_EQ(maxScore(BoardKind::Week), 302400);
    EXPECT_EQ(maxScore(BoardKind::Month), 1339200);
    EXPECT_EQ(maxScore(BoardKind::AllTime), 10000000);
}

// Score and time are packed into one integer, the score weighing more and a later time lowering
// the key. A store can then rank by a single number, and `scoreOfOrder` gets the score back
// whatever the time was.
TEST(Order, HigherScoresFirstThenTheEarlierOfEqualScores)
{
    const int64_t t = 1798761599;
    EXPECT_GT(orderKey(11, t + 1000), orderKey(10, t));
    EXPECT_GT(orderKey(10, t), orderKey(10, t + 1));
    EXPECT_EQ(scoreOfOrder(orderKey(302400, t)), 302400);
    EXPECT_EQ(scoreOfOrder(orderKey(0, t)), 0);
    // Exact in a double (Redis keeps sorted-set scores as doubles).
    const int64_t highest = orderKey(maxScore(BoardKind::AllTime), 0);
    EXPECT_EQ(int64_t(double(highest)), highest);
    // Below 2^53 every integer has an exact double. Raising the all-time bound or the share given
    // to time must keep this true, or close keys would merge in Redis.
    EXPECT_LT(highest, int64_t(1) << 53);
}

TEST(DeviceId, LettersDigitsAndFewMarks)
{
    // `abcdefgh` shows that eight characters are enough; `short`, with five, is refused below.
    for (const char* good : {"5f0c2a8e-1b7d-4c3e-9a6f-0d2e4b8c1a3f", "device-one", "abcdefgh", "a.b_c:d-e"})
        EXPECT_TRUE(isDeviceId(good)) << good;
    // Strings rather than literals, so that the id with a NUL inside arrives with all ten bytes:
    // the check must look past the NUL. The accented letter is refused because letters here means
    // ASCII ones.
    for (const std::string& bad :
         {std::string("short"), std::string("id with space"), std::string("id'--x1"), std::string(129, 'a'),
          std::string("device\0one", 10), std::string("dévice-one")})
        EXPECT_FALSE(isDeviceId(bad)) << bad;
}

} // namespace

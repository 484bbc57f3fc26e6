/*
 * Checks and normalizes request values, works out UTC calendar periods and packs a score and its
 * time into one sortable integer. The period checks and the period formatters share one pair of
 * day-number conversions. parseBoard turns a sentence into a canonical board name, and
 * isOpenForScores rebuilds such names from the time and compares them as text, so the prefixes and
 * formats on both sides must agree. Nothing is kept between calls, and malformed input comes back
 * as false or an empty optional.
 */
#include "servers/leaderboard/BoardRules.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace leaderboard {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kMinSecondsPerWin = 2;
// Must stay below 2^24 = 16,777,216: orderKey puts the score above 29 time bits, and the whole key
// has to fit the 53 bits a double holds exactly.
constexpr int64_t kMaxAllTimeScore = 10'000'000;
constexpr int64_t kOrderEpoch = 1704067200; // 2024-01-01T00:00:00Z
// The low 29 bits set, 536,870,911: the longest elapsed time in seconds a key can hold, about 17
// years from kOrderEpoch.
constexpr int64_t kOrderTimeMask = (int64_t(1) << kOrderTimeBits) - 1;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years count from March, so a leap day falls at the end of its year. 1970-01-01 gives y =
    // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

// Inverse of daysFromCivil, with the same March-based year: yoe takes out the leap days before
// dividing by 365, and mp counts months from March = 0. Day 0 gives doe 135080, yoe 369, doy 306
// and mp 10, hence 1970-01-01.
Civil civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {int64_t(yoe) + era * 400 + (m <= 2), m, d};
}

// Rounds toward minus infinity where plain division rounds toward zero, so second -1 falls on day
// -1 and not on day 0. `b` must not be zero.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool digits(std::string_view text, size_t from, size_t count)
{
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int number(std::string_view text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool isMonthPeriod(std::string_view p)
{
    if (p.size() != 7 || !digits(p, 0, 4) || p[4] != '-' || !digits(p, 5, 2)) return false;
    const int month = number(p, 5, 2);
    return month >= 1 && month <= 12;
}

bool isDayPeriod(std::string_view p)
{
    if (p.size() != 10 || !isMonthPeriod(p.substr(0, 7)) || p[7] != '-' || !digits(p, 8, 2)) return false;
    const int year = number(p, 0, 4), month = number(p, 5, 2), day = number(p, 8, 2);
    if (day < 1) return false;
    // A day its month lacks rolls over into the next month, so the round trip changes it:
    // 2023-02-29 comes back as 2023-03-01 and is refused.
    const Civil back = civilFromDays(daysFromCivil(year, unsigned(month), unsigned(day)));
    return back.year == year && int(back.month) == month && int(back.day) == day;
}

bool isWeekPeriod(std::string_view p)
{
    if (p.size() != 8 || !digits(p, 0, 4) || p[4] != '-' || p[5] != 'W' || !digits(p, 6, 2)) return false;
    const int week = number(p, 6, 2);
    return week >= 1 && week <= 53;
}

std::string periodOf(BoardKind kind, int64_t unixSeconds)
{
    switch (kind) {
    case BoardKind::Month: return monthPeriod(unixSeconds);
    case BoardKind::Week: return weekPeriod(unixSeconds);
    case BoardKind::Day: return dayPeriod(unixSeconds);
    case BoardKind::AllTime: break;
    }
    return "";
}

const char* prefixOf(BoardKind kind)
{
    switch (kind) {
    case BoardKind::Month: return "month:";
    case BoardKind::Week: return "week:";
    case BoardKind::Day: return "day:";
    case BoardKind::AllTime: break;
    }
    return "";
}

// One code point of strict UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF); false on anything else.
bool nextCodePoint(std::string_view text, size_t& at, char32_t& out)
{
    // `at` must lie inside the text, and it moves only on success. For the bytes E2 82 AC the lead
    // gives 2, the value grows to 0x82 and then 0x20AC, and `at` advances by 3.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length;
    char32_t value;
    if (lead < 0x80) {
        out = lead;
        at += 1;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (at + length > text.size()) return false;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char c = byte(at + i);
        if ((c & 0xC0) != 0x80) return false;
        value = (value << 6) | (c & 0x3F);
    }
    // The smallest value that needs each length, indexed by length: E0 80 80 decodes to 0, below
    // 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    out = value;
    at += length;
    return true;
}

bool isInvisibleOrControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB);
}

} // namespace

bool isDeviceId(std::string_view uid)
{
    if (uid.size() < 8 || uid.size() > 128) return false;
    return std::all_of(uid.begin(), uid.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == ':' || c == '-';
    });
}

bool isTag(std::string_view tag) { return tag == "test" || tag == "weeklist8"; }

std::optional<Board> parseBoard(std::string_view sentence)
{
    if (sentence.size() > 64) return std::nullopt;
    rapidjson::Document d;
    d.Parse(sentence.data(), sentence.size());
    if (d.HasParseError() || !d.IsObject() || d.MemberCount() != 1) return std::nullopt;
    const auto& member = *d.MemberBegin();
    if (!member.value.IsString()) return std::nullopt;
    const std::string_view kind(member.name.GetString(), member.name.GetStringLength());
    const std::string_view period(member.value.GetString(), member.value.GetStringLength());
    if ((kind == "allrak" || kind == "day") && period == "allrak") return Board{BoardKind::AllTime, "all"};
    if (kind == "month" && isMonthPeriod(period))
        return Board{BoardKind::Month, "month:" + std::string(period)};
    if (kind == "week" && isWeekPeriod(period)) return Board{BoardKind::Week, "week:" + std::string(period)};
    if (kind == "day" && isDayPeriod(period)) return Board{BoardKind::Day, "day:" + std::string(period)};
    return std::nullopt;
}

bool isOpenForScores(const Board& board, int64_t unixSeconds)
{
    if (board.kind == BoardKind::AllTime) return true;
    // Trying the names of yesterday, now and tomorrow avoids parsing the period back.
    // "day:2024-05-01" is open from the start of 2024-04-30 to the end of 2024-05-02 UTC, and
    // "month:2024-05" from the start of 2024-04-30 to the end of 2024-06-01.
    for (const int64_t at : {unixSeconds - kSecondsPerDay, unixSeconds, unixSeconds + kSecondsPerDay}) {
        if (board.name == prefixOf(board.kind) + periodOf(board.kind, at)) return true;
    }
    return false;
}

// Half the seconds in the period: 43,200 for a day, 302,400 for a week and 1,339,200 for a month,
// which counts as 31 days whatever its length.
int64_t maxScore(BoardKind kind)
{
    switch (kind) {
    case BoardKind::Day: return kSecondsPerDay / kMinSecondsPerWin;
    case BoardKind::Week: return 7 * kSecondsPerDay / kMinSecondsPerWin;
    case BoardKind::Month: return 31 * kSecondsPerDay / kMinSecondsPerWin;
    case BoardKind::AllTime: break;
    }
    return kMaxAllTimeScore;
}

std::optional<int64_t> parseInteger(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // The sign is already gone, so a minus does not count toward the twelve digits, which cannot
    // overflow int64_t. A lone "-" is empty here and refused.
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

int64_t orderKey(int64_t score, int64_t unixSeconds)
{
    // Times outside the range are clamped, so the time part cannot spill into the score bits.
    // Score 5 at the epoch gives 5 * 536,870,912 + 536,870,911 = 3,221,225,471; one second later
    // the key is one less and ranks just below.
    const int64_t elapsed = std::clamp<int64_t>(unixSeconds - kOrderEpoch, 0, kOrderTimeMask);
    return (score << kOrderTimeBits) | (kOrderTimeMask - elapsed);
}

std::optional<std::string> cleanNickName(std::string_view raw)
{
    if (raw.size() > kMaxNickBytes) return std::nullopt;
    std::string kept;
    size_t characters = 0;
    for (size_t at = 0; at < raw.size();) {
        const size_t begin = at;
        char32_t c;
        if (!nextCodePoint(raw, at, c)) return std::nullopt;
        // Dropped before the trimming below, so spaces next to such a mark at either end are still
        // trimmed.
        if (isInvisibleOrControl(c)) continue;
        kept.append(raw.substr(begin, at - begin));
        ++characters;
    }
    const size_t first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const size_t last = kept.find_last_not_of(' ');
    // A space is one byte and one character, so the trimmed bytes can be subtracted from the
    // character count. "  Bob " has 6 characters, first = 2 and last = 4, which leaves 6 - (2 + 1)
    // = 3.
    characters -= first + (kept.size() - 1 - last);
    if (characters > kMaxNickCharacters) return std::nullopt;
    return kept.substr(first, last - first + 1);
}

std::optional<std::string> cleanProfile(std::string_view json, std::optional<std::string>& nick)
{
    // `nick` may already be set when a later member fails, so it means something only together
    // with a returned profile.
    nick.reset();
    if (json.size() > kMaxProfileBytes) return std::nullopt;
    rapidjson::Document d;
    d.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (d.HasParseError() || !d.IsObject() || d.MemberCount() > 8) return std::nullopt;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& member : std::as_const(d).GetObject()) {
        if (!member.value.IsString() || member.name.GetStringLength() > 32 ||
            member.value.GetStringLength() > 64)
            return std::nullopt;
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        std::string value(member.value.GetString(), member.value.GetStringLength());
        if (name.find('\0') != std::string_view::npos) return std::nullopt;
        if (name == "nick") {
            nick = cleanNickName(value);
            if (!nick) return std::nullopt;
            value = *nick;
        } else if (std::any_of(value.begin(), value.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            return std::nullopt;
        }
        writer.String(name.data(), rapidjson::SizeType(name.size()));
        writer.String(value.data(), rapidjson::SizeType(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string dayPeriod(int64_t unixSeconds)
{
    const Civil c = civilFromDays(floorDiv(unixSeconds, kSecondsPerDay));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(c.year), c.month, c.day);
    return text;
}

std::string monthPeriod(int64_t unixSeconds) { return dayPeriod(unixSeconds).substr(0, 7); }

std::string weekPeriod(int64_t unixSeconds)
{
    const int64_t days = floorDiv(unixSeconds, kSecondsPerDay);
    const int64_t isoWeekday = ((days % 7 + 7 + 3) % 7) + 1; // 1970-01-01 was a Thursday
    // An ISO week belongs to the year that holds its Thursday. Monday 2024-12-30 has its Thursday
    // on 2025-01-02, so the year is 2025, the week is 1 / 7 + 1 = 1 and the text is "2025-W01".
    const int64_t thursday = days - isoWeekday + 4;
    const int64_t year = civilFromDays(thursday).year;
    const int64_t week = (thursday - daysFromCivil(year, 1, 1)) / 7 + 1;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-W%02d", int(year), int(week));
    return text;
}

} // namespace leaderboard

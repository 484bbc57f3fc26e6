/*
 * Keeps the player's choice, name and weekly win count in one process-wide state and exchanges
 * them with the leaderboard server. The state is read from a small text file on first use and
 * written back whole after a change. A win is counted and saved first and then submitted, with a
 * registration ahead of it if the server has not accepted one yet. Registration and submission
 * share one flag, so only one of them is under way at a time, and their replies update the same
 * state.
 */
#include "game/leaderboard/WeeklyBoard.h"

#include "engine/platform/Clock.h"
#include "engine/platform/FileReplacement.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "game/leaderboard/DetectiveNames.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace oak {

namespace {

struct State {
    bool loaded = false;
    WeeklyBoard::Choice choice = WeeklyBoard::Choice::Unasked;
    std::string nick;
    bool registered = false;
    std::string week;
    // Belongs to the week stored above, which may already be over; weekWins() compares the two
    // before it shows the count.
    int wins = 0;
    int sent = 0; // the highest count the server acknowledged this week
    bool sending = false;
};

State& state()
{
    static State s;
    return s;
}

std::string filePath() { return engine::FileUtils::getInstance().getWritablePath() + WeeklyBoard::kFileName; }

const char* choiceWord(WeeklyBoard::Choice c)
{
    return c == WeeklyBoard::Choice::Yes ? "yes" : c == WeeklyBoard::Choice::No ? "no" : "unasked";
}

// One to 24 printable ASCII characters. This also keeps line breaks out of the name, which would
// split its line in the saved file.
bool isNameText(const std::string& text)
{
    if (text.empty() || text.size() > 24) return false;
    for (const char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// Nine digits at most keep the value within int (999999999), so std::stoi cannot throw; any other
// text counts as 0.
int parseCount(const std::string& text)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(text);
}

// "name=value" lines; unknown names and malformed values are skipped.
void load()
{
    State& s = state();
    if (s.loaded) return;
    s = State{};
    // Set before the read, so a missing or unreadable file leaves the defaults and is not tried
    // again on every call.
    s.loaded = true;
    const std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(filePath());
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first "=" separates, so a name may hold one: "nick=a=b" gives "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name == "choice") {
            s.choice = value == "yes"  ? WeeklyBoard::Choice::Yes
                       : value == "no" ? WeeklyBoard::Choice::No
                                       : WeeklyBoard::Choice::Unasked;
        } else if (name == "nick" && isNameText(value)) {
            s.nick = value;
        } else if (name == "registered") {
            s.registered = value == "1";
        } else if (name == "week" && value.size() == 8) {
            // Only the length is checked ("2026-W52" has eight characters). Any other text of that
            // length differs from the current week, so rollWeek() restarts the count.
            s.week = value;
        } else if (name == "wins") {
            s.wins = parseCount(value);
        } else if (name == "sent") {
            s.sent = parseCount(value);
        }
    }
}

void save()
{
    const State& s = state();
    std::string text = std::string("choice=") + choiceWord(s.choice) + "\nnick=" + s.nick +
                       "\nregistered=" + (s.registered ? "1" : "0") + "\nweek=" + s.week +
                       "\nwins=" + std::to_string(s.wins) + "\nsent=" + std::to_string(s.sent) + "\n";
    engine::FileReplacement replacement;
    // A failed write is only logged; the state in memory keeps the change, and the next save()
    // writes it again.
    if (!replacement.begin(filePath()) ||
        !replacement.commit(reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        engine::log("WeeklyBoard: the choice could not be saved (%s)",
                    replacement.failedStep() ? replacement.failedStep() : "open");
}

// A new week starts the count again.
void rollWeek()
{
    State& s = state();
    const std::string week = WeeklyBoard::currentWeek();
    if (s.week == week) return;
    s.week = week;
    // Both counts restart together: a sent count left from last week would keep this week's
    // smaller acknowledged counts from being recorded. The callers save afterwards.
    s.wins = 0;
    s.sent = 0;
}

bool succeeded(const engine::HttpResponse& r) { return LeaderBoard::checkRegistOrCommitSuccess(&r); }

void sendCount();

void registerThen(std::function<void()> next)
{
    State& s = state();
    s.sending = true;
    LeaderBoard::registerUser({{"nick", s.nick}}, [next](engine::HttpClient&, const engine::HttpResponse& r) {
        State& current = state();
        // Cleared before next() runs, because sendCount() returns at once while the flag is set.
        current.sending = false;
        if (!succeeded(r)) return; // silent: the next win tries again
        current.registered = true;
        save();
        if (next) next();
    });
}

void sendCount()
{
    State& s = state();
    if (s.choice != WeeklyBoard::Choice::Yes || s.sending) return;
    if (!s.registered) {
        registerThen([] {
            // Reads the count afresh, so wins added while the registration was under way are
            // included.
            if (state().wins > 0) sendCount();
        });
        return;
    }
    // Copies for the callback: another win or a new week may change the state before the reply
    // comes.
    const int wins = s.wins;
    const std::string week = s.week;
    s.sending = true;
    LeaderBoard::commitLeaderBoardData(wins, LeaderBoard::getTag(), LeaderBoard::Week, week,
                                       {{"nick", s.nick}},
                                       [wins, week](engine::HttpClient&, const engine::HttpResponse& r) {
                                           State& current = state();
                                           current.sending = false;
                                           // A reply for a past week must not mark this week's
                                           // wins as sent, and the acknowledged count only grows.
                                           // If a fourth win comes while 3 is being sent, the flag
                                           // holds it back, this records 3, and the next win
                                           // submits 5.
                                           if (!succeeded(r) || current.week != week || wins <= current.sent)
                                               return;
                                           current.sent = wins;
                                           save();
                                       });
}

std::string shownNick(const std::string& raw)
{
    std::string shown;
    for (size_t i = 0; i < raw.size() && shown.size() < 24; ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x20 && c < 0x7F) {
            // UTF-8 continuation bytes (0x80 to 0xBF) match neither branch and are dropped, so "é"
            // (0xC3 0xA9) gives a single "?".
            shown += char(c);
        } else if (c >= 0xC0 || c < 0x80) { // one mark per character, not per byte
            shown += '?';
        }
    }
    return shown;
}

// Each early return leaves reached false. The success check comes first and also turns away empty
// bodies and NUL bytes; it accepts an array, which the object test below then refuses.
WeeklyBoard::Board parseBoard(const engine::HttpResponse& r)
{
    WeeklyBoard::Board board;
    if (!succeeded(r)) return board;
    rapidjson::Document parsed;
    parsed.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(r.body.data()), r.body.size());
    if (parsed.HasParseError() || !parsed.IsObject()) return board;
    const rapidjson::Value& d = parsed; // const: clang finds the mutable iterators' == ambiguous
    const auto list = d.FindMember("list");
    if (list == d.MemberEnd() || !list->value.IsArray()) return board;
    // Rank and score must be integers or there is no row; a missing or non-text name just stays
    // empty.
    auto rowOf = [](const rapidjson::Value& v) -> std::optional<WeeklyBoard::Row> {
        if (!v.IsObject()) return std::nullopt;
        const auto rank = v.FindMember("rank"), score = v.FindMember("score"), nick = v.FindMember("nick");
        if (rank == v.MemberEnd() || !rank->value.IsInt() || score == v.MemberEnd() || !score->value.IsInt())
            return std::nullopt;
        WeeklyBoard::Row row{rank->value.GetInt(), "", score->value.GetInt()};
        if (nick != v.MemberEnd() && nick->value.IsString()) row.nick = shownNick(nick->value.GetString());
        return row;
    };
    for (const auto& v : list->value.GetArray()) {
        // The cap holds whatever the server sends. Malformed rows are skipped and do not count
        // towards it.
        if (board.rows.size() >= size_t(WeeklyBoard::kTopRows)) break;
        if (auto row = rowOf(v)) board.rows.push_back(*row);
    }
    const auto me = d.FindMember("me");
    if (me != d.MemberEnd()) board.me = rowOf(me->value);
    board.reached = true;
    return board;
}

} // namespace

// An ISO week belongs to the year of its Thursday, so the date is moved to that Thursday first.
// Friday 2027-01-01 moves to 2026-12-31, whose tm_yday is 364; 364 / 7 + 1 = 53 gives "2026-W53".
std::string isoWeekOf(double unixSeconds)
{
    const int64_t days = int64_t(std::floor(unixSeconds / 86400));
    // Adding 7 keeps the remainder positive for days before 1970: day -1 gives (-1 + 7 + 3) % 7 +
    // 1 = 3, a Wednesday.
    const int64_t weekday = ((days % 7) + 7 + 3) % 7 + 1; // 1 Monday .. 7 Sunday; 1970-01-01 was a Thursday
    const int64_t thursday = days - weekday + 4;
    const std::time_t at = std::time_t(thursday * 86400);
    std::tm utc{};
    gmtime_r(&at, &utc);
    // tm_yday starts at 0, so the year's first Thursday has 0 to 6 and falls in week 1.
    const int week = utc.tm_yday / 7 + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-W%02d", utc.tm_year + 1900, week);
    return text;
}

WeeklyBoard::Choice WeeklyBoard::choice()
{
    load();
    return state().choice;
}

void WeeklyBoard::choose(bool takePart)
{
    load();
    State& s = state();
    s.choice = takePart ? Choice::Yes : Choice::No;
    // Filled in before anything is sent, because registration passes this name on.
    if (takePart && s.nick.empty()) s.nick = suggestedNick();
    // Must come before the test of wins below, or last week's count would be submitted as this
    // week's.
    rollWeek();
    save();
    if (!takePart) return;
    if (s.wins > 0) {
        // Registers first if that is still to be done, so only a player without wins needs the
        // other branch.
        sendCount();
    } else if (!s.registered && !s.sending) {
        registerThen({});
    }
}

std::string WeeklyBoard::nick()
{
    load();
    return state().nick;
}

void WeeklyBoard::setNick(const std::string& name)
{
    load();
    // An unusable name is ignored without notice and the former one stays.
    if (!isNameText(name)) return;
    State& s = state();
    s.nick = name;
    save();
    // Before registration there is nothing to update: the registration itself carries the name.
    if (s.choice == Choice::Yes && s.registered)
        LeaderBoard::updateUserName(name, [](engine::HttpClient&, const engine::HttpResponse&) {});
}

std::string WeeklyBoard::suggestedNick()
{
    return DetectiveNames::name(DetectiveNames::firstFor(LeaderBoard::getUUID()));
}

std::string WeeklyBoard::currentWeek() { return isoWeekOf(engine::Clock::now()); }

int WeeklyBoard::weekWins()
{
    load();
    // Only reads: a week that has turned shows 0 here, while the stored count is reset by the next
    // rollWeek().
    return state().week == currentWeek() ? state().wins : 0;
}

void WeeklyBoard::afterWin()
{
    load();
    rollWeek();
    // Wins count whatever the choice is, since sendCount() tests it later; a player who says yes
    // midweek therefore submits the wins already made.
    state().wins += 1;
    save();
    sendCount();
}

void WeeklyBoard::readWeek(std::function<void(const Board&)> done)
{
    load();
    if (state().choice != Choice::Yes) {
        // Here the callback runs before readWeek() returns, not later with a reply.
        if (done) done(Board{});
        return;
    }
    LeaderBoard::getLeaderBoardsData(LeaderBoard::getTag(), 1, kTopRows, LeaderBoard::Week, currentWeek(),
                                     [done](engine::HttpClient&, const engine::HttpResponse& r) {
                                         if (done) done(parseBoard(r));
                                     });
}

void WeeklyBoard::resetForTests() { state() = State{}; }

} // namespace oak

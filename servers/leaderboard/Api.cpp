/*
 * Answers the leaderboard's HTTP requests with small JSON replies. Api::handle checks size, route,
 * method, rate limits, appid and uid in that order, then passes the request to one method per
 * route. That method validates its own parameters before it touches the store, and maps the
 * store's result to a success or a refusal. The two rate limiters are the state that Api itself
 * changes between requests; player and board data go through the Store.
 */
#include "servers/leaderboard/Api.h"

#include "servers/leaderboard/BoardRules.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace leaderboard {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The reason is pasted into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters. Pass literals, not request text.
ApiReply refusal(int httpStatus, const char* why)
{
    return {httpStatus, std::string(R"({"status":0,"msg":")") + why + "\"}"};
}

ApiReply unavailable() { return refusal(503, "the store is unavailable"); }

// Opens the object, writes status 1 and lets fill add whole key and value pairs before the object
// is closed. Fill runs before this returns, so the callers' lambdas may capture locals by
// reference.
template <typename Fill>
ApiReply success(Fill fill)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("status");
    w.Int(1);
    fill(w);
    w.EndObject();
    return {200, std::string(buffer.GetString(), buffer.GetSize())};
}

void writeString(Writer& w, const std::string& text)
{
    w.String(text.data(), rapidjson::SizeType(text.size()));
}

// The one value of a parameter; nullopt when it is missing or given twice.
std::optional<std::string> single(const ApiRequest& r, const char* name)
{
    // An empty range means the parameter is missing; a second entry means it was repeated.
    // Refusing repeats avoids picking one of two conflicting values.
    const auto [first, last] = r.params.equal_range(name);
    if (first == last || std::next(first) != last) return std::nullopt;
    return first->second;
}

struct Route {
    const char* path;
    const char* method;
};

// The position in this table is the case number in Api::handle, so the order here and the switch
// there must change together. The last entry is served by the default case.
constexpr Route kRoutes[] = {
    {"/api/index/setUserInfo", "POST"},   {"/api/index/getNickName", "POST"},
    {"/api/index/upNickName", "POST"},    {"/api/index/setRaktype", "POST"},
    {"/api/index/getUserRakInfo", "GET"},
};

} // namespace

// The store is held by reference and must outlive this object. The limiters read options_, which
// works because Api.h declares options_ before them.
Api::Api(Store& store, ApiOptions options)
    : store_(store), options_(std::move(options)), deviceLimiter_(options_.perDevice),
      addressLimiter_(options_.perAddress)
{
    // Calling an empty std::function throws, so a missing clock is filled in here and setRaktype
    // can call it unchecked.
    if (!options_.unixSeconds) {
        options_.unixSeconds = [] {
            return int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count());
        };
    }
}

ApiReply Api::handle(const ApiRequest& r)
{
    // The limits themselves are allowed: a target of 4096 bytes passes and 4097 is refused.
    if (r.targetBytes > kMaxTargetBytes) return refusal(414, "the request is too long");
    if (r.bodyBytes > kMaxBodyBytes) return refusal(413, "the request body is too large");
    int route = -1;
    for (int i = 0; i < int(std::size(kRoutes)); ++i)
        if (r.path == kRoutes[i].path) route = i;
    if (route < 0) return refusal(404, "no such request");
    if (r.method != kRoutes[route].method) return refusal(405, "wrong method");
    // Runs after the route checks, so unknown paths and wrong methods do not draw on an address's
    // allowance, while a bad appid or uid does.
    if (!addressLimiter_.allow(r.remoteAddress)) return refusal(429, "too many requests from this address");

    const auto appid = single(r, "appid");
    if (!appid || *appid != kAppId) return refusal(400, "wrong appid");
    const auto uid = single(r, "uid");
    if (!uid || !isDeviceId(*uid)) return refusal(400, "no valid uid");
    // Only a well-formed uid gets this far, so malformed ones never reach the device limiter.
    if (!deviceLimiter_.allow(*uid)) return refusal(429, "too many requests from this player");

    switch (route) {
    case 0: return setUserInfo(r, *uid);
    case 1: return getNickName(*uid);
    case 2: return upNickName(r, *uid);
    case 3: return setRaktype(r, *uid);
    default: return getUserRakInfo(r, *uid);
    }
}

ApiReply Api::setUserInfo(const ApiRequest& r, const std::string& uid)
{
    const auto info = single(r, "uinfo");
    if (!info) return refusal(400, "no uinfo");
    std::optional<std::string> nick;
    // nick starts out empty and is handed to cleanProfile along with the text; what it holds
    // afterwards goes to the store with the cleaned profile.
    const auto profile = cleanProfile(*info, nick);
    if (!profile) return refusal(400, "uinfo is not a small JSON object of text");
    if (store_.registerUser(uid, *profile, nick) != StoreResult::Done) return unavailable();
    return success([](Writer&) {});
}

ApiReply Api::getNickName(const std::string& uid)
{
    std::string nick;
    switch (store_.nickName(uid, nick)) {
    case StoreResult::Done:
        return success([&](Writer& w) {
            w.Key("nick");
            writeString(w, nick);
        });
    case StoreResult::UnknownUser: return refusal(404, "unknown user");
    case StoreResult::Unavailable: break;
    }
    return unavailable();
}

ApiReply Api::upNickName(const ApiRequest& r, const std::string& uid)
{
    const auto raw = single(r, "nick");
    if (!raw) return refusal(400, "no nick");
    const auto nick = cleanNickName(*raw);
    if (!nick) return refusal(400, "the nick is not 1 to 24 characters of UTF-8 text");
    switch (store_.setNickName(uid, *nick)) {
    case StoreResult::Done:
        return success([&](Writer& w) {
            // Returns the cleaned name rather than the raw parameter, so the client sees the form
            // that was stored.
            w.Key("nick");
            writeString(w, *nick);
        });
    case StoreResult::UnknownUser: return refusal(404, "unknown user");
    case StoreResult::Unavailable: break;
    }
    return unavailable();
}

ApiReply Api::setRaktype(const ApiRequest& r, const std::string& uid)
{
    const auto tag = single(r, "tag");
    if (!tag || !isTag(*tag)) return refusal(400, "unknown tag");
    const auto type = single(r, "type");
    // A missing type ends as nullopt just like an unparsable one, so both get the same refusal.
    const auto board = type ? parseBoard(*type) : std::nullopt;
    if (!board) return refusal(400, "unknown board");
    const auto scoreText = single(r, "score");
    const auto score = scoreText ? parseInteger(*scoreText) : std::nullopt;
    // The upper bound depends on the board's kind, so the board has to be parsed first. Zero is a
    // valid score.
    if (!score || *score < 0 || *score > maxScore(board->kind)) return refusal(400, "score out of range");
    const auto info = single(r, "uinfo");
    std::optional<std::string> nick;
    // Here uinfo is only checked: the cleaned profile and nick are dropped, and submit receives
    // neither.
    if (!info || !cleanProfile(*info, nick)) return refusal(400, "uinfo is not a small JSON object of text");
    // The clock is read once, so the open-period check and the order key use the same second even
    // when a period ends in between.
    const int64_t now = options_.unixSeconds();
    if (!isOpenForScores(*board, now)) return refusal(400, "that board's period is not open");

    int64_t best = 0;
    // The board is keyed by tag and parsed name. The store fills in best, which is what the client
    // gets back, not the score it sent.
    switch (store_.submit(uid, {*tag, board->name}, orderKey(*score, now), best)) {
    case StoreResult::Done:
        return success([&](Writer& w) {
            w.Key("best");
            w.Int64(best);
        });
    case StoreResult::UnknownUser: return refusal(404, "unknown user");
    case StoreResult::Unavailable: break;
    }
    return unavailable();
}

ApiReply Api::getUserRakInfo(const ApiRequest& r, const std::string& uid)
{
    const auto tag = single(r, "tag");
    if (!tag || !isTag(*tag)) return refusal(400, "unknown tag");
    const auto type = single(r, "type");
    const auto board = type ? parseBoard(*type) : std::nullopt;
    if (!board) return refusal(400, "unknown board");
    const auto startText = single(r, "start"), endText = single(r, "end");
    const auto start = startText ? parseInteger(*startText) : std::nullopt;
    const auto end = endText ? parseInteger(*endText) : std::nullopt;
    if (!start || !end) return refusal(400, "start and end are not numbers");
    // Ranks start at 1, so a start of 0 or below becomes 1. The upper bound leaves room to add a
    // page of rows and still fit in an int.
    const int first = int(std::clamp<int64_t>(*start, 1, 1'000'000'000));
    // Caps the read at kMaxRowsPerRead rows, both ends included: start 5 and end 500 give last =
    // min(500, 5 + 100 - 1) = 104, which is 100 rows.
    const int last = int(std::min<int64_t>(*end, int64_t(first) + kMaxRowsPerRead - 1));

    const BoardName name{*tag, board->name};
    std::vector<BoardRow> rows;
    std::optional<Standing> me;
    // Both reads must succeed before anything is written, so a store failure gives a 503 and never
    // a partial list.
    if (store_.range(name, first, last, rows) != StoreResult::Done ||
        store_.standing(uid, name, me) != StoreResult::Done)
        return unavailable();
    return success([&](Writer& w) {
        w.Key("list");
        w.StartArray();
        for (const auto& row : rows) {
            w.StartObject();
            w.Key("rank");
            w.Int(row.rank);
            w.Key("nick");
            writeString(w, row.nick);
            w.Key("score");
            w.Int64(row.score);
            w.EndObject();
        }
        w.EndArray();
        // me can still be empty after a successful read; the key is then left out rather than
        // written as null.
        if (me) {
            w.Key("me");
            w.StartObject();
            w.Key("rank");
            w.Int(me->rank);
            w.Key("score");
            w.Int64(me->score);
            w.EndObject();
        }
    });
}

} // namespace leaderboard

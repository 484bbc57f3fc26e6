// The fixed values, the requests and the level-event hooks.
#include "game/leaderboard/LeaderBoard.h"

#include "engine/platform/Log.h"
#include "game/ads/JniMethods.h"
#include "game/data/uiData.h"

#include <utility>
#include <vector>

namespace oak {

namespace {

constexpr const char* kApiPath = "/api/index/";
constexpr const char* kHiddenDeviceId = "***";

using Query = std::vector<std::pair<const char*, std::string>>;

// base + path + "?name=value&..." with each value percent-encoded. The device
// id's value is shown as kHiddenDeviceId when `forLog` is set.
std::string requestAddress(const char* operation, const Query& query, bool forLog)
{
    // With the id "abc", getNickName gives base + "/api/index/getNickName?appid=2674&uid=abc"; the
    // log form ends in "uid=***".
    std::string address = LeaderBoard::getURL() + kApiPath + operation;
    char separator = '?';
    for (const auto& [name, value] : query) {
        address += separator;
        address += name;
        address += '=';
        // The name is a plain char pointer, so the string_view makes this compare text rather than
        // addresses. Masking depends on this exact name: an id sent under another name would be
        // logged in full.
        const bool hidden = forLog && std::string_view(name) == "uid";
        // Only values are encoded. Names go in as they are, so they must stay literals that need
        // no escaping.
        address += hidden ? std::string(kHiddenDeviceId) : percentEncode(value);
        separator = '&';
    }
    return address;
}

// Every operation below ends here. The address is built twice, masked for the log and complete for
// the request, and all parameters travel in the query, for POST too: no body is set.
void sendRequest(const char* operation, const Query& query, engine::HttpRequest::Method method,
                 LeaderBoard::Callback callback, const char* logPrefix)
{
    engine::log("%s%s", logPrefix, requestAddress(operation, query, true).c_str());

    // Read afresh for each request, so changed limits apply from the next call on.
    const LeaderBoard::RequestLimits limits = LeaderBoard::getRequestLimits();
    engine::HttpRequest request;
    request.method = method;
    request.url = requestAddress(operation, query, false);
    // This is the operation's name, not the board tag that some queries carry as "tag".
    request.tag = operation;
    request.connectTimeoutSeconds = limits.connectTimeoutSeconds;
    request.timeoutSeconds = limits.timeoutSeconds;
    request.maxReplyBytes = limits.maxReplyBytes;
    // The request now owns the callback, which may run long after this function has returned:
    // whatever it captures by reference or pointer must live until then.
    request.callback = std::move(callback);
    engine::HttpClient::getInstance().send(std::move(request));
}

constexpr auto kPost = engine::HttpRequest::Method::Post;
constexpr auto kGet = engine::HttpRequest::Method::Get;
constexpr const char* kOtherRequestLog = "********";

} // namespace

std::string LeaderBoard::getAppID() { return "2674"; }

std::string LeaderBoard::getVersion() { return "1"; }

// The score requests do not call this themselves. They send the tag they are given, so a caller
// must pass the same one when submitting and when reading.
std::string LeaderBoard::getTag() { return uiData::curModeID == 1 ? "weeklist8" : "test"; }

std::string LeaderBoard::getUUID() { return JniMethods::QMCpiGetUUID(); }

void LeaderBoard::registerUser(const Info& info, Callback callback)
{
    // The profile travels as one JSON value, encoded as a whole: {"nick":"Ann"} is sent as
    // uinfo=%7B%22nick%22%3A%22Ann%22%7D.
    sendRequest("setUserInfo",
                {{"appid", getAppID()}, {"uinfo", createJsonSentence(info)}, {"uid", getUUID()}}, kPost,
                std::move(callback), kOtherRequestLog);
}

void LeaderBoard::getUserName(Callback callback)
{
    sendRequest("getNickName", {{"appid", getAppID()}, {"uid", getUUID()}}, kPost, std::move(callback),
                kOtherRequestLog);
}

void LeaderBoard::updateUserName(const std::string& nick, Callback callback)
{
    sendRequest("upNickName", {{"appid", getAppID()}, {"uid", getUUID()}, {"nick", nick}}, kPost,
                std::move(callback), kOtherRequestLog);
}

void LeaderBoard::commitLeaderBoardData(int score, const std::string& tag, LeaderBoradType type,
                                        const std::string& period, const Info& info, Callback callback)
{
    // A weekly score for "2024-W18" carries the type {"week":"2024-W18"} before encoding.
    sendRequest("setRaktype",
                {{"appid", getAppID()},
                 {"uid", getUUID()},
                 {"tag", tag},
                 {"score", std::to_string(score)},
                 {"uinfo", createJsonSentence(info)},
                 {"type", commitBoardSentence(type, period)}},
                kPost, std::move(callback), "commitLeaderBoardData: ");
}

void LeaderBoard::getLeaderBoardsData(const std::string& tag, int start, int end, LeaderBoradType type,
                                      const std::string& period, Callback callback)
{
    // The type comes from queryBoardSentence, not the commit variant: the two differ for AllTime,
    // where the period is not used. The start and end numbers are passed on unchecked.
    sendRequest("getUserRakInfo",
                {{"appid", getAppID()},
                 {"uid", getUUID()},
                 {"tag", tag},
                 {"type", queryBoardSentence(type, period)},
                 {"start", std::to_string(start)},
                 {"end", std::to_string(end)}},
                kGet, std::move(callback), kOtherRequestLog);
}

// The unnamed callback is dropped when this returns, so no caller may wait for it.
void LeaderBoard::onEventLevelStart(const std::string& levelId, Callback)
{
    engine::log("LeaderBoard: onEventLevelStart %s (nothing sent)", levelId.c_str());
}

void LeaderBoard::onEventLevelWin(const std::string& levelId, Callback)
{
    engine::log("LeaderBoard: onEventLevelWin %s (nothing sent)", levelId.c_str());
}

void LeaderBoard::onEventLevelFail(const std::string& levelId, Callback)
{
    engine::log("LeaderBoard: onEventLevelFail %s (nothing sent)", levelId.c_str());
}

} // namespace oak

#pragma once
// The leaderboard client: registers this device's user with profile data,
// reads and changes the nick name, submits scores to the all-time, monthly,
// weekly or daily boards and reads ranges of a board. Each operation sends
// one request through the engine's shared HTTP client and hands the response
// to the caller's callback on the main thread; nothing is kept between calls,
// retried or queued. checkRegistOrCommitSuccess judges a reply.
//
//     oak::LeaderBoard::commitLeaderBoardData(1200, oak::LeaderBoard::getTag(), oak::LeaderBoard::Week,
//         "2024-W18", {{"nick", "Ann"}}, [](engine::HttpClient&, const engine::HttpResponse& r) {
//             if (oak::LeaderBoard::checkRegistOrCommitSuccess(&r)) showSubmitted();
//         });
//
// Every value placed into a query is percent-encoded. The device id (the
// user's only credential with the server) is never written to the log: logged
// addresses show it as "***". The game itself calls only the level-event
// hooks, which send nothing.
#include "engine/platform/HttpClient.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace oak {

class LeaderBoard {
public:
    enum LeaderBoradType : int { AllTime = 0, Month = 1, Week = 2, Day = 3 };

    using Callback = engine::HttpCallback;
    using Info = std::map<std::string, std::string>;

    // Bounds of every request.
    struct RequestLimits {
        double connectTimeoutSeconds = 5;
        double timeoutSeconds = 15;
        size_t maxReplyBytes = 256 * 1024;
    };

    // Fixed values.
    static std::string getURL(); // scheme and host, no trailing slash
    static std::string getAppID();
    static std::string getVersion();
    static std::string getTag();  // "weeklist8" in mode 1, else "test"
    static std::string getUUID(); // empty when the store service cannot answer

    // The base address built in (DIFFCASE_LEADERBOARD_URL).
    static std::string defaultURL();
    // Lets the host point the client elsewhere: "https://host[:port]", or
    // "http://" for a loopback host only (the device id travels in the query).
    // A trailing slash is dropped. False, keeping the old address, otherwise.
    static bool setURL(const std::string& address);
    static void setRequestLimits(const RequestLimits& limits);
    static RequestLimits getRequestLimits();

    // A flat JSON object of the pairs in key order: {"a":"1","b":"2"}; "{}" when empty.
    static std::string createJsonSentence(const Info& info);
    // The board sentences: kind 0 submits {"allrak":"allrak"} and queries
    // {"day":"allrak"}; 1, 2 and 3 use {"month"|"week"|"day": period}; any other kind "{}".
    static std::string commitBoardSentence(LeaderBoradType type, const std::string& period);
    static std::string queryBoardSentence(LeaderBoradType type, const std::string& period);

    static void registerUser(const Info& info, Callback callback);
    static void getUserName(Callback callback);
    static void updateUserName(const std::string& nick, Callback callback);
    static void commitLeaderBoardData(int score, const std::string& tag, LeaderBoradType type,
                                      const std::string& period, const Info& info, Callback callback);
    static void getLeaderBoardsData(const std::string& tag, int start, int end, LeaderBoradType type,
                                    const std::string& period, Callback callback);

    // True when the reply is a JSON object whose "status" is the integer 1, or
    // an array holding such an object. Null, failed, empty and unparsable
    // replies answer false.
    static bool checkRegistOrCommitSuccess(const engine::HttpResponse* response);

    // Level events (levelId: map id + 1 in decimal). They send nothing and do
    // not call the callback; each leaves one log line.
    static void onEventLevelStart(const std::string& levelId, Callback callback);
    static void onEventLevelWin(const std::string& levelId, Callback callback);
    static void onEventLevelFail(const std::string& levelId, Callback callback);
};

// RFC 3986 query encoding: letters, digits and "-._~" stay, every other byte
// becomes %XX (upper-case hex).
std::string percentEncode(std::string_view value);

} // namespace oak

#pragma once
// The five requests of the game's leaderboard client, under /api/index/:
//
//   POST setUserInfo     appid uid uinfo                 {"status":1}
//   POST getNickName     appid uid                       {"status":1,"nick":"..."}
//   POST upNickName      appid uid nick                  {"status":1,"nick":"<as kept>"}
//   POST setRaktype      appid uid tag score uinfo type  {"status":1,"best":N}
//   GET  getUserRakInfo  appid uid tag type start end    {"status":1,"list":[{"rank","nick","score"}...],
//                                                          "me":{"rank","score"}}   ("me" when on the board)
//
// Values come in the query, percent-encoded. A refusal is {"status":0,"msg":"..."}
// with a 4xx or 5xx status. A reply never holds a device id: the caller's own
// is their only credential, and no one else's is anyone's business.
#include "servers/leaderboard/RateLimiter.h"
#include "servers/leaderboard/Store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace leaderboard {

struct ApiRequest {
    std::string method; // "GET" or "POST"
    std::string path;
    std::multimap<std::string, std::string> params; // decoded
    std::string remoteAddress;
    size_t targetBytes = 0; // path and query as they arrived
    size_t bodyBytes = 0;
};

struct ApiReply {
    int httpStatus = 200;
    std::string body;
};

struct ApiOptions {
    RateLimit perDevice{30, 1};
    RateLimit perAddress{600, 50};
    std::function<int64_t()> unixSeconds; // the wall clock; replaced in tests
};

// Bounds of a request: its path and query, and its body (the client sends none).
inline constexpr size_t kMaxTargetBytes = 4096;
inline constexpr size_t kMaxBodyBytes = 1024;
// The most rows one board read returns.
inline constexpr int kMaxRowsPerRead = 100;

class Api {
public:
    Api(Store& store, ApiOptions options);
    ApiReply handle(const ApiRequest& request);

private:
    ApiReply setUserInfo(const ApiRequest& r, const std::string& uid);
    ApiReply getNickName(const std::string& uid);
    ApiReply upNickName(const ApiRequest& r, const std::string& uid);
    ApiReply setRaktype(const ApiRequest& r, const std::string& uid);
    ApiReply getUserRakInfo(const ApiRequest& r, const std::string& uid);

    Store& store_;
    ApiOptions options_;
    RateLimiter deviceLimiter_;
    RateLimiter addressLimiter_;
};

} // namespace leaderboard

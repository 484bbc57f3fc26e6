#pragma once
// Token buckets by key (a device id, an address): each key may spend `burst`
// requests at once and gets `perSecond` back over time. Memory only, so each
// server process limits on its own; the table forgets full buckets when it
// grows past its bound.
#include "servers/leaderboard/RateLimit.h"

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace leaderboard {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    explicit RateLimiter(RateLimit limit, size_t maxKeys = 200000) : limit_(limit), maxKeys_(maxKeys) {}

    // True when the key may make one more request now (and spends it).
    bool allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void forgetFullBuckets(Clock::time_point now);

    RateLimit limit_;
    size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace leaderboard

/*
 * Refills a key's bucket from the time passed since its last request, then spends one token if a
 * whole one is there. One mutex covers the table, and forgetFullBuckets relies on allow already
 * holding it.
 */
#include "servers/leaderboard/RateLimiter.h"

#include <algorithm>

namespace leaderboard {

namespace {

double refilled(double tokens, double burst, double perSecond, double seconds)
{
    // Threads take `now` before they wait for the lock, so it can lie before the bucket's time;
    // that refills nothing.
    return std::min(burst, tokens + std::max(0.0, seconds) * perSecond);
}

} // namespace

bool RateLimiter::allow(const std::string& key, Clock::time_point now)
{
    if (limit_.off()) return true;
    std::lock_guard lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) forgetFullBuckets(now);
        it = buckets_.emplace(key, Bucket{limit_.burst, now}).first;
    }
    Bucket& b = it->second;
    b.tokens =
        refilled(b.tokens, limit_.burst, limit_.perSecond, std::chrono::duration<double>(now - b.at).count());
    b.at = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

void RateLimiter::forgetFullBuckets(Clock::time_point now)
{
    // A full bucket behaves just like a new one, so forgetting it changes nothing for its key.
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return refilled(b.tokens, limit_.burst, limit_.perSecond,
                        std::chrono::duration<double>(now - b.at).count()) >= limit_.burst;
    });
    // Under a flood of new keys nothing is full: start over rather than grow.
    if (buckets_.size() >= maxKeys_) buckets_.clear();
}

} // namespace leaderboard

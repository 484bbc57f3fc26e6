#pragma once

namespace leaderboard {

// `burst` requests at once, then `perSecond`; a burst of 0 limits nothing.
struct RateLimit {
    double burst = 30;
    double perSecond = 1;
    bool off() const { return burst <= 0; }
};

} // namespace leaderboard

#pragma once
// One line to standard error per call, whole even when threads log at once.
// Never given a device id.
namespace leaderboard {

[[gnu::format(printf, 1, 2)]] void serverLog(const char* format, ...);

} // namespace leaderboard

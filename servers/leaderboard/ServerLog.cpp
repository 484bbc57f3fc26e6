/*
 * Formats each message into a local buffer before taking the lock, then writes and flushes it
 * under the lock; text beyond 1023 bytes is cut off.
 */
#include "servers/leaderboard/ServerLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace leaderboard {

void serverLog(const char* format, ...)
{
    static std::mutex mutex;
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "diffcase-leaderboard: %s\n", line);
    std::fflush(stderr);
}

} // namespace leaderboard

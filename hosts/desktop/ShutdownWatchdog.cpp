#include "hosts/desktop/ShutdownWatchdog.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace diffcase::host {
namespace {

// Shared by the watchdog thread and the one that armed it, so that neither
// outlives what it waits on, whichever ends first.
struct Count {
    std::mutex mutex;
    std::condition_variable replaced;
    bool superseded = false;
};

std::mutex armMutex;
std::shared_ptr<Count>* current = nullptr; // never freed: the thread may outlive exit's destructors

} // namespace

std::chrono::milliseconds shutdownLimit()
{
    if (const char* text = std::getenv("DIFFCASE_SHUTDOWN_LIMIT_MS")) {
        char* end = nullptr;
        const long long ms = std::strtoll(text, &end, 10);
        if (end != text && *end == '\0' && ms > 0) return std::chrono::milliseconds(ms);
    }
    return kShutdownLimit;
}

void armShutdownWatchdog(int exitCode, std::chrono::milliseconds limit)
{
    auto count = std::make_shared<Count>();
    {
        std::lock_guard<std::mutex> lock(armMutex);
        if (!current) current = new std::shared_ptr<Count>();
        if (*current) {
            std::lock_guard<std::mutex> old((*current)->mutex);
            (*current)->superseded = true;
            (*current)->replaced.notify_all();
        }
        *current = count;
    }
    std::thread([count, exitCode, limit] {
        std::unique_lock<std::mutex> lock(count->mutex);
        if (count->replaced.wait_for(lock, limit, [&] { return count->superseded; })) return;
        char line[160];
        const int length = std::snprintf(
            line, sizeof line, "diffcase: the shut-down did not end within %lld ms; exiting with %d\n",
            static_cast<long long>(limit.count()), exitCode);
        if (length > 0 && ::write(2, line, size_t(length)) < 0) {
            // stderr is gone: the exit code alone tells.
        }
        ::_exit(exitCode);
    }).detach();
}

} // namespace diffcase::host

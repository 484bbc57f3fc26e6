#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

// Recursive, so that a sink which itself logs cannot deadlock.
std::recursive_mutex& logMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& logSink()
{
    static std::function<void(std::string_view)> sink;
    return sink;
}

} // namespace

void log(const char* format, ...)
{
    char stackBuffer[1024];
    std::string heapBuffer;
    const char* text = stackBuffer;

    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    if (length < 0) {
        va_end(copy);
        return;
    }
    if (static_cast<size_t>(length) >= sizeof stackBuffer) {
        heapBuffer.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(heapBuffer.data(), heapBuffer.size(), format, copy);
        heapBuffer.resize(static_cast<size_t>(length));
        text = heapBuffer.data();
    }
    va_end(copy);

    std::string_view line(text, static_cast<size_t>(length));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);

    std::lock_guard lock(logMutex());
    if (logSink()) {
        // A copy, so that a sink may replace itself while it runs.
        auto sink = logSink();
        sink(line);
        return;
    }
    // One write per line, so that lines from different threads do not interleave.
    std::string out;
    out.reserve(line.size() + 1);
    out.append(line);
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

void setLogSink(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(logMutex());
    logSink() = std::move(sink);
}

} // namespace engine

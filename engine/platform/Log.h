#pragma once
// The engine's log: printf-style lines, bytes passed through unchanged (a
// line may carry GBK or UTF-8 text). Goes to stderr unless a sink is set.
#include <functional>
#include <string_view>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives each line without its trailing newline. An empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

} // namespace engine

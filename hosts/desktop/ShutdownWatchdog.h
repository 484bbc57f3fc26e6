#pragma once
// Bounds the shut-down. A GL driver whose thread is stuck makes the context's
// teardown wait on it for good, and then only SIGKILL would end the host.
// Once armed, the watchdog ends the process with the exit code the run would
// have had when the process is still there after the limit, with a line on
// stderr. It is never disarmed: a process that ends in time simply ends
// before it fires, static destructors and exit handlers included.
#include <chrono>

namespace diffcase::host {

constexpr std::chrono::milliseconds kShutdownLimit{20'000};

// The limit, or DIFFCASE_SHUTDOWN_LIMIT_MS from the environment when it is a
// positive number of milliseconds (tests use a short one).
std::chrono::milliseconds shutdownLimit();

// Starts the count; a second call starts a new count with its own code.
void armShutdownWatchdog(int exitCode, std::chrono::milliseconds limit);

} // namespace diffcase::host

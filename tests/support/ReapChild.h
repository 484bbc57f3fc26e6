#pragma once
// Waiting for a child process until a deadline; one still running then is killed.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// How the child ended (the status waitpid gives), or nothing when it had not ended by the
// deadline (it is then killed) or is not a child of this process to wait for.
inline std::optional<int> reapBefore(pid_t child, std::chrono::steady_clock::time_point deadline)
{
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return std::nullopt;
        }
        usleep(1000);
    }
}

} // namespace test_support

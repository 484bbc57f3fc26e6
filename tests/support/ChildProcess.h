#pragma once
// A program run as a child process for a test or a benchmark: its standard
// output and error are read together as they come, so the caller can wait for
// a line, signal the child, and read how it ended. The destructor kills a
// child that is still running.
#include "tests/support/SpawnProgram.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_support {

class ChildProcess {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    static Deadline in(std::chrono::seconds s) { return std::chrono::steady_clock::now() + s; }

    ChildProcess() = default;
    explicit ChildProcess(const std::vector<std::string>& command) { start(command); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { kill(SIGKILL); }

    bool start(const std::vector<std::string>& command)
    {
        kill(SIGKILL);
        output_.clear();
        reaped_ = false;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        pid_ = spawnProgram(command, [&](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
            posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        });
        close(fds[1]);
        fd_ = fds[0];
        open_ = pid_ > 0;
        return pid_ > 0;
    }

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && !reaped_; }
    const std::string& output() const { return output_; }

    // Reads until the output holds `text` (true), or it ends or the deadline passes (false).
    bool waitForOutput(const std::string& text, Deadline deadline)
    {
        while (output_.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome(50))
                return output_.find(text) != std::string::npos;
        }
        return true;
    }

    // Reads the output to its end and reaps the child; false when it has not
    // ended by the deadline (it is then killed).
    bool waitForExit(Deadline deadline)
    {
        if (pid_ <= 0) return false;
        while (!reaped_) {
            readSome(20);
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                reaped_ = true;
            } else if (std::chrono::steady_clock::now() > deadline) {
                kill(SIGKILL);
                return false;
            } else if (!open_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        while (readSome(0)) {
        }
        return true;
    }
    // After waitForExit: the exit code, or -1 when it did not exit by itself.
    int exitCode() const { return reaped_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

    // Sends a signal; SIGKILL also reaps the child.
    void kill(int signal)
    {
        if (pid_ <= 0 || reaped_) return;
        ::kill(pid_, signal);
        if (signal == SIGKILL) {
            waitpid(pid_, &status_, 0);
            reaped_ = true;
            while (readSome(0)) {
            }
            close(fd_);
            fd_ = -1;
            open_ = false;
        }
    }

private:
    bool readSome(int waitMs)
    {
        if (!open_) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return true;
        char buffer[4096];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) {
            open_ = false;
            return false;
        }
        output_.append(buffer, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    bool open_ = false;
    bool reaped_ = false;
    int status_ = 0;
    std::string output_;
};

} // namespace test_support

#pragma once
// A child process forked from the test that runs a function and talks with the
// test one byte at a time over two pipes. The destructor closes the pipes (the
// child then reads their end) and waits for the child.
#include "tests/support/ReapChild.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// One byte from fd, waiting at most until the deadline; -1 on timeout or end.
inline int readByteBefore(int fd, std::chrono::steady_clock::time_point deadline)
{
    using Clock = std::chrono::steady_clock;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return -1;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, int(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return -1;
        uint8_t byte = 0;
        const ssize_t n = read(fd, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? byte : -1;
    }
}

// True when the byte was written.
inline bool sendByte(int fd, uint8_t byte)
{
    for (;;) {
        const ssize_t n = write(fd, &byte, 1);
        if (n == 1) return true;
        if (n < 0 && errno == EINTR) continue;
        return false;
    }
}

class ForkedChild {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kDeadline = std::chrono::seconds(60);

    // The child's ends of the two pipes.
    struct Line {
        int fromTest = -1;
        int toTest = -1;
        bool send(uint8_t byte) const { return sendByte(toTest, byte); }
        int receiveBefore(Clock::time_point deadline) const { return readByteBefore(fromTest, deadline); }
    };

    ForkedChild() = default;
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild() { wait(Clock::now() + kDeadline); }

    // Forks; the child runs `body` and exits with the code it returns. False when
    // the child could not be made.
    bool start(const std::function<int(const Line&)>& body)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0) return false;
        if (pipe(fromChild) != 0) {
            close(toChild[0]);
            close(toChild[1]);
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            _exit(body(Line{toChild[0], fromChild[1]}));
        }
        close(toChild[0]);
        close(fromChild[1]);
        toChild_ = toChild[1];
        fromChild_ = fromChild[0];
        if (pid_ < 0) closePipes();
        return pid_ > 0;
    }

    bool send(uint8_t byte) const { return pid_ > 0 && sendByte(toChild_, byte); }
    int receiveBefore(Clock::time_point deadline) const
    {
        return pid_ > 0 ? readByteBefore(fromChild_, deadline) : -1;
    }

    // Closes the pipes and waits for the child: its exit code, or -1 when it did
    // not exit by itself before the deadline (it is then killed) or never started.
    int wait(Clock::time_point deadline)
    {
        closePipes();
        if (pid_ <= 0) return -1;
        const std::optional<int> status = reapBefore(pid_, deadline);
        pid_ = -1;
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

private:
    void closePipes()
    {
        for (int* fd : {&toChild_, &fromChild_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

} // namespace test_support

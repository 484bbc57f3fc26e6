/*
 * Starts the host binary with its output streams wired as the test asks, then follows it through a
 * pipe and its process id. The wait methods all pump the pipe through readSome, so the child isn't
 * left blocked on a full pipe while a test waits in them. waitForExit reaps the child and stores
 * the status and memory figures that the accessors report; the destructor kills and reaps a child
 * that was not.
 */
#include "HostProcess.h"

#include "tests/support/SpawnProgram.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace diffcase::test {

HostProcess::HostProcess(const std::vector<std::string>& arguments, Streams streams)
{
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child, which gets only the copies
    // made by dup2 below. On failure pid_ stays -1 and started() is false.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    if (streams == Streams::BrokenPipe) {
        // No reader from the start: every write of the child fails with EPIPE.
        close(fds[0]);
        fds[0] = -1;
    }
    // No run depends on what listens on the build's default server ports.
    std::vector<std::string> all = {DIFFCASE_HOST_BINARY, "--no-servers"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid_ = test_support::spawnProgram(all, [&](posix_spawn_file_actions_t& actions) {
        switch (streams) {
        case Streams::Captured:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
            break;
        case Streams::BrokenPipe:
            posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
            posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
            break;
        case Streams::NoStderr:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addclose(&actions, 2);
            break;
        }
    });
    // The parent must drop its writing end, or the pipe would never report its end and the last
    // loop of waitForExit would spin forever.
    close(fds[1]);
    if (streams == Streams::Captured) {
        stderrFd_ = fds[0];
        stderrOpen_ = pid_ > 0;
    } else if (fds[0] >= 0) {
        close(fds[0]);
    }
}

HostProcess::~HostProcess()
{
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stderrFd_ >= 0) close(stderrFd_);
}

bool HostProcess::readSome(int waitMs)
{
    if (!stderrOpen_) return false;
    pollfd p{stderrFd_, POLLIN, 0};
    // A timeout counts as still open: true means that the end was not reached, not that data came.
    if (poll(&p, 1, waitMs) <= 0) return true;
    char buffer[4096];
    ssize_t n = read(stderrFd_, buffer, sizeof buffer);
    if (n <= 0) {
        stderrOpen_ = false;
        return false;
    }
    stderr_.append(buffer, size_t(n));
    return true;
}

bool HostProcess::waitForOutput(const std::string& text, Deadline deadline)
{
    while (stderr_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline || !readSome(50))
            return stderr_.find(text) != std::string::npos;
    }
    return true;
}

bool HostProcess::waitUntil(const std::function<bool()>& condition, Deadline deadline)
{
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // With the pipe closed readSome returns at once, so the sleep keeps this from being a busy
        // loop.
        if (!readSome(20)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool HostProcess::waitForExit(Deadline deadline)
{
    // A pid of -1 would make wait4 wait for any child of the test process.
    if (pid_ <= 0) return false;
    while (!reaped_) {
        readSome(20);
        rusage usage{};
        // wait4 also hands over the resource usage of this one child, from which the peak memory
        // comes.
        pid_t done = wait4(pid_, &status_, WNOHANG, &usage);
        if (done == pid_) {
            reaped_ = true;
            peakRssKb_ = usage.ru_maxrss;
        } else if (std::chrono::steady_clock::now() > deadline) {
            return false; // the destructor kills it
        } else if (!stderrOpen_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The child may have written just before it ended, so what is left in the pipe is read up to
    // its end.
    while (readSome(0)) {
    }
    return true;
}

int HostProcess::exitCode() const { return reaped_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

long HostProcess::currentRssKb() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    // Reads the first word of a line and skips the rest until the wanted key turns up.
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

} // namespace diffcase::test

#pragma once
// The built `diffcase` binary run as a child process: its stderr is read as
// it comes, so a test can wait for a line, look at the child while it runs,
// signal it, and read its exit status and peak memory when it ends.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace diffcase::test {

class HostProcess {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    static Deadline in(std::chrono::seconds s) { return std::chrono::steady_clock::now() + s; }

    // Where the child's standard output and error go.
    enum class Streams {
        Captured,   // stdout to /dev/null, stderr read by the test
        BrokenPipe, // both into a pipe that nobody reads (its reading end is closed)
        NoStderr,   // stdout to /dev/null, descriptor 2 closed
    };

    explicit HostProcess(const std::vector<std::string>& arguments, Streams streams = Streams::Captured);
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    // Kills a child that is still running.
    ~HostProcess();

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Reads stderr until it holds `text` (true), or it ends or the deadline passes (false).
    bool waitForOutput(const std::string& text, Deadline deadline);
    // Waits until `condition` holds, reading stderr meanwhile; false at the deadline.
    bool waitUntil(const std::function<bool()>& condition, Deadline deadline);
    // Reads stderr to its end and reaps the child; false (and the child
    // killed) when it has not ended by the deadline.
    bool waitForExit(Deadline deadline);

    // Empty unless the streams are Captured.
    const std::string& errorOutput() const { return stderr_; }
    // After waitForExit: the exit code, or -1 when the child did not exit normally.
    int exitCode() const;
    // After waitForExit: the child's peak resident memory in kB.
    long peakRssKb() const { return peakRssKb_; }
    // While it runs: the child's resident memory in kB (VmRSS), or -1.
    long currentRssKb() const;

private:
    // Reads what stderr has (waiting at most `waitMs`); false once it is closed.
    bool readSome(int waitMs);

    pid_t pid_ = -1;
    int stderrFd_ = -1;
    bool stderrOpen_ = false;
    bool reaped_ = false;
    int status_ = 0;
    long peakRssKb_ = 0;
    std::string stderr_;
};

} // namespace diffcase::test

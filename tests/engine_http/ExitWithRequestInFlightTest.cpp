// A process whose HTTP request is still unanswered when it ends: the server
// holds the request open without answering, and the process returns from main.
#include "LoopbackServer.h"

#include "tests/support/LoopbackCertificate.h"
#include "tests/support/ReapChild.h"
#include "tests/support/SpawnProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// Holds every request until released; counts those that came in.
template <typename ServerType>
class HoldingServer {
public:
    template <typename... Args>
    explicit HoldingServer(Args&&... args) : server_(std::forward<Args>(args)...)
    {
        // Each request is counted and announced before its handler blocks, so waitForRequest can
        // return while the answer is still held back. The wait gives up mutex_ while it sleeps;
        // otherwise waitForRequest and the destructor could not take the lock.
        server_->Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            wake_.notify_all();
            wake_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
    }
    // Held handlers are released before the server is stopped, so none is left waiting for
    // released_. The stop is called here because mutex_ and wake_ are declared after server_ and
    // so are destroyed before it, while a running handler still uses them.
    ~HoldingServer()
    {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
        server_.stop();
    }
    bool start() { return server_.start(); }
    std::string url(const std::string& scheme) const { return server_.url(scheme, "/held"); }
    bool waitForRequest(std::chrono::seconds deadline)
    {
        // A request that came in before this call counts too, as the predicate is tested before
        // the first sleep.
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, deadline, [this] { return arrived_ > 0; });
    }

private:
    LoopbackServer<ServerType> server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int arrived_ = 0;
    bool released_ = false;
};

struct Probe {
    pid_t pid = -1;
    int input = -1; // the probe's stdin
};

Probe startProbe(const std::vector<std::string>& arguments)
{
    int fds[2];
    // Both ends close on exec, and the child keeps just the copy that dup2 puts on descriptor 0.
    // If it inherited the write end as well, closing the parent's copy would not give it end of
    // file. When no pipe can be made, the pid of -1 makes the caller's check fail.
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    std::vector<std::string> all = {DIFFCASE_HTTP_EXIT_PROBE};
    all.insert(all.end(), arguments.begin(), arguments.end());
    Probe probe;
    probe.pid = test_support::spawnProgram(all, [&](posix_spawn_file_actions_t& actions) {
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    });
    close(fds[0]);
    probe.input = fds[1];
    return probe;
}

// The exit status, or -1 when the probe had not ended by the deadline (it is then killed).
int waitForExit(pid_t pid, std::chrono::seconds deadline, int& signal)
{
    const std::optional<int> status = test_support::reapBefore(pid, Clock::now() + deadline);
    if (!status) return -1;
    // A probe killed by a signal also gives -1; the signal number tells that case from a missed
    // deadline, which leaves `signal` as the caller set it.
    signal = WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
}

template <typename Server>
void expectCleanExit(Server& server, const std::string& scheme, const std::vector<std::string>& extra)
{
    ASSERT_TRUE(server.start());
    std::vector<std::string> arguments = {server.url(scheme)};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Probe probe = startProbe(arguments);
    ASSERT_GT(probe.pid, 0) << "the probe did not start";
    const bool held = server.waitForRequest(std::chrono::seconds(60));
    // The probe is let go and reaped even if its request did not arrive; `held` is tested only
    // afterwards, so that failure leaves no process behind.
    close(probe.input); // the probe returns from main
    int signal = 0;
    const int code = waitForExit(probe.pid, std::chrono::seconds(60), signal);
    ASSERT_TRUE(held) << "the request never reached the server";
    EXPECT_EQ(signal, 0) << "the probe crashed at exit";
    EXPECT_EQ(code, 0);
}

TEST(ExitWithRequestInFlightTest, OverHttpTheProcessEndsCleanly)
{
    HoldingServer<httplib::Server> server;
    expectCleanExit(server, "http", {});
}

TEST(ExitWithRequestInFlightTest, OverHttpsTheProcessEndsCleanly)
{
    ASSERT_TRUE(test_support::certificate().made) << "openssl could not make a certificate";
    HoldingServer<httplib::SSLServer> server(test_support::certificate().cert.c_str(),
                                             test_support::certificate().key.c_str());
    expectCleanExit(server, "https", {test_support::certificate().cert});
}

} // namespace

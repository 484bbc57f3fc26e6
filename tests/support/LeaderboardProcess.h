#pragma once
// The built diffcase-leaderboard run as a child process on a free loopback
// port: started with a store and any further options, waited for until it is
// ready, stopped with SIGTERM or killed.
#include "tests/support/ChildProcess.h"

#include <string>
#include <vector>

namespace test_support {

class LeaderboardProcess {
public:
    // False when it does not become ready within a generous deadline.
    bool start(const std::string& store, const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> command = {DIFFCASE_LEADERBOARD_SERVER, "--listen", "127.0.0.1:0", "--store",
                                            store};
        command.insert(command.end(), extra.begin(), extra.end());
        if (!process_.start(command)) return false;
        const std::string marker = "ready on ";
        if (!process_.waitForOutput(", store", ChildProcess::in(std::chrono::seconds(30)))) return false;
        const std::string& out = process_.output();
        const size_t at = out.find(marker);
        if (at == std::string::npos) return false;
        const size_t colon = out.find(':', out.find("//", at) + 2);
        port_ = std::atoi(out.c_str() + colon + 1);
        scheme_ = out.compare(at + marker.size(), 5, "https") == 0 ? "https" : "http";
        return port_ > 0;
    }
    // SIGTERM, then the exit code (-1: it did not end by itself in time).
    int stop()
    {
        process_.kill(SIGTERM);
        if (!process_.waitForExit(ChildProcess::in(std::chrono::seconds(30)))) return -1;
        return process_.exitCode();
    }
    void kill() { process_.kill(SIGKILL); }

    int port() const { return port_; }
    std::string address() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
    const std::string& output() const { return process_.output(); }
    ChildProcess& process() { return process_; }

private:
    ChildProcess process_;
    int port_ = 0;
    std::string scheme_ = "http";
};

} // namespace test_support

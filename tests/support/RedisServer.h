#pragma once
// A real redis-server for a test or a benchmark, on a free loopback port, with
// its files in a temporary folder of its own. Every write is appended and
// synced before Redis answers (appendonly, appendfsync always, unless asked
// otherwise), so a server killed and started again on the same folder has
// every acknowledged write.
#include "tests/support/ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// A port that nothing listened on a moment ago.
inline int freeLoopbackPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

inline std::string temporaryFolder(const std::string& stem)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

class RedisServer {
public:
    // `fsyncAlways` false: Redis's default, a sync a second (for load measurements).
    explicit RedisServer(bool fsyncAlways = true) : fsync_(fsyncAlways ? "always" : "everysec") {}
    ~RedisServer()
    {
        process_.kill(SIGKILL);
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Starts redis-server (again on the same port and folder after a kill). False when it
    // cannot be started.
    bool start()
    {
        if (folder_.empty()) folder_ = temporaryFolder("diffcase-redis");
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (port_ == 0 || attempt > 0) port_ = freeLoopbackPort();
            process_.start({DIFFCASE_REDIS_SERVER, "--bind", "127.0.0.1", "--port", std::to_string(port_),
                            "--dir", folder_, "--appendonly", "yes", "--appendfsync", fsync_, "--save", "",
                            "--protected-mode", "yes", "--daemonize", "no", "--logfile", ""});
            if (process_.waitForOutput("Ready to accept connections",
                                       ChildProcess::in(std::chrono::seconds(30))))
                return true;
            process_.kill(SIGKILL);
            if (restarts_ > 0) return false; // a restart keeps its port
        }
        return false;
    }
    // Ends it at once, as a crash would.
    void kill() { process_.kill(SIGKILL); }
    bool restart()
    {
        ++restarts_;
        return start();
    }

    int port() const { return port_; }
    std::string address() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    const std::string& output() const { return process_.output(); }

private:
    ChildProcess process_;
    std::string fsync_;
    std::string folder_;
    int port_ = 0;
    int restarts_ = 0;
};

} // namespace test_support

#pragma once
// The real diffcase-leaderboard on a free loopback port, on SQLite (a file in
// a temporary folder) or on a real redis-server that it starts first.
#include "tests/support/LeaderboardProcess.h"
#include "tests/support/RedisServer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class RunningServer {
public:
    explicit RunningServer(std::string kind) : kind_(std::move(kind)) {}
    ~RunningServer()
    {
        server.kill();
        redis.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // Starts the store (the first time) and the server with `extra` options.
    bool start(const std::vector<std::string>& extra = {})
    {
        if (folder_.empty()) folder_ = test_support::temporaryFolder("diffcase-board");
        if (kind_ == "redis" && !redis) {
            redis = std::make_unique<test_support::RedisServer>();
            if (!redis->start()) return false;
        }
        return server.start(store(), extra);
    }
    std::string store() const
    {
        return kind_ == "redis" ? redis->address() : "sqlite:" + folder_ + "/board.sqlite";
    }
    const std::string& folder() const { return folder_; }

    test_support::LeaderboardProcess server;
    std::unique_ptr<test_support::RedisServer> redis;

private:
    std::string kind_;
    std::string folder_;
};

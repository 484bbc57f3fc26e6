#pragma once
// The store for more than one machine: Redis, a sorted set per tag, board and
// period ("lb:b:<tag>:<board>", the member is the device id, the score the
// entry's order key) and a hash per user ("lb:u:<uid>": nick, profile). The
// steps that must see one state run as Lua scripts, so any number of server
// processes may share one Redis. Period boards expire a while after their
// period. Every command goes as an argument vector: no value is ever parsed
// as part of a command.
#include "servers/leaderboard/Store.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct redisContext;

namespace leaderboard {

class RedisStore : public Store {
public:
    // Connects once to check the server; nullptr with `error` set when that fails.
    static std::unique_ptr<RedisStore> open(const std::string& host, int port, std::string& error);
    ~RedisStore() override;

    StoreResult registerUser(const std::string& uid, const std::string& profile,
                             const std::optional<std::string>& nick) override;
    StoreResult nickName(const std::string& uid, std::string& nick) override;
    StoreResult setNickName(const std::string& uid, const std::string& nick) override;
    StoreResult submit(const std::string& uid, const BoardName& board, int64_t order, int64_t& best) override;
    StoreResult range(const BoardName& board, int first, int last, std::vector<BoardRow>& rows) override;
    StoreResult standing(const std::string& uid, const BoardName& board,
                         std::optional<Standing>& standing) override;

    class Lease;

private:
    RedisStore(std::string host, int port);
    redisContext* connect(std::string& error);

    std::string host_;
    int port_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;
};

} // namespace leaderboard

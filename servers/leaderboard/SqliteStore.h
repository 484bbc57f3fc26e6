#pragma once
// The embedded store: one SQLite file in WAL mode, every statement prepared
// with bound values. Each request thread takes a connection of its own from a
// small pool; SQLite serialises the writers. A submission is one statement,
// committed with a full sync before the reply (unless told otherwise), so an
// acknowledged score outlives a kill of the process or of the machine.
#include "servers/leaderboard/Store.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace leaderboard {

class SqliteStore : public Store {
public:
    // Opens (creating when missing) the file and its tables; nullptr with
    // `error` set when that fails.
    // `fullSync` false: synchronous=NORMAL, a score outlives a kill of the
    // process but not a power cut.
    static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& error,
                                             bool fullSync = true);
    ~SqliteStore() override;

    StoreResult registerUser(const std::string& uid, const std::string& profile,
                             const std::optional<std::string>& nick) override;
    StoreResult nickName(const std::string& uid, std::string& nick) override;
    StoreResult setNickName(const std::string& uid, const std::string& nick) override;
    StoreResult submit(const std::string& uid, const BoardName& board, int64_t order, int64_t& best) override;
    StoreResult range(const BoardName& board, int first, int last, std::vector<BoardRow>& rows) override;
    StoreResult standing(const std::string& uid, const BoardName& board,
                         std::optional<Standing>& standing) override;

    struct Connection;

private:
    SqliteStore(std::string path, bool fullSync);
    class Lease;
    std::unique_ptr<Connection> connect(std::string& error);

    std::string path_;
    bool fullSync_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace leaderboard

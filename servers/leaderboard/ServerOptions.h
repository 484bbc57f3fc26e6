#pragma once
// The command line of diffcase-leaderboard:
//
//   --listen HOST:PORT          where to listen (PORT 0: any free port, shown when ready)
//   --store sqlite:FILE         the embedded store, one file
//   --store redis://HOST:PORT   a Redis server, shared by any number of server processes
//   --cert FILE --key FILE      serve HTTPS; without them only a loopback address is allowed
//   --threads N                 request threads (default 8)
//   --sqlite-sync full|normal   full (default): each acknowledged score is on disk; normal:
//                               it outlives a kill of the process, not of the machine
//   --device-limit BURST/RATE   requests per device id: at once, then per second ("off": none)
//   --address-limit BURST/RATE  the same per client address
//   --allow-origin ORIGIN       lets pages of that origin (https://game.example.org) read the
//                               replies: the browser build served from another origin
#include "servers/leaderboard/RateLimit.h"

#include <optional>
#include <string>
#include <vector>

namespace leaderboard {

struct ServerOptions {
    std::string host;
    int port = 0;
    enum class StoreKind { Sqlite, Redis } storeKind = StoreKind::Sqlite;
    std::string sqlitePath;
    std::string redisHost;
    int redisPort = 6379;
    std::string certFile, keyFile;
    int threads = 8;
    RateLimit deviceLimit{30, 1};
    RateLimit addressLimit{600, 50};
    std::string allowedOrigin;
    bool sqliteFullSync = true;
};

// The options, or nullopt with `error` saying what is wrong.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error);
bool isLoopbackHost(const std::string& host);
extern const char* const kServerUsage;

} // namespace leaderboard

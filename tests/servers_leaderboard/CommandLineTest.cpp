// The program's command line: what it refuses to start with, and a clean end on SIGTERM.
#include "tests/servers_leaderboard/RunningServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using test_support::ChildProcess;

TEST(CommandLine, RefusesWhatItCannotServeSafely)
{
    const std::string folder = test_support::temporaryFolder("diffcase-board-cli");
    const std::string store = "sqlite:" + folder + "/b.sqlite";
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    } cases[] = {
        {{"--listen", "0.0.0.0:0", "--store", store}, "loopback"},
        {{"--listen", "192.168.1.2:8080", "--store", store}, "loopback"},
        {{"--listen", "127.0.0.1:0", "--store", "postgres://x"}, "--store takes"},
        {{"--listen", "127.0.0.1:0"}, "--listen and --store are needed"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--cert", "c.pem"}, "go together"},
        {{"--listen", "127.0.0.1:99999", "--store", store}, "HOST:PORT"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--device-limit", "fast"}, "BURST/RATE"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--verbose", "1"}, "unknown option"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--allow-origin", "*"}, "--allow-origin takes"},
        {{"--listen", "127.0.0.1:0", "--store", store, "--allow-origin", "https://a.org\r\nX: y"},
         "--allow-origin takes"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> command = {DIFFCASE_LEADERBOARD_SERVER};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess p(command);
        ASSERT_TRUE(p.waitForExit(ChildProcess::in(std::chrono::seconds(30))));
        EXPECT_EQ(p.exitCode(), 2) << c.says;
        EXPECT_NE(p.output().find(c.says), std::string::npos) << p.output();
    }
    // A store it cannot open, and a Redis that is not there.
    for (const std::string& bad : {std::string("sqlite:/nonexistent-folder/b.sqlite"),
                                   "redis://127.0.0.1:" + std::to_string(test_support::freeLoopbackPort())}) {
        ChildProcess p({DIFFCASE_LEADERBOARD_SERVER, "--listen", "127.0.0.1:0", "--store", bad});
        ASSERT_TRUE(p.waitForExit(ChildProcess::in(std::chrono::seconds(30))));
        EXPECT_EQ(p.exitCode(), 1) << bad << ": " << p.output();
    }
    std::filesystem::remove_all(folder);
}

TEST(CommandLine, OneLineWhenReadyAndACleanEndOnSigterm)
{
    RunningServer board("sqlite");
    ASSERT_TRUE(board.start()) << board.server.output();
    EXPECT_NE(board.server.output().find("diffcase-leaderboard: ready on http://127.0.0.1:" +
                                         std::to_string(board.server.port()) + ", store sqlite:"),
              std::string::npos)
        << board.server.output();
    EXPECT_EQ(board.server.stop(), 0) << board.server.output();
}

} // namespace

namespace {

TEST(CommandLine, OnlyTheAllowedOriginMayReadRepliesInABrowser)
{
    RunningServer board("sqlite");
    ASSERT_TRUE(board.start({"--allow-origin", "https://game.example.org"})) << board.server.output();
    httplib::Client c("127.0.0.1", board.server.port());
    for (const char* origin : {"https://game.example.org", "https://evil.example.org"}) {
        auto r = c.Post("/api/index/getNickName?appid=2674&uid=device-one", {{"Origin", origin}}, "", "");
        ASSERT_TRUE(r);
        const bool allowed = std::string(origin) == "https://game.example.org";
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
    }
}

} // namespace

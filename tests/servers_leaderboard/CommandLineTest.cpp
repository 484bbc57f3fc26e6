// The program's command line: what it refuses to start with, and a clean end on SIGTERM.
#include "tests/servers_leaderboard/RunningServer.h"
#include "tests/support/ReapChild.h"
#include "tests/support/SpawnProgram.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace {

using test_support::ChildProcess;

// Two kinds of refusal are told apart by exit code: 2 for a bad command line, 1 for a store that
// cannot be opened.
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
        // A server that wrongly accepted its arguments would go on serving, so the wait is bounded
        // and must succeed before the exit code is read.
        ASSERT_TRUE(p.waitForExit(ChildProcess::in(std::chrono::seconds(30))));
        EXPECT_EQ(p.exitCode(), 2) << c.says;
        // All these cases share exit code 2, so the text is what shows that the refusal came for
        // the expected reason.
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

// A SIGTERM that comes while the server is still starting is taken once it listens. Here the
// server is held between binding its port and its listen loop: its standard output is a pipe that
// is full until the signal has been seen. A stop asked for before the loop began used to be lost,
// and the server then served for ever.
TEST(CommandLine, ASigtermDuringTheStartEndsTheServerOnceItListens)
{
    const std::string folder = test_support::temporaryFolder("diffcase-board-cli");
    int out[2], err[2];
    // Close-on-exec keeps the server from inheriting these four ends. The copies made for its
    // descriptors 1 and 2 do not carry the flag, so they alone stay open in it.
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
    // Without this the filling loop would block on the full pipe; now the last write fails and
    // ends the loop. With a 64 KiB pipe, sixteen writes of 4096 bytes fill it completely.
    fcntl(out[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, '.');
    while (write(out[1], filler.data(), filler.size()) > 0) {
    }
    fcntl(out[1], F_SETFL, 0); // the server's writes block on the full pipe
    const int port = test_support::freeLoopbackPort();
    const pid_t server = test_support::spawnProgram(
        {DIFFCASE_LEADERBOARD_SERVER, "--listen", "127.0.0.1:" + std::to_string(port), "--store",
         "sqlite:" + folder + "/b.sqlite"},
        [&](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, out[1], 1);
            posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        });
    // The test must give up its own write ends, or the reads below would never see the end of the
    // stream after the server exits.
    close(out[1]);
    close(err[1]);
    ASSERT_GT(server, 0);
    // One deadline covers both the wait for the port and the final wait for the exit.
    const auto deadline = ChildProcess::in(std::chrono::seconds(30));

    // Bound: it takes connections into its backlog, and it has left SIGTERM to its waiter.
    for (bool bound = false; !bound;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the server never bound its port";
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(port));
        // The kernel completes a connection to a listening socket before the program accepts it,
        // so this succeeds while the server is still held at its full output. Each try uses a new
        // socket, as one whose connect failed should not be reused.
        bound = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        if (!bound) usleep(10000);
    }
    kill(server, SIGTERM);
    std::string said;
    char buffer[4096];
    // The word on standard error shows that the signal was seen while standard output was still
    // blocked. The text is gathered in said, so a word split over two reads is still found.
    while (said.find("stopping") == std::string::npos) {
        pollfd readable{err[0], POLLIN, 0};
        ASSERT_EQ(poll(&readable, 1, 30000), 1) << said;
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        // Zero would mean that the server closed its standard error, most likely by ending, before
        // it reported the signal.
        ASSERT_GT(n, 0) << said;
        said.append(buffer, size_t(n));
    }
    // Emptying the pipe lets the server go on to its listen loop. It needs a thread because this
    // one waits for the exit meanwhile; the buffer can be reused since only the thread touches it
    // from here on. The loop ends when the server's write end closes.
    std::thread drain([&] {
        while (read(out[0], buffer, sizeof buffer) > 0) {
        }
    });
    const std::optional<int> status = test_support::reapBefore(server, deadline);
    drain.join();
    close(out[0]);
    close(err[0]);
    std::filesystem::remove_all(folder);
    // Checked only after the join and the clean-up: leaving the test with the thread still
    // joinable would terminate the whole test program.
    ASSERT_TRUE(status) << "it did not end within 30 s of SIGTERM";
    // A server killed by the signal's default action would not count as exited, so this proves
    // that it handled SIGTERM and returned 0.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

} // namespace

namespace {

TEST(CommandLine, OnlyTheAllowedOriginMayReadRepliesInABrowser)
{
    RunningServer board("sqlite");
    ASSERT_TRUE(board.start({"--allow-origin", "https://game.example.org"})) << board.server.output();
    httplib::Client c("127.0.0.1", board.server.port());
    for (const char* origin : {"https://game.example.org", "https://evil.example.org"}) {
        // The device is never registered here; the test looks at the reply's header and not at its
        // status.
        auto r = c.Post("/api/index/getNickName?appid=2674&uid=device-one", {{"Origin", origin}}, "", "");
        ASSERT_TRUE(r);
        const bool allowed = std::string(origin) == "https://game.example.org";
        // An absent header reads as an empty string, so the other origin still gets its reply but
        // without the header a browser needs before it lets a page read it.
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), allowed ? origin : "") << origin;
    }
}

} // namespace

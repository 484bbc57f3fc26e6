// Replies a leaderboard server should not give: each reaches the callback as
// a failed or refused reply, within the request's bounds.
#include "tests/game_leaderboard/LeaderBoardTestSupport.h"

#include <atomic>

namespace {

// The uid a request carries picks the bad reply, so one route serves all the modes. The base class
// still starts its reference server, but the client is pointed away from it.
class HostileServerTest : public LeaderBoardTest {
protected:
    void SetUp() override
    {
        LeaderBoardTest::SetUp();
        hostile->set_keep_alive_max_count(1);
        hostile->Post("/api/index/getNickName", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string mode = req.get_param_value("uid");
            if (mode == "huge") {
                // The body comes to 307,221 bytes (19 of prefix, 300 * 1024 of padding, 2 to
                // close), far over the 65,536 the test allows.
                res.set_content(R"({"status":1,"pad":")" + std::string(300 * 1024, 'x') + "\"}",
                                "application/json");
            } else if (mode == "huge-streamed") {
                // A chunked reply announces no total length, so the excess shows only as data
                // arrives: the prefix and four 16 KB chunks make 65,555 bytes, already past the
                // bound.
                res.set_chunked_content_provider(
                    "application/json", [](size_t offset, httplib::DataSink& sink) {
                        if (offset == 0) return sink.write(R"({"status":1,"pad":")", 19);
                        const std::string chunk(16 * 1024, 'x');
                        return sink.write(chunk.data(), chunk.size()); // never ends
                    });
            } else if (mode == "truncated") {
                // The 12 bytes sent are a whole success reply by themselves; only the declared
                // length of 1000 gives the cut away.
                res.set_content_provider(1000, "application/json",
                                         [](size_t, size_t, httplib::DataSink& sink) {
                                             sink.write(R"({"status":1})", 12);
                                             return false; // the connection closes 988 bytes short
                                         });
            } else if (mode == "stalled") {
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                // Polling lets the test free this handler early; the deadline ends the wait if
                // release is never set.
                while (!release && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                stallAnswered = true;
                res.set_content(R"({"status":1})", "application/json");
            } else if (mode == "error") {
                // The body claims success, so the HTTP status alone marks this reply as failed.
                res.status = 500;
                res.set_content(R"({"status":1})", "application/json");
            } else {
                res.set_content("<html>maintenance</html>", "text/html");
            }
        });
        ASSERT_TRUE(hostile.start());
        // Has to follow the base SetUp, which sets the reference server's address.
        ASSERT_TRUE(LeaderBoard::setURL(hostile.url("http", "")));
    }
    void TearDown() override
    {
        // Set before anything is waited for or stopped, as a handler still in the stall loop could
        // otherwise run on for up to 60 s.
        release = true;
        LeaderBoardTest::TearDown();
        hostile.stop();
    }

    engine::HttpResponse askAs(const std::string& mode)
    {
        // The sandbox's getUUID answers deviceId, which comes back to the handler above as the uid
        // parameter.
        deviceId = mode;
        return exchange([](auto cb) { LeaderBoard::getUserName(cb); });
    }

    std::atomic<bool> release{false};       // ends a stall
    std::atomic<bool> stallAnswered{false}; // the stalled reply was sent

    // Declared last and so destroyed first, while the atomics its handlers use still exist.
    LoopbackServer<httplib::Server> hostile;
};

TEST_F(HostileServerTest, AReplyOverTheBoundIsCut)
{
    LeaderBoard::setRequestLimits({5, 15, 64 * 1024});
    for (const char* mode : {"huge", "huge-streamed"}) {
        const engine::HttpResponse reply = askAs(mode);
        EXPECT_FALSE(reply.succeeded) << mode;
        EXPECT_TRUE(reply.body.empty()) << mode;
        // Naming the limit (64 * 1024 = 65536) tells a cut by size from a timeout.
        EXPECT_NE(reply.error.find("65536"), std::string::npos) << reply.error;
        EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&reply)) << mode;
    }
}

TEST_F(HostileServerTest, AStalledServerIsGivenUpAtTheTimeout)
{
    LeaderBoard::setRequestLimits({0.5, 0.5, 64 * 1024});
    const engine::HttpResponse reply = askAs("stalled");
    EXPECT_FALSE(reply.succeeded);
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&reply));
    EXPECT_TRUE(logged("Error buffer: "));
    EXPECT_FALSE(stallAnswered) << "the 0.5 s bound, not the server, ended the wait";
    // Comes after the check of stallAnswered, because the freed handler sets that flag.
    release = true;
}

TEST_F(HostileServerTest, TruncatedFailedAndNonJsonRepliesFail)
{
    struct Case {
        const char* mode;
        // The html page arrives intact with a good HTTP status, so there the transfer succeeds and
        // only the check of the body refuses it.
        bool transferSucceeds;
    } cases[] = {{"truncated", false}, {"error", false}, {"html", true}};
    for (const auto& c : cases) {
        const engine::HttpResponse reply = askAs(c.mode);
        EXPECT_EQ(reply.succeeded, c.transferSucceeds) << c.mode << ": " << reply.error;
        EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&reply)) << c.mode << ": " << reply.text();
    }
}

TEST_F(HostileServerTest, NoServerListeningFailsAtOnce)
{
    hostile.stop();
    const engine::HttpResponse reply = askAs("anyone");
    EXPECT_FALSE(reply.succeeded);
    // No HTTP response came, so there is no status code to report.
    EXPECT_EQ(reply.statusCode, 0);
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&reply));
}

} // namespace

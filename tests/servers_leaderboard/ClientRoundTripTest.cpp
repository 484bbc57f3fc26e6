// The game's own leaderboard client against the real server, on SQLite and on
// Redis, over HTTP and HTTPS: every reply passes the client's reply check, and
// the boards hold what the players sent.
#include "game/leaderboard/LeaderBoard.h"
#include "servers/leaderboard/BoardRules.h"
#include "tests/servers_leaderboard/RunningServer.h"
#include "tests/support/GameSandbox.h"
#include "tests/support/LoopbackCertificate.h"
#include "tests/support/StepUntil.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <optional>
#include <thread>

namespace {

using oak::LeaderBoard;
using test_support::stepUntil;

// One line of a board as a test expects it. The defaulted equality lets whole boards be compared
// as vectors, order included.
struct Row {
    int rank;
    std::string nick;
    int score;
    bool operator==(const Row&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Row; it makes a failed comparison readable.
void PrintTo(const Row& r, std::ostream* os) { *os << r.rank << " " << r.nick << " " << r.score; }

// The parameter's first half names the store handed to RunningServer, and the second half says
// whether to use HTTPS.
class ClientRoundTripTest : public testing::TestWithParam<std::pair<const char*, bool>> {
protected:
    void SetUp() override
    {
        sandbox.open("", "board-client");
        // Replies are handed to the director's main thread, so callbacks run while the test steps
        // and need no locking against the test body.
        engine::HttpClient::setMainThreadPoster([](std::function<void()> task) {
            engine::Director::getInstance()->runOnMainThread(std::move(task));
        });
        // The lambda reads deviceId at each call, so a test changes player just by assigning the
        // field before the next request.
        sandbox.registry->add("com.qm.adscpi.QMAdsCpi", "getUUID", "()Ljava/lang/String;",
                              [this](auto) { return engine::JniValue(deviceId); });
        std::vector<std::string> options;
        if (secure()) {
            // The same certificate file goes to the server as its own and to the client as its CA
            // file, which is what lets the client verify the connection.
            const auto& cert = test_support::certificate();
            ASSERT_TRUE(cert.made);
            options = {"--cert", cert.cert, "--key", cert.key};
            engine::HttpClient::getInstance().setCaFile(cert.cert);
        }
        ASSERT_TRUE(board.start(options)) << board.server.output();
        // The address is read only after the start has succeeded.
        ASSERT_TRUE(LeaderBoard::setURL(board.server.address())) << board.server.address();
    }
    // Requests still in flight are finished first. The CA file is then cleared because the
    // HttpClient instance outlives the test and the next case may use plain HTTP.
    void TearDown() override
    {
        EXPECT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }));
        engine::HttpClient::getInstance().setCaFile("");
        sandbox.close(); // drops the client's kept-alive connection, which would hold the stop
        EXPECT_EQ(board.server.stop(), 0) << board.server.output();
    }
    bool secure() const { return GetParam().second; }

    // Turns a callback request into a plain call by stepping until the reply arrives. If none
    // comes, the failure is recorded and an empty response is returned, so the caller's own check
    // still runs.
    engine::HttpResponse exchange(const std::function<void(LeaderBoard::Callback)>& send)
    {
        std::optional<engine::HttpResponse> reply;
        send([&](engine::HttpClient&, const engine::HttpResponse& r) { reply = r; });
        EXPECT_TRUE(stepUntil([&] { return reply.has_value(); }));
        return reply.value_or(engine::HttpResponse{});
    }
    bool ok(const engine::HttpResponse& r) { return LeaderBoard::checkRegistOrCommitSuccess(&r); }

    // Gives no rows when the body is not JSON or has no list. The me argument is written only if
    // the reply holds that member, so an unset optional means the caller is not on the board.
    static std::vector<Row> rowsOf(const engine::HttpResponse& reply, std::optional<Row>* me = nullptr)
    {
        std::vector<Row> rows;
        rapidjson::Document d;
        d.Parse(reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
        if (d.HasParseError() || !d.IsObject() || !d.HasMember("list")) return rows;
        for (const auto& r : d["list"].GetArray())
            rows.push_back({r["rank"].GetInt(), r["nick"].GetString(), r["score"].GetInt()});
        // Only rank and score are taken here, so the nick is left empty and expected values must
        // leave it empty too.
        if (me && d.HasMember("me")) *me = Row{d["me"]["rank"].GetInt(), "", d["me"]["score"].GetInt()};
        return rows;
    }

    std::string deviceId = "device-one";
    test_support::GameSandbox sandbox;
    RunningServer board{GetParam().first};
};

TEST_P(ClientRoundTripTest, RegisterRenameSubmitAndReadEveryBoard)
{
    // The clock is read once, so the week, month and day agree with each other even if the test
    // runs across midnight.
    const int64_t now = std::time(nullptr);
    const std::string week = leaderboard::weekPeriod(now), month = leaderboard::monthPeriod(now),
                      day = leaderboard::dayPeriod(now);
    // The counts come in the order 9, 15, 12, so the expected ranking cannot arise from the order
    // of sending. The nicks carry quotes, an ampersand, a plus, a percent sign and non-ASCII text
    // to test the encoding both ways.
    struct Player {
        std::string uid, nick;
        int wins;
    } players[] = {{"device-ann-0001", "Inspector Ann", 9},
                   {"device-bo-00002", "Bo & \"Co\" +1 100%", 15},
                   {"device-cy-00003", "Cy 探偵", 12}};
    for (const auto& p : players) {
        deviceId = p.uid;
        // Everyone registers as "new", so the names read back later cannot come from the
        // registration.
        ASSERT_TRUE(ok(exchange([](auto cb) {
            LeaderBoard::registerUser({{"nick", "new"}, {"countryCode", "GB"}}, cb);
        })));
        ASSERT_TRUE(ok(exchange([&](auto cb) { LeaderBoard::updateUserName(p.nick, cb); })));
        const auto named = exchange([](auto cb) { LeaderBoard::getUserName(cb); });
        ASSERT_TRUE(ok(named));
        EXPECT_NE(named.text().find("\"nick\":"), std::string::npos);
        for (const auto& boardAndPeriod : {std::pair{LeaderBoard::Week, week},
                                           {LeaderBoard::Month, month},
                                           {LeaderBoard::Day, day},
                                           {LeaderBoard::AllTime, std::string("ignored")}}) {
            const auto sent = exchange([&](auto cb) {
                LeaderBoard::commitLeaderBoardData(p.wins, LeaderBoard::getTag(), boardAndPeriod.first,
                                                   boardAndPeriod.second, {{"nick", p.nick}}, cb);
            });
            EXPECT_TRUE(ok(sent)) << sent.text();
        }
        // A lower count later leaves the best.
        EXPECT_TRUE(ok(exchange([&](auto cb) {
            // Ann's 9 is followed by a 1, sent without a nick, yet the weekly board below must
            // still show her name with 9.
            LeaderBoard::commitLeaderBoardData(1, LeaderBoard::getTag(), LeaderBoard::Week, week, {}, cb);
        })));
    }

    // Start and end are ranks, counted from 1 with both ends included. The reply must pass the
    // client's check before its rows are compared.
    auto read = [&](LeaderBoard::LeaderBoradType kind, const std::string& period, int start, int end,
                    std::optional<Row>* me = nullptr) {
        const auto reply = exchange([&](auto cb) {
            LeaderBoard::getLeaderBoardsData(LeaderBoard::getTag(), start, end, kind, period, cb);
        });
        EXPECT_TRUE(ok(reply)) << reply.text();
        return rowsOf(reply, me);
    };
    const std::vector<Row> all = {
        {1, "Bo & \"Co\" +1 100%", 15}, {2, "Cy 探偵", 12}, {3, "Inspector Ann", 9}};
    std::optional<Row> me;
    EXPECT_EQ(read(LeaderBoard::Week, week, 1, 50, &me), all);
    ASSERT_TRUE(me); // the caller is the last player, Cy
    EXPECT_EQ(*me, (Row{2, "", 12}));
    // From 2 to 2 is one row, Cy's.
    EXPECT_EQ(read(LeaderBoard::Month, month, 2, 2), (std::vector<Row>{all[1]}));
    // The range may run past the end: 3 to 10 on a board of three gives just the third row.
    EXPECT_EQ(read(LeaderBoard::Day, day, 3, 10), (std::vector<Row>{all[2]}));
    // The scores were sent with the period "ignored" and are read with an empty one, so the period
    // plays no part in the all-time board.
    EXPECT_EQ(read(LeaderBoard::AllTime, "", 1, 3), all);
    // Another tag is another set of boards.
    uiData::curModeID = 1;
    EXPECT_EQ(read(LeaderBoard::Week, week, 1, 3), std::vector<Row>{});
    // Put back because the global outlives this test and the next store's run needs the first tag
    // again.
    uiData::curModeID = 0;
}

TEST_P(ClientRoundTripTest, RefusalsFailTheReplyCheck)
{
    deviceId = "device-ann-0001";
    // Not registered yet.
    EXPECT_FALSE(ok(exchange([](auto cb) { LeaderBoard::getUserName(cb); })));
    // Registering now means that the refusals below come from their own arguments and not from an
    // unknown player.
    ASSERT_TRUE(ok(exchange([](auto cb) { LeaderBoard::registerUser({{"nick", "Ann"}}, cb); })));
    const std::string week = leaderboard::weekPeriod(std::time(nullptr));
    EXPECT_FALSE(ok(exchange([&](auto cb) {
        LeaderBoard::commitLeaderBoardData(-7, LeaderBoard::getTag(), LeaderBoard::Week, week, {}, cb);
    })));
    // The count is valid here, so only the long-past week can cause the refusal.
    EXPECT_FALSE(ok(exchange([](auto cb) {
        LeaderBoard::commitLeaderBoardData(3, LeaderBoard::getTag(), LeaderBoard::Week, "2024-W18", {}, cb);
    })));
    EXPECT_FALSE(ok(exchange([](auto cb) { LeaderBoard::updateUserName("\x01\x02", cb); })));
    // No device id at all.
    engine::JniBridge::setBackend(nullptr);
    EXPECT_FALSE(ok(exchange([](auto cb) { LeaderBoard::registerUser({{"nick", "Ann"}}, cb); })));
}

INSTANTIATE_TEST_SUITE_P(Stores, ClientRoundTripTest,
                         testing::Values(std::pair{"sqlite", false}, std::pair{"redis", false},
                                         std::pair{"sqlite", true}),
                         [](const auto& testInfo) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. Without the suffix the two sqlite rows would clash;
                             // with it they are sqlite_http and sqlite_https.
                             return std::string(testInfo.param.first) +
                                    (testInfo.param.second ? "_https" : "_http");
                         });

} // namespace

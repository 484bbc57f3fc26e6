// The client against the reference server: registration, nick names, scores
// of several users and board ranges, the requests as they arrive, the log,
// and the level-event hooks that send nothing.
#include "tests/game_leaderboard/LeaderBoardTestSupport.h"

#include <rapidjson/document.h>

namespace {

using Info = LeaderBoard::Info;

// The nick names and ranks of a board reply's "list".
std::vector<std::pair<std::string, int>> boardOf(const engine::HttpResponse& reply)
{
    // Stays empty for a reply that is no board, so a comparison fails instead of crashing. A real
    // board without rows looks the same, which is why callers check the reply's status as well.
    std::vector<std::pair<std::string, int>> rows;
    rapidjson::Document d;
    // The body is raw bytes with no terminator, so its length goes to the parser.
    d.Parse(reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("list") || !d["list"].IsArray()) return rows;
    // Rows are read without type checks: each must hold a string "nick" and an integer "score".
    for (const auto& row : d["list"].GetArray())
        rows.emplace_back(row["nick"].GetString(), row["score"].GetInt());
    return rows;
}

// Gives the "nick" of a reply, or a marker text that shows up in the failure message when there is
// none.
std::string nickOf(const engine::HttpResponse& reply)
{
    rapidjson::Document d;
    d.Parse(reinterpret_cast<const char*>(reply.body.data()), reply.body.size());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("nick") || !d["nick"].IsString())
        return "<no nick>";
    return d["nick"].GetString();
}

using ServerRoundTest = LeaderBoardTest;

// Takes three players through registration, renaming and two score submissions, then reads the
// boards back. The scores are chosen so that the weekly and all-time orders differ, and a mix-up
// of the two boards would show.
TEST_F(ServerRoundTest, RegisterRenameScoreAndReadTheBoards)
{
    auto check = [](const engine::HttpResponse& r) { return LeaderBoard::checkRegistOrCommitSuccess(&r); };
    struct Player {
        std::string uid, nick;
        int weekScore, allTimeScore;
    } players[] = {
        {"device-ann", "Ann", 900, 4000},
        {"device-bo", "Bo & \"Co\" +1 100%", 1500, 2500},
        {"device-cy", "Cy 探偵", 1200, 6000},
    };
    for (const auto& p : players) {
        // The device id is what the requests carry as uid, so changing it before a player's
        // requests makes the client act as another user.
        deviceId = p.uid;
        // Registers under a placeholder nick. This is an ASSERT because the steps that follow need
        // the user to exist.
        ASSERT_TRUE(check(exchange([](auto cb) {
            LeaderBoard::registerUser({{"nick", "new"}, {"countryCode", "GB"}}, cb);
        })));
        ASSERT_TRUE(check(exchange([&](auto cb) { LeaderBoard::updateUserName(p.nick, cb); })));
        // Reads the name back from the server, which shows that quotes, "&", "+", "%" and
        // non-ASCII characters survived encoding and decoding.
        const engine::HttpResponse named = exchange([](auto cb) { LeaderBoard::getUserName(cb); });
        ASSERT_TRUE(check(named));
        EXPECT_EQ(nickOf(named), p.nick);
        EXPECT_TRUE(check(exchange([&](auto cb) {
            LeaderBoard::commitLeaderBoardData(p.weekScore, LeaderBoard::getTag(), LeaderBoard::Week,
                                               "2024-W18", {{"nick", p.nick}}, cb);
        })));
        EXPECT_TRUE(check(exchange([&](auto cb) {
            // The period "ignored" has no effect here, since the all-time sentence is fixed; the
            // board is later read with an empty period and still holds these scores.
            LeaderBoard::commitLeaderBoardData(p.allTimeScore, LeaderBoard::getTag(), LeaderBoard::AllTime,
                                               "ignored", {}, cb);
        })));
    }
    ASSERT_TRUE(server.user("device-bo"));
    // Neither the renaming nor the pairs sent with a score touch the registration's info: it still
    // says "new".
    EXPECT_EQ(server.user("device-bo")->info, (Info{{"countryCode", "GB"}, {"nick", "new"}}));

    // Reads one range of a board and also expects a passing status, so an empty result means an
    // empty board and not a refused request.
    auto board = [&](LeaderBoard::LeaderBoradType kind, const std::string& period, int start, int end) {
        const engine::HttpResponse reply = exchange([&](auto cb) {
            LeaderBoard::getLeaderBoardsData(LeaderBoard::getTag(), start, end, kind, period, cb);
        });
        EXPECT_TRUE(LeaderBoard::checkRegistOrCommitSuccess(&reply)) << reply.text();
        return boardOf(reply);
    };
    using Rows = std::vector<std::pair<std::string, int>>;
    // Rows come by falling score: 1500, 1200, 900.
    EXPECT_EQ(board(LeaderBoard::Week, "2024-W18", 1, 3),
              (Rows{{"Bo & \"Co\" +1 100%", 1500}, {"Cy 探偵", 1200}, {"Ann", 900}}));
    // Ranks count from 1 and both ends are included, so 2 to 2 is exactly the second row.
    EXPECT_EQ(board(LeaderBoard::Week, "2024-W18", 2, 2), (Rows{{"Cy 探偵", 1200}}));
    // An end past the last row is cut: 3 to 10 gives the one row that is left of three.
    EXPECT_EQ(board(LeaderBoard::Week, "2024-W18", 3, 10), (Rows{{"Ann", 900}}));
    EXPECT_EQ(board(LeaderBoard::AllTime, "", 1, 2), (Rows{{"Cy 探偵", 6000}, {"Ann", 4000}}));
    // A week with no scores is an empty board with a passing status, not an error.
    EXPECT_EQ(board(LeaderBoard::Week, "2024-W19", 1, 3), Rows{});

    // Another mode's tag is another set of boards.
    uiData::curModeID = 1;
    // Mode 1 changes getTag() from "test" to "weeklist8", so the same week is looked up under a
    // tag that has no scores.
    EXPECT_EQ(board(LeaderBoard::Week, "2024-W18", 1, 3), Rows{});
}

// Compares complete request targets, so parameter order, encoding and method are all fixed here. A
// change to any of them on the client has to be matched in this list.
TEST_F(ServerRoundTest, EachRequestArrivesWithItsMethodPathAndEncodedValues)
{
    // Sent without encoding, this id would be cut at the "&" and add a parameter x of its own.
    deviceId = "id with space&x=1";
    exchange([](auto cb) { LeaderBoard::registerUser({{"nick", "a&b=c"}}, cb); });
    exchange([](auto cb) { LeaderBoard::getUserName(cb); });
    exchange([](auto cb) { LeaderBoard::updateUserName("Zoë #1+", cb); });
    exchange([](auto cb) {
        LeaderBoard::commitLeaderBoardData(-7, "test", LeaderBoard::Day, "2024-05-01", {}, cb);
    });
    exchange(
        [](auto cb) { LeaderBoard::getLeaderBoardsData("test", 0, 20, LeaderBoard::Month, "2024-05", cb); });

    const std::string uid = "id%20with%20space%26x%3D1";
    struct Expected {
        const char* method;
        std::string target;
    } expected[] = {
        {"POST", "/api/index/setUserInfo?appid=2674&uinfo=%7B%22nick%22%3A%22a%26b%3Dc%22%7D&uid=" + uid},
        {"POST", "/api/index/getNickName?appid=2674&uid=" + uid},
        {"POST", "/api/index/upNickName?appid=2674&uid=" + uid + "&nick=Zo%C3%AB%20%231%2B"},
        {"POST", "/api/index/setRaktype?appid=2674&uid=" + uid +
                     "&tag=test&score=-7&uinfo=%7B%7D&type=%7B%22day%22%3A%222024-05-01%22%7D"},
        {"GET", "/api/index/getUserRakInfo?appid=2674&uid=" + uid +
                    "&tag=test&type=%7B%22month%22%3A%222024-05%22%7D&start=0&end=20"},
    };
    const auto seen = server.seen();
    // An ASSERT, because the loop indexes expected by the position in seen.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].method, expected[i].method) << i;
        EXPECT_EQ(seen[i].target, expected[i].target) << i;
    }
    // Decoded on the server, every value is what the client was given.
    EXPECT_EQ(server.user("id with space&x=1")->nick, "Zoë #1+");
    // Shows that the "&x=1" stayed inside the uid and did not become a parameter.
    EXPECT_EQ(seen[0].params.count("x"), 0u);
}

// The log writes "***" in place of the uid, while the request itself must still carry the real
// one.
TEST_F(ServerRoundTest, TheLogShowsEachAddressButNeverTheDeviceId)
{
    deviceId = "secret-device-7f3a";
    exchange([](auto cb) { LeaderBoard::registerUser({{"nick", "Ann"}}, cb); });
    exchange([](auto cb) { LeaderBoard::commitLeaderBoardData(10, "test", LeaderBoard::Week, "w", {}, cb); });
    exchange([](auto cb) { LeaderBoard::getLeaderBoardsData("test", 1, 5, LeaderBoard::Week, "w", cb); });

    const std::string base = server.address();
    // The fragments checked here include the server's address and the masked uid, so both the
    // address and the mask have to be in the logged line.
    EXPECT_TRUE(logged("********" + base +
                       "/api/index/setUserInfo?appid=2674&uinfo=%7B%22nick%22%3A%22Ann%22%7D&uid=***"));
    EXPECT_TRUE(logged("commitLeaderBoardData: " + base +
                       "/api/index/setRaktype?appid=2674&uid=***&tag=test&score=10"));
    EXPECT_TRUE(logged("********" + base + "/api/index/getUserRakInfo?appid=2674&uid=***&tag=test"));
    // Goes through the whole log, so the id may not slip out in a line other than the address
    // lines.
    for (const auto& line : logLines) EXPECT_EQ(line.find("secret-device"), std::string::npos) << line;
    // Without this the test would also pass if the mask itself were sent to the server.
    EXPECT_EQ(server.seen().at(0).params.find("uid")->second, "secret-device-7f3a");
}

// The missing id does not keep the request from being sent. The server answers it, so the request
// counts as succeeded, and the refusal is found in the reply's status.
TEST_F(ServerRoundTest, WithoutADeviceIdTheUidIsSentEmptyAndTheServerRefuses)
{
    engine::JniBridge::setBackend(nullptr);
    const engine::HttpResponse reply = exchange([](auto cb) {
        LeaderBoard::registerUser({{"nick", "Ann"}}, cb);
    });
    EXPECT_TRUE(reply.succeeded);
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&reply));
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The target's last five characters are "&uid=", so nothing follows the equals sign.
    EXPECT_EQ(seen[0].target.substr(seen[0].target.size() - 5), "&uid=");
}

TEST_F(ServerRoundTest, TheLevelHooksSendNothingAndCallNoCallback)
{
    bool called = false;
    // Refers to the local flag, which outlives the exchange further down; a late call would
    // therefore still be noticed.
    auto callback = [&](engine::HttpClient&, const engine::HttpResponse&) { called = true; };
    LeaderBoard::onEventLevelStart("58", callback);
    LeaderBoard::onEventLevelWin("58", callback);
    LeaderBoard::onEventLevelFail("34", callback);
    // Catches a request still waiting in the queue; the exchange below covers one that had already
    // left it.
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);

    // Requests go out one after another: once a later one is answered, any
    // earlier one would have reached the server.
    exchange([](auto cb) { LeaderBoard::getUserName(cb); });
    // The one request is the getUserName just made.
    EXPECT_EQ(server.seen().size(), 1u);
    EXPECT_FALSE(called);
    EXPECT_TRUE(logged("LeaderBoard: onEventLevelStart 58 (nothing sent)"));
    EXPECT_TRUE(logged("LeaderBoard: onEventLevelWin 58 (nothing sent)"));
    EXPECT_TRUE(logged("LeaderBoard: onEventLevelFail 34 (nothing sent)"));
}

} // namespace

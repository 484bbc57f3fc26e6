// Requests no honest client sends, to the real server on both stores: each is
// refused with a JSON reply, changes nothing, and leaves the server serving.
#include "servers/leaderboard/BoardRules.h"
#include "tests/servers_leaderboard/RunningServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Only values are percent-encoded; names go in as given, so `{"uinfo", "{}"}` becomes
// `?uinfo=%7B%7D`. Order and repeats are kept, which is what lets a case send `uid` twice.
std::string query(const Params& params)
{
    std::string q;
    for (const auto& [name, value] : params) {
        q += q.empty() ? "?" : "&";
        q += name + "=" + httplib::detail::encode_query_param(value);
    }
    return q;
}

// Gives -1 for a body that is not a JSON object with an integer `status`, so a check for 0 also
// fails on a plain-text or empty reply.
int statusOf(const std::string& body)
{
    rapidjson::Document d;
    d.Parse(body.data(), body.size());
    // The order matters: rapidjson asserts on `HasMember` for a non-object and on `[]` for a
    // missing member, so each test guards the next.
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("status") || !d["status"].IsInt()) return -1;
    return d["status"].GetInt();
}

// Each test gets its own server and its own empty store, so nothing registered in one case is
// known in another.
class HostileRequestTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The flood meets the default limits; the other cases send more than a player would.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // gtest appends the parameter to the name (`AFlood.../sqlite`), so the test is told by its
        // prefix. Renaming the flood test would silently give it the raised limits.
        const bool flood = name.starts_with("AFlood");
        // A fatal failure here keeps the test body from running, so no case meets a null `client`.
        ASSERT_TRUE(board.start(flood ? std::vector<std::string>{}
                                      : std::vector<std::string>{"--device-limit", "1000/100"}))
            << board.server.output();
        client = std::make_unique<httplib::Client>("127.0.0.1", board.server.port());
        client->set_read_timeout(std::chrono::seconds(20));
    }

    // The parameters travel in the query string even for a POST, and the body stays empty. The
    // result is null when no reply came, so callers assert on it before using it.
    httplib::Result post(const std::string& op, const Params& params)
    {
        return client->Post(("/api/index/" + op + query(params)).c_str());
    }
    httplib::Result get(const std::string& op, const Params& params)
    {
        return client->Get(("/api/index/" + op + query(params)).c_str());
    }
    // The nick is pasted into the JSON unescaped, so pass no quotes or backslashes. A failed
    // ASSERT here leaves only this helper; the calling test goes on with the failure recorded.
    void registerAs(const std::string& uid, const std::string& nick)
    {
        auto r =
            post("setUserInfo", {{"appid", "2674"}, {"uinfo", "{\"nick\":\"" + nick + "\"}"}, {"uid", uid}});
        ASSERT_TRUE(r);
        ASSERT_EQ(statusOf(r->body), 1) << r->body;
    }
    // Scores are taken only for a period that is open now, so the week comes from the clock and
    // not from a constant.
    std::string week() const { return R"({"week":")" + leaderboard::weekPeriod(std::time(nullptr)) + "\"}"; }
    Params submission(const std::string& uid, const std::string& score)
    {
        return {{"appid", "2674"}, {"uid", uid},    {"tag", "test"},
                {"score", score},  {"uinfo", "{}"}, {"type", week()}};
    }
    // Ranks 1 to 50, more than any case here puts on a board, so the reply holds the whole list.
    Params read(const std::string& uid)
    {
        return {{"appid", "2674"}, {"uid", uid},   {"tag", "test"},
                {"type", week()},  {"start", "1"}, {"end", "50"}};
    }

    // Declared before `client`, so it is destroyed after it: the connection closes first, then the
    // server is killed and its folder removed.
    RunningServer board{GetParam()};
    std::unique_ptr<httplib::Client> client;
};

TEST_P(HostileRequestTest, OversizedRequestsAreRefused)
{
    registerAs("device-ann", "Ann");
    // The profile itself is valid; only the unused `pad` makes the target too long, so the 414 is
    // owed to length alone.
    auto longTarget =
        post("setUserInfo",
             {{"appid", "2674"}, {"uid", "device-ann"}, {"uinfo", "{}"}, {"pad", std::string(5000, 'x')}});
    ASSERT_TRUE(longTarget);
    EXPECT_EQ(longTarget->status, 414);
    // At four times the length just the class of the answer is checked: some error status,
    // whichever layer gives it.
    auto hugeTarget = post("getNickName", {{"appid", "2674"}, {"uid", std::string(20000, 'a')}});
    ASSERT_TRUE(hugeTarget);
    EXPECT_GE(hugeTarget->status, 400);
    // The query is a valid one that would succeed without a body, so the 64 KiB of body is the
    // sole ground for refusal.
    auto body =
        client->Post(("/api/index/getNickName" + query({{"appid", "2674"}, {"uid", "device-ann"}})).c_str(),
                     std::string(64 * 1024, 'b'), "text/plain");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->status, 413);
    // This request is small enough to be read and fails on the nick rule instead (24 characters at
    // most), hence the check of the JSON status.
    auto longNick =
        post("upNickName", {{"appid", "2674"}, {"uid", "device-ann"}, {"nick", std::string(200, 'n')}});
    ASSERT_TRUE(longNick);
    EXPECT_EQ(statusOf(longNick->body), 0);
    // Still serving, the nick unchanged.
    auto nick = post("getNickName", {{"appid", "2674"}, {"uid", "device-ann"}});
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->body, R"({"status":1,"nick":"Ann"})");
}

TEST_P(HostileRequestTest, MalformedValuesAreRefused)
{
    registerAs("device-ann", "Ann");
    // Each row breaks one thing in an otherwise plausible request. For example 302401 is one more
    // than the 302400 allowed for a week, and `\xC3\x28` is a two-byte lead followed by `(`, which
    // cannot continue it. `isGet` is set for the rows that read a board.
    struct Case {
        const char* what;
        std::string op;
        Params params;
        bool isGet = false;
    } cases[] = {
        {"uinfo not JSON",
         "setUserInfo",
         {{"appid", "2674"}, {"uinfo", "{\"nick\":"}, {"uid", "device-ann"}}},
        {"uinfo nested",
         "setUserInfo",
         {{"appid", "2674"}, {"uinfo", R"({"nick":{"a":1}})"}, {"uid", "device-ann"}}},
        {"uinfo invalid UTF-8",
         "setUserInfo",
         {{"appid", "2674"}, {"uinfo", "{\"nick\":\"\xC3\x28\"}"}, {"uid", "device-ann"}}},
        {"nick invalid UTF-8", "upNickName", {{"appid", "2674"}, {"uid", "device-ann"}, {"nick", "Ann\xFF"}}},
        {"nick overlong UTF-8",
         "upNickName",
         {{"appid", "2674"}, {"uid", "device-ann"}, {"nick", "\xC0\xAF"}}},
        {"nick only controls", "upNickName", {{"appid", "2674"}, {"uid", "device-ann"}, {"nick", "\n\r\t"}}},
        {"wrong appid", "getNickName", {{"appid", "2675"}, {"uid", "device-ann"}}},
        {"uid twice", "getNickName", {{"appid", "2674"}, {"uid", "device-ann"}, {"uid", "device-bob"}}},
        {"score negative", "setRaktype", submission("device-ann", "-1")},
        {"score beyond a week", "setRaktype", submission("device-ann", "302401")},
        {"score not a number", "setRaktype", submission("device-ann", "1e9")},
        {"board unknown",
         "setRaktype",
         {{"appid", "2674"},
          {"uid", "device-ann"},
          {"tag", "test"},
          {"score", "1"},
          {"uinfo", "{}"},
          {"type", R"({"year":"2026"})"}}},
        {"past week",
         "setRaktype",
         {{"appid", "2674"},
          {"uid", "device-ann"},
          {"tag", "test"},
          {"score", "1"},
          {"uinfo", "{}"},
          {"type", R"({"week":"2024-W18"})"}}},
        {"tag unknown",
         "getUserRakInfo",
         {{"appid", "2674"},
          {"uid", "device-ann"},
          {"tag", "other"},
          {"type", week()},
          {"start", "1"},
          {"end", "5"}},
         true},
        {"range not numbers",
         "getUserRakInfo",
         {{"appid", "2674"},
          {"uid", "device-ann"},
          {"tag", "test"},
          {"type", week()},
          {"start", "one"},
          {"end", "5"}},
         true},
    };
    // Both levels are checked: an HTTP error status and a JSON body with `status` 0. `what` names
    // the row when a check fails.
    for (const auto& c : cases) {
        auto r = c.isGet ? get(c.op, c.params) : post(c.op, c.params);
        ASSERT_TRUE(r) << c.what;
        EXPECT_GE(r->status, 400) << c.what;
        EXPECT_EQ(statusOf(r->body), 0) << c.what << ": " << r->body;
    }
    // The parameters are ones `setUserInfo` takes by POST, so only the method is wrong.
    auto wrongMethod = client->Get("/api/index/setUserInfo?appid=2674&uid=device-ann&uinfo=%7B%7D");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    auto nowhere = client->Post("/etc/passwd");
    ASSERT_TRUE(nowhere);
    EXPECT_EQ(nowhere->status, 404);

    // None of the refused profiles and renames may have touched the stored nick.
    auto nick = post("getNickName", {{"appid", "2674"}, {"uid", "device-ann"}});
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->body, R"({"status":1,"nick":"Ann"})");
    // The empty list shows that no refused score was stored, and there is no `me` because Ann has
    // no standing.
    auto board = get("getUserRakInfo", read("device-ann"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->body, R"({"status":1,"list":[]})");
}

TEST_P(HostileRequestTest, SqlAndCommandTextInEveryFieldIsRefusedOrKeptAsText)
{
    // The second text is exactly 24 characters, the longest nick that is kept, so it can also be
    // used for the rename below. The third carries line breaks that would end a Redis protocol
    // line.
    const std::string nasty[] = {"' OR '1'='1", "'); DROP TABLE entries--", "*\r\nFLUSHALL\r\n", "lb:u:*"};
    registerAs("device-ann", "Ann");
    // This one score is the witness: a statement or command that got executed would remove it or
    // change it.
    ASSERT_EQ(statusOf(post("setRaktype", submission("device-ann", "3"))->body), 1);
    for (const auto& text : nasty) {
        for (const char* field : {"appid", "uid", "tag", "score", "type", "start", "end"}) {
            // A fresh copy for each field, so exactly one value is hostile and the rest of the
            // request is valid.
            Params p = read("device-ann");
            // `score` exists only in a submission; the other six fields are all in a read. The 4
            // is replaced by the hostile text before sending.
            if (std::string(field) == "score") p = submission("device-ann", "4");
            bool found = false;
            for (auto& [name, value] : p) {
                if (name == field) {
                    value = text;
                    found = true;
                }
            }
            if (!found) continue;
            auto r = std::string(field) == "score" ? post("setRaktype", p) : get("getUserRakInfo", p);
            ASSERT_TRUE(r) << field;
            EXPECT_EQ(statusOf(r->body), 0) << field << " = " << text << ": " << r->body;
        }
        // As a nick name it is plain text, shown as it was given.
        auto renamed = post("upNickName", {{"appid", "2674"}, {"uid", "device-ann"}, {"nick", text}});
        ASSERT_TRUE(renamed);
        // Control characters are dropped from nick names, so `*\r\nFLUSHALL\r\n` is shown as
        // `*FLUSHALL`; the other three texts come back unchanged.
        const std::string shown = text.find('\r') == std::string::npos ? text : "*FLUSHALL";
        EXPECT_EQ(statusOf(renamed->body), 1) << renamed->body;
        auto board = get("getUserRakInfo", read("device-ann"));
        ASSERT_TRUE(board);
        rapidjson::Document d;
        d.Parse(board->body.c_str());
        // Checked before indexing, since `d["list"][0]` on an empty list would trip a rapidjson
        // assertion.
        ASSERT_TRUE(d.IsObject() && d.HasMember("list") && d["list"].Size() == 1) << board->body;
        EXPECT_EQ(std::string(d["list"][0]["nick"].GetString()), shown);
        EXPECT_EQ(d["list"][0]["score"].GetInt(), 3);
    }
}

TEST_P(HostileRequestTest, AGuessedIdLearnsNothingAndNoReplyHoldsAnId)
{
    const std::string secret = "5f0c2a8e-1b7d-4c3e-9a6f-0d2e4b8c1a3f";
    registerAs(secret, "Ann");
    ASSERT_EQ(statusOf(post("setRaktype", submission(secret, "9"))->body), 1);

    // One guess differs from the real id in its last character only and one is its first eight
    // characters, so neither a near match nor a prefix may count. The other two are well formed
    // but unregistered in this test.
    for (const std::string guess : {"5f0c2a8e-1b7d-4c3e-9a6f-0d2e4b8c1a3e",
                                    "00000000-0000-0000-0000-000000000000", "5f0c2a8e", "device-ann"}) {
        auto nick = post("getNickName", {{"appid", "2674"}, {"uid", guess}});
        ASSERT_TRUE(nick);
        EXPECT_EQ(statusOf(nick->body), 0) << guess;
        EXPECT_EQ(nick->body.find("Ann"), std::string::npos);
        auto rename = post("upNickName", {{"appid", "2674"}, {"uid", guess}, {"nick", "Mallory"}});
        ASSERT_TRUE(rename);
        EXPECT_EQ(statusOf(rename->body), 0) << guess;
        // 100 would outrank Ann's 9, so a score accepted for a guessed id would show in the exact
        // reply compared below.
        auto score = post("setRaktype", submission(guess, "100"));
        ASSERT_TRUE(score);
        EXPECT_EQ(statusOf(score->body), 0) << guess;
    }
    // A registered stranger sees the board, without anyone's id, and not as Ann.
    registerAs("device-stranger", "Stranger");
    auto board = get("getUserRakInfo", read("device-stranger"));
    ASSERT_TRUE(board);
    // The whole body is compared, so a field added to the rows fails here. The stranger has no
    // score and therefore gets no `me`.
    EXPECT_EQ(board->body, R"({"status":1,"list":[{"rank":1,"nick":"Ann","score":9}]})");
    EXPECT_EQ(board->body.find(secret), std::string::npos);
    EXPECT_EQ(board.value().body.find("me"), std::string::npos);
    // Nor does the log of the server hold it.
    EXPECT_EQ(board.value().body.find("device-"), std::string::npos);
    // `this->` is needed because the local `board`, the HTTP result, hides the fixture's server.
    EXPECT_EQ(this->board.server.output().find(secret), std::string::npos);
}

TEST_P(HostileRequestTest, AFloodFromOneIdIsCutOffAndOthersAreStillServed)
{
    registerAs("device-flood", "Flood");
    registerAs("device-calm", "Calm");
    int served = 0, limited = 0;
    const auto start = std::chrono::steady_clock::now();
    // Far more than the burst allowance, sent one after another, so most must be turned away
    // unless the loop runs for well over a minute.
    for (int i = 0; i < 120; ++i) {
        auto r = post("getNickName", {{"appid", "2674"}, {"uid", "device-flood"}});
        ASSERT_TRUE(r);
        if (r->status == 429) {
            EXPECT_EQ(statusOf(r->body), 0);
            ++limited;
        } else {
            ++served;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 30 at once (one already spent on registering), then one a second.
    EXPECT_LE(served, 29 + int(seconds) + 1);
    EXPECT_GE(limited, 120 - 29 - int(seconds) - 1);
    // Both ids come from the same loopback address, so this answer shows that the cut-off was for
    // the id and not for the address.
    auto calm = post("getNickName", {{"appid", "2674"}, {"uid", "device-calm"}});
    ASSERT_TRUE(calm);
    EXPECT_EQ(calm->body, R"({"status":1,"nick":"Calm"})");
}

// The generator turns the parameter into the test name's suffix, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, HostileRequestTest, testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

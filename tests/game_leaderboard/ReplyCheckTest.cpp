// The reply check against good, failed and hostile replies.
#include "tests/game_leaderboard/LeaderBoardTestSupport.h"

namespace {

// Builds a reply with a succeeded request and status 200, so the body alone decides the verdict.
// The body is copied by iterator range, which keeps embedded NUL bytes and bytes that are not
// valid text.
engine::HttpResponse answered(const std::string& body)
{
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(body.begin(), body.end());
    return response;
}

class ReplyCheck : public testing::Test {
protected:
    void SetUp() override { sandbox.open("", "reply"); }
    void TearDown() override { sandbox.close(); }
    test_support::GameSandbox sandbox;
    // A reference to the sandbox's own log, so clearing it here clears what the sandbox collects.
    // It is declared after sandbox because members are initialised in declaration order.
    std::vector<std::string>& logLines = sandbox.logLines;
};

// A reply passes when "status" is the integer 1 in the top-level object, or in an object that is a
// direct element of a top-level array. Strings, 1.0, true and nested holders of a 1 do not count.
TEST_F(ReplyCheck, OnlyAStatusOfTheInteger1Passes)
{
    struct Case {
        std::string body;
        bool passes;
    } cases[] = {
        {R"({"status":1})", true},
        {R"({"msg":"ok","status":1,"list":[]})", true},
        {R"([{"a":2},{"status":1}])", true},
        {R"([1,"x",null,{"status":1}])", true},
        {" \n{\"status\":1}\n", true},
        {R"({"status":0})", false},
        {R"({"code":1})", false},
        {R"({"status":"1"})", false},
        {R"({"status":1.0})", false},
        {R"({"status":true})", false},
        {R"({"status":[1]})", false},
        {R"({"status":{"status":1}})", false},
        {R"([])", false},
        {R"([{"status":0},{"code":1}])", false},
        {R"([[{"status":1}]])", false}, // only the top level's elements count
        {"1", false},
        {R"("status")", false},
        {"null", false},
    };
    for (const auto& c : cases) {
        const engine::HttpResponse response = answered(c.body);
        EXPECT_EQ(LeaderBoard::checkRegistOrCommitSuccess(&response), c.passes) << c.body;
    }
}

TEST_F(ReplyCheck, NoReplyAFailedRequestAndAnEmptyBodyFail)
{
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(nullptr));
    // A missing reply is reported in the log, unlike the empty body below, which fails without a
    // line.
    EXPECT_EQ(logLines, std::vector<std::string>{"No Response"});

    // A failed request fails even when its body would pass.
    logLines.clear();
    // The body alone would pass, so the refusal has to come from the failed request; the log then
    // carries the reply's error text.
    engine::HttpResponse failed = answered(R"({"status":1})");
    failed.succeeded = false;
    failed.statusCode = 500;
    failed.error = "HTTP status 500";
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&failed));
    EXPECT_EQ(logLines, std::vector<std::string>{"Error buffer: HTTP status 500"});

    logLines.clear();
    const engine::HttpResponse empty = answered("");
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&empty));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ReplyCheck, AReplyThatIsNotJsonFailsWithTheReadersErrorCode)
{
    const std::string hostile[] = {
        "<html>502 Bad Gateway</html>",
        R"({"status":1)",         // cut short
        R"({"status":1}{"x":2})", // a second document
        R"({"status":1} trailing)",
        "{\"status\":\xff\xfe}",
        std::string(200000, '['), // unclosed, and deeper than any stack
    };
    for (const auto& body : hostile) {
        // Cleared for each body, so the count of two below belongs to this reply alone: the reply
        // itself, then the reader's error.
        logLines.clear();
        const engine::HttpResponse response = answered(body);
        EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&response)) << body.substr(0, 40);
        // An ASSERT, because the next checks index both lines.
        ASSERT_EQ(logLines.size(), 2u) << body.substr(0, 40);
        // rfind with position 0 can match at the start only, so this is a test for a prefix.
        EXPECT_EQ(logLines[0].rfind("registerUser info: ", 0), 0u);
        EXPECT_EQ(logLines[1].rfind("registerUser info: JSON error ", 0), 0u) << logLines[1];
    }

    logLines.clear();
    // The length is passed because a plain C string would end at the NUL and leave a body that
    // passes. The first object is 12 bytes, the NUL 1 and the second object 7, which makes 20 and
    // puts the NUL at offset 12.
    const engine::HttpResponse nul = answered(std::string("{\"status\":1}\0{\"x\":2}", 20));
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&nul));
    EXPECT_EQ(logLines.back(), "registerUser info: a NUL byte at offset 12");

    // Well formed but nested far deeper than a recursive reader's stack allows.
    const engine::HttpResponse deep =
        answered(std::string(100000, '[') + R"({"status":1})" + std::string(100000, ']'));
    // The brackets balance, so this is valid JSON; the check has to return false here rather than
    // exhaust the stack.
    EXPECT_FALSE(LeaderBoard::checkRegistOrCommitSuccess(&deep));
}

TEST_F(ReplyCheck, TheLoggedReplyIsShortAndOnOneLine)
{
    // The doubled backslash leaves a JSON escape of two characters in the body, not a real line
    // break. The padding takes the body past 5000 characters, so the logged line must be cut,
    // which the final "..." shows.
    std::string body = "{\"status\":1,\"msg\":\"line\\n\",\"pad\":\"" + std::string(5000, 'p') + "\"}";
    body.insert(1, "\n\r\t\n"); // white space to JSON, forged lines to a log
    const engine::HttpResponse response = answered(body);
    EXPECT_TRUE(LeaderBoard::checkRegistOrCommitSuccess(&response));
    ASSERT_EQ(logLines.size(), 1u);
    const std::string& line = logLines[0];
    EXPECT_LT(line.size(), 1100u);
    EXPECT_EQ(line.find_first_of("\n\r\t"), std::string::npos);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
}

} // namespace

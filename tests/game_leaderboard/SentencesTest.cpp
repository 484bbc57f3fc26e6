// What the client writes: the JSON sentences, the board sentences, the
// percent-encoded query values, the fixed values and the address setting.
#include "tests/game_leaderboard/LeaderBoardTestSupport.h"

#include <rapidjson/document.h>

#include <utility>

namespace {

using Info = LeaderBoard::Info;

// Reads a sentence back with an independent parser. A sentence that is no object, or holds a value
// that is not a string, comes back as a single marker pair with the sentence in it, so the
// comparison fails and prints the text.
Info parsedBack(const std::string& sentence)
{
    rapidjson::Document d;
    d.Parse(sentence.data(), sentence.size());
    Info pairs;
    if (d.HasParseError() || !d.IsObject()) return {{"not a JSON object", sentence}};
    for (const auto& m :
         std::as_const(d).GetObject()) { // const: clang finds the mutable iterators' != ambiguous
        if (!m.value.IsString()) return {{"not a string", sentence}};
        // Names and values are copied by length, because a C string would stop at an embedded NUL.
        pairs[std::string(m.name.GetString(), m.name.GetStringLength())] =
            std::string(m.value.GetString(), m.value.GetStringLength());
    }
    return pairs;
}

// Each case is checked twice: the exact text fixes key order and escaping, and the round trip
// shows that nothing was lost. In the last case a nick that tries to close its string and add an
// "admin" pair must come back as one value.
TEST(JsonSentence, PairsInKeyOrderWithNamesAndValuesEscaped)
{
    struct Case {
        Info info;
        const char* sentence;
    } cases[] = {
        {{}, "{}"},
        {{{"nick", "testUser"}, {"countryCode", "CN"}}, R"({"countryCode":"CN","nick":"testUser"})"},
        {{{"b", "2"}, {"a", "1"}, {"B", "0"}}, R"({"B":"0","a":"1","b":"2"})"},
        {{{"", ""}}, R"({"":""})"},
        {{{"nick", "say \"hi\""}}, R"({"nick":"say \"hi\""})"},
        {{{"back\\slash", "a\\b"}}, R"({"back\\slash":"a\\b"})"},
        {{{"nick", "two\nlines\ttab"}}, R"({"nick":"two\nlines\ttab"})"},
        {{{"nick", "bell\x01"}}, R"({"nick":"bell\u0001"})"},
        {{{"nick", "Zoë 探偵"}}, "{\"nick\":\"Zoë 探偵\"}"},
        {{{"nick", "\"},\"admin\":\"1"}}, R"({"nick":"\"},\"admin\":\"1"})"},
    };
    for (const auto& c : cases) {
        const std::string sentence = LeaderBoard::createJsonSentence(c.info);
        EXPECT_EQ(sentence, c.sentence);
        EXPECT_EQ(parsedBack(sentence), c.info) << sentence;
    }
}

TEST(JsonSentence, AnEmbeddedNulByteIsKept)
{
    // The length 3 keeps the NUL and the b after it; without it the string would be just "a".
    const Info info{{"nick", std::string("a\0b", 3)}};
    const std::string sentence = LeaderBoard::createJsonSentence(info);
    EXPECT_EQ(sentence, R"({"nick":"a\u0000b"})");
    EXPECT_EQ(parsedBack(sentence), info);
}

// The two sentences differ for kind 0 only, where the period is ignored and the fixed word
// "allrak" is written. The kinds 4 and -1 lie outside the four known ones and give an empty
// object.
TEST(BoardSentence, EachKindForSubmissionAndQuery)
{
    using Kind = LeaderBoard::LeaderBoradType;
    struct Case {
        int kind;
        const char* submission;
        const char* query;
    } cases[] = {
        {0, R"({"allrak":"allrak"})", R"({"day":"allrak"})"},
        {1, R"({"month":"2024-05"})", R"({"month":"2024-05"})"},
        {2, R"({"week":"2024-05"})", R"({"week":"2024-05"})"},
        {3, R"({"day":"2024-05"})", R"({"day":"2024-05"})"},
        {4, "{}", "{}"},
        {-1, "{}", "{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeaderBoard::commitBoardSentence(Kind(c.kind), "2024-05"), c.submission) << c.kind;
        EXPECT_EQ(LeaderBoard::queryBoardSentence(Kind(c.kind), "2024-05"), c.query) << c.kind;
    }
    // The period is escaped like any other value, so a quote in it cannot end the string early.
    EXPECT_EQ(LeaderBoard::queryBoardSentence(LeaderBoard::Week, "a\"b"), R"({"week":"a\"b"})");
}

// Encoding works on bytes, not characters: é is the two UTF-8 bytes C3 and A9 and becomes %C3%A9.
// Bytes above 0x7F must not turn negative on the way to hex, and a NUL must not end the value.
TEST(PercentEncoding, OnlyUnreservedCharactersStay)
{
    struct Case {
        std::string value;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=?#", "%26%3D%3F%23"},
        {"+/%", "%2B%2F%25"},
        {"{\"day\":\"allrak\"}", "%7B%22day%22%3A%22allrak%22%7D"},
        {"é", "%C3%A9"},
        {std::string("\0\n\x7f\xff", 4), "%00%0A%7F%FF"},
        {"-12", "-12"},
    };
    for (const auto& c : cases) EXPECT_EQ(oak::percentEncode(c.value), c.encoded) << c.value;
}

TEST(FixedValues, AppVersionAndTagByMode)
{
    EXPECT_EQ(LeaderBoard::getAppID(), "2674");
    EXPECT_EQ(LeaderBoard::getVersion(), "1");
    // The mode is global state that other tests read, so it is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early.
    const int32_t saved = uiData::curModeID;
    // Of the modes tried, 1 alone has its own tag; 0, 2 and the out-of-range -1 share "test".
    for (auto [mode, tag] : {std::pair{0, "test"}, {1, "weeklist8"}, {2, "test"}, {-1, "test"}}) {
        uiData::curModeID = mode;
        EXPECT_EQ(LeaderBoard::getTag(), tag) << mode;
    }
    uiData::curModeID = saved;
}

TEST(FixedValues, TheDeviceIdIsEmptyWithoutAStoreService)
{
    // With no backend there is nobody to ask for the id, and the result is an empty string rather
    // than an error.
    engine::JniBridge::setBackend(nullptr);
    EXPECT_EQ(LeaderBoard::getUUID(), "");
}

// An accepted address loses its trailing slash, while one with a path, query, user name, empty or
// non-numeric port, or a space is refused. Loopback must match the whole host:
// "127.0.0.1.evil.example" merely starts like it.
TEST(BaseAddress, OnlyHttpsOrLoopbackHttpIsTaken)
{
    const std::string saved = LeaderBoard::getURL();
    // Discards log output while the addresses are tried; the empty sink at the end takes this one
    // out again.
    engine::setLogSink([](std::string_view) {});
    struct Case {
        const char* address;
        const char* kept; // nullptr: refused
    } cases[] = {
        {"https://board.example.org", "https://board.example.org"},
        {"https://board.example.org/", "https://board.example.org"},
        {"https://board.example.org:8443", "https://board.example.org:8443"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"http://localhost", "http://localhost"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://board.example.org", nullptr}, // the device id would travel in the clear
        {"ftp://board.example.org", nullptr},
        {"board.example.org", nullptr},
        {"https://", nullptr},
        {"https://board.example.org/api", nullptr},
        {"https://board.example.org?x=1", nullptr},
        {"https://user@board.example.org", nullptr},
        {"https://board.example.org:", nullptr},
        {"https://board.example.org:80a", nullptr},
        {"https://board example.org", nullptr},
        {"http://127.0.0.1.evil.example", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // Each case starts from a known address, so a refusal can be told from an acceptance: the
        // address must still be this one afterwards.
        ASSERT_TRUE(LeaderBoard::setURL("https://before.example.org"));
        EXPECT_EQ(LeaderBoard::setURL(c.address), c.kept != nullptr) << c.address;
        EXPECT_EQ(LeaderBoard::getURL(), c.kept ? c.kept : "https://before.example.org") << c.address;
    }
    LeaderBoard::setURL(saved);
    engine::setLogSink({});
}

TEST(BaseAddress, TheBuiltInAddressIsOneTheClientTakes)
{
    const std::string saved = LeaderBoard::getURL();
    // Passes the default through setURL, so it has to meet the same rules as an address given from
    // outside.
    EXPECT_TRUE(LeaderBoard::setURL(LeaderBoard::defaultURL()));
    EXPECT_FALSE(LeaderBoard::getURL().empty());
    // Request paths begin with a slash, so a base that kept its own would give a double one.
    EXPECT_NE(LeaderBoard::getURL().back(), '/');
    LeaderBoard::setURL(saved);
}

} // namespace

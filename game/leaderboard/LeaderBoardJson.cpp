// The JSON the client writes (profile and board sentences) and the reply check.
#include "game/leaderboard/LeaderBoard.h"

#include "engine/platform/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

namespace oak {

namespace {

// Replies go to the log; a hostile one must not flood it or forge lines.
constexpr size_t kLoggedReplyBytes = 1024;

std::string printableForLog(const std::vector<uint8_t>& body)
{
    std::string shown;
    const size_t count = std::min(body.size(), kLoggedReplyBytes);
    shown.reserve(count + 3);
    for (size_t i = 0; i < count; ++i) {
        const auto byte = body[i];
        shown += (byte < 0x20 || byte == 0x7F) ? '.' : static_cast<char>(byte);
    }
    if (body.size() > count) shown += "...";
    return shown;
}

bool isSuccessObject(const rapidjson::Value& value)
{
    if (!value.IsObject()) return false;
    const auto status = value.FindMember("status");
    return status != value.MemberEnd() && status->value.IsInt() && status->value.GetInt() == 1;
}

} // namespace

std::string LeaderBoard::createJsonSentence(const Info& info)
{
    // The writer escapes quotes, backslashes and control characters; std::map
    // keeps the keys in order.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : info) {
        writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string LeaderBoard::commitBoardSentence(LeaderBoradType type, const std::string& period)
{
    if (type == AllTime) return createJsonSentence({{"allrak", "allrak"}});
    return queryBoardSentence(type, period);
}

std::string LeaderBoard::queryBoardSentence(LeaderBoradType type, const std::string& period)
{
    switch (type) {
    case AllTime: return createJsonSentence({{"day", "allrak"}});
    case Month: return createJsonSentence({{"month", period}});
    case Week: return createJsonSentence({{"week", period}});
    case Day: return createJsonSentence({{"day", period}});
    }
    return createJsonSentence({});
}

bool LeaderBoard::checkRegistOrCommitSuccess(const engine::HttpResponse* response)
{
    if (!response) {
        engine::log("No Response");
        return false;
    }
    if (!response->succeeded) {
        engine::log("Error buffer: %s", response->error.c_str());
        return false;
    }
    if (response->body.empty()) return false;

    engine::log("registerUser info: %s", printableForLog(response->body).c_str());
    // The reader takes a NUL byte for the end of the text, which would let
    // anything after a good reply through; JSON text holds none.
    const auto nul = std::find(response->body.begin(), response->body.end(), uint8_t{0});
    if (nul != response->body.end()) {
        engine::log("registerUser info: a NUL byte at offset %zu", size_t(nul - response->body.begin()));
        return false;
    }
    rapidjson::Document document;
    // Iterative: a deeply nested reply cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(response->body.data()),
                                                   response->body.size());
    if (document.HasParseError()) {
        engine::log("registerUser info: JSON error %d", static_cast<int>(document.GetParseError()));
        return false;
    }
    if (document.IsArray()) {
        for (const auto& element : document.GetArray()) {
            if (isSuccessObject(element)) return true;
        }
        return false;
    }
    return isSuccessObject(document);
}

} // namespace oak

/*
 * Turns the promotion JSON into a PromotionDocument in two passes: parse first checks the shape of
 * the entries it will read, then copies their values out. positiveIds and text check nothing
 * themselves, so they may run only on entries that isIntegerList or isRecord has accepted. One bad
 * entry refuses the whole document.
 */
#include "game/ads/PromotionDocument.h"

#include <rapidjson/document.h>

namespace {

constexpr rapidjson::SizeType kListEntries = 6;
constexpr rapidjson::SizeType kRecordEntries = 6;

// A longer list passes, but its extra entries must be integers too, although they are not read.
bool isIntegerList(const rapidjson::Value& value)
{
    if (!value.IsArray() || value.Size() < kListEntries) return false;
    for (const auto& entry : value.GetArray())
        if (!entry.IsInt()) return false;
    return true;
}

bool isRecord(const rapidjson::Value& value)
{
    if (!value.IsArray() || value.Size() < kRecordEntries) return false;
    return value[0].IsInt() && value[1].IsInt() && value[2].IsString() && value[3].IsString() &&
           value[4].IsString() && value[5].IsString();
}

// Skips entry 0 and drops ids of 0 or below: [9, 5, 0, 7, -1, 3] gives 5, 7, 3.
std::vector<int32_t> positiveIds(const rapidjson::Value& list)
{
    std::vector<int32_t> ids;
    for (rapidjson::SizeType i = 1; i < kListEntries; ++i)
        if (list[i].GetInt() > 0) ids.push_back(list[i].GetInt());
    return ids;
}

// Passing the length keeps a text whole even when it holds a zero byte.
std::string text(const rapidjson::Value& value)
{
    return std::string(value.GetString(), value.GetStringLength());
}

} // namespace

std::optional<PromotionDocument> PromotionDocument::parse(std::string_view source)
{
    rapidjson::Document json;
    // Iterative: a document nested deeper than the stack (256 KiB of '[' fit
    // in the size bound) is a parse error, not a crash.
    json.Parse<rapidjson::kParseIterativeFlag>(source.data(), source.size());
    // Four entries are enough: a document without records is valid. Entry 0 is not checked.
    if (json.HasParseError() || !json.IsArray() || json.Size() < 4) return std::nullopt;
    for (rapidjson::SizeType i = 1; i <= 3; ++i)
        if (!isIntegerList(json[i])) return std::nullopt;
    for (rapidjson::SizeType i = 4; i < json.Size(); ++i)
        if (!isRecord(json[i])) return std::nullopt;

    PromotionDocument document;
    document.version = json[1][0].GetInt();
    for (rapidjson::SizeType i = 1; i < kListEntries; ++i) document.switches.push_back(json[1][i].GetInt());
    document.promoAppIds = positiveIds(json[2]);
    document.moreGameAppIds = positiveIds(json[3]);
    for (rapidjson::SizeType i = 4; i < json.Size(); ++i) {
        const auto& r = json[i];
        document.records.push_back(
            {r[0].GetInt(), r[1].GetInt(), text(r[2]), text(r[3]), text(r[4]), text(r[5])});
    }
    return document;
}

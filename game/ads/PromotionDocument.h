#pragma once
// The promotion document, read by position: [anything, [version, five
// switches], [_, five promoted ids], [_, five more-games ids], app records...].
#include "game/ads/AppDataInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct PromotionDocument {
    int32_t version = 0;
    std::vector<int32_t> switches;       // five entries
    std::vector<int32_t> promoAppIds;    // the ids above 0, in order
    std::vector<int32_t> moreGameAppIds; // the ids above 0, in order
    std::vector<AppDataInfo> records;

    // Nothing when the text is not JSON, or when the top level is not an array
    // whose entries 1 to 3 are arrays of at least six integers and whose later
    // entries are arrays of two integers and four texts.
    static std::optional<PromotionDocument> parse(std::string_view text);
};

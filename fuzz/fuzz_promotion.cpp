// libFuzzer target for the promotion document (the catalogue the game downloads
// and keeps in its data folder): PromotionDocument::parse must take any bytes,
// give nothing or a document of the promised shape, never crash or leak.
// Seeds: fuzz/corpus/promotion/.
#include "game/ads/PromotionDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = PromotionDocument::parse(text);
    if (!document) return 0;
    if (document->switches.size() != 5) __builtin_trap();
    if (document->promoAppIds.size() > 5 || document->moreGameAppIds.size() > 5) __builtin_trap();
    for (int32_t id : document->promoAppIds)
        if (id <= 0) __builtin_trap();
    for (int32_t id : document->moreGameAppIds)
        if (id <= 0) __builtin_trap();
    // Every record is at least the two integers and four (possibly empty) texts
    // of "[1,2,"","","",""]", one comma apart.
    if (document->records.size() > size / 17) __builtin_trap();
    // The same text parses to the same document.
    const auto again = PromotionDocument::parse(text);
    if (!again || again->version != document->version || again->records.size() != document->records.size())
        __builtin_trap();
    return 0;
}

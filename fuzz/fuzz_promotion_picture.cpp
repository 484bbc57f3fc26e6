// libFuzzer target for the promotion's pictures as they arrive from the
// network (and from their cache files): HttpGetAdsData::decodePicture, the
// header's size check and then the decoder, must give a texture of the size
// the header claims (within the bound of its kind) or none, never crash, leak or
// allocate for an absurd claimed size. Seeds: fuzz/corpus/promotion_picture/.
#include "engine/platform/Log.h"
#include "game/ads/HttpGetAdsData.h"
#include "game/ads/PngHeader.h"
#include "game/ads/PromotionSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    // The last byte picks the kind, so that both bounds are fuzzed.
    const auto kind =
        size > 0 && (data[size - 1] & 1) ? HttpGetAdsData::Picture::Icon : HttpGetAdsData::Picture::Full;
    const auto texture = HttpGetAdsData::decodePicture(bytes, kind, "picture");
    if (!texture) return 0;
    const auto header = readPngSize(data, size);
    const engine::Size bound = HttpGetAdsData::maxPictureSize(kind);
    if (!header || texture->width() != int(header->width) || texture->height() != int(header->height) ||
        texture->width() <= 0 || float(texture->width()) > bound.width || texture->height() <= 0 ||
        float(texture->height()) > bound.height)
        __builtin_trap();
    if (texture->pixels().size() != size_t(texture->width()) * size_t(texture->height()) * 4)
        __builtin_trap();
    return 0;
}

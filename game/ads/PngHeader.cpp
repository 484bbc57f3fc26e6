/*
 * Checks a PNG's first 24 bytes and returns the width and height they claim, with no limit on
 * either.
 */
#include "game/ads/PngHeader.h"

#include <cstring>

namespace {
uint32_t bigEndian32(const uint8_t* p)
{
    // The casts come first because a plain byte promotes to signed int, which a value such as 0x89
    // shifted by 24 would overflow.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
} // namespace

std::optional<PngSize> readPngSize(const uint8_t* data, size_t size)
{
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature (8), then the first chunk: length (4) = 13, "IHDR" (4), width (4), height (4).
    if (!data || size < 24 || std::memcmp(data, kSignature, 8) != 0) return std::nullopt;
    if (bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    return PngSize{bigEndian32(data + 16), bigEndian32(data + 20)};
}

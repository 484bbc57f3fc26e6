// libFuzzer target for engine::Image::decodePng: hostile bytes must give an
// error or a well-formed picture, never a crash, a leak or a huge allocation.
// Seeds: fuzz/corpus/png/.
#include "engine/platform/Image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

uint32_t crc32(const uint8_t* data, size_t size)
{
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The same bytes with every complete chunk's checksum made right, so that
// mutations reach the decoder instead of stopping at the CRC check.
std::vector<uint8_t> withFixedChecksums(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out(data, data + size);
    size_t pos = 8;
    while (pos + 12 <= out.size()) {
        const uint32_t length = uint32_t(out[pos]) << 24 | uint32_t(out[pos + 1]) << 16 |
                                uint32_t(out[pos + 2]) << 8 | out[pos + 3];
        if (length > out.size() - pos - 12) break;
        const uint32_t crc = crc32(&out[pos + 4], size_t(length) + 4);
        uint8_t* at = &out[pos + 8 + length];
        at[0] = uint8_t(crc >> 24);
        at[1] = uint8_t(crc >> 16);
        at[2] = uint8_t(crc >> 8);
        at[3] = uint8_t(crc);
        pos += size_t(length) + 12;
    }
    return out;
}

void check(const uint8_t* data, size_t size)
{
    engine::Image image;
    if (!image.decodePng(data, size)) {
        if (image.error().empty() || !image.empty() || image.width() != 0 || image.height() != 0)
            __builtin_trap();
        return;
    }
    const size_t expected = size_t(image.width()) * size_t(image.height()) * 4;
    if (image.width() <= 0 || image.height() <= 0 || image.pixels().size() != expected) __builtin_trap();

    // What decodes must survive a round trip through the encoder unchanged.
    if (expected <= 64 * 1024) {
        std::vector<uint8_t> png;
        if (!engine::Image::encodePng(image.width(), image.height(), image.pixels().data(), png))
            __builtin_trap();
        engine::Image again;
        if (!again.decodePng(png.data(), png.size()) || again.pixels() != image.pixels()) __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check(data, size);
    if (size > 8) {
        std::vector<uint8_t> fixed = withFixedChecksums(data, size);
        check(fixed.data(), fixed.size());
    }
    return 0;
}

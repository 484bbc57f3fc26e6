#pragma once
// The size a PNG claims in its header, read before the picture is decoded, so
// that a download claiming an absurd size is refused without allocating it.
#include <cstddef>
#include <cstdint>
#include <optional>

struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Nothing when the bytes do not start with the PNG signature and an IHDR chunk.
std::optional<PngSize> readPngSize(const uint8_t* data, size_t size);

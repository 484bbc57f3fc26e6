#pragma once
// The one PNG encoder of the content generators: every picture they write goes through it.

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Tightly packed 8-bit rows, `channels` bytes a pixel (3: RGB, 4: RGBA), as PNG bytes.
// Rows are written unfiltered at zlib level 8: the drawn pictures are flat colours and
// gradients with long runs and repeats, which compress as well or better without the
// adaptive per-row filters (these favour photographs) and decode several times faster
// (the Paeth filter most of all); level 8 finds the long matches in less time than level 6
// took on filtered rows, and level 9 saves 0.3 % more for half as much time again.
// Throws std::runtime_error when the encoder fails.
std::string unfilteredPngBytes(const std::vector<uint8_t>& rows, int width, int height, int channels);

} // namespace content

#pragma once
// Level pictures are opaque, so they are written as 8-bit RGB PNGs: a quarter fewer raw
// bytes than the RGBA that cairo writes, which keeps the busy scenes of the late chapters
// within the size budget. Any alpha is dropped.

#include "content/common/Canvas.h"

#include <string>

namespace content::levels {

// Throws std::runtime_error when the encoder fails.
std::string opaquePngBytes(const Canvas& canvas);

} // namespace content::levels

#pragma once
// Character-map pictures for atlas labels: one cell per character, cells left to
// right, characters in byte order from the first one.

#include "content/common/Text.h"

#include <string>

namespace content {

struct AtlasFontStyle {
    char firstChar;
    char lastChar;
    int cellWidth;
    int cellHeight;
    TextStyle style;
    // Vertical gradient on the glyphs (top colour); the style colour is the bottom.
    Rgb topColor;
    // A separator whose cell shows a colon instead of itself (0: none), so that a
    // countdown written "02.00" or "05/00" reads as minutes and seconds.
    char drawnAsColon = 0;
};

// PNG bytes of the character map.
std::string renderAtlasFont(const AtlasFontStyle& font);

} // namespace content

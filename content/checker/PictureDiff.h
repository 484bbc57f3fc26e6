#pragma once
// Comparing the two pictures of a level. A change is fair when it shows in greyscale: a
// pixel counts as clearly changed when its CIE lightness L* (0..100) moves by at least
// `lightnessStep`, and a block holds a visible change when at least `minLitPixels` of its
// pixels, and at least `minLitShare` of its area, changed that way. Outside the blocks the
// pictures must be identical to the last bit.

#include <cstdint>
#include <vector>

namespace content::checker {

inline constexpr double lightnessStep = 15.0;
inline constexpr int minLitPixels = 250;
inline constexpr double minLitShare = 0.03;

// Picture pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Tightly packed RGBA8 rows, straight alpha.
struct RgbaView {
    int width = 0;
    int height = 0;
    const uint8_t* pixels = nullptr;
};

double lightness(uint8_t r, uint8_t g, uint8_t b);

struct BlockFigures {
    int changed = 0;         // pixels that differ at all
    int lit = 0;             // pixels whose lightness moved by lightnessStep or more
    double maxDelta = 0;     // the largest lightness step in the block
    PixelRect changedBounds; // bounds of the differing pixels (empty when none)
};

struct Comparison {
    int outside = 0;         // differing pixels outside every block
    PixelRect outsideBounds; // their bounds
    std::vector<BlockFigures> blocks;
};

// Both views must have the same size.
Comparison compare(const RgbaView& a, const RgbaView& b, const std::vector<PixelRect>& blocks);

// `margin` scales both thresholds: the generator asks for more than the checker does, so that
// what it makes passes with room to spare.
bool visibleEnough(const BlockFigures& figures, const PixelRect& block, double margin = 1.0);

} // namespace content::checker

#pragma once
// Finding the differences between two hand-drawn pictures: the pixels that differ by more
// than a threshold, grouped into regions of touching pixels, regions whose blocks would
// overlap merged into one, and a block per region (its bounds plus a margin, at least the
// tap size, inside the picture). Refuses, with a reason, pictures it cannot make a fair
// level of.

#include "content/checker/PictureDiff.h"

#include <string>
#include <vector>

namespace content::checker {

struct DetectOptions {
    int threshold = 0; // a pixel differs when a channel moves by more than this
    int margin = 12;   // around each region
    int minBlock = 72; // the smallest block side
    int maxBlocks = 5;
    int maxMergedSide =
        320; // merged regions wider or taller than this are separate changes too close together
};

struct Detection {
    std::vector<PixelRect> regions; // bounds of the differing pixels of each block
    std::vector<PixelRect> blocks;  // picture pixels, y down, left to right then top to bottom
    std::string error;              // empty when the blocks make a level
    bool ok() const { return error.empty(); }
};

Detection detectDifferences(const RgbaView& a, const RgbaView& b, const DetectOptions& options = {});

} // namespace content::checker

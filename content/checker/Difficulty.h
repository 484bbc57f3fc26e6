#pragma once
// How hard a level is to solve, read from its two pictures alone, so that the generator and
// the checker compute the same figure. Per block:
//
//   clutter  the share of pixels around the block (a ring 24 pixels wide) that lie on an
//            edge: their lightness L* differs by 8 or more from the pixel to the right or
//            below. A plain wall scores near 0, shelves full of things near 0.3.
//   share    the share of the block's area whose lightness moved by the checker's step: a
//            change that fills its block is easy to see.
//   size     96 / sqrt(block area), at most 1: a small block is a small target.
//
//   score    100 x clutter x (1 - share) x size
//
// The level's figure is the mean score of its blocks.

#include "content/checker/PictureDiff.h"

#include <vector>

namespace content::checker {

inline constexpr int clutterRing = 24;
inline constexpr double edgeStep = 8.0;

struct BlockDifficulty {
    double clutter = 0;
    double share = 0;
    double size = 0;
    double score = 0;
};

struct LevelDifficulty {
    std::vector<BlockDifficulty> blocks;
    double figure = 0;
};

// `a` is either picture: outside the blocks the two are the same.
LevelDifficulty difficulty(const RgbaView& a, const std::vector<PixelRect>& blocks,
                           const std::vector<BlockFigures>& figures);

} // namespace content::checker

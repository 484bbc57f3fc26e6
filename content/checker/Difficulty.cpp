/*
 * Rates a level by averaging a score over its blocks, each score built from the picture around the
 * block and the block's own lit count. Figures are matched to blocks by index, so both lists must
 * be in the same order.
 */
#include "content/checker/Difficulty.h"

#include <algorithm>
#include <cmath>

namespace content::checker {

namespace {

double lightnessAt(const RgbaView& v, int x, int y)
{
    const uint8_t* p = v.pixels + (static_cast<size_t>(y) * v.width + x) * 4;
    return lightness(p[0], p[1], p[2]);
}

double clutterAround(const RgbaView& v, const PixelRect& b)
{
    const int x0 = std::max(0, b.x - clutterRing), y0 = std::max(0, b.y - clutterRing);
    // The last column and row serve only as right and lower neighbours, so the loops below stop
    // one short of them.
    const int x1 = std::min(v.width - 1, b.x + b.w + clutterRing),
              y1 = std::min(v.height - 1, b.y + b.h + clutterRing);
    std::vector<double> row(static_cast<size_t>(x1 - x0 + 1)), below(row.size());
    int ring = 0, edges = 0;
    for (int x = x0; x <= x1; ++x) row[x - x0] = lightnessAt(v, x, y0);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x <= x1; ++x) below[x - x0] = lightnessAt(v, x, y + 1);
        for (int x = x0; x < x1; ++x) {
            if (b.contains(x, y)) continue;
            ++ring;
            double l = row[x - x0];
            if (std::fabs(row[x - x0 + 1] - l) >= edgeStep || std::fabs(below[x - x0] - l) >= edgeStep)
                ++edges;
        }
        // The lower row becomes the current one, so each lightness is computed once.
        std::swap(row, below);
    }
    return ring ? double(edges) / ring : 0.0;
}

} // namespace

LevelDifficulty difficulty(const RgbaView& a, const std::vector<PixelRect>& blocks,
                           const std::vector<BlockFigures>& figures)
{
    LevelDifficulty d;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const PixelRect& b = blocks[i];
        BlockDifficulty bd;
        double area = std::max(1.0, double(b.w) * b.h);
        bd.clutter = clutterAround(a, b);
        // A block without figures counts as share 0, which leaves its score undiminished.
        bd.share = i < figures.size() ? std::min(1.0, figures[i].lit / area) : 0.0;
        bd.size = std::min(1.0, 96.0 / std::sqrt(area));
        // Clutter 0.3, share 0.25 and a 192 x 192 block (size 0.5) give 100 x 0.3 x 0.75 x 0.5 =
        // 11.25.
        bd.score = 100.0 * bd.clutter * (1.0 - bd.share) * bd.size;
        d.figure += bd.score;
        d.blocks.push_back(bd);
    }
    if (!blocks.empty()) d.figure /= static_cast<double>(blocks.size());
    return d;
}

} // namespace content::checker

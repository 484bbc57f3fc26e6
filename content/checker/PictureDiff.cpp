/*
 * Compares two pictures pixel by pixel and sorts each difference into the block that holds it or
 * into the count outside all blocks. Lightness is computed only for differing pixels inside a
 * block, and the resulting counts decide whether a change is visible enough.
 */
#include "content/checker/PictureDiff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace content::checker {

namespace {

// Built on first use, this table spares a power function per channel when sRGB bytes are turned
// into linear light.
const std::array<double, 256>& linear()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

void extend(PixelRect& r, int x, int y)
{
    // Width 0 marks an empty rectangle; without this case the bounds would always include the
    // origin.
    if (r.w == 0) {
        r = {x, y, 1, 1};
        return;
    }
    int x1 = std::max(r.x + r.w, x + 1), y1 = std::max(r.y + r.h, y + 1);
    r.x = std::min(r.x, x);
    r.y = std::min(r.y, y);
    r.w = x1 - r.x;
    r.h = y1 - r.y;
}

} // namespace

double lightness(uint8_t r, uint8_t g, uint8_t b)
{
    const auto& lin = linear();
    double y = 0.2126 * lin[r] + 0.7152 * lin[g] + 0.0722 * lin[b];
    double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16) / 116.0;
    return 116 * f - 16;
}

Comparison compare(const RgbaView& a, const RgbaView& b, const std::vector<PixelRect>& blocks)
{
    Comparison out;
    out.blocks.resize(blocks.size());
    for (int y = 0; y < a.height; ++y) {
        const uint8_t* pa = a.pixels + static_cast<size_t>(y) * a.width * 4;
        const uint8_t* pb = b.pixels + static_cast<size_t>(y) * b.width * 4;
        if (std::memcmp(pa, pb, static_cast<size_t>(a.width) * 4) == 0)
            continue; // most rows are the same in both pictures
        for (int x = 0; x < a.width; ++x, pa += 4, pb += 4) {
            if (pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2] && pa[3] == pb[3]) continue;
            int inside = -1;
            // The first matching block gets the pixel, so none is counted twice.
            for (size_t i = 0; i < blocks.size(); ++i)
                if (blocks[i].contains(x, y)) {
                    inside = static_cast<int>(i);
                    break;
                }
            if (inside < 0) {
                ++out.outside;
                extend(out.outsideBounds, x, y);
                continue;
            }
            BlockFigures& f = out.blocks[inside];
            ++f.changed;
            extend(f.changedBounds, x, y);
            // Alpha counts as coverage over black, which is how a transparent pixel shows.
            auto l = [](const uint8_t* p) {
                double k = p[3] / 255.0;
                return lightness(static_cast<uint8_t>(p[0] * k + 0.5), static_cast<uint8_t>(p[1] * k + 0.5),
                                 static_cast<uint8_t>(p[2] * k + 0.5));
            };
            // The absolute difference treats lightening and darkening alike.
            double d = std::fabs(l(pa) - l(pb));
            f.maxDelta = std::max(f.maxDelta, d);
            if (d >= lightnessStep) ++f.lit;
        }
    }
    return out;
}

bool visibleEnough(const BlockFigures& f, const PixelRect& block, double margin)
{
    // Both limits must hold. A 72 x 72 block needs 250 pixels, as 3% is only about 156; a 100 x
    // 100 block needs 300.
    return f.lit >= minLitPixels * margin && f.lit >= minLitShare * margin * block.w * block.h;
}

} // namespace content::checker

/*
 * Finds where two pictures of equal size differ and turns the differences into a list of separate
 * regions, each with a larger block around it. Differing pixels are first gathered into connected
 * groups, then groups whose blocks would collide are merged, and the result is sorted into reading
 * order. Last come the checks on size, crowding and number, where the first failure sets the error
 * and ends the run. Regions and blocks are filled in before those checks, so a result with one of
 * these errors still carries them.
 */
#include "content/checker/DiffDetect.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace content::checker {

namespace {

struct Region {
    PixelRect bounds;
    int parts = 1; // connected groups of pixels merged into it
};

PixelRect unite(const PixelRect& a, const PixelRect& b)
{
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: x 0 with
// width 10 and x 10 give 10 < 10, which is false.
bool overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Grows by the margin, then to the minimum size, then shifts into the picture. With margin 10,
// minimum 60 and a 700x540 picture, an 8x8 region at (5, 100) becomes 28x28 at (-5, 90), then
// 60x60 at (-21, 74), and ends at (0, 74).
PixelRect blockAround(const PixelRect& r, const DetectOptions& o, int width, int height)
{
    PixelRect b{r.x - o.margin, r.y - o.margin, r.w + 2 * o.margin, r.h + 2 * o.margin};
    if (b.w < o.minBlock) {
        b.x -= (o.minBlock - b.w) / 2;
        b.w = o.minBlock;
    }
    if (b.h < o.minBlock) {
        b.y -= (o.minBlock - b.h) / 2;
        b.h = o.minBlock;
    }
    // The size is capped before the position, because std::clamp needs an upper bound that is not
    // below 0.
    b.w = std::min(b.w, width);
    b.h = std::min(b.h, height);
    b.x = std::clamp(b.x, 0, width - b.w);
    b.y = std::clamp(b.y, 0, height - b.h);
    return b;
}

std::string text(const PixelRect& r)
{
    std::ostringstream s;
    s << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")";
    return s.str();
}

// Bounds of the 8-connected groups of differing pixels.
std::vector<Region> groups(const RgbaView& a, const RgbaView& b, int threshold)
{
    const int w = a.width, h = a.height;
    if (w <= 0 || h <= 0) return {};
    // Mask values: 0 is equal, 1 differs and is not yet visited, 2 already belongs to a group. One
    // channel over the threshold is enough, alpha included; a difference equal to it does not
    // count.
    std::vector<uint8_t> mask(static_cast<size_t>(w) * h, 0);
    for (size_t i = 0; i < mask.size(); ++i)
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(a.pixels[i * 4 + k]) - int(b.pixels[i * 4 + k])) > threshold) mask[i] = 1;
    std::vector<Region> out;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (mask[start] != 1) continue;
        mask[start] = 2;
        stack.assign(1, start);
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        while (!stack.empty()) {
            int p = stack.back();
            stack.pop_back();
            int x = p % w, y = p / w;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    int q = ny * w + nx;
                    if (mask[q] == 1) {
                        // Marked when pushed rather than when popped, so a pixel with several
                        // neighbours in the group enters the stack once.
                        mask[q] = 2;
                        stack.push_back(q);
                    }
                }
        }
        out.push_back({{x0, y0, x1 - x0 + 1, y1 - y0 + 1}, 1});
    }
    return out;
}

} // namespace

Detection detectDifferences(const RgbaView& a, const RgbaView& b, const DetectOptions& o)
{
    Detection d;
    // Must come before groups(), which indexes both pictures with the first one's size.
    if (a.width != b.width || a.height != b.height) {
        std::ostringstream s;
        s << "the pictures differ in size: " << a.width << "x" << a.height << " and " << b.width << "x"
          << b.height;
        d.error = s.str();
        return d;
    }
    std::vector<Region> regions = groups(a, b, o.threshold);
    if (regions.empty()) {
        d.error = "the pictures are identical: there is no difference to find";
        return d;
    }
    // Regions whose blocks would overlap are one difference: merge until no blocks overlap.
    for (bool merged = true; merged;) {
        // A merged region has a larger block that may now reach regions already compared, so the
        // search restarts after each merge. Every merge removes one region, so the loop ends.
        merged = false;
        for (size_t i = 0; i < regions.size() && !merged; ++i)
            for (size_t j = i + 1; j < regions.size() && !merged; ++j) {
                PixelRect bi = blockAround(regions[i].bounds, o, a.width, a.height);
                PixelRect bj = blockAround(regions[j].bounds, o, a.width, a.height);
                if (!overlap(bi, bj)) continue;
                regions[i].bounds = unite(regions[i].bounds, regions[j].bounds);
                regions[i].parts += regions[j].parts;
                regions.erase(regions.begin() + static_cast<long>(j));
                merged = true;
            }
    }
    // Rows are bands 40 pixels high, read left to right. Tops at 45 and 70 share band 1, so x
    // decides; tops at 39 and 41 do not, so the upper one comes first.
    std::sort(regions.begin(), regions.end(), [](const Region& p, const Region& q) {
        return p.bounds.y / 40 != q.bounds.y / 40 ? p.bounds.y < q.bounds.y : p.bounds.x < q.bounds.x;
    });
    for (const Region& r : regions) {
        d.regions.push_back(r.bounds);
        d.blocks.push_back(blockAround(r.bounds, o, a.width, a.height));
    }
    // The area is that of the bounding box, not of the changed pixels, so a thin diagonal line can
    // trip this too. In a 700x540 picture the limit is 113400 pixels.
    for (const Region& r : regions)
        if (r.bounds.w * r.bounds.h > 0.3 * a.width * a.height) {
            d.error = "one change covers " + text(r.bounds) +
                      ", most of the picture; if the pictures were "
                      "saved with slightly different colours, raise the threshold";
            return d;
        }
    // Merging alone is no error: small clusters pass, and a single connected group is not held to
    // this side limit.
    for (const Region& r : regions)
        if (r.parts > 1 && (r.bounds.w > o.maxMergedSide || r.bounds.h > o.maxMergedSide)) {
            d.error = "changes are too close together: " + std::to_string(r.parts) +
                      " separate changes within " + text(r.bounds) +
                      " would share one block; move them at least " + std::to_string(2 * o.margin) +
                      " pixels apart, or make them one change";
            return d;
        }
    if (static_cast<int>(regions.size()) > o.maxBlocks) {
        std::string list;
        for (const Region& r : regions) list += "\n    " + text(r.bounds);
        d.error = "found " + std::to_string(regions.size()) + " changed regions; a level holds at most " +
                  std::to_string(o.maxBlocks) + ":" + list;
        return d;
    }
    return d;
}

} // namespace content::checker

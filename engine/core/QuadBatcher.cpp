#include "engine/core/QuadBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kGridCells = 64;         // per side of the overlap grid
constexpr size_t kBatchLookBack = 32;  // pending batches a quad may move back over
constexpr int kLargeShare = 16;        // a quad over 1/16 of the surface is large
constexpr int kExtraReadsSurfaces = 4; // extra texture reads a frame: four times the surface's pixels

uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A pixel edge for a design coordinate, kept within a margin of the surface (NaN: the far side).
int pixelEdge(float v, int extent, bool upper)
{
    if (!(v == v)) return upper ? extent + 1 : -1;
    float e = upper ? std::ceil(v) : std::floor(v);
    return int(std::clamp(e, -1.0f, float(extent) + 1.0f));
}

bool disjoint(const PixelBox& a, const PixelBox& b)
{
    return a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
}

bool inside(const PixelBox& a, const PixelBox& outer)
{
    return a.x0 >= outer.x0 && a.x1 <= outer.x1 && a.y0 >= outer.y0 && a.y1 <= outer.y1;
}

PixelBox intersect(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Texture reads beyond one a pixel for a batch of this many textures and pixels.
int64_t extraReads(int64_t pixels, int textures)
{
    return pixels * (std::max(QuadBatcher::programTextures(textures), 1) - 1);
}

int cellOf(int pixel, int extent)
{
    return std::clamp(int(int64_t(pixel) * kGridCells / extent), 0, kGridCells - 1);
}

} // namespace

int QuadBatcher::programTextures(int textures)
{
    int n = std::min(textures, 1);
    while (n < textures) n *= 2;
    return n;
}

void QuadBatcher::setMaxTextures(int count) { maxTextures_ = std::clamp(count, 1, kTextureSlots); }

void QuadBatcher::beginFrame(Vec2 visibleOrigin, Size visibleSize, int surfaceWidth, int surfaceHeight)
{
    surfaceW_ = std::max(surfaceWidth, 1);
    surfaceH_ = std::max(surfaceHeight, 1);
    origin_ = visibleOrigin;
    toPixelX_ = visibleSize.width > 0 ? float(surfaceW_) / visibleSize.width : 1.0f;
    toPixelY_ = visibleSize.height > 0 ? float(surfaceH_) / visibleSize.height : 1.0f;
    for (size_t i = 0; i < count_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].cores.clear();
    }
    count_ = 0;
    cells_.assign(size_t(kGridCells) * kGridCells, 0u);
    firstSerial_ = 1;
    clips_.clear();
    clip_ = -1;
    extraReadsLeft_ = int64_t(surfaceW_) * surfaceH_ * kExtraReadsSurfaces;
}

void QuadBatcher::setClip(const PixelBox* box)
{
    if (!box) {
        clip_ = -1;
        return;
    }
    if (clips_.empty() || !(clips_.back() == *box)) clips_.push_back(*box);
    clip_ = int(clips_.size()) - 1;
}

bool QuadBatcher::add(const Quad& quad, uint32_t texture, uint8_t shader, bool opaque, const Quad* core,
                      bool texelExact)
{
    float x0 = quad.corners[0].x, x1 = x0, y0 = quad.corners[0].y, y1 = y0;
    for (const auto& c : quad.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Every pixel the quad can touch (its centre inside the quad) lies in this box.
    PixelBox bounds{pixelEdge((x0 - origin_.x) * toPixelX_, surfaceW_, false),
                    pixelEdge((y0 - origin_.y) * toPixelY_, surfaceH_, false),
                    pixelEdge((x1 - origin_.x) * toPixelX_, surfaceW_, true),
                    pixelEdge((y1 - origin_.y) * toPixelY_, surfaceH_, true)};
    const PixelBox surface{0, 0, surfaceW_, surfaceH_};
    if (disjoint(bounds, surface)) return false;
    int clip = -1;
    if (clip_ >= 0) {
        const PixelBox& box = clips_[size_t(clip_)];
        if (box.x1 <= box.x0 || box.y1 <= box.y0 || disjoint(bounds, box)) return false;
        if (!inside(bounds, box)) {
            clip = clip_;
            bounds = intersect(bounds, box);
        }
    }
    bounds = intersect(bounds, surface);
    const int64_t area = int64_t(bounds.x1 - bounds.x0) * (bounds.y1 - bounds.y0);
    const bool large = area * kLargeShare > int64_t(surfaceW_) * surfaceH_;

    opaque = opaque && large && quad.blend == BlendMode::Normal;
    const size_t chosen = choose(bounds, area, texture, large, opaque, quad.blend, shader, clip);
    Batch& batch = batches_[chosen];
    const int64_t extraBefore = extraReads(batch.pixels, batch.textureCount);
    uint8_t slot = 0;
    if (texture != 0) {
        while (slot < batch.textureCount && batch.textures[slot] != texture) ++slot;
        if (slot == batch.textureCount) batch.textures[batch.textureCount++] = texture;
        ++slot;
    } else {
        batch.hasPlainColour = true;
    }
    batch.large = batch.large || large;
    batch.largePlain = batch.largePlain || (large && texture == 0);
    batch.texelExact = batch.texelExact && (texture == 0 || texelExact);
    extraReadsLeft_ -= extraReads(batch.pixels + area, batch.textureCount) - extraBefore;
    batch.pixels += area;
    markCells(bounds, firstSerial_ + uint32_t(chosen));

    const uint8_t r = toByte(quad.r), g = toByte(quad.g), b = toByte(quad.b), a = toByte(quad.a);
    batch.white = batch.white && (r & g & b & a) == 255;
    const auto order = uint16_t(batch.vertices.size() / 4);
    for (int i = 0; i < 4; ++i)
        batch.vertices.push_back(
            {quad.corners[i].x, quad.corners[i].y, quad.uv[i].x, quad.uv[i].y, r, g, b, a, slot, 0, order});
    if (core && !opaque)
        for (int i = 0; i < 4; ++i)
            batch.cores.push_back({core->corners[i].x, core->corners[i].y, core->uv[i].x, core->uv[i].y, r, g,
                                   b, a, slot, 0, order});
    return true;
}

uint32_t QuadBatcher::earliestSerial(const PixelBox& bounds) const
{
    uint32_t earliest = firstSerial_;
    const int cx0 = cellOf(bounds.x0, surfaceW_), cx1 = cellOf(bounds.x1 - 1, surfaceW_);
    const int cy0 = cellOf(bounds.y0, surfaceH_), cy1 = cellOf(bounds.y1 - 1, surfaceH_);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx)
            earliest = std::max(earliest, cells_[size_t(cy * kGridCells + cx)]);
    return earliest;
}

void QuadBatcher::markCells(const PixelBox& bounds, uint32_t serial)
{
    const int cx0 = cellOf(bounds.x0, surfaceW_), cx1 = cellOf(bounds.x1 - 1, surfaceW_);
    const int cy0 = cellOf(bounds.y0, surfaceH_), cy1 = cellOf(bounds.y1 - 1, surfaceH_);
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            uint32_t& cell = cells_[size_t(cy * kGridCells + cx)];
            cell = std::max(cell, serial);
        }
}

size_t QuadBatcher::choose(const PixelBox& bounds, int64_t area, uint32_t texture, bool large, bool opaque,
                           BlendMode blend, uint8_t shader, int clip)
{
    // Every pending batch the quad overlaps is drawn no later than the chosen one.
    const size_t overlapped = earliestSerial(bounds) - firstSerial_;
    const size_t first = std::max(overlapped, count_ > kBatchLookBack ? count_ - kBatchLookBack : size_t(0));
    size_t holding = count_, withRoom = count_;
    for (size_t i = first; i < count_ && holding == count_; ++i) {
        const Batch& b = batches_[i];
        if (b.blend != blend || b.opaque != opaque || b.shader != shader || b.clip != clip ||
            b.vertices.size() >= kMaxQuadsPerBatch * 4)
            continue;
        if (large && b.textureCount > 1) continue;
        if (texture == 0 ? large && b.textureCount > 0 : b.largePlain) continue;
        const bool has = texture == 0 || std::find(b.textures, b.textures + b.textureCount, texture) !=
                                             b.textures + b.textureCount;
        // The texture reads beyond one a pixel that joining adds.
        const int64_t extra = extraReads(b.pixels + area, b.textureCount + (has ? 0 : 1)) -
                              extraReads(b.pixels, b.textureCount);
        if (extra > 0 && extra > extraReadsLeft_) continue;
        if (has) holding = i;
        else if (withRoom == count_ && b.textureCount < maxTextures_ && !b.large &&
                 !(large && b.textureCount > 0))
            withRoom = i;
    }
    const size_t chosen = holding != count_ ? holding : withRoom;
    if (chosen != count_) return chosen;
    if (batches_.size() == count_) batches_.emplace_back();
    Batch& b = batches_[count_];
    b.textureCount = 0;
    b.blend = blend;
    b.shader = shader;
    b.clip = clip;
    b.hasPlainColour = false;
    b.pixels = 0;
    b.large = false;
    b.largePlain = false;
    b.opaque = opaque;
    b.texelExact = true;
    b.white = true;
    b.vertices.clear();
    b.cores.clear();
    return count_++;
}

bool QuadBatcher::texelExact(const Quad& quad, int textureWidth, int textureHeight) const
{
    // Far below what moves a bilinear weight (8 bits of a texel on a software GL).
    constexpr float kEpsilon = 1.0f / 1024.0f;
    if (textureWidth <= 0 || textureHeight <= 0) return false;
    Vec2 pixel[4], texel[4];
    for (int i = 0; i < 4; ++i) {
        pixel[i] = {(quad.corners[i].x - origin_.x) * toPixelX_, (quad.corners[i].y - origin_.y) * toPixelY_};
        texel[i] = {quad.uv[i].x * float(textureWidth), quad.uv[i].y * float(textureHeight)};
        for (float v : {pixel[i].x, pixel[i].y, texel[i].x, texel[i].y})
            if (!(std::fabs(v - std::round(v)) <= kEpsilon)) return false;
    }
    // texel = (sx * pixel.x, sy * pixel.y) + offset at every corner, sx and sy +-1.
    for (float sx : {1.0f, -1.0f})
        for (float sy : {1.0f, -1.0f}) {
            const float ox = texel[0].x - sx * pixel[0].x, oy = texel[0].y - sy * pixel[0].y;
            bool fits = true;
            for (int i = 1; i < 4 && fits; ++i)
                fits = std::fabs(texel[i].x - sx * pixel[i].x - ox) <= kEpsilon &&
                       std::fabs(texel[i].y - sy * pixel[i].y - oy) <= kEpsilon;
            if (fits) return true;
        }
    return false;
}

void QuadBatcher::clear()
{
    for (size_t i = 0; i < count_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].cores.clear();
    }
    firstSerial_ += uint32_t(count_);
    count_ = 0;
}

} // namespace engine

/*
 * Packs small pictures into shared texture pages and counts their users. place() first looks for a
 * region of the same size and hash; failing that it finds room on an open page, an unused page or
 * a new one, and uploads the picture with its border. Each successful place() adds one use to a
 * region and to its page, and release() takes it back; a page at zero may be emptied or freed.
 * Region ids are indexes into regions_, so entries stay there even after their page is emptied.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::render {
namespace {

uint64_t contentHash(int width, int height, const uint8_t* rgba)
{
    // The size is part of the seed, so a 2x8 and a 4x4 picture with the same bytes hash
    // differently.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ (uint64_t(uint32_t(width)) << 32 | uint32_t(height));
    const size_t bytes = size_t(width) * size_t(height) * 4;
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        // memcpy because the pixels need not be aligned for 8-byte reads.
        std::memcpy(&word, rgba + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ rgba[i]) * 0x100000001b3ull;
    return h;
}

} // namespace

TextureAtlas::~TextureAtlas()
{
    for (auto& page : pages_)
        if (page.texture) glDeleteTextures(1, &page.texture);
}

bool TextureAtlas::fits(int width, int height)
{
    // 512x128 is 65536 texels and just fits; 300x300 is 90000 and does not. The side checks come
    // first, so the product cannot overflow.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxArea;
}

TextureAtlas::Place TextureAtlas::placeOf(int region) const
{
    const Region& r = regions_[size_t(region)];
    Place p;
    p.texture = pages_[size_t(r.page)].texture;
    // x and y already skip the border: a 64-wide picture in a page's corner has x = 1, so u0 =
    // 1/1024 and su = 64/1024.
    p.u0 = float(r.x) / kPageSize;
    p.v0 = float(r.y) / kPageSize;
    p.su = float(r.w) / kPageSize;
    p.sv = float(r.h) / kPageSize;
    p.region = region;
    return p;
}

// Boxes go left to right on the one open shelf, whose height is that of its tallest box. Boxes 66
// and 34 high share a shelf, and the next shelf starts 66 lower. Closed shelves are not revisited.
bool TextureAtlas::allocate(Page& page, int w, int h, int& x, int& y)
{
    if (page.shelfX + w > kPageSize) { // the next shelf
        page.shelfY += page.shelfH;
        page.shelfX = 0;
        page.shelfH = 0;
    }
    if (page.shelfY + h > kPageSize || w > kPageSize) return false;
    x = page.shelfX;
    y = page.shelfY;
    page.shelfX += w;
    page.shelfH = std::max(page.shelfH, h);
    return true;
}

void TextureAtlas::empty(size_t page)
{
    // The hash entries go first: they are matched by the region's page, which the next loop
    // overwrites.
    for (auto it = byHash_.begin(); it != byHash_.end();)
        it = regions_[size_t(it->second)].page == int(page) ? byHash_.erase(it) : std::next(it);
    for (auto& r : regions_)
        if (r.page == int(page)) r.page = -1; // never handed out again
    pages_[page].shelfX = pages_[page].shelfY = pages_[page].shelfH = 0;
}

TextureAtlas::Place TextureAtlas::place(int width, int height, const uint8_t* rgba)
{
    if (!fits(width, height)) return {};
    const uint64_t hash = contentHash(width, height, rgba);
    for (auto [it, end] = byHash_.equal_range(hash); it != end; ++it) {
        Region& r = regions_[size_t(it->second)];
        if (r.w != width || r.h != height) continue;
        // This also revives a region whose count had dropped to zero while its page was still
        // intact.
        ++r.live;
        ++pages_[size_t(r.page)].live;
        return placeOf(it->second);
    }
    // Room with its border: on an open page, on a page nothing uses any more, or on a new page.
    const int w = width + 2, h = height + 2;
    int x = 0, y = 0;
    // An index equal to pages_.size() means no page found yet, and ends each search once it
    // changes.
    size_t page = pages_.size();
    for (size_t i = 0; i < pages_.size() && page == pages_.size(); ++i)
        if (pages_[i].texture && allocate(pages_[i], w, h, x, y)) page = i;
    for (size_t i = 0; i < pages_.size() && page == pages_.size(); ++i)
        if (pages_[i].live == 0) {
            empty(i);
            if (!pages_[i].texture) continue; // freed: made again below
            if (allocate(pages_[i], w, h, x, y)) page = i;
        }
    if (page == pages_.size()) {
        // The slot of a freed page is used again before the list grows, so the other pages keep
        // the indexes their regions refer to.
        size_t slot = 0;
        while (slot < pages_.size() && pages_[slot].texture) ++slot;
        if (slot == pages_.size() && pages_.size() >= size_t(kMaxPages)) return {};
        Page fresh;
        glGenTextures(1, &fresh.texture);
        glBindTexture(GL_TEXTURE_2D, fresh.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (slot == pages_.size()) pages_.push_back(fresh);
        else pages_[slot] = fresh;
        page = slot;
        // A box is at most 514 texels a side, so an empty page has room for it.
        if (!allocate(pages_[page], w, h, x, y)) return {};
    }

    // The picture inside a border that repeats its edge texels.
    staging_.resize(size_t(w) * size_t(h) * 4);
    const size_t row = size_t(width) * 4;
    for (int sy = 0; sy < h; ++sy) {
        // For a height of 4, the six staged rows come from rows 0, 0, 1, 2, 3, 3.
        const int from = std::clamp(sy - 1, 0, height - 1);
        uint8_t* out = &staging_[size_t(sy) * size_t(w) * 4];
        const uint8_t* in = rgba + size_t(from) * row;
        std::memcpy(out + 4, in, row);
        std::memcpy(out, in, 4);
        std::memcpy(out + 4 + row, in + row - 4, 4);
    }
    glBindTexture(GL_TEXTURE_2D, pages_[page].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, staging_.data());
    ++uploads_;

    regions_.push_back({int(page), x + 1, y + 1, width, height, hash, 1});
    ++pages_[page].live;
    const int region = int(regions_.size()) - 1;
    byHash_.emplace(hash, region);
    return placeOf(region);
}

void TextureAtlas::release(int region)
{
    if (region < 0 || size_t(region) >= regions_.size()) return;
    Region& r = regions_[size_t(region)];
    // Surplus releases stop here, so the page's count stays the sum of its regions' counts.
    if (r.live <= 0) return;
    --r.live;
    if (r.page >= 0) --pages_[size_t(r.page)].live;
}

void TextureAtlas::freeUnusedPages()
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].live == 0 && pages_[i].texture) {
            // Dropping the hash entries keeps place() from returning a region on the deleted
            // texture; the page's slot stays, with texture 0.
            empty(i);
            glDeleteTextures(1, &pages_[i].texture);
            pages_[i].texture = 0;
        }
}

void TextureAtlas::abandon()
{
    pages_.clear();
    regions_.clear();
    byHash_.clear();
}

} // namespace engine::render

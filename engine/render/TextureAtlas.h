#pragma once
// Pages of small pictures packed together on the GPU, so that the quads of a
// screen's buttons, icons, digits and cards share one texture and one draw
// call. Each picture is placed with a one-texel border copied from its edges,
// so that filtering at its sides reads what clamping its own texture would.
//
// Regions are found by content (size and a hash of the pixels): a picture
// dropped and decoded again, as the loading screens do, finds its old region
// and is not uploaded again. A page whose regions no texture uses any more is
// emptied when room is needed; past kMaxPages the picture stays on its own.
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::render {

class TextureAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr int kMaxSide = 512; // larger pictures stay on their own
    static constexpr int kMaxArea =
        kPageSize * kPageSize / 16; // as do pictures over 256x256 (a level's clue cards)

    struct Place {
        GLuint texture = 0;
        float u0 = 0, v0 = 0, su = 1, sv = 1; // the picture's 0..1 within the page
        int region = -1;                      // for release(); -1: not placed
    };

    TextureAtlas() = default;
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;
    ~TextureAtlas();

    static bool fits(int width, int height);
    // A region holding these pixels (RGBA8, rows from the top), uploaded now
    // unless a region with the same content exists; region -1 when there is no room.
    Place place(int width, int height, const uint8_t* rgba);
    // A texture using the region is gone.
    void release(int region);
    // Frees the pages that no texture uses any more (their pictures would
    // otherwise hold memory until room is needed).
    void freeUnusedPages();
    size_t pageCount() const { return pages_.size(); }
    size_t uploadCount() const { return uploads_; }
    void abandon();

private:
    struct Page {
        GLuint texture = 0;
        int shelfX = 0, shelfY = 0, shelfH = 0; // the open shelf
        int live = 0;                           // textures using its regions
    };
    struct Region {
        int page, x, y, w, h; // x, y: the picture's first texel, inside its border
        uint64_t hash;
        int live;
    };
    bool allocate(Page& page, int w, int h, int& x, int& y);
    void empty(size_t page);
    Place placeOf(int region) const;

    std::vector<Page> pages_;
    std::vector<Region> regions_;
    std::unordered_multimap<uint64_t, int> byHash_;
    std::vector<uint8_t> staging_;
    size_t uploads_ = 0;
};

} // namespace engine::render
